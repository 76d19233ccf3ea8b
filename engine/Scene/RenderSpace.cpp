#include "engine/Scene/RenderSpace.h"

namespace engine {

namespace {
// S M S flips the sign of every element in row 2 or column 2, but not both.
Matrix4 Mirror(Matrix4 m) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if ((r == 2) != (c == 2)) m[c][r] = -m[c][r];
  return m;
}
}  // namespace

Matrix4 RenderSpace::Model(const Matrix4& localToWorld) { return Mirror(localToWorld); }

Matrix4 RenderSpace::View(const Vector3& position, const Quaternion& rotation) {
  Matrix4 worldToCamera = glm::mat4_cast(glm::conjugate(glm::normalize(rotation)));
  worldToCamera[3] = worldToCamera * Vector4(-position, 1.0f);
  worldToCamera[3].w = 1.0f;
  return Mirror(worldToCamera);
}

}  // namespace engine

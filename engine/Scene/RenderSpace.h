#pragma once
// Conversions from the engine's left-handed world (+X right, +Y up, +Z forward) to the renderer's
// right-handed one (cameras look down -Z): the renderer's world is ours mirrored in Z (S = diag(1, 1, -1)).
//   point, direction:  S p
//   object to world:   S M S   (the primitive meshes are mirrored too, so their winding, normals and UVs read
//                               as authored; every primitive is symmetric in Z, so their shapes do not change.
//                               The Quad's visible side is thus -Z here: it faces a camera looking along +Z.)
//   world to camera:   S V S   with V the inverse of the camera's unscaled placement
// Screen depth (camera-space distance along the view axis) is the same in both.
#include "engine/Math.h"

namespace engine {

class RenderSpace {
 public:
  static Vector3 Point(const Vector3& p) { return {p.x, p.y, -p.z}; }
  static Vector3 Direction(const Vector3& d) { return {d.x, d.y, -d.z}; }
  // Object-to-world matrix of a renderer (any scale, mirrored ones included).
  static Matrix4 Model(const Matrix4& localToWorld);
  // World-to-camera matrix of a camera placed at position with rotation (scale ignored).
  static Matrix4 View(const Vector3& position, const Quaternion& rotation);
};

}  // namespace engine

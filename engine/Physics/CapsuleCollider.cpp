/*
 * Turns radius, height, direction and the world scale into one of Bullet's three capsule shapes,
 * replacing values Bullet could not use with usable ones, and registers the component type under
 * its name.
 */
#include "engine/Physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <btBulletCollisionCommon.h>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"

namespace engine {

static const bool registered = RegisterComponent<CapsuleCollider>("CapsuleCollider");

void CapsuleCollider::VisitFields(FieldVisitor& v) {
  Collider::VisitFields(v);
  v.Field("radius", radius);
  v.Field("height", height);
  v.Field("direction", direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
  int axis = direction;
  if (axis < 0 || axis > 2) {
    Debug::LogError("CapsuleCollider on '" + (gameObject ? gameObject->name : name) + "': direction " +
                        std::to_string(direction) + " is not 0, 1 or 2; using 1 (Y)",
                    this);
    axis = 1;
  }
  const Vector3 s = glm::abs(scale);
  // The modulo picks the two axes beside the height's: for axis 2 they are 0 and 1.
  const float radial = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = CheckedSize(CheckedSize(radius, "radius") * radial, "scaled radius");
  // Bullet's height is the cylinder between the caps.
  const float h = height * s[axis];
  // Radius 0.5 and height 2 at scale 1 leave a cylinder of 1; height 0.8 leaves 0.
  const float cylinder = std::isfinite(h) && h > 2 * r ? h - 2 * r : 0.0f;
  // Called for its log alone: a bad height already gave a cylinder of 0 above.
  if (!std::isfinite(height) || height < 0) CheckedSize(height, "height");
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(r, cylinder);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(r, cylinder);
    default:
      return std::make_unique<btCapsuleShape>(r, cylinder);
  }
}

}  // namespace engine

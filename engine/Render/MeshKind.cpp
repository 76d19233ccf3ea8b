/*
 * Gives a primitive mesh kind its fixed display name; a value outside the enum yields "Unknown".
 */
#include "engine/Render/MeshKind.h"

namespace engine::render {

std::string_view MeshKindName(MeshKind kind) {
  switch (kind) {
    case MeshKind::Cube: return "Cube";
    case MeshKind::Sphere: return "Sphere";
    case MeshKind::Capsule: return "Capsule";
    case MeshKind::Cylinder: return "Cylinder";
    case MeshKind::Plane: return "Plane";
    case MeshKind::Quad: return "Quad";
  }
  return "Unknown";
}

}  // namespace engine::render

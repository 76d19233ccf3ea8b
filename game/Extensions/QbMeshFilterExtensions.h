#pragma once
// Sizes of drawn meshes.
#include "engine/Math.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class QbMeshFilterExtensions {
 public:
  // The mesh's bounding-box size times the object's world scale, axis by axis; (0, 0, 0) without a renderer.
  static engine::Vector3 GetRealSize(const engine::MeshRenderer* meshFilter);
};

}  // namespace game

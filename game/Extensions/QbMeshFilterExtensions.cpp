/*
 * Gives the world-scaled size of a renderer's primitive mesh, multiplying the scale by an unscaled
 * size from a table that is built on first use and then kept.
 */
#include "game/Extensions/QbMeshFilterExtensions.h"

#include <array>

#include "engine/Render/MeshGenerator.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/Transform.h"

namespace game {

namespace {

// Bounding-box size of each primitive mesh, measured once from its vertices.
engine::Vector3 MeshSize(engine::render::MeshKind kind) {
  // The lambda runs once, on the first call, and measures every kind; later calls only index the
  // result, so meshes are not generated again.
  static const std::array<engine::Vector3, engine::render::kMeshKindCount> sizes = [] {
    std::array<engine::Vector3, engine::render::kMeshKindCount> out{};
    for (int k = 0; k < engine::render::kMeshKindCount; ++k) {
      const auto mesh = engine::render::MeshGenerator::Generate(static_cast<engine::render::MeshKind>(k));
      // A kind without vertices keeps the size zero; there is no vertices[0] to start the bounds
      // from.
      if (mesh.vertices.empty()) continue;
      engine::Vector3 lo = mesh.vertices[0].position, hi = lo;
      for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
      }
      out[k] = hi - lo;
    }
    return out;
  }();
  return sizes[static_cast<size_t>(kind)];
}

}  // namespace

engine::Vector3 QbMeshFilterExtensions::GetRealSize(const engine::MeshRenderer* meshFilter) {
  if (!meshFilter) return engine::Vector3(0);
  return MeshSize(meshFilter->mesh) * meshFilter->transform->lossyScale();
}

}  // namespace game

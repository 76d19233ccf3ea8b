#pragma once
// Bakes NavMeshGeometry into a tiled Detour navigation mesh with Recast. The tiles cover the geometry's
// box on a grid of NavMeshBuildSettings::tileCells cells; a tile without triangles is skipped, and
// neighbouring tiles join at their borders, so floors far apart cost nothing in between.
#include <memory>

#include "engine/Navigation/NavMeshBuildSettings.h"
#include "engine/Navigation/NavMeshGeometry.h"

class dtNavMesh;

namespace engine {

struct NavMeshFree {
  void operator()(dtNavMesh* mesh) const;
};
using NavMeshPtr = std::unique_ptr<dtNavMesh, NavMeshFree>;

class NavMeshBuilder {
 public:
  struct Result {
    NavMeshPtr mesh;  // nullptr when nothing walkable was found or the build failed
    int tiles = 0;    // tiles holding polygons
    int polygons = 0;
  };
  // Failures are logged with what failed; the result then holds the tiles built so far.
  static Result Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);
};

}  // namespace engine

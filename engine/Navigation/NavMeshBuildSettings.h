#pragma once
// How a navigation mesh is baked. Lengths in metres, angles in degrees.
namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.4f;  // the walkable area keeps this far from walls and obstacles
  float agentHeight = 2.0f;  // clearance needed under ceilings and overhangs
  float maxClimb = 0.4f;     // highest step walked up or down
  float maxSlope = 45.0f;    // steepest floor still walkable
  float cellSize = 0.15f;    // horizontal voxel size
  float cellHeight = 0.1f;   // vertical voxel size
  int tileCells = 64;        // tile edge in cells; only tiles with geometry are built
  float minRegionSize = 1.2f;  // islands of floor with a smaller edge (square root of area) are dropped
};

}  // namespace engine

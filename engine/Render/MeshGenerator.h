#pragma once
// Builds the primitive meshes (sizes in MeshKind.h). Round shapes split their UV seam and poles into
// separate vertices, so they are closed by position, not by index.
#include "engine/Render/MeshData.h"
#include "engine/Render/MeshKind.h"

namespace engine::render {

class MeshGenerator {
 public:
  static MeshData Generate(MeshKind kind);

  static MeshData Cube();
  static MeshData Sphere(int segments = 32, int rings = 16);
  static MeshData Capsule(int segments = 32, int capRings = 8);    // capRings per half sphere
  static MeshData Cylinder(int segments = 32);
  static MeshData Plane(int cells = 10);                            // cells per side
  static MeshData Quad();
};

}  // namespace engine::render

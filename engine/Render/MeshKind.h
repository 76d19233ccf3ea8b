#pragma once
// The primitive meshes the renderer generates in code. Sizes follow common engines (object space, metres):
// Cube edge 1; Sphere diameter 1; Capsule height 2, diameter 1 (along Y); Cylinder height 2, diameter 1
// (along Y); Plane 10 x 10 on XZ facing +Y; Quad 1 x 1 on XY facing +Z. All are centred on the origin.
#include <cstdint>
#include <string_view>

namespace engine::render {

enum class MeshKind : uint8_t { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

inline constexpr int kMeshKindCount = 6;

// "Cube", "Sphere", ... (for logs and tools).
std::string_view MeshKindName(MeshKind kind);

}  // namespace engine::render

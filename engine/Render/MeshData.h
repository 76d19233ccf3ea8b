#pragma once
// Indexed triangle geometry in memory: counter-clockwise front faces, unit normals, UV (0,0) at the
// bottom left of a texture.
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

struct Vertex {
  glm::vec3 position{0.0f};  // object space, metres
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  glm::vec2 uv{0.0f};
};

struct MeshData {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};

}  // namespace engine::render

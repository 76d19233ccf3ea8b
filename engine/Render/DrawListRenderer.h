#pragma once
// Draws Dear ImGui draw data (the 2D overlay's and the debug windows') with OpenGL 3.3 through libepoxy:
// straight alpha blending, scissor clipping, no depth. ImTextureID values are GL texture names.
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/Render/ShaderProgram.h"

struct ImDrawData;

namespace engine::render {

class DrawListRenderer {
 public:
  DrawListRenderer() = default;
  ~DrawListRenderer();
  DrawListRenderer(const DrawListRenderer&) = delete;
  DrawListRenderer& operator=(const DrawListRenderer&) = delete;

  bool Init();
  void Shutdown();
  // framebufferSize: device pixels of the default framebuffer the data is drawn into.
  void Render(const ImDrawData& data, glm::ivec2 framebufferSize);

 private:
  ShaderProgram shader;
  uint32_t vao = 0, vbo = 0, ebo = 0;
};

}  // namespace engine::render

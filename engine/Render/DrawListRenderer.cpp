/*
 * Uploads each ImGui command list into one shared pair of vertex and index buffers and draws its
 * commands to the default framebuffer. Init needs a current GL context and must succeed before
 * Render draws anything; after Shutdown, Render does nothing until the next Init. Render sets the
 * GL state it relies on, then turns scissoring and blending off again, but leaves depth testing
 * and culling off for whatever draws next.
 */
#include "engine/Render/DrawListRenderer.h"

#include <cstddef>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <imgui.h>

#include "engine/Render/Window.h"

namespace engine::render {
namespace {

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

DrawListRenderer::~DrawListRenderer() { Shutdown(); }

bool DrawListRenderer::Init() {
  // Releases what an earlier Init made, so calling it again leaks nothing.
  Shutdown();
  // Loaded before the buffers exist: on failure vao stays 0, which makes Render return early.
  if (!shader.Load("Overlay", kVertexShader, kFragmentShader)) return false;
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ebo);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  // The vertex array records this binding, so it must be bound while vao is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
  glEnableVertexAttribArray(2);
  // Colours are four packed bytes; GL_TRUE maps 0..255 to 0..1 for the shader.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
  glBindVertexArray(0);
  return true;
}

void DrawListRenderer::Shutdown() {
  // Without a context there is nothing to delete through, so the names are just forgotten below.
  if (Window::HasCurrentContext()) {
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (ebo) glDeleteBuffers(1, &ebo);
  }
  vao = vbo = ebo = 0;
  shader.Unload();
}

void DrawListRenderer::Render(const ImDrawData& data, glm::ivec2 framebufferSize) {
  if (!vao || framebufferSize.x <= 0 || framebufferSize.y <= 0 || data.CmdListsCount == 0) return;
  const ImVec2 pos = data.DisplayPos, size = data.DisplaySize, scale = data.FramebufferScale;
  // A zero size would divide by zero in the projection.
  if (size.x <= 0.0f || size.y <= 0.0f) return;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, framebufferSize.x, framebufferSize.y);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.5 + 0.5 * 0.5 =
  // 0.75, where GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);

  // Display space (pixels, y down) to clip space.
  const float l = pos.x, r = pos.x + size.x, t = pos.y, b = pos.y + size.y;
  // Written column by column. For an 800 x 600 display at the origin, x 0..800 maps to -1..1 and y
  // 0..600 to 1..-1, so the top row lands at the top.
  const glm::mat4 projection = {
      {2.0f / (r - l), 0.0f, 0.0f, 0.0f},
      {0.0f, 2.0f / (t - b), 0.0f, 0.0f},
      {0.0f, 0.0f, -1.0f, 0.0f},
      {(r + l) / (l - r), (t + b) / (b - t), 0.0f, 1.0f},
  };
  shader.Use();
  shader.Set("uProjection", projection);
  shader.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);

  const GLenum indexType = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // Each list replaces the whole buffer contents; GL still completes earlier draws with the data
    // they were issued with.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * sizeof(ImDrawVert), list->VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->IdxBuffer.Size) * sizeof(ImDrawIdx), list->IdxBuffer.Data, GL_STREAM_DRAW);
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) {
        // ImDrawCallback_ResetRenderState is a marker value, not a real function, so it must not
        // be called.
        if (cmd.UserCallback != ImDrawCallback_ResetRenderState) cmd.UserCallback(list, &cmd);
        continue;
      }
      // Clip rectangles are in display units: with scale 2 and pos 0, x 10..60 becomes pixels
      // 20..120.
      const float x0 = (cmd.ClipRect.x - pos.x) * scale.x, y0 = (cmd.ClipRect.y - pos.y) * scale.y;
      const float x1 = (cmd.ClipRect.z - pos.x) * scale.x, y1 = (cmd.ClipRect.w - pos.y) * scale.y;
      // An empty rectangle shows nothing, and a negative size would be a GL error.
      if (x1 <= x0 || y1 <= y0) continue;
      // GL counts scissor rows from the bottom: in a framebuffer 600 high, y1 = 150 gives a lower
      // edge of 450.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(framebufferSize.y - y1), static_cast<GLsizei>(x1 - x0),
                static_cast<GLsizei>(y1 - y0));
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<intptr_t>(cmd.GetTexID())));
      // IdxOffset counts indices, so it is scaled to bytes. VtxOffset is added to each index,
      // which lets 16-bit indices reach past 65,536 vertices.
      glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), indexType,
                               reinterpret_cast<void*>(cmd.IdxOffset * sizeof(ImDrawIdx)), static_cast<GLint>(cmd.VtxOffset));
    }
  }
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

}  // namespace engine::render

#pragma once
// Draws a frame of 3D items with OpenGL 3.3 core: the primitive meshes, one lit shader (one directional light
// plus ambient, per-item colour times an optional texture), depth test and back-face culling. Opaque items
// are drawn first, then transparent ones back to front (by distance of their origin from the camera) with
// alpha blending and no depth writes. The window must outlive the renderer; its GL context is current from
// Init to Shutdown (after the window closed, drawing does nothing and Shutdown only forgets the GPU objects).
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/CameraView.h"
#include "engine/Render/DrawItem.h"
#include "engine/Render/Image.h"
#include "engine/Render/Lighting.h"
#include "engine/Render/MeshKind.h"
#include "engine/Render/ShaderProgram.h"
#include "engine/Render/TextureId.h"

namespace engine::render {

class Window;

struct TextureOptions {
  bool repeat = false;   // wrap UVs outside 0..1 (tiling); otherwise clamp to the edge
  bool smooth = true;    // bilinear filtering; otherwise nearest pixel
  bool mipmaps = true;   // trilinear minification (with smooth)
};

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
};

class Renderer {
 public:
  Renderer() = default;
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Builds shaders and meshes for the window's context; false with a logged reason when it cannot.
  bool Init(const Window& window);
  // Frees every GPU object, textures included; safe to call twice. Call while the context is current.
  void Shutdown();
  bool IsReady() const { return ready; }

  // Clears the window's framebuffer and draws the items. Items with an unknown texture draw untextured.
  void Render(std::span<const DrawItem> items, const CameraView& camera, const Lighting& lighting, glm::vec4 clearColor);
  const RenderStats& LastStats() const { return stats; }

  // Textures are RGBA8; their UV (0,0) is the bottom left of the picture. None ({}) on failure, logged.
  TextureId CreateTexture(const Image& image, const std::string& name, const TextureOptions& options = {});
  TextureId CreateTexture(int width, int height, const uint8_t* rgba, const std::string& name, const TextureOptions& options = {});
  // Loads a picture file (PNG ...) once; later calls with the same path return the same texture.
  TextureId LoadTexture(const std::string& path, const TextureOptions& options = {});
  void UnloadTexture(TextureId texture);
  // Size in pixels; (0, 0) for an unknown texture.
  glm::ivec2 TextureSize(TextureId texture) const;
  bool HasTexture(TextureId texture) const { return textures.count(texture.value) > 0; }

 private:
  struct GpuMesh {
    uint32_t vao = 0, vbo = 0, ebo = 0;
    int indexCount = 0;
  };
  struct TextureInfo {
    std::string name;
    glm::ivec2 size{0};
  };

  void DrawItems(std::span<const DrawItem* const> items);

  const Window* window = nullptr;
  bool ready = false;
  ShaderProgram shader;
  GpuMesh meshes[kMeshKindCount];
  TextureId white;
  std::unordered_map<uint32_t, TextureInfo> textures;
  std::unordered_map<std::string, TextureId> texturesByPath;
  std::unordered_set<uint32_t> reportedTextures;  // unknown ids already logged, so a frame loop logs once
  RenderStats stats;
};

}  // namespace engine::render

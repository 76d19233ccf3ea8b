/*
 * Turns a list of draw items into one frame on the window's default framebuffer and owns the GPU
 * meshes and textures this takes. Init uploads one mesh per kind and a white pixel, and must
 * succeed before Render draws anything. Render sets the per-frame uniforms and the state of the
 * opaque and the transparent pass, and hands each list to DrawItems, which sets what differs per
 * item. The texture table decides which handles are alive: drawing, size queries and unloading
 * look there, and a path cache beside it spares repeated loads.
 */
#include "engine/Render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/Debug.h"
#include "engine/Render/MeshGenerator.h"
#include "engine/Render/Window.h"

namespace engine::render {
namespace {

// The attribute locations must match the indices Init passes to glVertexAttribPointer. The normal
// is not normalised here because interpolation would change its length again.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv;
  gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0));
}
)";

// Light adds up per channel: with ambient 0.2, light 0.8 and a dot product of 0.5 the base colour
// is scaled by 0.6. Faces turned away get ambient only, and alpha is left unlit.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTexture;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uToLight), 0.0);
  fragColor = vec4(base.rgb * (uAmbient + uLightColor * diffuse), base.a);
}
)";

}  // namespace

Renderer::~Renderer() { Shutdown(); }

bool Renderer::Init(const Window& target) {
  Shutdown();
  if (!target.IsOpen()) {
    Debug::LogWarning("Renderer not started: window '" + target.Title() + "' is not open");
    return false;
  }
  // Set before any GL object exists, because Shutdown returns early and CreateTexture refuses
  // while this is null.
  window = &target;
  if (!shader.Load("Lit", kVertexShader, kFragmentShader)) return false;

  for (int k = 0; k < kMeshKindCount; ++k) {
    const MeshData data = MeshGenerator::Generate(static_cast<MeshKind>(k));
    GpuMesh& mesh = meshes[k];
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ebo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(), GL_STATIC_DRAW);
    // The vertex array records this binding, so it has to be made while the vertex array is bound;
    // DrawItems then binds only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    mesh.indexCount = static_cast<int>(data.indices.size());
  }
  glBindVertexArray(0);

  const uint8_t whitePixel[4] = {255, 255, 255, 255};
  // Multiplying by white changes nothing, so items without a texture can use the same shader.
  white = CreateTexture(1, 1, whitePixel, "White", TextureOptions{.mipmaps = false});
  ready = white.value != 0;
  return ready;
}

void Renderer::Shutdown() {
  if (!window) return;
  const bool gl = Window::HasCurrentContext();
  for (GpuMesh& mesh : meshes) {
    if (gl && mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    if (gl && mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
    if (gl && mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
    mesh = GpuMesh{};
  }
  if (gl)
    for (const auto& [name, info] : textures) glDeleteTextures(1, &name);
  textures.clear();
  texturesByPath.clear();
  reportedTextures.clear();
  shader.Unload();
  white = {};
  ready = false;
  window = nullptr;
}

void Renderer::Render(std::span<const DrawItem> items, const CameraView& camera, const Lighting& lighting, glm::vec4 clearColor) {
  // Cleared before the early return, so a skipped frame reports zero draws instead of the last
  // frame's numbers.
  stats = {};
  if (!ready || !window->IsOpen()) return;
  const glm::ivec2 size = window->DrawableSize();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor test and the write masks, so settings left by other drawing could
  // keep part of the old frame standing.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (items.empty()) return;

  std::vector<const DrawItem*> opaque, transparent;
  opaque.reserve(items.size());
  for (const DrawItem& item : items) (item.transparent ? transparent : opaque).push_back(&item);
  // Back to front; equal distances keep the callers' order.
  auto distance2 = [&](const DrawItem* item) {
    // Column 3 of the model matrix is its translation. Squared distances sort like real ones, 9
    // and 16 in the same order as 3 and 4, without a square root.
    const glm::vec3 d = glm::vec3(item->model[3]) - camera.position;
    return glm::dot(d, d);
  };
  std::stable_sort(transparent.begin(), transparent.end(),
                   [&](const DrawItem* a, const DrawItem* b) { return distance2(a) > distance2(b); });

  shader.Use();
  shader.Set("uViewProjection", camera.projection * camera.view);
  const float lightLength = glm::length(lighting.direction);
  // The shader wants the unit vector towards the light, the reverse of its direction. A zero
  // direction cannot be normalised and counts as light from straight above.
  shader.Set("uToLight", lightLength > 0.0f ? -lighting.direction / lightLength : glm::vec3(0.0f, 1.0f, 0.0f));
  shader.Set("uLightColor", lighting.color);
  shader.Set("uAmbient", lighting.ambient);
  shader.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  DrawItems(opaque);

  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.5 over 1
  // gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items are still tested against the opaque depth but do not hide one another.
  glDepthMask(GL_FALSE);
  DrawItems(transparent);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  glBindVertexArray(0);
}

void Renderer::DrawItems(std::span<const DrawItem* const> items) {
  for (const DrawItem* item : items) {
    const int kind = static_cast<int>(item->mesh);
    if (kind < 0 || kind >= kMeshKindCount) continue;
    const GpuMesh& mesh = meshes[kind];

    TextureId texture = white;
    if (item->texture) {
      // A handle that was unloaded, or never made here, falls back to white instead of binding a
      // dead name.
      if (textures.count(item->texture.value)) {
        texture = item->texture;
      } else if (reportedTextures.insert(item->texture.value).second) {
        Debug::LogError("Renderer: texture " + std::to_string(item->texture.value) + " is not loaded; drawing " +
                        std::string(MeshKindName(item->mesh)) + " untextured");
      }
    }

    const glm::mat3 linear(item->model);
    const float det = glm::determinant(linear);
    // A mirroring matrix turns the winding over; a flat one has no inverse, so its normals stay as they are.
    glFrontFace(det < 0.0f ? GL_CW : GL_CCW);
    // Under a scale of (2, 1, 1) normals need (0.5, 1, 1) to stay perpendicular to the surface,
    // which the inverse transpose gives.
    shader.Set("uNormalMatrix", std::abs(det) > 1e-12f ? glm::inverseTranspose(linear) : linear);
    shader.Set("uModel", item->model);
    shader.Set("uColor", item->color);
    glBindTexture(GL_TEXTURE_2D, texture.value);
    glBindVertexArray(mesh.vao);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += mesh.indexCount / 3;
  }
}

TextureId Renderer::CreateTexture(const Image& image, const std::string& name, const TextureOptions& options) {
  if (image.Empty() || image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
    Debug::LogError("Texture '" + name + "' not created: the picture is empty");
    return {};
  }
  return CreateTexture(image.width, image.height, image.pixels.data(), name, options);
}

TextureId Renderer::CreateTexture(int width, int height, const uint8_t* rgba, const std::string& name, const TextureOptions& options) {
  if (!window) {
    Debug::LogError("Texture '" + name + "' not created: the renderer is not started");
    return {};
  }
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (!rgba || width <= 0 || height <= 0 || width > maxSize || height > maxSize) {
    Debug::LogError("Texture '" + name + "' not created: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return {};
  }
  // Rows go in bottom first, so UV (0,0) is the bottom left of the picture as in common engines.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(stride * height);
  // With height 3, output row 0 is copied from input row 2.
  for (int y = 0; y < height; ++y) std::copy_n(rgba + stride * (height - 1 - y), stride, flipped.data() + stride * y);

  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const bool mip = options.smooth && options.mipmaps;
  // A mipmapped filter needs the levels generated below, since a texture without them is
  // incomplete and does not sample properly.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mip ? GL_LINEAR_MIPMAP_LINEAR : options.smooth ? GL_LINEAR : GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, options.smooth ? GL_LINEAR : GL_NEAREST);
  if (mip) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  textures[id] = TextureInfo{name, {width, height}};
  return TextureId{id};
}

TextureId Renderer::LoadTexture(const std::string& path, const TextureOptions& options) {
  // The first load decides the options; they are ignored on a later call with the same path.
  if (auto it = texturesByPath.find(path); it != texturesByPath.end()) return it->second;
  std::optional<Image> image = Image::Load(path);
  if (!image) return {};
  const TextureId id = CreateTexture(*image, path, options);
  // Failures are not cached, so the next call tries the file again.
  if (id) texturesByPath[path] = id;
  return id;
}

void Renderer::UnloadTexture(TextureId texture) {
  auto it = textures.find(texture.value);
  // The white texture is kept because DrawItems falls back to it.
  if (it == textures.end() || texture == white) return;
  // Without this the next LoadTexture of that path would return the deleted handle.
  std::erase_if(texturesByPath, [&](const auto& entry) { return entry.second == texture; });
  glDeleteTextures(1, &texture.value);
  textures.erase(it);
}

glm::ivec2 Renderer::TextureSize(TextureId texture) const {
  auto it = textures.find(texture.value);
  return it == textures.end() ? glm::ivec2(0) : it->second.size;
}

}  // namespace engine::render

#include "engine/UI/OverlayDrawList.h"

#include "engine/UI/Sprite.h"

namespace engine::ui {

void OverlayDrawList::SetTarget(render::Overlay* o, render::Renderer* r) {
  if (r != renderer) textures.clear();  // textures belong to the renderer that made them
  overlay = o;
  renderer = r;
}

render::TextureId OverlayDrawList::TextureOf(const Sprite* sprite) {
  if (!sprite || !renderer || !renderer->IsReady()) return {};
  auto it = textures.find(sprite->path);
  if (it != textures.end()) return it->second;
  // A failed upload is remembered as none, so it is tried (and logged) once.
  const render::TextureId id = sprite->image.Empty() ? render::TextureId{} : renderer->CreateTexture(sprite->image, sprite->path);
  textures.emplace(sprite->path, id);
  return id;
}

void OverlayDrawList::Triangles(std::span<const UIVertex> vertices, const Sprite* sprite, glm::vec4 color) {
  if (!IsReady()) return;
  scratch.clear();
  for (const UIVertex& v : vertices) scratch.push_back({v.position, v.uv, color});
  overlay->DrawTriangles(scratch, TextureOf(sprite));
}

void OverlayDrawList::Quad(const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax, const Sprite* sprite,
                           glm::vec4 color) {
  if (!IsReady()) return;
  // Upright quads (corners bottom left, top left, top right, bottom right, y down) take the overlay's rects.
  const bool upright = c[0].x == c[1].x && c[2].x == c[3].x && c[1].y == c[2].y && c[0].y == c[3].y &&
                       c[1].x < c[2].x && c[1].y < c[0].y;
  if (!upright) return UIDrawList::Quad(c, uvMin, uvMax, sprite, color);
  const render::TextureId texture = TextureOf(sprite);
  if (texture)
    overlay->DrawImage(c[1], c[3] - c[1], texture, color, uvMin, uvMax);
  else
    overlay->DrawRect(c[1], c[3] - c[1], color);
}

void OverlayDrawList::Text(std::string_view text, glm::vec2 position, float size, glm::vec4 color,
                           render::TextAlign align) {
  if (IsReady()) overlay->DrawText(text, position, size, color, align);
}

glm::vec2 OverlayDrawList::MeasureText(std::string_view text, float size) const {
  return IsReady() ? overlay->MeasureText(text, size) : glm::vec2(0.0f);
}

}  // namespace engine::ui

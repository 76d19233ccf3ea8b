#pragma once
// Draws UI into the window's 2D overlay. Sprites become renderer textures the first time they are drawn
// (kept by resource path for the run); without a renderer they draw as their colour.
#include <string>
#include <unordered_map>

#include "engine/Render/Overlay.h"
#include "engine/Render/Renderer.h"
#include "engine/UI/UIDrawList.h"

namespace engine::ui {

class OverlayDrawList final : public UIDrawList {
 public:
  // Both may be null: nothing is drawn without a ready overlay.
  void SetTarget(render::Overlay* overlay, render::Renderer* renderer);
  bool IsReady() const { return overlay && overlay->IsReady(); }

  void Triangles(std::span<const UIVertex> vertices, const Sprite* sprite, glm::vec4 color) override;
  void Text(std::string_view text, glm::vec2 position, float size, glm::vec4 color, render::TextAlign align) override;
  glm::vec2 MeasureText(std::string_view text, float size) const override;
  void Quad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, const Sprite* sprite,
            glm::vec4 color) override;

 private:
  render::TextureId TextureOf(const Sprite* sprite);

  render::Overlay* overlay = nullptr;
  render::Renderer* renderer = nullptr;
  std::unordered_map<std::string, render::TextureId> textures;  // by sprite path
  std::vector<render::OverlayVertex> scratch;
};

}  // namespace engine::ui

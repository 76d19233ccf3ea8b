#pragma once
// What UI graphics draw into: triangles (plain or with a sprite) and text, in window pixels (origin top
// left, y down). UIRenderer fills an OverlayDrawList; tests record what would be drawn.
#include <array>
#include <span>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/Overlay.h"

namespace engine::ui {

class Sprite;

struct UIVertex {
  glm::vec2 position{0.0f};  // window pixels, y down
  glm::vec2 uv{0.0f};        // in the sprite, (0,0) its top left
};

class UIDrawList {
 public:
  virtual ~UIDrawList() = default;

  // Three vertices per triangle; sprite nullptr draws the colour alone.
  virtual void Triangles(std::span<const UIVertex> vertices, const Sprite* sprite, glm::vec4 color) = 0;
  // One line of text; position is the top of the line at its left edge, centre or right edge per align.
  virtual void Text(std::string_view text, glm::vec2 position, float size, glm::vec4 color, render::TextAlign align) = 0;
  // Width and height of one line of text at size (pixels).
  virtual glm::vec2 MeasureText(std::string_view text, float size) const = 0;

  // A quad from window corners (bottom left, top left, top right, bottom right) with the sprite's part
  // between uvMin (at the top left corner) and uvMax (at the bottom right one).
  virtual void Quad(const std::array<glm::vec2, 4>& corners, glm::vec2 uvMin, glm::vec2 uvMax, const Sprite* sprite,
                    glm::vec4 color);
};

}  // namespace engine::ui

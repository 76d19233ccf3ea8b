#pragma once
// Line breaking and placement shared by UI texts and 3D text meshes.
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Render/Overlay.h"

namespace engine::ui {

class UIDrawList;

class TextLayout {
 public:
  // Lines of text at size (pixels): split at '\n' and, when maxWidth > 0, before the word that would make a
  // line wider than maxWidth (a single word wider than that keeps its own line).
  static std::vector<std::string> Lines(std::string_view text, float size, float maxWidth, const UIDrawList& measure);
  // Largest whole size in minSize..maxSize (pixels per unit applied) whose lines fit width x height pixels;
  // minSize when none fits.
  static int BestFitSize(std::string_view text, int minSize, int maxSize, float pixelsPerUnit, glm::vec2 box,
                         float lineSpacing, const UIDrawList& measure);
  // Draws lines in the box between boxMin and boxMax (window pixels): column 0 left, 1 centre, 2 right;
  // row 0 top, 1 middle, 2 bottom.
  static void Draw(UIDrawList& list, const std::vector<std::string>& lines, float size, float lineSpacing,
                   glm::vec2 boxMin, glm::vec2 boxMax, int column, int row, glm::vec4 color);
};

}  // namespace engine::ui

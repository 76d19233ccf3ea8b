/*
 * Breaks text into lines, searches for a best-fit size and places lines in a box, measuring
 * through the draw list that also draws. BestFitSize calls Lines again for each size it tries,
 * because the breaks move with the size. Draw takes lines already broken, so callers must pass
 * both the same size.
 */
#include "engine/UI/TextLayout.h"

#include <algorithm>

#include "engine/UI/UIDrawList.h"

namespace engine::ui {

std::vector<std::string> TextLayout::Lines(std::string_view text, float size, float maxWidth,
                                           const UIDrawList& measure) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    // Without a further '\n', end becomes text.size(), which stops the loop below. Empty text
    // therefore gives one empty line, and "a\n" gives "a" and an empty line.
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view paragraph = text.substr(start, end - start);
    if (maxWidth <= 0 || measure.MeasureText(paragraph, size).x <= maxWidth) {
      out.emplace_back(paragraph);
    } else {
      std::string line;
      size_t pos = 0;
      while (pos < paragraph.size()) {
        const size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
        std::string_view word = paragraph.substr(pos, space - pos);
        std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
        // Only a line that already holds something is broken, so an overlong word does not leave
        // an empty line before it.
        if (!line.empty() && measure.MeasureText(candidate, size).x > maxWidth) {
          out.push_back(std::move(line));
          line = std::string(word);
        } else {
          line = std::move(candidate);
        }
        pos = space + 1;
      }
      out.push_back(std::move(line));
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return out;
}

int TextLayout::BestFitSize(std::string_view text, int minSize, int maxSize, float pixelsPerUnit, glm::vec2 box,
                            float lineSpacing, const UIDrawList& measure) {
  // minSize itself is not tested: it is the answer when nothing larger fits, and also when maxSize
  // is below it.
  for (int s = std::max(minSize, maxSize); s > minSize; --s) {
    const float px = s * pixelsPerUnit;
    const std::vector<std::string> lines = Lines(text, px, box.x, measure);
    // The first line takes px and each further one an advance: three lines at 20 px with spacing
    // 1.5 need 20 + 2 * 30 = 80.
    const float height = px + (lines.size() - 1) * px * lineSpacing;
    bool fits = height <= box.y;
    // Lines leaves overlong words whole, so the widths need their own check.
    for (size_t i = 0; fits && i < lines.size(); ++i) fits = measure.MeasureText(lines[i], px).x <= box.x;
    if (fits) return s;
  }
  return minSize;
}

void TextLayout::Draw(UIDrawList& list, const std::vector<std::string>& lines, float size, float lineSpacing,
                      glm::vec2 boxMin, glm::vec2 boxMax, int column, int row, glm::vec4 color) {
  if (lines.empty()) return;
  const float advance = size * lineSpacing;
  const float height = size + (lines.size() - 1) * advance;
  const float x = column == 0 ? boxMin.x : column == 1 ? 0.5f * (boxMin.x + boxMax.x) : boxMax.x;
  const float y = row == 0 ? boxMin.y : row == 1 ? 0.5f * (boxMin.y + boxMax.y - height) : boxMax.y - height;
  const render::TextAlign align = column == 0   ? render::TextAlign::Left
                                  : column == 1 ? render::TextAlign::Center
                                                : render::TextAlign::Right;
  // An empty line draws nothing, but its index still counts, which keeps the gap of a blank line.
  for (size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty()) list.Text(lines[i], {x, y + i * advance}, size, color, align);
}

}  // namespace engine::ui

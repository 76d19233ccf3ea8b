/*
 * Splits a quad along its diagonal from top left to bottom right into two triangles and passes all
 * six vertices to Triangles.
 */
#include "engine/UI/UIDrawList.h"

namespace engine::ui {

void UIDrawList::Quad(const std::array<glm::vec2, 4>& c, glm::vec2 uvMin, glm::vec2 uvMax, const Sprite* sprite,
                      glm::vec4 color) {
  const UIVertex bl{c[0], {uvMin.x, uvMax.y}}, tl{c[1], uvMin}, tr{c[2], {uvMax.x, uvMin.y}}, br{c[3], uvMax};
  const UIVertex v[6] = {tl, tr, br, tl, br, bl};
  Triangles(v, sprite, color);
}

}  // namespace engine::ui

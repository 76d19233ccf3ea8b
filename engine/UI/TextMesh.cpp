#include "engine/UI/TextMesh.h"

#include <algorithm>

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Scene/RenderSpace.h"
#include "engine/Transform.h"
#include "engine/UI/TextLayout.h"
#include "engine/UI/UIDrawList.h"
#include "engine/UI/UIScreen.h"

namespace engine::ui {

static const bool registered = RegisterComponent<TextMesh>("TextMesh");

void TextMesh::OnEnable() { UIScreen::Of(*gameObject->world).Add(this); }
void TextMesh::OnDisable() { UIScreen::Of(*gameObject->world).Remove(this); }

void TextMesh::Draw(UIDrawList& list, const UIScreen& screen) const {
  if (text.empty() || !(color.a > 0)) return;
  const render::CameraView* view = screen.Camera();
  if (!view) return;
  // The line is measured upright on the screen at the label's depth: along the camera's up (the second row
  // of the view's rotation, mirrored back into the engine's world). A world-vertical line would reach
  // towards the eye plane under a tilted camera and blow up near it.
  const Vector3 up = RenderSpace::Direction(Vector3(view->view[0][1], view->view[1][1], view->view[2][1]));
  const float line = glm::length(transform->TransformPoint({0, LineHeight(), 0}) - transform->position());
  Vector2 base, top;
  if (!screen.WorldToScreen(transform->position(), base) ||
      !screen.WorldToScreen(transform->position() + up * line, top))
    return;
  const float px = glm::length(top - base);
  if (!(px > 0.5f)) return;
  const std::vector<std::string> lines = TextLayout::Lines(text, px, 0, list);
  float width = 0;
  for (const std::string& l : lines) width = std::max(width, list.MeasureText(l, px).x);
  const float height = px + (lines.size() - 1) * px;
  // The anchor's point of the block sits at the Transform.
  const int a = std::clamp(static_cast<int>(anchor), 0, 8);
  const glm::vec2 at = screen.ToWindow(base);
  const glm::vec2 lo(at.x - 0.5f * (a % 3) * width, at.y - 0.5f * (a / 3) * height);
  if (background.a > 0) {
    const float pad = std::max(backgroundPadding, 0.0f) * px;
    const glm::vec2 p0 = lo - glm::vec2(pad), p1 = lo + glm::vec2(width, height) + glm::vec2(pad);
    list.Quad({glm::vec2(p0.x, p1.y), p0, glm::vec2(p1.x, p0.y), p1}, glm::vec2(0), glm::vec2(1), nullptr,
              background.ToVec4());
  }
  TextLayout::Draw(list, lines, px, 1, lo, lo + glm::vec2(width, height), std::clamp(static_cast<int>(alignment), 0, 2),
                   0, color.ToVec4());
}

void TextMesh::VisitFields(FieldVisitor& v) {
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("characterSize", characterSize);
  v.Field("color", color);
  v.Field("anchor", anchor);
  v.Field("alignment", alignment);
  v.Field("background", background);
  v.Field("backgroundPadding", backgroundPadding);
}

}  // namespace engine::ui

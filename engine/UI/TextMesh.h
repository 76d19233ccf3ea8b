#pragma once
// 3D text: a label placed by its Transform in the scene (on its own or inside a world-space canvas), drawn
// over the scene through the camera set on UIScreen, facing the screen, at the size its line height has
// at that depth. Nothing is drawn without a camera, behind it or nearer than its near plane.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/UI/Text.h"

namespace engine::ui {

class UIDrawList;
class UIScreen;

enum class TextAlignment : int { Left = 0, Center = 1, Right = 2 };

class TextMesh final : public Component {
 public:
  std::string text;                         // UTF-8, '\n' between lines
  int fontSize = 13;                        // with characterSize: line height = characterSize × fontSize / 10
  float characterSize = 1;                  // world units (times the Transform's scale)
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;  // which point of the text block sits at the Transform
  TextAlignment alignment = TextAlignment::Center;  // lines inside the block
  // A plate drawn behind the block, backgroundPadding line heights larger on every side; with alpha 0
  // (the default) none is drawn. An opaque plate keeps the text's contrast whatever the scene behind it.
  Color background{0, 0, 0, 0};
  float backgroundPadding = 0.15f;

  float LineHeight() const { return characterSize * fontSize / 10.0f; }  // world units, before scale
  // Draws through the screen's camera; nothing without one.
  void Draw(UIDrawList& list, const UIScreen& screen) const;

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine::ui

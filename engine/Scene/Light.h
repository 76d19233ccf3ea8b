#pragma once
// The scene's directional light: it shines along its object's forward (+Z). The ambient colour lights every
// surface from all sides. The renderer uses the first active light it knows of; without one it uses a dim
// default.
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class SceneRenderer;

class Light final : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;                      // multiplies color
  Color ambientColor = Color(0.3f, 0.3f, 0.3f);

  void VisitFields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

#pragma once
// A short-lived world-space label (damage numbers, money gains): one line of a text mesh on the same object,
// in TextColor with the opacity `alpha`, optionally fading out over the last second of its life, turned each
// frame to read straight from the scene's main camera, and destroyed LifeTime seconds after its first frame.
// A plain component, outside the game's registry.
//
// Fade: with FadeEnd, from t = timeTemp + LifeTime - 1 on, alpha = the life left in seconds (so a life of 1
// fades over all of it, and a life below 1 starts below 1). Without a text mesh SetText and the colour step
// do nothing; without a camera the facing step is skipped.
#include <string>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/UI/TextMesh.h"

namespace game {

class FloatingText : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::TextMesh> textMesh;  // found at creation
  float LifeTime = 1;                          // seconds of game time from the first frame to destruction
  bool FadeEnd = false;                        // fade out over the last second
  engine::Color TextColor = engine::Color::White();  // its alpha is not used
  float alpha = 1;                             // opacity written with the colour each frame
  double timeTemp = 0;                         // seconds of game time: the first frame

  // Writes text into the text mesh (nothing without one). Call right after creating the label.
  void SetText(const std::string& text);

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

}  // namespace game

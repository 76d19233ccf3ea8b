#pragma once
// A floor push button. Armed (isActive) its top sits at world height -0.2, disarmed at -0.3 (0.25 s slides).
// The player's model (tag "Character") standing in its trigger volume while it is armed presses it once per
// visit (StartAction); leaving the volume runs StopAction, armed or not. Disarming closes the HUD's panels.
// A model still standing on the button when it is re-armed presses it only after leaving and coming back.
#include "engine/Transform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class WorldButton : public QBBehaviour {
 public:
  static constexpr float kReadyHeight = -0.2f;  // world y of the armed top
  static constexpr float kResetHeight = -0.3f;  // world y of the disarmed top
  static constexpr float kSlideDuration = 0.25f;  // seconds

  engine::Ref<engine::Transform> buttonTransform;  // the moving top
  bool isActive = false;  // armed; the editor value picks the first state

  // Arms: the top slides up.
  void ReadyButton();
  // Disarms: the top slides down; the HUD closes its panels.
  void ResetButton();
  // The model stands on the armed button (once per visit) / leaves it.
  virtual void StartAction() {}
  virtual void StopAction() {}

  bool IsCharacterOn() const { return _isCharacterOn; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerStay(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 protected:
  void Start() override;

 private:
  void SlideTop(float height);

  bool _isCharacterOn = false;  // the model stands on it and its press was taken
};

}  // namespace game

#pragma once
// HUD button choosing between the fight view and the laboratory view during fights; the choice is stored
// under "TOGGLE_CAMERA" (true: fight view) and applies to every later fight.
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class BToggleCamera : public QBBehaviour {
 public:
  engine::Ref<engine::ui::Button> _bToggle;
  engine::Ref<engine::ui::Image> _iBackground;
  engine::Ref<engine::GameObject> _iLab;
  engine::Ref<engine::GameObject> _iFight;
  engine::Color _cLab{0.25f, 0.55f, 0.85f, 1};
  engine::Color _cFight{0.9f, 0.35f, 0.25f, 1};

  bool _isOn() const;
  void SetIsOn(bool value);
  void SetCamera();
  void ToggleCamera();

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::ScopedConnection clickLink;
};

}  // namespace game

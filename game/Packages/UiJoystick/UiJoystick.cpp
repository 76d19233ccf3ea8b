/*
 * Turns pan gestures into the places of base and knob and a scaled offset for listeners. Awake
 * binds the recogniser's stateUpdated to OnPan, which stores the start and finger points and hands
 * each handled state to UpdateUI. OnPan must set _isPan before that call, because UpdateUI shows
 * or hides the base by it. onMove is raised last, so listeners find the images already laid out.
 */
#include "game/Packages/UiJoystick/UiJoystick.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/UI/GestureHost.h"
#include "engine/UI/Image.h"

namespace game {

using engine::Vector2;
using engine::ui::GestureState;

static const bool registered = engine::RegisterComponent<UiJoystick>("UiJoystick");

void UiJoystick::Awake() {
  QBBehaviour::Awake();
  if (engine::ui::Image* bg = iBg.Get()) bg->gameObject->SetActive(false);
  pan = std::make_unique<engine::ui::PanGestureRecognizer>();
  pan->thresholdUnits = 0;
  pan->stateUpdated.AddListener([this](engine::ui::PanGestureRecognizer& g) { OnPan(g); });
  engine::ui::GestureHost::Of(*gameObject->world).Add(pan.get());
}

void UiJoystick::OnDestroy() {
  QBBehaviour::OnDestroy();
  pan.reset();  // leaves the host
}

float UiJoystick::GetMaxDistance() const { return MAX_DISTANCE * ScreenScaleH(); }

void UiJoystick::OnPan(engine::ui::PanGestureRecognizer& gesture) {
  if (!gameObject->activeInHierarchy()) return;
  switch (gesture.State()) {
    case GestureState::Began:
      _isPan = true;
      _startPos = _pos = gesture.Focus();
      UpdateUI(e_Action::BEGAN);
      break;
    case GestureState::Executing:
      _pos = gesture.Focus();
      UpdateUI(e_Action::EXECUTING);
      break;
    case GestureState::Ended:
      if (!_isPan) break;
      _isPan = false;
      UpdateUI(e_Action::ENDED);
      break;
    default:
      break;
  }
}

void UiJoystick::UpdateUI(e_Action action) {
  const float m = GetMaxDistance();
  if (engine::ui::Image* bg = iBg.Get()) bg->gameObject->SetActive(_isPan);
  const Vector2 fromFinger = _startPos - _pos;
  // With a limit of 200, a base at x 0 and the finger at x 300, the base moves to x 100, exactly
  // 200 behind the finger.
  if (!isStatic && glm::length(fromFinger) > m) _startPos = _pos + glm::normalize(fromFinger) * m;
  if (engine::ui::Image* bg = iBg.Get()) bg->transform->SetPosition({_startPos, 0});
  if (engine::ui::Image* knob = iPoint.Get()) {
    Vector2 reach = _pos - _startPos;
    // This matters for a static base, which doesn't trail: at 300 pixels with a limit of 200 the
    // knob stops at 200, while onMove still reports 1.5.
    if (glm::length(reach) > m) reach = glm::normalize(reach) * m;
    knob->transform->SetPosition({_startPos + reach, 0});
  }
  onMove.Invoke((_pos - _startPos) / (MAX_DISTANCE * ScreenScaleH()), action);
}

void UiJoystick::VisitFields(engine::FieldVisitor& v) {
  v.Field("isStatic", isStatic);
  v.Field("iBg", iBg);
  v.Field("iPoint", iPoint);
}

}  // namespace game

/*
 * Drives a gear lever: a click on a gear button moves the lever there and reports the gear through
 * onChange. Awake finds the named parts and connects the buttons, so it must run before the other
 * methods have anything to act on. SetLeverPosition goes through the same OnClick as a real click,
 * while Reset moves the lever without reporting. The running lever movement is held in move, which
 * is killed before a new one starts.
 */
#include "game/Packages/UiGear/UiGear.h"

#include <charconv>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Debug.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "game/Extensions/QbSceneObjectExtensions.h"

namespace game {

using engine::GameObject;
using engine::ui::Button;
using Ext = QbSceneObjectExtensions;

static const bool registered = engine::RegisterComponent<UiGear>("UiGear");

namespace {

// The component T on the named direct child of parent; a missing child or component logs the assertion.
template <class T>
T* PartOn(const GameObject* parent, const char* child) {
  GameObject* go = parent ? Ext::GetChildSceneObjectByName(parent, child, true) : nullptr;
  return go ? Ext::GetComponentAssert<T>(go) : nullptr;
}

}  // namespace

void UiGear::Awake() {
  QBBehaviour::Awake();
  _gPositions = Ext::GetChildSceneObjectByName(gameObject, "GPositions", true);
  _iLever = PartOn<engine::ui::Image>(gameObject, "ILever");
  _iKms = PartOn<engine::ui::Image>(gameObject, "IKmh");
  if (engine::ui::Image* badge = _iKms.Get()) {
    // The speed badge stays hidden until the first SetKmh.
    badge->gameObject->SetActive(false);
    _tKms = PartOn<engine::ui::Text>(badge->gameObject, "TKmh");
  }
  if (GameObject* neutral = Ext::GetChildSceneObjectByNameRec(gameObject, "0", true))
    _b0 = Ext::GetComponentAssert<Button>(neutral);
  // The handler keeps a ref to its button, and OnClick ignores a null one.
  for (Button* b : gameObject->GetComponentsInChildren<Button>())
    clickLinks.push_back(b->onClick.Connect([this, button = engine::Ref<Button>(b)] { OnClick(button.Get()); }));
}

void UiGear::OnClick(Button* b) {
  if (!b) return;
  move.Kill();  // the lever stays where the old move left it
  if (engine::ui::Image* lever = _iLever.Get()) {
    engine::Transform* t = lever->transform;
    const engine::Vector3 to = b->transform->position();
    move = engine::Sequence::Create(*gameObject->world);
    // A change of column goes through the neutral row, as in a real gearbox. From (0, 10) to (50,
    // -10) with neutral at height 0, the lever passes (0, 0) and (50, 0) before it goes down. In
    // the same column it moves straight to the target height.
    if (t->position().x != to.x) {
      if (Button* neutral = _b0.Get()) move.Append(engine::Tween::MoveY(t, neutral->transform->position().y, SPEED));
      move.Append(engine::Tween::MoveX(t, to.x, SPEED));
    }
    move.Append(engine::Tween::MoveY(t, to.y, SPEED));
  }
  // The button's object name is the gear number, and the whole name must parse: "3" reports 3,
  // while "3b" or an empty name is logged. The lever movement has been set up by then either way.
  const std::string& number = b->gameObject->name;
  int gear = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), gear);
  if (error != std::errc() || end != number.data() + number.size() || number.empty()) {
    engine::Debug::LogError(
        "UiGear '" + gameObject->name + "': button '" + number + "' is not named by its gear number; no gear reported",
        this);
    return;
  }
  // Sent at once, without waiting for the lever to arrive.
  onChange.Invoke(gear);
}

// i is an index into the buttons found under GPositions, counted from 0, so i = 6 needs seven of
// them. The gear reported is the one in that button's name, not i itself. Values outside 1 to 6
// are ignored without a log.
void UiGear::SetLeverPosition(int i) {
  if (i < 1 || i > 6) return;
  GameObject* positions = _gPositions.Get();
  const std::vector<Button*> buttons =
      positions ? positions->GetComponentsInChildren<Button>() : std::vector<Button*>{};
  if (static_cast<size_t>(i) >= buttons.size()) {
    engine::Debug::LogError("UiGear '" + gameObject->name + "': no gear button at index " + std::to_string(i) +
                                " under GPositions (" + std::to_string(buttons.size()) + " active)",
                            this);
    return;
  }
  OnClick(buttons[static_cast<size_t>(i)]);
}

void UiGear::Reset() {
  // A movement left running would carry the lever away from neutral again.
  move.Kill();
  engine::ui::Image* lever = _iLever.Get();
  Button* neutral = _b0.Get();
  if (lever && neutral) lever->transform->SetPosition(neutral->transform->position());
}

// Shows the badge and leaves it on; a speed of 0 is displayed as "0".
void UiGear::SetKmh(int kmh) {
  if (engine::ui::Image* badge = _iKms.Get()) badge->gameObject->SetActive(true);
  if (engine::ui::Text* text = _tKms.Get()) text->SetText(std::to_string(kmh));
}

}  // namespace game

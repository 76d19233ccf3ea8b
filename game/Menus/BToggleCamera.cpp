/*
 * Keeps the camera choice in the data manager and mirrors it in the HUD. The component holds no
 * copy: SetCamera reads the stored value each time and applies it to the camera priority, the two
 * icons and the background colour. Awake applies the stored choice, Start wires the click, and a
 * click flips, stores and reapplies it.
 */
#include "game/Menus/BToggleCamera.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "fennick/Abstracts/ADataManager.h"
#include "fennick/AnalyticsManager.h"
#include "fennick/QBManager.h"
#include "game/Cam.h"

namespace game {

static const bool registered = engine::RegisterComponent<BToggleCamera>("BToggleCamera");

void BToggleCamera::VisitFields(engine::FieldVisitor& v) {
  v.Field("_bToggle", _bToggle);
  v.Field("_iBackground", _iBackground);
  v.Field("_iLab", _iLab);
  v.Field("_iFight", _iFight);
  v.Field("_cLab", _cLab);
  v.Field("_cFight", _cFight);
}

// With nothing stored yet the choice is false, the laboratory view.
bool BToggleCamera::_isOn() const { return fennick::ADataManager::GetBool("TOGGLE_CAMERA", false); }
void BToggleCamera::SetIsOn(bool value) { fennick::ADataManager::SetBool("TOGGLE_CAMERA", value); }

void BToggleCamera::Awake() {
  QBBehaviour::Awake();
  SetCamera();
}

void BToggleCamera::Start() {
  if (engine::ui::Button* b = _bToggle.Get()) clickLink = b->onClick.Connect([this] { ToggleCamera(); });
}

void BToggleCamera::SetCamera() {
  const bool on = _isOn();
  if (Cam* c = CAM.Get()) c->IsFightCamPriority(on);
  if (engine::GameObject* lab = _iLab.Get()) lab->SetActive(!on);
  if (engine::GameObject* fight = _iFight.Get()) fight->SetActive(on);
  if (engine::ui::Image* bg = _iBackground.Get()) bg->color = on ? _cFight : _cLab;
}

void BToggleCamera::ToggleCamera() {
  // Storing comes before SetCamera, which reads the value back; the other order would show the old
  // choice.
  SetIsOn(!_isOn());
  SetCamera();
  if (fennick::QBManager* root = QBMANAGER.Get())
    if (fennick::AnalyticsManager* analytics = root->analyticsManager()) analytics->AddCustomEvent("ToggleCamera", 1);
}

}  // namespace game

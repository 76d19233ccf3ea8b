/*
 * Takes one tutorial place from waiting through live to used up. Enable schedules ProcessEnable,
 * which shows the objects and turns the camera; from then on a trigger notification passes
 * Trigger's checks, calls TutoTools::NextStep and hides the objects again.
 */
#include "game/Tools/TutoStepTools.h"

#include "engine/ComponentRegistry.h"
#include "engine/FieldVisitor.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Tween/Tween.h"
#include "game/Cam.h"
#include "game/Tools/TutoTools.h"

namespace game {

static const bool registered = engine::RegisterComponent<TutoStepTools>("TutoStepTools");

void TutoStepTools::VisitFields(engine::FieldVisitor& v) {
  v.Field("isEnable", isEnable);
  v.Field("tutoTools", tutoTools);
  v.Field("canvas", canvas);
  v.Field("toAnimate", toAnimate);
  v.Field("toDisplay", toDisplay);
  v.Field("timeBeforeEnable", timeBeforeEnable);
  v.Field("timeBeforeHumanCam", timeBeforeHumanCam);
}

void TutoStepTools::Enable() {
  if (Cam* cam = CAM.Get()) cam->SwitchToHuman();
  // isEnable stays false during this delay, so a player crossing the trigger early is ignored.
  InvokeCallback(timeBeforeEnable, [this] { ProcessEnable(); });
}

void TutoStepTools::ProcessEnable() {
  isEnable = true;
  if (canvas) DisplayCanvas();
  if (toAnimate) Animate();
  if (toDisplay) DisplayObject();
  if (Cam* cam = CAM.Get()) cam->SwitchToTutoCam(transform);
  InvokeCallback(timeBeforeHumanCam, [] {
    if (Cam* cam = CAM.Get()) cam->SwitchToHuman();
  });
}

void TutoStepTools::Disable() {
  if (engine::ui::Canvas* c = canvas.Get()) c->gameObject->SetActive(false);
  if (engine::GameObject* o = toDisplay.Get()) o->SetActive(false);
}

void TutoStepTools::DisplayCanvas() {
  if (engine::ui::Canvas* c = canvas.Get()) c->gameObject->SetActive(true);
}

void TutoStepTools::DisplayObject() {
  if (engine::GameObject* o = toDisplay.Get()) o->SetActive(true);
}

void TutoStepTools::Animate() {
  engine::ui::RectTransform* marker = toAnimate.Get();
  if (!marker) return;
  // The completion handler holds a Ref and looks the marker up again, as it may run after the
  // marker is gone.
  engine::Ref<engine::Transform> t = marker->transform;
  // One shrink takes 0.45 s and the yoyo grows it back, so a full pulse lasts 0.9 s.
  engine::Tween::Scale(marker->transform, engine::Vector3(0), 0.45f)
      .SetEase(engine::Ease::InElastic)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .OnComplete([t] {
        if (engine::Transform* pulse = t.Get()) pulse->SetLocalScale(engine::Vector3(1));
      });
}

void TutoStepTools::OnTriggerEnter(engine::Collider* other) { Trigger(other); }
// Leaving counts too: a player who entered during the delay was ignored and moves the tutorial on
// by walking out.
void TutoStepTools::OnTriggerExit(engine::Collider* other) { Trigger(other); }

void TutoStepTools::Trigger(engine::Collider* other) {
  if (fired || !isEnable || !other->CompareTag("Character")) return;
  // Set before the collider goes off: that raises an exit, which comes back into Trigger and would
  // advance the tutorial a second time.
  fired = true;
  if (auto* sphere = gameObject->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
  // The tutorial may be gone already (finished, or its map rebuilt) while this step lives on.
  if (TutoTools* tutorial = tutoTools.Get()) tutorial->NextStep();
  Disable();
}

}  // namespace game

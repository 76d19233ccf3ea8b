#pragma once
// One marked place of the tutorial. Enabled, it brings the camera back to the player, waits
// timeBeforeEnable seconds and goes live: its canvas shows, its marker pulses, its object shows and the
// camera looks at it for timeBeforeHumanCam seconds. The player's model (tag "Character") entering or
// leaving its sphere trigger while it is live moves the tutorial on, once: the step switches its collider
// off and ignores every later notification (the engine raises an exit when the collider goes off).
#include "engine/GameObject.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class TutoTools;

class TutoStepTools : public QBBehaviour {
 public:
  bool isEnable = false;  // live (set once, never cleared)
  engine::Ref<TutoTools> tutoTools;            // the owning sequencer
  engine::Ref<engine::ui::Canvas> canvas;      // the step's world canvas, optional
  engine::Ref<engine::ui::RectTransform> toAnimate;  // the pulsing marker, optional
  engine::Ref<engine::GameObject> toDisplay;   // shown while live, optional
  float timeBeforeEnable = 0;    // seconds between Enable and going live
  float timeBeforeHumanCam = 0;  // seconds the camera stays on the step; for the last step also the wait
                                 // before the tutorial ends

  // Camera to the player, then live after timeBeforeEnable.
  void Enable();
  void ProcessEnable();
  // Switches off the objects of canvas and toDisplay.
  void Disable();
  void DisplayCanvas();
  // Shows toDisplay (the step's own, apart from the base class's Display).
  void DisplayObject();
  // The marker pulses between full size and nothing, endlessly.
  void Animate();
  // The step has moved the tutorial on.
  bool HasFired() const { return fired; }

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void Trigger(engine::Collider* other);

  bool fired = false;
};

}  // namespace game

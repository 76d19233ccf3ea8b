#pragma once
// Drives the model's animator: run, walk, jump and attack parameters, playback speed, and the footstep
// sound bound to the walk and run clips' events.
#include "engine/Animation/Animator.h"
#include "game/Utils/QBBehaviour.h"

namespace game {

class AnimationManager : public QBBehaviour {
 public:
  static constexpr float NB_JUMP_ANIM = 3;

  // Finds the first animator among the object's children (itself included).
  void Init();
  void Reset();
  void RunAnimation(bool mode);
  void Walk(bool mode);
  void Deactivate();
  void SetSpeed(float value);
  float GetSpeed() const;
  void JumpAnimation();
  void Attack(int index);
  // "Footstep" followed by 1 or 2, quietly, at a random pitch.
  void StepSound();

  engine::Animator* animator() const { return _animator.Get(); }

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game

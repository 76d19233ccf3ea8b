/*
 * Passes movement and attack requests on to the model's animator as parameters, triggers and
 * playback speed. Init has to find the animator first; until then the setters do nothing and
 * GetSpeed returns 0. StepSound is separate: animation events call it by name, and it needs only
 * the sound manager.
 */
#include "game/Player/AnimationManager.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/Random.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"

namespace game {

// The event is bound only if the component registration succeeded, since && stops at the first
// false.
static const bool registered = engine::RegisterComponent<AnimationManager>("AnimationManager") &&
                               engine::RegisterAnimationEvent<AnimationManager>("StepSound", &AnimationManager::StepSound);

void AnimationManager::Init() { _animator = gameObject->GetComponentInChildren<engine::Animator>(true); }

void AnimationManager::Reset() {
  if (engine::Animator* a = _animator.Get()) {
    a->SetEnabled(true);
    a->SetBool("IsRun", false);
    a->SetBool("Walk", false);
  }
}

void AnimationManager::RunAnimation(bool mode) {
  if (engine::Animator* a = _animator.Get()) a->SetBool("IsRun", mode);
}

void AnimationManager::Walk(bool mode) {
  if (engine::Animator* a = _animator.Get()) a->SetBool("Walk", mode);
}

void AnimationManager::Deactivate() {
  // Parameters are left as they are; Reset enables the animator again and clears the run and walk
  // flags.
  if (engine::Animator* a = _animator.Get()) a->SetEnabled(false);
}

void AnimationManager::SetSpeed(float value) {
  if (engine::Animator* a = _animator.Get()) a->speed = value;
}

float AnimationManager::GetSpeed() const {
  engine::Animator* a = _animator.Get();
  return a ? a->speed : 0.0f;
}

void AnimationManager::JumpAnimation() {
  if (engine::Animator* a = _animator.Get()) {
    // Rounding up makes a whole clip number, for example 1.2 becomes 2. It is set before the
    // trigger so that the jump starts with the new choice.
    a->SetFloat("JumpAnim", std::ceil(engine::Random::Range(0.0f, NB_JUMP_ANIM)));
    a->SetTrigger("Jump");
  }
}

void AnimationManager::Attack(int index) {
  if (engine::Animator* a = _animator.Get()) {
    a->SetFloat("AttackIndex", static_cast<float>(index));
    a->SetTrigger("Attack");
  }
}

void AnimationManager::StepSound() {
  fennick::QBManager* root = QBMANAGER.Get();
  fennick::SoundManager* sound = root ? root->soundManager() : nullptr;
  if (!sound) return;
  std::string clip = "Footstep" + std::to_string(engine::Random::Range(1, 3));
  sound->PlayEffect(clip, 0.01f, engine::Random::Range(0.7f, 0.9f));
}

}  // namespace game

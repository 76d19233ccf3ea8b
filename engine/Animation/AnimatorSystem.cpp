/*
 * Keeps the list of animators through Add and Remove, and on each Run passes the frame's delta
 * time to the active ones.
 */
#include "engine/Animation/AnimatorSystem.h"

#include "engine/Animation/Animator.h"

namespace engine {

AnimatorSystem& AnimatorSystem::Of(World& world) { return world.System<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator* a) { animators.Add(a); }
void AnimatorSystem::Remove(Animator* a) { animators.Remove(a); }

void AnimatorSystem::Run(FramePhase, float deltaTime) {
  animators.ForEachActive([deltaTime](Animator& a) { a.Advance(deltaTime); });
}

}  // namespace engine

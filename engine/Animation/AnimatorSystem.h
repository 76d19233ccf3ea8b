#pragma once
// Updates every enabled Animator once per frame (Animation phase, scaled time); the clips' events fire
// inside that update.
#include "engine/ComponentList.h"
#include "engine/World.h"

namespace engine {

class Animator;

class AnimatorSystem : public WorldSystem {
 public:
  static AnimatorSystem& Of(World& world);
  uint32_t Phases() const override { return static_cast<uint32_t>(FramePhase::Animation); }
  void Run(FramePhase phase, float deltaTime) override;
  void Add(Animator* a);
  void Remove(Animator* a);

 private:
  ComponentList<Animator> animators;
};

}  // namespace engine

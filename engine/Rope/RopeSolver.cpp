/*
 * Holds weak references to a world's ropes and drives them in two frame phases: the fixed step
 * simulates, the animation phase advances the flow. Ropes join through Add and leave through
 * Remove, and Run drops the emptied entries once its loop is over.
 */
#include "engine/Rope/RopeSolver.h"

#include <algorithm>

#include "engine/Rope/Rope.h"

namespace engine {

RopeSolver& RopeSolver::Of(World& world) { return world.System<RopeSolver>(); }

uint32_t RopeSolver::Phases() const {
  return static_cast<uint32_t>(FramePhase::FixedStep) | static_cast<uint32_t>(FramePhase::Animation);
}

void RopeSolver::Add(Rope* rope) {
  for (const auto& r : ropes)
    if (r.Get() == rope) return;
  ropes.emplace_back(rope);
}

void RopeSolver::Remove(Rope* rope) {
  // Blanks the entry instead of erasing it, so a rope that leaves while Run is looping does not
  // shift the list under it.
  for (auto& r : ropes)
    if (r.Get() == rope) r.Reset();
}

size_t RopeSolver::RopeCount() const {
  return static_cast<size_t>(std::count_if(ropes.begin(), ropes.end(), [](const Ref<Rope>& r) { return bool(r); }));
}

void RopeSolver::AppendActive(std::vector<const Rope*>& out) const {
  for (const auto& r : ropes)
    if (const Rope* rope = r.Get(); rope && rope->IsActiveAndEnabled()) out.push_back(rope);
}

void RopeSolver::Run(FramePhase phase, float deltaTime) {
  const bool fixed = phase == FramePhase::FixedStep;
  for (const auto& r : ropes) {
    Rope* rope = r.Get();
    if (!rope || !rope->IsActiveAndEnabled()) continue;
    if (fixed)
      rope->Step(deltaTime);
    else
      rope->AdvanceFlow(deltaTime);
  }
  std::erase_if(ropes, [](const Ref<Rope>& r) { return !r; });
}

}  // namespace engine

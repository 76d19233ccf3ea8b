/*
 * Finds trigger changes by walking two key-sorted lists side by side: pairs from the last step and
 * overlaps gathered since BeginStep. EndStep then makes the overlaps the new pairs. The lists hold
 * raw collider pointers that EndStep hands to its callbacks, so Forget has to run before a
 * collider is destroyed.
 */
#include "engine/Physics/TriggerPairs.h"

#include <algorithm>
#include <utility>

#include "engine/Physics/Collider.h"

namespace engine {

uint64_t TriggerPairs::KeyOf(const Collider* a, const Collider* b) {
  if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
  return (static_cast<uint64_t>(static_cast<uint32_t>(a->GetInstanceID())) << 32) |
         static_cast<uint32_t>(b->GetInstanceID());
}

void TriggerPairs::AddOverlap(Collider* a, Collider* b) {
  if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
  overlaps.push_back(Pair{KeyOf(a, b), a, b, false});
}

void TriggerPairs::EndStep(std::vector<TriggerEvent>& out, bool (*isTrigger)(const Collider*),
                           bool (*quiet)(const Component*)) {
  std::sort(overlaps.begin(), overlaps.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  // A duplicate left in would find its pair already consumed by the merge and raise a false Enter.
  overlaps.erase(std::unique(overlaps.begin(), overlaps.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                 overlaps.end());
  enters.clear();
  stays.clear();
  auto emit = [isTrigger, quiet](std::vector<TriggerEvent>& to, TriggerPhase phase, const Pair& p) {
    if (quiet(p.a) || quiet(p.b)) return;
    // When both or neither are triggers, a, the collider with the lower id, is listed as the
    // trigger.
    const bool aFirst = isTrigger(p.a) || !isTrigger(p.b);
    to.push_back(TriggerEvent{phase, aFirst ? p.a : p.b, aFirst ? p.b : p.a});
  };
  // With pairs 3, 5 and overlaps 5, 8, the merge gives Exit for 3, Stay for 5 and Enter for 8.
  size_t i = 0, j = 0;
  while (i < pairs.size() || j < overlaps.size()) {
    if (j == overlaps.size() || (i < pairs.size() && pairs[i].key < overlaps[j].key)) {
      emit(out, TriggerPhase::Exit, pairs[i++]);
    } else if (i == pairs.size() || overlaps[j].key < pairs[i].key) {
      emit(enters, TriggerPhase::Enter, overlaps[j++]);
    } else {
      if (pairs[i].broken) {
        emit(out, TriggerPhase::Exit, pairs[i]);
        emit(enters, TriggerPhase::Enter, overlaps[j]);
      } else {
        emit(stays, TriggerPhase::Stay, overlaps[j]);
      }
      ++i;
      ++j;
    }
  }
  out.insert(out.end(), enters.begin(), enters.end());
  out.insert(out.end(), stays.begin(), stays.end());
  // Overlaps are recorded with broken false, so the swap also ends the effect of Break after one
  // step.
  pairs.swap(overlaps);
  overlaps.clear();
}

void TriggerPairs::Break(const Collider* c) {
  for (Pair& p : pairs)
    if (p.a == c || p.b == c) p.broken = true;
}

void TriggerPairs::Forget(const Collider* c) {
  // Erasing keeps the remaining order, so pairs stays sorted for the next merge.
  std::erase_if(pairs, [c](const Pair& p) { return p.a == c || p.b == c; });
  std::erase_if(overlaps, [c](const Pair& p) { return p.a == c || p.b == c; });
}

std::vector<Collider*> TriggerPairs::Colliders() const {
  std::vector<Collider*> out;
  for (const Pair& p : pairs) {
    out.push_back(p.a);
    out.push_back(p.b);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

}  // namespace engine

#pragma once
// The trigger pairs of the last physics step and the enter/stay/exit events of the current one. A pair is
// two colliders, ordered by instance id; the lists are sorted by that key and reuse their memory, so a
// step in steady state allocates nothing.
#include <cstdint>
#include <vector>

#include "engine/Physics/TriggerEvent.h"

namespace engine {

class Collider;
class Component;

class TriggerPairs {
 public:
  // The key of the pair of a and b, whichever comes first.
  static uint64_t KeyOf(const Collider* a, const Collider* b);

  // Starts a step's list of overlaps.
  void BeginStep() { overlaps.clear(); }
  // Records that a and b overlap in this step (duplicates are fine).
  void AddOverlap(Collider* a, Collider* b);
  // Compares this step's overlaps with the last step's pairs and writes this step's events to out, exits
  // first, then enters, then stays, each in pair order. isTrigger tells which side of a pair is the trigger;
  // pairs with a quiet collider keep their state but raise no event.
  void EndStep(std::vector<TriggerEvent>& out, bool (*isTrigger)(const Collider*), bool (*quiet)(const Component*));
  // The collider was disabled: its pairs end with an exit at the next step, even if they still overlap.
  void Break(const Collider* c);
  // The collider is going away: its pairs are dropped without an exit.
  void Forget(const Collider* c);
  size_t Count() const { return pairs.size(); }
  // Every collider in a pair, each once.
  std::vector<Collider*> Colliders() const;

 private:
  struct Pair {
    uint64_t key = 0;
    Collider* a = nullptr;
    Collider* b = nullptr;
    bool broken = false;
  };
  std::vector<Pair> pairs;     // the last step's, sorted by key
  std::vector<Pair> overlaps;  // this step's
  std::vector<TriggerEvent> enters, stays;
};

}  // namespace engine

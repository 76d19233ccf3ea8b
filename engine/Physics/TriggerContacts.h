#pragma once
// The trigger contacts that Behaviours hear, one level above the collider pairs of TriggerPairs. A contact
// is a receiving object (the object of a collider in a trigger pair, or the object of that collider's
// Rigidbody) and the other side's body (the object of the other collider's Rigidbody, or the other
// collider's own object when it has none). A contact lasts while at least one collider pair maps to it, so
// an object that touches a volume with several colliders (a model with a capsule and a trigger sphere, a
// cart of three boxes) enters once, stays once per step and exits once, when its last pair ends.
//
// Each step PhysicsWorld hands over the sides of its collider events (an event seen from each collider, by
// each of its receivers): enters and stays with their current bodies; exits by pair only, as the contacts
// that pair belonged to in the last step are known here (a disabled collider has lost its body by then).
// Then, per contact:
//   - Enter: it was not there in the last step and one of its pairs enters or stays now;
//   - Stay: it was there and one of its pairs stays, or a new pair enters (the body moved from one collider
//     to another within the step);
//   - Exit: it was there and every pair it keeps exited; when its only pairs exited and entered again in the
//     step (colliders disabled and enabled before it), Exit and then Enter;
//   - nothing when its last pairs were dropped without an exit (colliders destroyed or queued for it).
// Contacts() lists the step's events exits first, then enters, then stays, each in the order of the
// collider events that raise them. Steady state allocates nothing.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics/TriggerEvent.h"

namespace engine {

class Collider;

// One collider event as one receiver hears it.
struct TriggerSide {
  uint64_t contact = 0;   // receiving object's instance id in the high half, the other body's in the low half
  uint64_t pair = 0;      // the collider pair (TriggerPairs' key)
  uint32_t order = 0;     // dispatch order: 4 x collider event index + 2 x side (0: the trigger's) + receiver
  TriggerPhase phase = TriggerPhase::Enter;
  Ref<GameObject> receiver;
  Ref<Collider> self;     // the receiver's collider of the pair
  Ref<Collider> other;    // the other side's collider
};

// One event of a contact; its candidates are the collider pairs that raise it, in dispatch order.
struct TriggerContact {
  TriggerPhase phase = TriggerPhase::Enter;
  Ref<GameObject> receiver;
  uint32_t first = 0;  // index of its first candidate
  uint32_t count = 0;
};

class TriggerContacts {
 public:
  // Contact key of a receiving object and the other side's body.
  static uint64_t KeyOf(const GameObject& receiver, const GameObject& otherBody);

  // Forgets the last step's sides and events.
  void BeginStep() {
    sides.clear();
    contacts.clear();
  }
  // No contact goes on from the last step: a step without collider events has nothing to work out.
  bool Idle() const { return active.empty(); }
  // An enter or stay side with the bodies the colliders have now.
  void Add(const TriggerSide& side) { sides.push_back(side); }
  // An exit of the pair, the eventIndex-th collider event: its sides are those it had in the last step.
  void AddExit(uint64_t pair, uint32_t eventIndex);
  // Works out the step's contact events (Contacts) and which contacts go on into the next step.
  void EndStep();

  const std::vector<TriggerContact>& Contacts() const { return contacts; }
  std::span<const TriggerSide> Candidates(const TriggerContact& c) const {
    return std::span<const TriggerSide>(candidates).subspan(c.first, c.count);
  }
  // Contacts that go on into the next step.
  size_t ActiveCount() const { return active.size(); }
  // Forgets every contact (the world is going away).
  void Clear();

 private:
  // A side's place in a sorted view: sorting these moves 16 bytes, not a side.
  struct Key {
    uint64_t key;     // contact (sides) or pair (members)
    uint32_t order;
    uint32_t index;   // into sides or members
  };

  std::vector<TriggerSide> sides;       // this step's, in the order they came
  std::vector<Key> byContact;           // sides by contact, then order
  std::vector<TriggerSide> candidates;  // this step's events' candidates
  std::vector<TriggerContact> contacts;
  std::vector<std::pair<uint64_t, TriggerContact>> pending;  // events keyed by phase group and first order
  std::vector<uint64_t> active, next;   // sorted contact keys of the last step and of this one
  std::vector<TriggerSide> members;     // the last step's sides (its enters and stays are kept for exits)
  std::vector<Key> byPair;              // members' enters and stays by pair, then order
};

}  // namespace engine

/*
 * Folds collider pair events into at most a few events per contact. Sides gather from Add, or from
 * AddExit, which rebuilds them from the members the previous EndStep kept; EndStep groups them by
 * contact and compares each group with the sorted keys in active. Its closing swap leaves older
 * members in sides, so BeginStep must run before new sides arrive or those would count again.
 */
#include "engine/Physics/TriggerContacts.h"

#include <algorithm>

namespace engine {

namespace {
bool ByKeyThenOrder(const auto& a, const auto& b) { return a.key != b.key ? a.key < b.key : a.order < b.order; }

// Exits first, then enters, then stays.
uint64_t PhaseGroup(TriggerPhase p) {
  switch (p) {
    case TriggerPhase::Exit:
      return 0;
    case TriggerPhase::Enter:
      return 1;
    case TriggerPhase::Stay:
      return 2;
  }
  return 2;
}
}  // namespace

// The inner casts to uint32_t keep a negative id from sign-extending over the other half. Swapping
// the arguments gives a different contact.
uint64_t TriggerContacts::KeyOf(const GameObject& receiver, const GameObject& otherBody) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(receiver.GetInstanceID())) << 32) |
         static_cast<uint32_t>(otherBody.GetInstanceID());
}

void TriggerContacts::AddExit(uint64_t pair, uint32_t eventIndex) {
  const Key probe{pair, 0, 0};
  // With order 0 the probe sorts no later than any side of the pair, so the scan starts at its
  // first one; an unknown pair adds nothing.
  auto it = std::lower_bound(byPair.begin(), byPair.end(), probe, ByKeyThenOrder<Key, Key>);
  for (; it != byPair.end() && it->key == pair; ++it) {
    TriggerSide side = members[it->index];
    side.phase = TriggerPhase::Exit;
    // Takes this event's place but keeps the low two bits: old order 14 (event 3, remainder 2)
    // becomes 22 for event 5.
    side.order = eventIndex * 4 + side.order % 4;
    sides.push_back(side);
  }
}

void TriggerContacts::EndStep() {
  byContact.clear();
  for (uint32_t i = 0; i < sides.size(); ++i) byContact.push_back({sides[i].contact, sides[i].order, i});
  std::sort(byContact.begin(), byContact.end(), ByKeyThenOrder<Key, Key>);
  candidates.clear();
  pending.clear();
  next.clear();
  // The sides of one contact: byContact[b, e).
  for (size_t b = 0, e = 0; b < byContact.size(); b = e) {
    const uint64_t key = byContact[b].key;
    for (e = b; e < byContact.size() && byContact[e].key == key; ++e) {
    }
    bool stays = false, enters = false, exits = false, freshEnter = false;
    for (size_t i = b; i < e; ++i) {
      const TriggerSide& s = sides[byContact[i].index];
      stays |= s.phase == TriggerPhase::Stay;
      exits |= s.phase == TriggerPhase::Exit;
      if (s.phase != TriggerPhase::Enter) continue;
      enters = true;
      // An enter of a pair that also exits in this step is that pair's re-entry, not a new pair.
      bool reentry = false;
      for (size_t j = b; j < e && !reentry; ++j) {
        const TriggerSide& t = sides[byContact[j].index];
        reentry = t.phase == TriggerPhase::Exit && t.pair == s.pair;
      }
      freshEnter |= !reentry;
    }
    const bool was = std::binary_search(active.begin(), active.end(), key);
    const bool is = stays || enters;
    // Groups come in ascending key order, one per key, so next is already sorted for the next
    // step's binary search.
    if (is) next.push_back(key);

    auto emit = [&](TriggerPhase phase, auto&& take) {
      TriggerContact c;
      c.phase = phase;
      c.first = static_cast<uint32_t>(candidates.size());
      for (size_t i = b; i < e; ++i)
        if (const TriggerSide& s = sides[byContact[i].index]; take(s)) candidates.push_back(s);
      c.count = static_cast<uint32_t>(candidates.size()) - c.first;
      if (c.count == 0) return;
      c.receiver = candidates[c.first].receiver;
      // Candidates follow dispatch order, so the first has the lowest. An Enter with first order
      // 22 gets (1 << 32) | 22, which sorts after every exit.
      pending.emplace_back((PhaseGroup(phase) << 32) | candidates[c.first].order, c);
    };
    auto isExit = [](const TriggerSide& s) { return s.phase == TriggerPhase::Exit; };
    auto isEnter = [](const TriggerSide& s) { return s.phase == TriggerPhase::Enter; };
    auto isNotExit = [](const TriggerSide& s) { return s.phase != TriggerPhase::Exit; };
    // A staying pair can also open a contact, when its body changed, so its side is a candidate of
    // the Enter too.
    if (is && !was) {
      emit(TriggerPhase::Enter, isNotExit);
    } else if (is && (stays || freshEnter)) {
      // Exits of single pairs go unheard here, because another pair still holds the contact.
      emit(TriggerPhase::Stay, isNotExit);
    } else if (is) {
      emit(TriggerPhase::Exit, isExit);
      emit(TriggerPhase::Enter, isEnter);
    } else if (was && exits) {
      emit(TriggerPhase::Exit, isExit);
    }
  }
  std::sort(pending.begin(), pending.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  contacts.clear();
  for (const auto& [order, c] : pending) contacts.push_back(c);
  active.swap(next);

  // The pairs that go on, for their exits at a later step.
  members.swap(sides);
  byPair.clear();
  // Exited sides stay out of the index, so a later AddExit cannot raise them again.
  for (uint32_t i = 0; i < members.size(); ++i)
    if (members[i].phase != TriggerPhase::Exit) byPair.push_back({members[i].pair, members[i].order, i});
  std::sort(byPair.begin(), byPair.end(), ByKeyThenOrder<Key, Key>);
}

void TriggerContacts::Clear() {
  sides.clear();
  byContact.clear();
  candidates.clear();
  contacts.clear();
  pending.clear();
  active.clear();
  next.clear();
  members.clear();
  byPair.clear();
}

}  // namespace engine

#include "engine/Physics/TriggerContacts.h"

#include <algorithm>

namespace engine {

namespace {
bool ByPairThenOrder(const TriggerSide& a, const TriggerSide& b) {
  return a.pair != b.pair ? a.pair < b.pair : a.order < b.order;
}
bool ByContactThenOrder(const TriggerSide& a, const TriggerSide& b) {
  return a.contact != b.contact ? a.contact < b.contact : a.order < b.order;
}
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

uint64_t TriggerContacts::KeyOf(const GameObject& receiver, const GameObject& otherBody) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(receiver.GetInstanceID())) << 32) |
         static_cast<uint32_t>(otherBody.GetInstanceID());
}

void TriggerContacts::AddExit(uint64_t pair, uint32_t eventIndex) {
  TriggerSide probe;
  probe.pair = pair;
  auto it = std::lower_bound(members.begin(), members.end(), probe, ByPairThenOrder);
  for (; it != members.end() && it->pair == pair; ++it) {
    TriggerSide side = *it;
    side.phase = TriggerPhase::Exit;
    side.order = eventIndex * 4 + side.order % 4;
    sides.push_back(side);
  }
}

void TriggerContacts::EndStep() {
  std::sort(sides.begin(), sides.end(), ByContactThenOrder);
  candidates.clear();
  pending.clear();
  next.clear();
  // The sides of one contact: [b, e).
  for (size_t b = 0, e = 0; b < sides.size(); b = e) {
    const uint64_t key = sides[b].contact;
    for (e = b; e < sides.size() && sides[e].contact == key; ++e) {
    }
    bool stays = false, enters = false, exits = false, freshEnter = false;
    for (size_t i = b; i < e; ++i) {
      const TriggerSide& s = sides[i];
      stays |= s.phase == TriggerPhase::Stay;
      exits |= s.phase == TriggerPhase::Exit;
      if (s.phase != TriggerPhase::Enter) continue;
      enters = true;
      // An enter of a pair that also exits in this step is that pair's re-entry, not a new pair.
      bool reentry = false;
      for (size_t j = b; j < e && !reentry; ++j)
        reentry = sides[j].phase == TriggerPhase::Exit && sides[j].pair == s.pair;
      freshEnter |= !reentry;
    }
    const bool was = std::binary_search(active.begin(), active.end(), key);
    const bool is = stays || enters;
    if (is) next.push_back(key);

    auto emit = [&](TriggerPhase phase, auto&& take) {
      TriggerContact c;
      c.phase = phase;
      c.first = static_cast<uint32_t>(candidates.size());
      for (size_t i = b; i < e; ++i)
        if (take(sides[i])) candidates.push_back(sides[i]);
      c.count = static_cast<uint32_t>(candidates.size()) - c.first;
      if (c.count == 0) return;
      c.receiver = candidates[c.first].receiver;
      pending.emplace_back((PhaseGroup(phase) << 32) | candidates[c.first].order, c);
    };
    auto isExit = [](const TriggerSide& s) { return s.phase == TriggerPhase::Exit; };
    auto isEnter = [](const TriggerSide& s) { return s.phase == TriggerPhase::Enter; };
    auto isNotExit = [](const TriggerSide& s) { return s.phase != TriggerPhase::Exit; };
    if (is && !was) {
      emit(TriggerPhase::Enter, isNotExit);
    } else if (is && (stays || freshEnter)) {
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
  members.clear();
  for (const TriggerSide& s : sides)
    if (s.phase != TriggerPhase::Exit) members.push_back(s);
  std::sort(members.begin(), members.end(), ByPairThenOrder);
}

void TriggerContacts::Clear() {
  sides.clear();
  candidates.clear();
  contacts.clear();
  pending.clear();
  active.clear();
  next.clear();
  members.clear();
}

}  // namespace engine

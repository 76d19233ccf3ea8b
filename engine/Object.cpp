#include "engine/Object.h"

#include <vector>

#include "engine/Assert.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct HandleTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
  std::vector<uint32_t> freeSlots;
  int nextInstanceId = 1;
};

// Never destroyed: objects owned by other statics (the resource cache) unregister during exit.
HandleTable& Table() {
  static HandleTable* table = new HandleTable;
  return *table;
}

}  // namespace

Object::Object() {
  HandleTable& t = Table();
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
    OVITRON_ASSERT(!t.slots[slot].object);  // a free slot resolves to nothing
  } else {
    slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  t.slots[slot].object = this;
  generation = t.slots[slot].generation;
  instanceId = t.nextInstanceId++;
}

Object::~Object() {
  HandleTable& t = Table();
  Slot& s = t.slots[slot];
  OVITRON_ASSERT(s.object == this || (!s.object && !alive));  // own slot; emptied only by MarkDead
  s.object = nullptr;
  ++s.generation;
  t.freeSlots.push_back(slot);
}

void Object::MarkDead() {
  OVITRON_ASSERT(Table().slots[slot].object == this || !alive);
  alive = false;
  Table().slots[slot].object = nullptr;
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const HandleTable& t = Table();
  if (slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

}  // namespace engine

#include "engine/Runtime.h"

#include "engine/Assert.h"

namespace engine {

Runtime* Runtime::top = nullptr;

Runtime::Runtime() : previous(top) { top = this; }

Runtime::Runtime(DefaultTag) {}

Runtime::~Runtime() {
  // Still current while its state goes, so destructors that reach for the run's state find this run's;
  // state made again on the way is destroyed too.
  Runtime* const outer = top;
  top = this;
  while (!made.empty()) {
    const SlotId id = made.back();
    made.pop_back();
    Slot slot = slots[id];
    slots[id] = Slot{};
    slot.destroy(slot.value);
  }
  top = outer;
  // Out of the chain, wherever it stands in it.
  if (top == this) {
    top = previous;
  } else {
    for (Runtime* r = top; r; r = r->previous)
      if (r->previous == this) r->previous = previous;
  }
}

Runtime& Runtime::Default() {
  // Never destroyed: what it holds may be reached by other statics while the process exits.
  static Runtime* runtime = new Runtime(DefaultTag{});
  return *runtime;
}

Runtime& Runtime::Current() { return top ? *top : Default(); }

Runtime::SlotId Runtime::NewSlot() {
  static SlotId next = 0;
  return next++;
}

void* Runtime::Make(SlotId id, void* value, void (*destroy)(void*)) {
  if (slots.size() <= id) slots.resize(id + 1);
  OVITRON_ASSERT(!slots[id].value);
  slots[id] = Slot{value, destroy};
  made.push_back(id);
  return value;
}

}  // namespace engine

#pragma once
// The process-wide state of one run, held by one owner. The engine's static helpers keep their state here:
// the current world, Input, Application's run facts (quit request, opened URLs, device id, developer build),
// the loaded data assets (Resources), PlayerPrefs' store, Haptics and the simulated SDKs; the layers above keep
// their registries here through RuntimeRef (QBBehaviour's shared objects, the manager root).
//
// A session makes a Runtime when it starts and destroys it when it quits: everything the run left goes with
// it, so the next session starts from nothing, and data assets load again as shipped. Without a session, the
// process's default runtime serves; it lives to the end of the process.
//
// What configures the process stays outside: the resources root, loaders and read-only assets, build-flag
// overrides, log sinks, the screen size, the language override, component and event registrations, the
// handle table.
// Main thread only.
#include <cstdint>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Runtime {
 public:
  using SlotId = uint32_t;

  // Becomes the current runtime (the innermost one wins).
  Runtime();
  // Destroys the run's state, last made first; the runtime that was current before is current again.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The innermost live runtime, else the process's default one.
  static Runtime& Current();
  // Calls f(runtime) for every live runtime, the default one included.
  template <class F>
  static void ForEach(F&& f) {
    for (Runtime* r = top; r; r = r->previous) f(*r);
    f(Default());
  }

  // A new slot of state, for one kind of value (process-wide ids, never reused).
  static SlotId NewSlot();
  // The slot id of state type T.
  template <class T>
  static SlotId IdOf() {
    static const SlotId id = NewSlot();
    return id;
  }
  // The current runtime's value of type T (one per type), value-initialised on first use.
  template <class T>
  static T& State() {
    return Current().Get<T>(IdOf<T>());
  }

  // This runtime's value in slot id, value-initialised on first use.
  template <class T>
  T& Get(SlotId id) {
    if (id < slots.size() && slots[id].value) return *static_cast<T*>(slots[id].value);
    return *static_cast<T*>(Make(id, new T(), [](void* p) { delete static_cast<T*>(p); }));
  }
  // The value in slot id when it was made, else nullptr.
  template <class T>
  T* Find(SlotId id) const {
    return id < slots.size() ? static_cast<T*>(slots[id].value) : nullptr;
  }

 private:
  struct Slot {
    void* value = nullptr;
    void (*destroy)(void*) = nullptr;
  };
  struct DefaultTag {};
  explicit Runtime(DefaultTag);
  static Runtime& Default();
  void* Make(SlotId id, void* value, void (*destroy)(void*));

  std::vector<Slot> slots;    // by id
  std::vector<SlotId> made;   // ids in the order their values were made
  Runtime* previous = nullptr;

  static Runtime* top;  // the innermost session runtime; nullptr: the default one is current
};

// A process-wide weak reference whose value lives in the current runtime: static registry fields keep
// their names and their reads and writes, and a new runtime starts with none.
//   static RuntimeRef<Game> GAME;   ...   GAME = this;   if (Game* g = GAME.Get()) ...
template <class T>
class RuntimeRef {
 public:
  RuntimeRef() : id(Runtime::NewSlot()) {}
  RuntimeRef(const RuntimeRef&) = delete;

  T* Get() const { return Value().Get(); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator Ref<T>() const { return Value(); }  // NOLINT: reads like the Ref it holds
  RuntimeRef& operator=(T* object) {
    Value() = Ref<T>(object);
    return *this;
  }
  RuntimeRef& operator=(const Ref<T>& ref) {
    Value() = ref;
    return *this;
  }
  RuntimeRef& operator=(const RuntimeRef& other) {
    Value() = other.Value();
    return *this;
  }
  void Reset() { Value().Reset(); }

 private:
  Ref<T>& Value() const { return Runtime::Current().Get<Ref<T>>(id); }
  Runtime::SlotId id;
};

}  // namespace engine

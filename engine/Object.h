#pragma once
// Base of every engine object (game objects, components, data assets). Each object has a process-wide
// integer instance id and a slot in the handle table, so weak references (Ref<T>) read as none once the
// object is destroyed.
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  std::string name;

  // Unique for the life of the process; never reused.
  int GetInstanceID() const { return instanceId; }
  // False from the moment the object is destroyed (Destroy at end of frame, or DestroyImmediate).
  bool IsAlive() const { return alive; }

  uint32_t HandleSlot() const { return slot; }
  uint32_t HandleGeneration() const { return generation; }

  // Resolves a handle; nullptr when the slot no longer holds a live object of that generation.
  static Object* Resolve(uint32_t slot, uint32_t generation);

 protected:
  // Makes every handle to this object read as none; the memory stays until the owner frees it.
  void MarkDead();

 private:
  uint32_t slot = 0;
  uint32_t generation = 0;
  int instanceId = 0;
  bool alive = true;
};

// Weak, generational reference to an Object-derived T: Get() is nullptr once the object is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {  // NOLINT: implicit by design, like a pointer
    if (object && object->IsAlive()) {
      ptr = object;
      slot = object->HandleSlot();
      generation = object->HandleGeneration();
    }
  }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  // Works with an incomplete T: the pointer is kept beside the handle and returned only while the handle
  // still resolves.
  T* Get() const { return ptr && Object::Resolve(slot, generation) ? ptr : nullptr; }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }
  void Reset() {
    ptr = nullptr;
    slot = generation = 0;
  }

 private:
  T* ptr = nullptr;
  uint32_t slot = 0;
  uint32_t generation = 0;
};

}  // namespace engine

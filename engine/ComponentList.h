#pragma once
// The components a WorldSystem serves, held by weak handles: each appears once, removal only clears its
// entry, and the cleared or destroyed entries go after each walk, so a walk never sees the list move.
#include <algorithm>
#include <vector>

#include "engine/Object.h"

namespace engine {

template <class T>
class ComponentList {
 public:
  void Add(T* c) {
    if (std::none_of(items.begin(), items.end(), [c](const Ref<T>& r) { return r.Get() == c; })) items.emplace_back(c);
  }
  void Remove(T* c) {
    for (auto& r : items)
      if (r.Get() == c) r.Reset();
  }
  // Calls f on every entry that is active and enabled, in the order added (entries f adds are reached too).
  template <class F>
  void ForEachActive(F&& f) {
    for (size_t i = 0; i < items.size(); ++i)
      if (T* c = items[i].Get(); c && c->IsActiveAndEnabled()) f(*c);
    std::erase_if(items, [](const Ref<T>& r) { return !r; });
  }
  // Entries may read none (removed or destroyed) until the next walk.
  const std::vector<Ref<T>>& Items() const { return items; }

 private:
  std::vector<Ref<T>> items;
};

}  // namespace engine

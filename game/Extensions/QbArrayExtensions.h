#pragma once
// Array helpers. Shuffles draw from engine::Random, the game's one seedable generator.
#include <string>
#include <utility>
#include <vector>

#include "engine/Debug.h"
#include "engine/Random.h"

namespace game {

class QbArrayExtensions {
 public:
  // A shuffled copy.
  template <class T>
  static std::vector<T> Random(const std::vector<T>& that) {
    std::vector<T> copy = that;
    RandomSelf(copy);
    return copy;
  }
  // Shuffles in place (every order equally likely) and returns that.
  template <class T>
  static std::vector<T>& RandomSelf(std::vector<T>& that) {
    for (int n = static_cast<int>(that.size()); n > 1;) {
      const int k = engine::Random::Range(0, n);
      --n;
      std::swap(that[n], that[k]);
    }
    return that;
  }
  // A copy without the element at index, order kept. An index outside the array is logged and the copy is
  // whole.
  template <class T>
  static std::vector<T> RemoveAt(const std::vector<T>& that, int index) {
    std::vector<T> copy = that;
    if (index < 0 || static_cast<size_t>(index) >= copy.size()) {
      engine::Debug::LogError("RemoveAt: index " + std::to_string(index) + " is outside the array of " +
                              std::to_string(copy.size()) + "; nothing removed");
      return copy;
    }
    copy.erase(copy.begin() + index);
    return copy;
  }
  // The components whose enabled flag is set, order kept.
  template <class T>
  static std::vector<T*> RemoveDisable(const std::vector<T*>& that) {
    std::vector<T*> out;
    for (T* c : that)
      if (c && c->IsEnabled()) out.push_back(c);
    return out;
  }
};

}  // namespace game

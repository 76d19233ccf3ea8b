/*
 * Picks between an installed store and a built-in one, which is created on first use and survives
 * being replaced.
 */
#include "engine/PlayerPrefs.h"

namespace engine {
namespace {

KeyValueStore& BuiltIn() {
  static KeyValueStore store;
  return store;
}

KeyValueStore* current = nullptr;  // nullptr: the built-in store

}  // namespace

KeyValueStore& PlayerPrefs::Store() { return current ? *current : BuiltIn(); }

void PlayerPrefs::SetStore(KeyValueStore* store) { current = store; }

}  // namespace engine

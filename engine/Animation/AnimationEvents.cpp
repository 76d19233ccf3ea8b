/*
 * Keeps one table from class key and function name to event handler, filled by static initialisers
 * and read by Animator::Bind.
 */
#include "engine/Animation/AnimationEvents.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so static initialisers in other files can register in any order.
std::map<std::pair<const void*, std::string>, AnimationEvents::Handler, std::less<>>& Table() {
  static std::map<std::pair<const void*, std::string>, AnimationEvents::Handler, std::less<>> t;
  return t;
}
}  // namespace

void AnimationEvents::Register(const void* typeKey, std::string_view function, Handler handler) {
  // Registering a pair again replaces the handler inside its map node, so pointers from Find stay
  // valid.
  Table()[{typeKey, std::string(function)}] = std::move(handler);
}

const AnimationEvents::Handler* AnimationEvents::Find(const void* typeKey, std::string_view function) {
  auto it = Table().find(std::make_pair(typeKey, std::string(function)));
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine

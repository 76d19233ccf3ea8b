#pragma once
// What the fighters reach outside themselves, in one place: the running fight, their object-bound sounds,
// their effects, and the liveness rule of targets.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace game {

class FightManager;

class FightLinks {
 public:
  // GAME->currentMapManager->fightManager; nullptr when there is none.
  static FightManager* Fight();

  // A fighter's sound: volume, a pitch uniform in [minPitch, maxPitch], 3D under anchor with a roll-off of
  // 25 units, no loop, request key key, 0.03 s between two of the same clip and key. Without an anchor it
  // plays where the pooled element stands.
  static void Sound(const std::string& clip, float volume, float minPitch, float maxPitch, engine::Transform* anchor,
                    const std::string& key);
  // The named effect spawned under the trash container (identity rotation, uniform size); nullptr, logged
  // by the registry, when it has no template, and nullptr without a registry.
  static engine::GameObject* Effect(std::string_view name, const engine::Vector3& position, float size);
  // Effect, then a copy of it at the same place and size with no parent (the one a caller moves and
  // destroys); nullptr when nothing was spawned.
  static engine::GameObject* EffectCopy(std::string_view name, const engine::Vector3& position, float size);

  // A target counts while its object lives and its destruction is not queued.
  template <class T>
  static T* Live(const engine::Ref<T>& target) {
    T* t = target.Get();
    return t && !t->gameObject->IsDestroyQueued() ? t : nullptr;
  }
};

}  // namespace game

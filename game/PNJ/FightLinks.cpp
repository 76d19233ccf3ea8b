/*
 * Gives the fighters null-tolerant access to the running fight, sounds and effects. Each call
 * looks its manager up afresh, so no pointer is kept from one level to the next.
 */
#include "game/PNJ/FightLinks.h"

#include "engine/ObjectCopier.h"
#include "engine/Random.h"
#include "fennick/QBManager.h"
#include "fennick/Sound/SoundManager.h"
#include "game/FightManager.h"
#include "game/Game.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Map/MapManager.h"
#include "game/Tools/FxTools.h"

namespace game {

// A missing game, map or fight manager ends the chain in nullptr, which callers must test.
FightManager* FightLinks::Fight() {
  Game* g = QBBehaviour::GAME.Get();
  MapManager* map = g ? g->currentMapManager.Get() : nullptr;
  return map ? map->fightManager.Get() : nullptr;
}

void FightLinks::Sound(const std::string& clip, float volume, float minPitch, float maxPitch,
                       engine::Transform* anchor, const std::string& key) {
  fennick::SoundManager* sound = LabLinks::Sound();
  if (!sound) return;
  const float pitch = engine::Random::Range(minPitch, maxPitch);
  sound->PlayEffect(clip, volume, pitch, anchor, 25.0f, false, key, 0.03f);
}

engine::GameObject* FightLinks::Effect(std::string_view name, const engine::Vector3& position, float size) {
  FxTools* fx = LabLinks::Fx();
  return fx ? fx->PlayNGetVfx(name, position, engine::Quaternion(1, 0, 0, 0), size) : nullptr;
}

// Two objects exist after a successful call: the spawned effect, which stays where Effect put it,
// and the returned copy, which is the caller's to destroy.
engine::GameObject* FightLinks::EffectCopy(std::string_view name, const engine::Vector3& position, float size) {
  engine::GameObject* first = Effect(name, position, size);
  return first ? engine::Instantiate(first) : nullptr;
}

}  // namespace game

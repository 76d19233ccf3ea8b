/*
 * Builds a small fight around one world and hands tests the means to fill it, run it and count
 * what happened. The constructor makes that world current, boots the manager root, registers the
 * game and resource tables in the shared statics, and points the fight manager at the fixture's
 * creature list; the destructor undoes this for the next test. Builders create fighters inactive,
 * fill in their fields and then activate them, and add them to the lists the fight reads. Tests
 * then advance time with Step or Seconds and read sounds, root objects and coins through the
 * counters.
 */
#pragma once
// A fight in a test world, made in code: the shipped manager root (sound requests recorded), a registered
// game (state machine idle) with an effects registry of small stand-in effects, the map registry's fight
// manager, a coin template, and builders of enemies, creatures and skill casters. The fight's creature list
// is the fixture's own. Time goes by at 60 frames per second unless a test says otherwise.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/KeyValueStore.h"
#include "engine/LogCapture.h"
#include "engine/PlayerPrefs.h"
#include "engine/Scene/Material.h"
#include "engine/Scene/SkinnedMeshRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/World.h"
#include "fennick/QBBootstrapper.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"
#include "game/FightManager.h"
#include "game/Game.h"
#include "game/Map/MapManager.h"
#include "game/Map/Money.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/PNJ/Skill.h"
#include "game/PNJ/SkillManager.h"
#include "game/Tools/FxTools.h"
#include "game/Tools/IA.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/ResourcesManager.h"

namespace fighttest {

using engine::GameObject;
using engine::Vector3;

// One frame in seconds; Seconds below relies on the same rate of 60 when it turns a duration into
// frames.
constexpr float kFrame = 1.0f / 60;

// Every effect the fighters and the skills spawn.
inline const std::vector<std::string> kEffects = {
    "Poof", "JumpImpact", "SimpleHit", "ForcePower", "SpeedPower", "LifePower", "ForceLifePower", "ForceSpeedPower",
    "SpeedLifePower", "PlaceboDinoPower", "ForcePowerExplosion", "ForceSpeedPowerExplosion",
    "SpeedLifePowerExplosion", "ForceLifePowerExplosion"};

// Setup and teardown sit in the constructor and destructor, so the members are ready before the
// test body runs.
class FightTest : public ::testing::Test {
 protected:
  FightTest() {
    // An in-memory store keeps the tests' preferences away from stored ones and lets each test
    // start with none.
    store.OpenInMemory();
    engine::PlayerPrefs::SetStore(&store);
    // The bootstrap call in BootRoot takes no world argument, so the current world has to be set
    // before it.
    engine::World::SetCurrent(&world);
    BootRoot();
    tables = world.CreateGameObject("ResourcesManager")->AddComponent<game::ResourcesManager>();
    coinAsset = engine::TemplateAsset::FromText(
        R"({"root": {"name": "Coin", "tag": "Money", "components": [{"type": "Money"}]}})", "Test/Coin");
    tables->moneyPref = engine::Template<GameObject>(coinAsset.get());
    // Created inactive and left that way, which is what keeps the game's state machine idle.
    GameObject* gameObject = world.CreateGameObject("Game", nullptr, false);
    game = gameObject->AddComponent<game::Game>();
    fx = world.CreateGameObject("FxTools")->AddComponent<game::FxTools>();
    for (const std::string& name : kEffects) {
      effectAssets.push_back(
          engine::TemplateAsset::FromText(R"({"root": {"name": ")" + name + R"(Fx"}})", "Test/" + name));
      // The template is made from a raw pointer to the asset, which effectAssets owns for as long
      // as the fixture lives.
      fx->templates.push_back({name, engine::Template<GameObject>(effectAssets.back().get())});
    }
    game->fxTool = fx;
    game->trash = world.CreateGameObject("Trash")->transform();
    game::QBBehaviour::GAME = game;
    game::QBBehaviour::RESOURCESMANAGER = tables;
    auto* maps = world.CreateGameObject("MapManager")->AddComponent<game::MapManager>();
    game->currentMapManager = maps;
    fight = world.CreateGameObject("FightManager")->AddComponent<game::FightManager>();
    // The fight gets a pointer, not a copy: a test that clears creatures leaves the fight with
    // nobody to pick, while the creature objects stay in the world.
    fight->creatures = &creatures;
    maps->fightManager = fight;
    normal.name = "Torso";
    normal.color = engine::Color(0.2f, 0.6f, 0.2f, 1);
    frozen.name = "Frozen";
    frozen.color = engine::Color(0.6f, 0.9f, 1, 1);
    legs.name = "Legs";
    // One frame passes before the test body, so the managers have been stepped once before a
    // fighter appears.
    world.Step(kFrame);
  }
  // The world quits while the shared statics still point at the game and the tables. After that
  // they are cleared, because they outlive the fixture and would otherwise refer to members that
  // are about to be destroyed.
  ~FightTest() override {
    if (config) config->SoundEffect = savedSoundEffect;  // the settings asset is shared by the whole run
    world.ApplicationQuit();
    game::QBBehaviour::GAME.Reset();
    game::QBBehaviour::RESOURCESMANAGER.Reset();
    engine::PlayerPrefs::SetStore(nullptr);
    engine::World::SetCurrent(nullptr);
  }

  // Records a failure and returns early if the root is incomplete. The audio and config pointers
  // then stay null, which Sounds and the destructor check for.
  void BootRoot() {
    fennick::QBBootstrapper::ExecuteQBManager();
    fennick::QBManager* root = fennick::QBManager::instance.Get();
    if (!root || !root->qbConfig || !root->soundManager()) {
      ADD_FAILURE() << "the shipped root lacks its config or sound manager";
      return;
    }
    config = root->qbConfig;
    // Saved before the setting is forced on, so the destructor can put back what the other tests
    // expect.
    savedSoundEffect = config->SoundEffect;
    config->SoundEffect = true;
    audio = engine::AudioSystem::Of(world)->Recording();
  }

  // The defaults make an ordinary enemy, so a test names just the fields it cares about, as in
  // EnemySpec{.force = 5}.
  struct EnemySpec {
    int life = 100;
    Vector3 position{0, 0, 0};
    int force = 5;
    float distanceToFight = 2;
    game::FacultyType faculty = game::FacultyType::Speed;
  };

  // An enemy of the fight with motor, steering stand-ins, a two-slot skin (torso, legs), a life bar and label.
  game::Enemy* MakeEnemy(const EnemySpec& spec) {
    // Kept inactive until the fields are set, because an enemy reports a missing motor or steering
    // on activation. The number comes from the list's current size, so a name can come back after
    // a death.
    GameObject* root = world.CreateGameObject("Enemy" + std::to_string(fight->enemies.size()), nullptr, false);
    root->transform()->SetPosition(spec.position);
    auto* enemy = root->AddComponent<game::Enemy>();
    enemy->thirdPersonCharacter = root->AddComponent<game::ThirdPersonCharacter>();
    enemy->ia = root->AddComponent<game::IA>();
    GameObject* visual = world.CreateGameObject("Visual", root->transform());
    enemy->visual = visual;
    auto* skin = visual->AddComponent<engine::SkinnedMeshRenderer>();
    // The renderer is given the fixture's shared materials, torso in slot 0 and legs in slot 1, so
    // a test can tell a change to the renderer's own copy from a change to the shared one.
    skin->SetMaterials({&normal, &legs});
    enemy->skinnedMeshRenderer = skin;
    enemy->initialMaterial = &normal;
    enemy->disabledMaterial = &frozen;
    enemy->sliderLife = world.CreateGameObject("Life", root->transform())->AddComponent<engine::ui::Slider>();
    enemy->tLifeQuantity = world.CreateGameObject("LifeText", root->transform())->AddComponent<engine::ui::Text>();
    enemy->life = spec.life;
    enemy->force = spec.force;
    enemy->distanceToFight = spec.distanceToFight;
    enemy->facultyType = spec.faculty;
    root->SetActive(true);
    fight->enemies.emplace_back(enemy);
    return enemy;
  }
  game::Enemy* MakeEnemy(int life, const Vector3& position = {0, 0, 0}) {
    return MakeEnemy(EnemySpec{.life = life, .position = position});
  }

  // A fighting creature of the fight's list.
  game::Creature* MakeCreature(int life, const Vector3& position = {0, 0, 5}) {
    GameObject* root = world.CreateGameObject("Creature" + std::to_string(creatures.size()), nullptr, false);
    root->tag = "Creature";
    root->transform()->SetPosition(position);
    auto* creature = root->AddComponent<game::Creature>();
    creature->life = life;
    // Set together with life, so a creature made here starts with full health whatever number it
    // is given.
    creature->initialLife = life;
    root->SetActive(true);
    creatures.emplace_back(creature);
    return creature;
  }

  // A creature carrying the skill, with a gauge template for it (unless gauge is false) under a container.
  game::SkillManager* MakeCaster(game::SkillType type, const Vector3& position = {0, 0, 6}, bool gauge = true) {
    game::Creature* creature = MakeCreature(100, position);
    GameObject* o = creature->gameObject;
    GameObject* container = world.CreateGameObject("Skills", o->transform());
    auto* skills = o->AddComponent<game::SkillManager>();
    skills->skillType = type;
    skills->skillsContainer = container;
    if (gauge) {
      // The gauge asset is parsed once, on the first caster that needs it, and shared by later
      // ones. Inside it the skill's slider field refers to id g, its own root object, which also
      // carries the Slider.
      if (!gaugeAsset)
        gaugeAsset = engine::TemplateAsset::FromText(R"({"root": {"name": "Gauge", "id": "g", "components": [
            {"type": "Skill", "fields": {"sSlideProgression": {"ref": "g"}}},
            {"type": "Slider", "fields": {"maxValue": 100}}]}})",
                                                     "Test/Gauge");
      engine::Template<game::Skill> t(gaugeAsset.get());
      // The same gauge goes into all seven slots, so the caster finds one whichever skill type it
      // was given.
      skills->Heal = skills->Meteorite = skills->Freeze = skills->HealMeteorite = skills->FreezeMeteorite =
          skills->FreezeHeal = skills->PulseFreeze = t;
    }
    creature->skillManager = skills;
    return skills;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
  }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.45 s becomes 27 frames and 1.05 s
  // becomes 63.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  int Sounds(const std::string& clip) const {
    // Counts one-shot requests recorded for the clip; without a recording backend the answer is 0.
    return audio ? audio->Count(clip, engine::AudioRequestKind::PlayOneShot) : 0;
  }
  // Live root objects named name (the copies of the stand-in effects are named "<effect>Fx").
  int Roots(const std::string& name) const {
    int n = 0;
    for (GameObject* o : world.RootObjects())
      if (o->name == name && !o->IsDestroyQueued()) ++n;
    return n;
  }
  // Counts root objects carrying Money. Coins whose destruction is queued are left out, although
  // they exist until the frame ends.
  int Coins() const {
    int n = 0;
    for (GameObject* o : world.RootObjects())
      if (o->GetComponent<game::Money>() && !o->IsDestroyQueued()) ++n;
    return n;
  }
  // Drops the named effect from the registry.
  void RemoveEffect(const std::string& name) {
    // Removes each entry of that name from the registry; the asset behind it stays in
    // effectAssets.
    std::erase_if(fx->templates, [&](const game::Dictionary& d) { return d.name == name; });
  }

  // Declared first, so it is built before the world and destroyed after it, and messages from the
  // whole setup are captured.
  engine::LogCapture logs;
  engine::KeyValueStore store;
  engine::World world;
  engine::RecordingAudioBackend* audio = nullptr;
  fennick::QBConfig* config = nullptr;
  bool savedSoundEffect = false;
  game::ResourcesManager* tables = nullptr;
  game::Game* game = nullptr;
  game::FxTools* fx = nullptr;
  game::FightManager* fight = nullptr;
  game::FightManager::CreatureList creatures;
  engine::Material normal, frozen, legs;
  std::unique_ptr<engine::TemplateAsset> coinAsset, gaugeAsset;
  std::vector<std::unique_ptr<engine::TemplateAsset>> effectAssets;
};

}  // namespace fighttest

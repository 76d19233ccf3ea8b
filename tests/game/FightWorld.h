#pragma once
// Fixture of the fight tests: a test world over the shipped resources with a walkable floor (a baked
// navigation surface, x -15..15, z -30..10), the registered game (its own first frame never runs; tests set
// its state), the progress store, the template tables (the shipped coin and level maps, test waves), an
// effects registry whose "Poof" is counted, the HUD's camera-toggle button, the camera rig's fight view,
// and the map registry's laboratory (floor button, gate, five stack slots) and fight manager with one arena
// (eight start positions, ten enemy positions). Fighters are small templates made here: the fighter
// component, an animator with the fighters' four parameters, a kinematic body, an agent, IA and the motor.
// Registries are cleared afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Camera/VirtualCamera.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/TemplateAsset.h"
#include "game/Cam.h"
#include "game/FightManager.h"
#include "game/FightZone.h"
#include "game/Game.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/WorldButton.h"
#include "game/Map/MapManager.h"
#include "game/Map/Money.h"
#include "game/Menus/MenuGame.h"
#include "game/PNJ/Creature.h"
#include "game/PNJ/Enemy.h"
#include "game/Tools/FxTools.h"
#include "game/Tools/IA.h"
#include "game/Tools/ThirdPersonCharacter.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "support/TestKit.h"

namespace fighttest {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using nlohmann::json;

// Stats of a test fighter. Creatures hand themselves to the stack 1 s after their start.
struct Stats {
  int life = 100;
  int force = 10;
  int speed = 4;
  float reach = 2;
  game::FacultyType faculty = game::FacultyType::Force;
  bool autoGoToFight = true;
};

class FightWorld : public testkit::TestWorld {
 public:
  static constexpr int kSlots = 5;
  static constexpr int kPlayerTargets = 8;
  static constexpr int kEnemyTargets = 10;

  FightWorld() {
    resources.LinkShippedExcept({"Test"});
    resources.Write("Test/FighterController.asset.json", R"({"type": "AnimatorController", "fields": {"parameters": [
      {"name": "Forward", "type": 0}, {"name": "Turn", "type": 0}, {"name": "Attacks", "type": 0, "float": -1},
      {"name": "Win", "type": 2}]}})");
    resources.Write("Test/Poof.template.json", R"({"root": {"name": "PoofFx"}})");

    Floor(-15, 15, -30, 10);
    data = world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    GameObject* tablesObject = world->CreateGameObject("ResourcesManager", nullptr, false);
    tables = tablesObject->AddComponent<game::ResourcesManager>();
    tables->numberMaps = 5;  // the shipped level maps, loaded at creation
    tablesObject->SetActive(true);
    tables->moneyPref = engine::Template<GameObject>::FromPath("Pickups/Money");
    tables->enemyListLevel1 = {EnemyTemplate("Grunt", {.life = 60, .force = 6, .speed = 3})};

    GameObject* gameObject = world->CreateGameObject("Game", nullptr, false);
    game = gameObject->AddComponent<game::Game>();
    game::QBBehaviour::GAME = game;
    fx = world->CreateGameObject("FxTools")->AddComponent<game::FxTools>();
    fx->templates = {{"Poof", engine::Template<GameObject>::FromPath("Test/Poof")}};
    game->fxTool = fx;
    hud = world->CreateGameObject("MenuGame")->AddComponent<game::MenuGame>();
    hud->bToggleCamera = world->CreateGameObject("BToggleCamera", hud->transform, false);
    game->menuGame = hud;
    rig = world->CreateGameObject("Cam")->AddComponent<game::Cam>();
    rig->fightCam = world->CreateGameObject("FightCam", rig->transform, false)->AddComponent<engine::VirtualCamera>();

    maps = world->CreateGameObject("MapManager")->AddComponent<game::MapManager>();
    game->currentMapManager = maps;
    lab = world->CreateGameObject("Laboratory")->AddComponent<game::Laboratory>();
    maps->laboratory = lab;
    lab->worldButton = world->CreateGameObject("WorldButton")->AddComponent<game::WorldButton>();
    lab->gate = world->CreateGameObject("Gate")->AddComponent<game::Gate>();
    lab->gate->door = world->CreateGameObject("Door", lab->gate->transform)->transform();
    game::Laboratory::SlotList slots;
    for (int i = 0; i < kSlots; ++i) slots.emplace_back(Point("Slot" + std::to_string(i), {-8 + 2.0f * i, 0, 5}));
    lab->SetStackList(slots);

    GameObject* fightObject = world->CreateGameObject("FightManager", nullptr, false);
    fights = fightObject->AddComponent<game::FightManager>();
    fights->fightZones = {Arena("Arena")};
    fights->timeBeforeStartFight = 2;
    maps->fightManager = fights;
    fightObject->SetActive(true);
    Step();
  }
  ~FightWorld() {
    world.reset();
    for (auto* entry : {&game::QBBehaviour::GAME}) entry->Reset();
    game::QBBehaviour::DATAMANAGER.Reset();
    game::QBBehaviour::RESOURCESMANAGER.Reset();
    game::QBBehaviour::CAM.Reset();
  }

  // A static floor box with its top at y = 0 under its own navigation surface.
  void Floor(float x0, float x1, float z0, float z1) {
    GameObject* floor = world->CreateGameObject("Floor");
    floor->transform()->SetPosition({(x0 + x1) / 2, -0.25f, (z0 + z1) / 2});
    floor->AddComponent<engine::BoxCollider>()->size = {x1 - x0, 0.5f, z1 - z0};
    floor->AddComponent<engine::NavMeshSurface>();
  }
  Transform* Point(const std::string& name, const Vector3& position, Transform* parent = nullptr) {
    Transform* t = world->CreateGameObject(name, parent)->transform();
    t->SetPosition(position);
    return t;
  }
  // An arena: start positions in a row at z = -6, enemy positions in a row at z = -20 facing +x.
  game::FightZone* Arena(const std::string& name, int playerTargets = kPlayerTargets, int enemyTargets = kEnemyTargets) {
    auto* zone = world->CreateGameObject(name)->AddComponent<game::FightZone>();
    for (int i = 0; i < playerTargets; ++i)
      zone->playerTargets.emplace_back(Point("Player" + std::to_string(i), {-7 + 2.0f * i, 0, -6}, zone->transform));
    for (int i = 0; i < enemyTargets; ++i) {
      Transform* t = Point("Enemy" + std::to_string(i), {-9 + 2.0f * i, 0, -20}, zone->transform);
      t->SetEulerAngles({0, 90, 0});
      zone->enemyTargets.emplace_back(t);
    }
    return zone;
  }

  // A fighter template: type ("Creature" or "Enemy") with stats, the animator, body, agent, IA and motor.
  engine::TemplateAsset* FighterTemplate(const std::string& type, const std::string& name, const Stats& s) {
    json fields = {{"facultyType", static_cast<int>(s.faculty)},
                   {"ia", {{"ref", "root"}}},
                   {"thirdPersonCharacter", {{"ref", "root"}}},
                   {"distanceToFight", s.reach},
                   {"force", s.force},
                   {"speed", s.speed},
                   {"life", s.life},
                   {"visual", {{"ref", "visual"}}}};
    if (type == "Creature") fields["isAutoGoToFight"] = s.autoGoToFight;
    const json self = {{"ref", "root"}};
    json root = {{"name", name},
                 {"id", "root"},
                 {"tag", type == "Creature" ? "Creature" : ""},
                 {"components",
                  {{{"type", type}, {"fields", fields}},
                   {{"type", "Animator"}, {"fields", {{"controller", "Test/FighterController"}}}},
                   {{"type", "Rigidbody"}, {"fields", {{"isKinematic", true}, {"useGravity", false}}}},
                   {{"type", "NavMeshAgent"}, {"fields", {{"speed", s.speed}, {"acceleration", 20}, {"stoppingDistance", 0.3}}}},
                   {{"type", "IA"}, {"fields", {{"navMeshAgent", self}, {"thirdPersonCharacter", self}}}},
                   {{"type", "ThirdPersonCharacter"}, {"fields", {{"m_Animator", self}}}}}},
                 {"children", {{{"name", "Visual"}, {"id", "visual"}}}}};
    templates.push_back(engine::TemplateAsset::FromText(json{{"root", root}}.dump(), "Test/" + name));
    return templates.back().get();
  }
  engine::Template<game::Enemy> EnemyTemplate(const std::string& name, const Stats& s) {
    return engine::Template<game::Enemy>(FighterTemplate("Enemy", name, s));
  }
  game::Creature* MakeCreature(const Stats& s = {}, const Vector3& at = {0, 0, 5}, const std::string& name = "Creature") {
    const engine::Quaternion identity(1, 0, 0, 0);
    GameObject* go = world->Instantiate(FighterTemplate("Creature", name, s), &at, &identity);
    return go ? go->GetComponent<game::Creature>() : nullptr;
  }
  game::Enemy* MakeEnemy(const Stats& s = {}, const Vector3& at = {0, 0, -20}, const std::string& name = "Enemy") {
    const engine::Quaternion identity(1, 0, 0, 0);
    GameObject* go = world->Instantiate(FighterTemplate("Enemy", name, s), &at, &identity);
    return go ? go->GetComponent<game::Enemy>() : nullptr;
  }
  // n creatures on the stack: made at the stack, handed over after their 1 s.
  std::vector<game::Creature*> Stacked(int n, const Stats& s = {}) {
    std::vector<game::Creature*> out;
    for (int i = 0; i < n; ++i) out.push_back(MakeCreature(s, {-8 + 2.0f * i, 0, 7}, "Creature" + std::to_string(i)));
    Seconds(1.1f);
    return out;
  }
  // The level is being played (what the home menu's play button does to the state).
  void Playing() { game->SetState(game::Game::States::Playing); }
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  int Poofs() const {
    int n = 0;
    for (GameObject* o : world->RootObjects()) n += o->name == "PoofFx";
    for (GameObject* o : RootChildren(game->trash.Get())) n += o->name == "PoofFx";
    return n;
  }
  int Coins() const {
    int n = 0;
    for (GameObject* o : world->RootObjects()) n += o->GetComponent<game::Money>() != nullptr && !o->IsDestroyQueued();
    return n;
  }
  std::vector<game::Enemy*> Enemies() const {
    std::vector<game::Enemy*> out;
    for (const auto& ref : fights->enemies)
      if (game::Enemy* e = ref.Get()) out.push_back(e);
    return out;
  }
  static std::vector<GameObject*> RootChildren(const Transform* t) {
    std::vector<GameObject*> out;
    if (t)
      for (Transform* c : t->Children()) out.push_back(c->gameObject);
    return out;
  }

  game::DataManager* data = nullptr;
  game::ResourcesManager* tables = nullptr;
  game::Game* game = nullptr;
  game::FxTools* fx = nullptr;
  game::MenuGame* hud = nullptr;
  game::Cam* rig = nullptr;
  game::MapManager* maps = nullptr;
  game::Laboratory* lab = nullptr;
  game::FightManager* fights = nullptr;
  std::vector<std::unique_ptr<engine::TemplateAsset>> templates;
};

}  // namespace fighttest

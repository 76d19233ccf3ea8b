#pragma once
// Fixture of the laboratory tests: a test world with the registered game (state machine left idle), its HUD
// with the three kiosk panels, and the player with a model tagged "Character" that triggers volumes
// (kinematic body, sphere of radius 0.5). Registries are cleared afterwards.
#include <string>

#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "game/Game.h"
#include "game/Menus/MenuGame.h"
#include "game/Player/Player.h"
#include "support/TestKit.h"

namespace labtest {

class LabWorld : public testkit::TestWorld {
 public:
  LabWorld() {
    // The game object stays inactive so its state machine never runs; the registry points at it.
    engine::GameObject* gameObject = world->CreateGameObject("Game", nullptr, false);
    game = gameObject->AddComponent<game::Game>();
    game::QBBehaviour::GAME = game;
    hud = world->CreateGameObject("MenuGame")->AddComponent<game::MenuGame>();
    game->menuGame = hud;
    fightPanel = Panel("UIFightButton");
    computerPanel = Panel("UIComputeur");
    assistantPanel = Panel("UIAssistante");
    hud->uIFightButton = fightPanel;
    hud->uIComputeur = computerPanel;
    hud->uIAssistanteUpgradeContainer = assistantPanel;

    player = world->CreateGameObject("Player")->AddComponent<game::Player>();
    model = Model("Scientist", engine::Vector3(0, 0, -20));
    player->character = model;
  }
  ~LabWorld() {
    world.reset();
    game::QBBehaviour::GAME.Reset();
    game::QBBehaviour::PLAYER.Reset();
    game::QBBehaviour::RESOURCESMANAGER.Reset();
    game::QBBehaviour::DATAMANAGER.Reset();
  }

  // A player's model at position: tag "Character", kinematic body, sphere trigger of radius 0.5.
  engine::GameObject* Model(const std::string& name, const engine::Vector3& position) {
    engine::GameObject* m = world->CreateGameObject(name, player->transform);
    m->tag = "Character";
    m->transform()->SetPosition(position);
    m->AddComponent<engine::Rigidbody>()->isKinematic = true;
    m->AddComponent<engine::SphereCollider>()->isTrigger = true;
    return m;
  }
  // A trigger box of the given size at position carrying component T.
  template <class T>
  T* Volume(const std::string& name, const engine::Vector3& position, const engine::Vector3& size = engine::Vector3(2)) {
    engine::GameObject* o = world->CreateGameObject(name);
    o->transform()->SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return o->AddComponent<T>();
  }
  void MoveModel(const engine::Vector3& position, int frames = 3) {
    model->transform()->SetPosition(position);
    Step(frames);
  }
  // Steps whole seconds of game time at 60 frames per second.
  void Seconds(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

  game::Game* game = nullptr;
  game::MenuGame* hud = nullptr;
  engine::GameObject* fightPanel = nullptr;
  engine::GameObject* computerPanel = nullptr;
  engine::GameObject* assistantPanel = nullptr;
  game::Player* player = nullptr;
  engine::GameObject* model = nullptr;

 private:
  engine::GameObject* Panel(const std::string& name) {
    return world->CreateGameObject(name, hud->transform, false);
  }
};

}  // namespace labtest

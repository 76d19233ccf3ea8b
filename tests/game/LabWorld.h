#pragma once
// The laboratory's test world: a current world over an in-memory store with the shipped resources, the
// shipped manager root (sound requests recorded), the progress store and template tables, a registered game
// (its state machine left idle) with its HUD and the three kiosk panels and an effects registry whose "Poof"
// is counted, the map registry with a laboratory holding the shipped fetus templates (no trigger volume: a
// test that walks out adds one), and the player with a model built like the shipped one: tag "Character", a
// solid capsule and a trigger sphere on one body, and a Character with a hand. The body is kinematic, so
// tests place the model where they like. Pumps with their hose tools and Ovitrons with sockets and screens
// are made in code. LabTest is the same world as a test fixture. One at a time: the manager root is the
// process's, and a second world's resources would drop the first root's settings asset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioSystem.h"
#include "engine/Audio/RecordingAudioBackend.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CapsuleCollider.h"
#include "engine/Physics/PhysicsWorld.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Rope/Rope.h"
#include "engine/Scene/MeshRenderer.h"
#include "engine/TemplateAsset.h"
#include "engine/UI/TextMesh.h"
#include "fennick/QBBootstrapper.h"
#include "fennick/QBConfig.h"
#include "fennick/QBManager.h"
#include "game/Game.h"
#include "game/Laboratory/ElectricityPump.h"
#include "game/Laboratory/Fetus.h"
#include "game/Laboratory/LabLinks.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/OvitronScreen.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"
#include "game/Map/MapManager.h"
#include "game/Menus/MenuGame.h"
#include "game/Player/Character.h"
#include "game/Player/Player.h"
#include "game/Tools/ColorTools.h"
#include "game/Tools/FxTools.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "support/TestKit.h"

namespace labtest {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::DnaType;
using game::FacultyType;

constexpr float kFrame = 1.0f / 60;

struct PumpSpec {
  FacultyType faculty = FacultyType::Force;
  DnaType dna = DnaType::Placebo;
  int cost = 0;
  int fluidSpeed = 5;
  Vector3 position{0, 0, 10};
  bool electric = false;
};

class LabWorld : public testkit::TestWorld {
 public:
  LabWorld() {
    resources.LinkShippedExcept({});
    BootRoot();
    data = world->CreateGameObject("DataManager")->AddComponent<game::DataManager>();
    tables = world->CreateGameObject("ResourcesManager")->AddComponent<game::ResourcesManager>();
    tables->moneyToGivePref = engine::Template<GameObject>::FromPath("Laboratory/MoneyToGive");
    // The game object stays inactive so its state machine never runs; the registry points at it.
    poofAsset = engine::TemplateAsset::FromText(R"({"root": {"name": "PoofFx"}})", "Test/Poof");
    game = world->CreateGameObject("Game", nullptr, false)->AddComponent<game::Game>();
    game::QBBehaviour::GAME = game;
    fx = world->CreateGameObject("FxTools")->AddComponent<game::FxTools>();
    fx->templates = {{"Poof", engine::Template<GameObject>(poofAsset.get())}};
    game->fxTool = fx;
    hud = world->CreateGameObject("MenuGame")->AddComponent<game::MenuGame>();
    game->menuGame = hud;
    fightPanel = Panel("UIFightButton");
    computerPanel = Panel("UIComputeur");
    assistantPanel = Panel("UIAssistante");
    hud->uIFightButton = fightPanel;
    hud->uIComputeur = computerPanel;
    hud->uIAssistanteUpgradeContainer = assistantPanel;
    auto* maps = world->CreateGameObject("MapManager")->AddComponent<game::MapManager>();
    game->currentMapManager = maps;
    lab = world->CreateGameObject("Laboratory")->AddComponent<game::Laboratory>();
    lab->fetusHumanPref = engine::Template<game::Fetus>::FromPath("Creatures/FetusHuman");
    lab->fetusDinoPref = engine::Template<game::Fetus>::FromPath("Creatures/FetusDino");
    maps->laboratory = lab;
    player = world->CreateGameObject("Player")->AddComponent<game::Player>();
    model = Model("Scientist", Vector3(0, 0, -20));
    character = model->GetComponent<game::Character>();
    hand = character->pumpToolTarget.Get();
    player->character = model;
    world->Step(kFrame);
  }
  ~LabWorld() {
    game::LabLinks::creatureTable = nullptr;
    if (config) config->SoundEffect = savedSoundEffect;  // the settings asset is shared by the whole run
    world->ApplicationQuit();
    world.reset();
    game::QBBehaviour::GAME.Reset();
    game::QBBehaviour::PLAYER.Reset();
    game::QBBehaviour::RESOURCESMANAGER.Reset();
    game::QBBehaviour::DATAMANAGER.Reset();
  }

  // A player's model under the Player at position: tag "Character", a kinematic body carrying a solid
  // capsule and a trigger sphere, and a Character with a hand.
  GameObject* Model(const std::string& name, const Vector3& position) {
    GameObject* m = world->CreateGameObject(name, player->transform, false);
    m->tag = "Character";
    m->transform()->SetPosition(position);
    m->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* capsule = m->AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.35f;
    capsule->height = 2.2f;
    capsule->center = Vector3(0, 1.1f, 0);
    auto* reach = m->AddComponent<engine::SphereCollider>();
    reach->isTrigger = true;
    reach->radius = 0.5f;
    Transform* handOf = world->CreateGameObject("Hand", m->transform())->transform();
    handOf->SetLocalPosition(Vector3(0.4f, 1, 0));
    m->AddComponent<game::Character>()->pumpToolTarget = handOf;
    m->SetActive(true);
    return m;
  }
  // A trigger box of the given size at position carrying component T.
  template <class T>
  T* Volume(const std::string& name, const Vector3& position, const Vector3& size = Vector3(2)) {
    GameObject* o = world->CreateGameObject(name);
    o->transform()->SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = size;
    return o->AddComponent<T>();
  }

  // A pump at spec.position: pad trigger 2 units in front (-z), home socket and tool 1 unit up, the hose
  // rope from the pump to the tool. Bought elements: none unless a test adds them.
  game::Pump* MakePump(const PumpSpec& spec, const std::string& name = "Pump") {
    GameObject* root = world->CreateGameObject(name, nullptr, false);
    root->transform()->SetPosition(spec.position);
    auto* pad = root->AddComponent<engine::BoxCollider>();
    pad->isTrigger = true;
    pad->center = Vector3(0, 0.5f, -2);
    pad->size = Vector3(1.5f, 1, 1.5f);
    auto* pump = root->AddComponent<game::Pump>();
    pump->facultyType = spec.faculty;
    pump->dnaType = spec.dna;
    pump->cost = spec.cost;
    pump->fluidSpeed = spec.fluidSpeed;
    pump->isElectric = spec.electric;
    Transform* home = world->CreateGameObject("Home", root->transform())->transform();
    home->SetLocalPosition(Vector3(0, 1, 0));
    pump->pumpToolTarget = home;
    GameObject* toolObject = world->CreateGameObject("Tool", home);
    toolObject->tag = "PumpTool";
    auto* sphere = toolObject->AddComponent<engine::SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.3f;
    auto* tool = toolObject->AddComponent<game::PumpTool>();
    tool->pump = pump;
    pump->pumpTool = tool;
    auto* rope = world->CreateGameObject("Hose", root->transform())->AddComponent<engine::Rope>();
    rope->startAnchor = root->transform();
    rope->endAnchor = toolObject->transform();
    pump->hoseRope = rope;
    tool->ropeSolver = rope;
    pump->tCost = world->CreateGameObject("Price", root->transform())->AddComponent<engine::ui::TextMesh>();
    pump->buyCanvas = pump->tCost->gameObject;
    root->SetActive(true);
    return pump;
  }

  // An Ovitron at position with `sockets` sockets 2 units apart along x (1 unit up) and one screen each
  // (a fill mesh and the six logos); its pad 3 units in front (-z).
  game::Ovitron* MakeOvitron(int version, int sockets, const Vector3& position = {10, 0, 0}, int cost = 0) {
    GameObject* root = world->CreateGameObject("Ovitron", nullptr, false);
    root->transform()->SetPosition(position);
    auto* pad = root->AddComponent<engine::BoxCollider>();
    pad->isTrigger = true;
    pad->center = Vector3(0, 0.5f, -3);
    pad->size = Vector3(1.5f, 1, 1.5f);
    auto* machine = root->AddComponent<game::Ovitron>();
    machine->ovitronVersion = version;
    machine->cost = cost;
    machine->fetusTarget = world->CreateGameObject("FetusTarget", root->transform())->transform();
    machine->spawner = world->CreateGameObject("Spawner", root->transform())->transform();
    machine->spawner->SetLocalPosition(Vector3(0, 0, -1));
    for (int i = 0; i < sockets; ++i) {
      GameObject* s = world->CreateGameObject("Socket" + std::to_string(i), root->transform());
      s->tag = "OvitronConnector";
      s->transform()->SetLocalPosition(Vector3(2.0f * i, 1, 0));
      auto* trigger = s->AddComponent<engine::SphereCollider>();
      trigger->isTrigger = true;
      trigger->radius = 0.3f;
      auto* connector = s->AddComponent<game::OvitronConnector>();
      connector->ovitron = machine;
      machine->ovitronConnectors.emplace_back(connector);
      GameObject* screenObject = world->CreateGameObject("Screen" + std::to_string(i), s->transform());
      auto* screen = screenObject->AddComponent<game::OvitronScreen>();
      screen->iFill = world->CreateGameObject("Fill", screenObject->transform());
      screen->iFill->AddComponent<engine::MeshRenderer>();
      for (auto* logo : {&screen->forceFacultyTypeLogo, &screen->speedFacultyTypeLogo, &screen->lifeFacultyTypeLogo,
                         &screen->moneyFacultyTypeLogo, &screen->dinoDnaTypeLogo, &screen->monsterDnaTypeLogo})
        *logo = world->CreateGameObject("Logo", screenObject->transform());
      machine->ovitronScreens.emplace_back(screen);
    }
    machine->tCost = world->CreateGameObject("Price", root->transform())->AddComponent<engine::ui::TextMesh>();
    machine->buyCanvas = machine->tCost->gameObject;
    root->SetActive(true);
    return machine;
  }

  // The model touches a collider (what the trigger reaction hears).
  void Touch(engine::Component* other) { character->OnTriggerEnter(other->GetComponent<engine::Collider>()); }
  // Takes the pump's tool into the hand and plugs it into the socket, as a walk between them would.
  void Plug(game::Pump* pump, game::OvitronConnector* socket) {
    Touch(pump->pumpTool.Get());
    Touch(socket);
  }

  void Frames(int n) { Step(n); }
  // Steps whole seconds of game time at 60 frames per second.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }
  int64_t PhysicsSteps() { return engine::PhysicsWorld::Of(*world).StepCount(); }
  // Runs frames until n more physics steps have run.
  void PhysicsStepsOf(int n) {
    const int64_t until = PhysicsSteps() + n;
    for (int i = 0; i < 100 * n && PhysicsSteps() < until; ++i) Step();
  }
  void MoveModel(const Vector3& position, int frames = 3) {
    model->transform()->SetPosition(position);
    Step(frames);
  }
  // The model stands on the pad of a holder whose pad trigger is its own box.
  void StandOn(engine::Component* holder) {
    auto* box = holder->GetComponent<engine::BoxCollider>();
    model->transform()->SetPosition(holder->transform->TransformPoint(box->center) - Vector3(0, 0.5f, 0));
  }
  void WalkAway() { model->transform()->SetPosition(Vector3(-50, 0, -50)); }
  // Sets the balance by hand (the unit tests skip the coins).
  void SetBalance(int money) { character->AddMoney(money - character->money); }

  int Poofs() const {
    int n = 0;
    for (GameObject* o : world->RootObjects()) n += o->name == "PoofFx" && !o->IsDestroyQueued();
    return n;
  }
  int Played(const char* clip) const {
    return audio ? audio->Count(clip, engine::AudioRequestKind::Play) +
                       audio->Count(clip, engine::AudioRequestKind::PlayOneShot)
                 : 0;
  }
  int StoredInt(const std::string& key) { return store.GetInt(key + "1"); }

  std::unique_ptr<engine::TemplateAsset> poofAsset;
  fennick::QBConfig* config = nullptr;
  bool savedSoundEffect = false;
  engine::RecordingAudioBackend* audio = nullptr;
  game::DataManager* data = nullptr;
  game::ResourcesManager* tables = nullptr;
  game::Game* game = nullptr;
  game::FxTools* fx = nullptr;
  game::MenuGame* hud = nullptr;
  GameObject* fightPanel = nullptr;
  GameObject* computerPanel = nullptr;
  GameObject* assistantPanel = nullptr;
  game::Laboratory* lab = nullptr;
  game::Player* player = nullptr;
  GameObject* model = nullptr;
  Transform* hand = nullptr;
  game::Character* character = nullptr;

 private:
  void BootRoot() {
    fennick::QBBootstrapper::ExecuteQBManager();
    fennick::QBManager* root = fennick::QBManager::instance.Get();
    if (!root || !root->qbConfig || !root->soundManager()) {
      ADD_FAILURE() << "the shipped root lacks its config or sound manager";
      return;
    }
    config = root->qbConfig;
    savedSoundEffect = config->SoundEffect;
    config->SoundEffect = true;
    audio = engine::AudioSystem::Of(*world)->Recording();
  }
  GameObject* Panel(const std::string& name) { return world->CreateGameObject(name, hud->transform, false); }
};

// The laboratory's test world as a test fixture.
class LabTest : public ::testing::Test, public LabWorld {};

}  // namespace labtest

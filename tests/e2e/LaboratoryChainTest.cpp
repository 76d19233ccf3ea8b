// The production chain played as a player would, headless in the real scene, driven only through the
// on-screen joystick: pay a pump coin by coin, buy a growth machine, carry the hose to its socket and see
// the creature of the plugged ingredients come out. A half-paid pad survives a restart.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Input/Input.h"
#include "engine/KeyValueStore.h"
#include "engine/LogCapture.h"
#include "engine/Physics/BoxCollider.h"
#include "game/Cam.h"
#include "game/GameSession.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"
#include "game/PNJ/Creature.h"
#include "game/Player/Character.h"
#include "game/Player/Player.h"
#include "game/Utils/DataManager.h"

namespace {

namespace fs = std::filesystem;
using engine::Vector2;
using engine::Vector3;
using engine::render::InputEvent;
using engine::render::InputEventType;

fs::path FreshDir(const std::string& name) {
  fs::path dir = fs::path(OVITRON_TEST_TMP) / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void StoreMoney(const fs::path& dir, int money) {
  engine::KeyValueStore store;
  store.Open(dir);
  store.SetInt("MONEY1", money);
  store.Close();
}

template <class T>
T* Find(engine::World& world, const std::string& objectName) {
  for (engine::GameObject* root : world.RootObjects())
    for (T* c : root->GetComponentsInChildren<T>(true))
      if (c->gameObject->name == objectName) return c;
  return nullptr;
}

// The real scene with a finger on the joystick area.
class Lab {
 public:
  explicit Lab(const fs::path& dir) {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.dataDir = dir, .seed = 11});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  ~Lab() { session->Quit(); }

  engine::World& world() { return session->World(); }
  game::Character* character() const { return game::Character::Current(); }
  engine::Transform* model() const { return character()->transform; }
  Vector3 ModelXZ() const { return model()->position() * Vector3(1, 0, 1); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) session->Step();
  }

  // Walks the model to target (x, z) by dragging the joystick towards it in the rig's frame; the finger is
  // lifted within tolerance and the model glides to a stop. False when it does not get there in time.
  bool WalkTo(Vector3 target, float tolerance = 0.25f, int maxFrames = 60 * 30) {
    target.y = 0;
    const Vector2 press(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.7f);
    const float reach = engine::Screen::width() * 0.25f;  // well past the joystick's rim: full strength
    Queue(InputEventType::PointerDown, press);
    Frames(1);
    bool arrived = false;
    for (int frame = 0; frame < maxFrames && !arrived; ++frame) {
      Vector3 towards = target - ModelXZ();
      if (glm::length(towards) < tolerance) {
        arrived = true;
        break;
      }
      // World direction into the rig's frame, then onto the screen (joystick up is screen up, y down).
      Vector3 local = glm::inverse(game::QBBehaviour::CAM->transform->rotation()) * glm::normalize(towards);
      Vector2 stick = glm::normalize(Vector2(local.x, local.z));
      Queue(InputEventType::PointerMove, press + Vector2(stick.x, -stick.y) * reach);
      Frames(1);
    }
    Queue(InputEventType::PointerUp, press);
    Frames(10);
    return arrived;
  }

  void Queue(InputEventType type, Vector2 at) {
    InputEvent e;
    e.type = type;
    e.pointerId = 1;
    e.position = at;
    e.pressed = type == InputEventType::PointerMove;
    engine::Input::QueueEvent(e);
  }

  // The centre of a holder's pad (its trigger box) on the floor.
  static Vector3 PadOf(engine::Component* holder) {
    auto* pad = holder->gameObject->GetComponent<engine::BoxCollider>();
    return holder->transform->TransformPoint(pad ? pad->center : Vector3(0));
  }

  int CreatureCount() {
    int n = 0;
    for (engine::GameObject* root : world().RootObjects()) n += static_cast<int>(root->GetComponentsInChildren<game::Creature>().size());
    return n;
  }

  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(LaboratoryChain, PayPumpBuyMachinePlugHoseAndTheCreatureOfTheIngredientsIsBorn) {
  const fs::path dir = FreshDir("lab-chain");
  StoreMoney(dir, 200);
  Lab lab(dir);
  game::Pump* pump = Find<game::Pump>(lab.world(), "PumpForce");
  game::Ovitron* machine = Find<game::Ovitron>(lab.world(), "OvitronV1");
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_TRUE(pump && machine && data && lab.character());
  ASSERT_EQ(lab.character()->money, 200);
  const int pumpPrice = pump->cost;
  const int machinePrice = machine->cost;
  ASSERT_GT(pumpPrice, 0);
  ASSERT_FALSE(data->IsPumpForceUnlocked());

  // Up the middle of the room, then along the pumps' pads (their gates are shut before the tutorial ends).
  const Vector3 pad = Lab::PadOf(pump);
  ASSERT_TRUE(lab.WalkTo({0, 0, pad.z}));
  ASSERT_TRUE(lab.WalkTo(pad, 0.3f));
  // Standing on the pad pays one coin per physics step until the pump is bought.
  for (int i = 0; i < 120 && !data->IsPumpForceUnlocked(); ++i) lab.Frames(1);
  ASSERT_TRUE(data->IsPumpForceUnlocked());
  EXPECT_EQ(lab.character()->money, 200 - pumpPrice);
  EXPECT_EQ(data->GetMoney(), 200 - pumpPrice);
  EXPECT_EQ(data->GetPumpForceCost(), 0);

  // Take the hose tool from its home socket.
  game::PumpTool* tool = pump->pumpTool.Get();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(lab.WalkTo(tool->transform->position(), 0.3f));
  lab.Frames(30);
  ASSERT_EQ(lab.character()->pumpTool.Get(), tool) << "the tool is in the hand";

  // Buy the growth machine on its pad, carrying the hose.
  const Vector3 machinePad = Lab::PadOf(machine);
  ASSERT_TRUE(lab.WalkTo(machinePad, 0.3f));
  for (int i = 0; i < 240 && !data->IsOvitronV1Unlocked(); ++i) lab.Frames(1);
  ASSERT_TRUE(data->IsOvitronV1Unlocked());
  EXPECT_EQ(lab.character()->money, 200 - pumpPrice - machinePrice);
  EXPECT_EQ(data->GetMoney(), 200 - pumpPrice - machinePrice);

  // Plug the hose into the machine's socket: the machine grows a fetus and releases a ForceHuman.
  ASSERT_FALSE(machine->ovitronConnectors.empty());
  game::OvitronConnector* socket = machine->ovitronConnectors.front().Get();
  ASSERT_NE(socket, nullptr);
  const int before = lab.CreatureCount();
  ASSERT_TRUE(lab.WalkTo(socket->transform->position(), 0.3f));
  for (int i = 0; i < 30 && socket->pump() != pump; ++i) lab.Frames(1);
  ASSERT_EQ(socket->pump(), pump) << "the socket holds the Force pump";
  EXPECT_EQ(lab.character()->pumpTool.Get(), nullptr) << "the hand is empty";
  int frames = 0;
  while (lab.CreatureCount() == before && frames < 60 * 120) {
    lab.Frames(1);
    ++frames;
  }
  ASSERT_EQ(lab.CreatureCount(), before + 1) << "no creature after " << frames << " frames";
  EXPECT_GE(frames, 101) << "a birth takes at least 101 frames";
  game::Creature* born = nullptr;
  for (engine::GameObject* root : lab.world().RootObjects())
    for (game::Creature* c : root->GetComponentsInChildren<game::Creature>()) born = c;
  ASSERT_NE(born, nullptr);
  EXPECT_EQ(born->facultyType, game::FacultyType::Force);
  EXPECT_NE(born->gameObject->name.find("ForceHuman"), std::string::npos) << born->gameObject->name;
  EXPECT_EQ(lab.logs.Count(engine::LogLevel::Error, ""), 0);
}

TEST(LaboratoryChain, AHalfPaidPadKeepsItsRemainingPriceAndTheMoneyAcrossARestart) {
  const fs::path dir = FreshDir("lab-half-paid");
  int price = 0;
  {
    Lab lab(dir);
    game::Pump* pump = Find<game::Pump>(lab.world(), "PumpForce");
    ASSERT_TRUE(pump && lab.character());
    price = pump->cost;
    ASSERT_GT(price, 2);
    lab.character()->AddMoney(price / 2);
    const Vector3 pad = Lab::PadOf(pump);
    ASSERT_TRUE(lab.WalkTo({0, 0, pad.z}));
    ASSERT_TRUE(lab.WalkTo(pad, 0.3f));
    lab.Frames(120);
    EXPECT_EQ(lab.character()->money, 0);
    EXPECT_EQ(pump->cost, price - price / 2);
  }
  Lab again(dir);
  game::Pump* pump = Find<game::Pump>(again.world(), "PumpForce");
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_TRUE(pump && data && again.character());
  EXPECT_FALSE(data->IsPumpForceUnlocked());
  EXPECT_EQ(data->GetPumpForceCost(), price - price / 2);
  EXPECT_EQ(pump->cost, price - price / 2) << "the stored remaining price replaces the configured one";
  EXPECT_EQ(again.character()->money, 0);
  EXPECT_EQ(data->GetMoney(), 0);
}

}  // namespace

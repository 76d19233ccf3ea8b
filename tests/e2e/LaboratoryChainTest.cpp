// The production chain played as a new player plays it, headless in the real scene from a fresh data
// directory and driven only through the on-screen joystick: pick up the first map's coins, pay the first pump
// and the first growth machine one coin per physics step, carry the hose to the machine's socket and see the
// creature of the plugged ingredient come out. A half-paid pad survives a restart; the hose carried around
// and into the machine leaves every value the renderer receives finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "e2e/LabPlayer.h"
#include "engine/Camera/Camera.h"
#include "engine/Physics/SphereCollider.h"
#include "engine/Render/Image.h"
#include "engine/Rope/Rope.h"
#include "engine/Scene/GameWindow.h"
#include "engine/Scene/SceneRenderer.h"
#include "engine/UI/TextMesh.h"
#include "engine/UI/UIDrawList.h"
#include "engine/UI/UIScreen.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/OvitronConnector.h"
#include "game/Laboratory/Pump.h"
#include "game/Laboratory/PumpTool.h"
#include "game/Map/Money.h"
#include "game/Utils/DataManager.h"

namespace {

using engine::Vector3;

// A coin still waiting to be picked up: its trigger is on until the scientist takes it.
bool Waiting(game::Money* m) {
  auto* trigger = m->GetComponent<engine::SphereCollider>();
  return trigger && trigger->IsEnabled();
}

// Walks over every coin of the level map, nearest first.
void CollectCoins(e2e::LabPlayer& lab) {
  for (;;) {
    game::Money* nearest = nullptr;
    for (game::Money* m : lab.All<game::Money>())
      if (Waiting(m) && (!nearest || glm::distance(m->transform->position(), lab.ModelXZ()) <
                                         glm::distance(nearest->transform->position(), lab.ModelXZ())))
        nearest = m;
    if (!nearest) return;
    const engine::Ref<game::Money> coin = nearest;
    const Vector3 at = nearest->transform->position();
    ASSERT_TRUE(lab.WalkTo(at, 0.3f));
    lab.Frames(10);
    ASSERT_FALSE(coin && Waiting(coin.Get())) << "the coin at " << at.x << "," << at.z << " was not picked up";
  }
}

// Records the text sizes a 3D text draws.
struct TextSizes final : engine::ui::UIDrawList {
  void Triangles(std::span<const engine::ui::UIVertex>, const engine::ui::Sprite*, glm::vec4) override {}
  void Text(std::string_view, glm::vec2, float size, glm::vec4, engine::render::TextAlign) override {
    largest = std::max(largest, size);
  }
  glm::vec2 MeasureText(std::string_view text, float size) const override { return {0.5f * size * text.size(), size}; }
  float largest = 0;
};

// One frame's reading while the scientist stands on a pad.
struct Paid {
  int64_t step;
  int money, storedMoney, remaining, storedRemaining;
};

// Walks onto the holder's pad and stands there until its station is bought, reading after every frame.
std::vector<Paid> BuyOnItsPad(e2e::LabPlayer& lab, game::PayPadHolder* holder, game::Station key) {
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  std::vector<Paid> readings;
  lab.onFrame = [&] {
    readings.push_back({lab.PhysicsSteps(), lab.character()->money, data->GetMoney(), holder->cost, data->GetCost(key)});
  };
  EXPECT_TRUE(lab.WalkTo(e2e::LabPlayer::PadOf(holder), 0.3f));
  for (int i = 0; i < 600 && !data->IsUnlocked(key); ++i) lab.Frames(1);
  lab.onFrame = nullptr;
  EXPECT_TRUE(data->IsUnlocked(key)) << holder->gameObject->name;
  return readings;
}

// Every physics step on the pad took one coin until the price was paid, and the store held the balance and
// the remaining price after each: no step paid twice, none paid nothing while money and price remained.
void ExpectOneCoinPerStep(const std::vector<Paid>& readings, int price, int moneyBefore) {
  int paid = 0;
  int64_t firstCoin = -1, lastCoin = -1;
  for (size_t i = 1; i < readings.size(); ++i) {
    const Paid& a = readings[i - 1];
    const Paid& b = readings[i];
    ASSERT_LE(b.step - a.step, 1) << "one physics step per frame at most";
    EXPECT_EQ(b.storedMoney, b.money) << "after step " << b.step;
    const int coins = a.money - b.money;
    if (coins == 0) continue;
    EXPECT_EQ(coins, 1) << "step " << b.step << " took " << coins << " coins";
    EXPECT_EQ(b.step - a.step, 1) << "a coin without a physics step";
    EXPECT_EQ(a.remaining - b.remaining, 1);
    EXPECT_EQ(b.storedRemaining, b.remaining) << "the remaining price is stored with the coin";
    if (firstCoin < 0) firstCoin = b.step;
    lastCoin = b.step;
    paid += coins;
  }
  EXPECT_EQ(paid, price);
  EXPECT_EQ(lastCoin - firstCoin + 1, price) << "every step on the pad paid, from the first coin to the last";
  EXPECT_EQ(readings.back().money, moneyBefore - price);
  EXPECT_EQ(readings.back().storedRemaining, 0);
}

TEST(LaboratoryChain, ANewPlayerPicksUpTheCoinsBuysPumpAndMachineCoinByCoinAndGetsTheTablesCreature) {
  e2e::LabPlayer lab(e2e::FreshDir("lab-chain"));
  game::Pump* pump = lab.Find<game::Pump>("PumpForce");
  game::Ovitron* machine = lab.Find<game::Ovitron>("OvitronV1");
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_TRUE(pump && machine && data && lab.character());
  ASSERT_EQ(lab.character()->money, 0) << "a fresh start";

  CollectCoins(lab);
  ASSERT_EQ(lab.character()->money, 100) << "the first map's coins";
  EXPECT_EQ(data->GetMoney(), 100);

  const int pumpPrice = pump->cost, machinePrice = machine->cost;
  ExpectOneCoinPerStep(BuyOnItsPad(lab, pump, game::Station::PumpForce), pumpPrice, 100);
  ExpectOneCoinPerStep(BuyOnItsPad(lab, machine, game::Station::OvitronV1), machinePrice, 100 - pumpPrice);
  EXPECT_EQ(data->GetMoney(), 100 - pumpPrice - machinePrice);

  // The hose tool from its home, then into the machine's socket.
  game::PumpTool* tool = pump->pumpTool.Get();
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(lab.WalkTo(tool->transform->position(), 0.35f));
  lab.Frames(30);
  ASSERT_EQ(lab.character()->pumpTool.Get(), tool) << "the tool is in the hand";
  game::OvitronConnector* socket = machine->ovitronConnectors.front().Get();
  ASSERT_NE(socket, nullptr);
  const int before = static_cast<int>(lab.All<game::Creature>().size());
  ASSERT_TRUE(lab.WalkTo(socket->transform->position(), 0.35f, 60 * 30, [&] { return socket->pump() == pump; }));
  ASSERT_EQ(socket->pump(), pump) << "the socket holds the Force pump";
  ASSERT_EQ(before, 0);
  EXPECT_EQ(lab.character()->pumpTool.Get(), nullptr) << "the hand is empty";

  int frames = 0;
  while (lab.All<game::Creature>().empty() && frames < 60 * 120) {
    lab.Frames(1);
    ++frames;
  }
  ASSERT_EQ(lab.All<game::Creature>().size(), 1u) << "no creature after " << frames << " frames";
  EXPECT_GE(frames, 101) << "a birth takes at least 101 frames";
  game::Creature* born = lab.All<game::Creature>().front();
  EXPECT_EQ(born->facultyType, game::FacultyType::Force);
  EXPECT_NE(born->gameObject->name.find("ForceHuman"), std::string::npos) << born->gameObject->name;
  EXPECT_EQ(lab.logs.Count(engine::LogLevel::Error, ""), 0);
}

// One coin picked up pays half the first pump; the rest of its price and the empty wallet are there again
// after a restart.
TEST(LaboratoryChain, AHalfPaidPadKeepsItsRemainingPriceAndTheMoneyAcrossARestart) {
  const std::filesystem::path dir = e2e::FreshDir("lab-half-paid");
  int price = 0;
  {
    e2e::LabPlayer lab(dir);
    game::Pump* pump = lab.Find<game::Pump>("PumpForce");
    ASSERT_TRUE(pump && lab.character());
    price = pump->cost;
    game::Money* nearest = nullptr;
    for (game::Money* m : lab.All<game::Money>())
      if (!nearest || glm::length(m->transform->position()) < glm::length(nearest->transform->position())) nearest = m;
    ASSERT_NE(nearest, nullptr);
    ASSERT_TRUE(lab.WalkTo(nearest->transform->position(), 0.3f, 60 * 30, [&] { return lab.character()->money > 0; }));
    ASSERT_EQ(lab.character()->money, 10);
    ASSERT_TRUE(lab.WalkTo({0, 0, -1.5f}, 0.3f));  // back up clear of the other coins
    ASSERT_TRUE(lab.WalkTo(e2e::LabPlayer::PadOf(pump), 0.3f));
    ASSERT_EQ(lab.All<game::Money>().size(), 9u) << "one coin picked up";
    lab.Frames(30);
    EXPECT_EQ(lab.character()->money, 0);
    EXPECT_EQ(pump->cost, price - 10);
    ASSERT_TRUE(lab.WalkTo({0, 0, -1}, 0.3f));
  }
  e2e::LabPlayer again(dir);
  game::Pump* pump = again.Find<game::Pump>("PumpForce");
  game::DataManager* data = game::QBBehaviour::DATAMANAGER.Get();
  ASSERT_TRUE(pump && data && again.character());
  EXPECT_FALSE(data->IsPumpForceUnlocked());
  EXPECT_EQ(data->GetPumpForceCost(), price - 10);
  EXPECT_EQ(pump->cost, price - 10) << "the stored remaining price replaces the configured one";
  EXPECT_EQ(again.character()->money, 0);
}

bool Finite(const glm::mat4& m) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      if (!std::isfinite(m[i][j])) return false;
  return true;
}

// Drawn in a window: with the hose in the hand, round the growth machine and into its glass from every side,
// every matrix and rope point the renderer receives stays finite, no 3D text swells past a third of the
// window, and no frame is mostly white.
TEST(LaboratoryChain, TheHoseCarriedRoundAndIntoTheMachineKeepsTheRendererFinite) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const engine::Vector2 oldScreen(engine::Screen::width(), engine::Screen::height());
  engine::GameWindow window;
  {
    engine::LogCapture quiet;
    if (!window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true})) GTEST_SKIP() << "no window can open here";
  }
  {
    e2e::LabPlayer lab(e2e::FreshDir("lab-hose-render"), &window);
    game::Pump* pump = lab.Find<game::Pump>("PumpForce");
    game::Ovitron* machine = lab.Find<game::Ovitron>("OvitronV1");
    ASSERT_TRUE(pump && machine);
    CollectCoins(lab);
    BuyOnItsPad(lab, pump, game::Station::PumpForce);
    BuyOnItsPad(lab, machine, game::Station::OvitronV1);
    ASSERT_TRUE(lab.WalkTo(pump->pumpTool->transform->position(), 0.35f));
    lab.Frames(30);
    ASSERT_EQ(lab.character()->pumpTool.Get(), pump->pumpTool.Get());

    int frames = 0, bad = 0, swollen = 0, white = 0;
    std::vector<engine::render::DrawItem> items;
    lab.onFrame = [&] {
      ++frames;
      engine::SceneRenderer::Of(lab.world())->BuildDrawList(items);
      for (const auto& item : items) bad += !Finite(item.model) || !std::isfinite(item.color.r);
      const engine::Camera* camera = engine::Camera::MainIn(lab.world());
      const engine::render::CameraView view = camera->RenderView();
      bad += !Finite(view.view) || !Finite(view.projection);
      for (const engine::Vector3& p : pump->hoseRope->Points()) bad += !std::isfinite(p.x + p.y + p.z);
      const engine::ui::UIScreen& screen = engine::ui::UIScreen::Of(lab.world());
      for (const engine::ui::TextMesh* mesh : screen.TextMeshes()) {
        TextSizes drawn;
        mesh->Draw(drawn, screen);
        swollen += drawn.largest > engine::Screen::height() / 3.0f;
      }
      if (frames % 8 == 0) {
        const engine::render::Image shot = window.GetWindow().ReadPixels();
        int light = 0, samples = 0;
        for (int y = 0; y < shot.height; y += 16)
          for (int x = 0; x < shot.width; x += 16, ++samples) {
            const glm::u8vec4 p = shot.At(x, y);
            light += p.r > 235 && p.g > 235 && p.b > 235;
          }
        white += light * 2 > samples;
      }
    };
    // Round the machine out of its socket's reach, into its glass from the sides and the back (the hose
    // through it), then into its socket from the front.
    const Vector3 centre = machine->transform->position();
    for (int k = 0; k <= 4; ++k) {
      const float a = 3.1416f - k * 0.7854f;  // from its left round the back to its right
      lab.WalkTo(centre + Vector3(std::cos(a) * 2.4f, 0, std::sin(a) * 2.4f), 0.4f, 180);
    }
    for (const Vector3 side : {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(-1, 0, 0)}) {
      lab.WalkTo(centre + side * 2.0f, 0.4f, 180);
      lab.Push(-side, 0.6f);
      EXPECT_NE(lab.character()->pumpTool.Get(), nullptr) << "the hose stays in the hand";
    }
    game::OvitronConnector* socket = machine->ovitronConnectors.front().Get();
    bool plugged = false;
    lab.WalkTo(centre + Vector3(-2.2f, 0, -2.2f), 0.4f, 180, [&] { return plugged = socket->pump() == pump; });
    lab.WalkTo(socket->transform->position(), 0.35f, 300, [&] { return plugged = plugged || socket->pump() == pump; });
    lab.Frames(30);
    lab.onFrame = nullptr;
    EXPECT_TRUE(plugged) << "the hose went into the socket";
    EXPECT_GT(frames, 300);
    EXPECT_EQ(bad, 0) << "values that are not finite reached the renderer";
    EXPECT_EQ(swollen, 0) << "3D texts drawn larger than a third of the window";
    EXPECT_EQ(white, 0) << "mostly white frames";
  }
  window.Close();
  engine::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace

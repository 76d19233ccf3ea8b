// The developer key that swaps the model for a fresh copy of its skin, and cash spawning.
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/LogCapture.h"
#include "game/GameSession.h"
#include "game/Player/CharacterControl.h"
#include "game/Player/Player.h"
#include "game/Utils/ResourcesManager.h"
#include "support/TestKit.h"

namespace {

using engine::render::InputEvent;
using engine::render::InputEventType;

// Runs a whole game session, stepped once so that the player is there before a test asks for it.
// Members are built in order, so the build flags and the log capture are in place before the
// session starts; they also outlive it, because the session is declared last and destroyed first.
struct Scene {
  explicit Scene(bool developer) {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 3, .developerBuild = developer});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  ~Scene() { session->Quit(); }
  game::Player* player() const { return game::QBBehaviour::PLAYER.Get(); }
  // Events are queued and read by the next step, so press and release each get a frame of their
  // own. The release lets a second call count as a new press, and two frames have passed on
  // return.
  void PressV() {
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = engine::Key::V;
    engine::Input::QueueEvent(e);
    session->Step();
    e.type = InputEventType::KeyUp;
    engine::Input::QueueEvent(e);
    session->Step();
  }
  testkit::BuildFlags flags{false, 0};
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(PlayerSkin, VKeyCopiesTheSkinTemplateInDeveloperBuildsOnly) {
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer build" : "store build");
    Scene run(developer);
    game::Player* player = run.player();
    ASSERT_NE(player, nullptr);
    engine::GameObject* before = player->character.Get();
    // The handle turns false once the object is destroyed. The raw pointer stays good for
    // comparing addresses, but must not be followed after the swap.
    const engine::Ref<engine::GameObject> beforeRef(before);
    ASSERT_NE(before, nullptr);
    // A place away from the origin shows that the new model takes over the old one's position.
    before->transform()->SetPosition({2, 0, 3});
    run.PressV();
    engine::GameObject* after = player->character.Get();
    if (!developer) {
      EXPECT_EQ(after, before);
      continue;
    }
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_FALSE(beforeRef);  // destroyed at the end of the frame of the swap
    EXPECT_EQ(after->transform()->parent(), player->transform);
    EXPECT_EQ(after->transform()->position(), engine::Vector3(2, 0, 3));
    EXPECT_EQ(player->characterControl.Get(), after->GetComponent<game::CharacterControl>());
    // A fresh copy of the template, not of the live model: the template's scale, not a changed one.
    after->transform()->SetLocalScale(engine::Vector3(3));
    run.PressV();
    EXPECT_EQ(player->character->transform()->localScale(), engine::Vector3(1));
  }
}

TEST(PlayerSkin, SpawnCashMakesOneCoinPerTenAndDropsTheRemainder) {
  Scene run(false);
  game::ResourcesManager* resources = game::QBBehaviour::RESOURCESMANAGER.Get();
  ASSERT_NE(resources, nullptr);
  auto coin = engine::TemplateAsset::FromText(R"({"root": {"name": "Coin"}})", "TestCoin");
  // The field gets a template that refers to the asset owned by coin, so coin has to live as long
  // as the field is in use.
  resources->moneyPref = engine::Template<engine::GameObject>(coin.get());
  struct Case {
    int quantity, coins;
  };
  for (Case c : {Case{100, 10}, Case{95, 9}, Case{9, 0}, Case{10, 1}}) {
    auto count = [&] {
      int n = 0;
      for (engine::GameObject* root : run.session->World().RootObjects()) n += root->name == "Coin";
      return n;
    };
    // Coins of earlier cases stay in the world, so each case compares the count before and after:
    // 95 adds 9 and the odd 5 is lost, 9 adds none.
    int before = count();
    run.player()->SpawnCash(c.quantity);
    EXPECT_EQ(count() - before, c.coins) << "quantity " << c.quantity;
  }
  // coin is destroyed before run, whose destructor quits the session; emptying the field first
  // keeps the manager from holding a template whose asset is gone.
  resources->moneyPref = {};
}

}  // namespace

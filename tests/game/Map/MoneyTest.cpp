// Coin pickups: homing on the current model, the additive hop, skin changes and shut-down.
#include "game/Map/Money.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Random.h"
#include "engine/Tween/Tween.h"
#include "engine/Tween/TweenSystem.h"
#include "game/Utils/DataManager.h"
#include "game/Utils/ResourcesManager.h"
#include "tests/game/LabWorld.h"

namespace {

using engine::Vector3;

class MoneyTest : public ::testing::Test {
 protected:
  game::Money* Coin(const Vector3& at, bool jump, bool home) {
    engine::GameObject* c = w.world->CreateGameObject("Coin");
    c->tag = "Money";
    c->transform()->SetPosition(at);
    auto* m = c->AddComponent<game::Money>();
    m->isJump = jump;
    m->isGoToPlayer = home;
    return m;
  }
  float Distance(const game::Money* coin, const engine::GameObject* to) const {
    return glm::length(coin->transform->position() - to->transform()->position());
  }
  labtest::LabWorld w;
};

TEST_F(MoneyTest, HomesStraightAtThreeUnitsPerSecondAndArrivesExactly) {
  w.model->transform()->SetPosition(Vector3(2, 0, 0));
  game::Money* coin = Coin(Vector3(0), false, true);
  w.Step(30);  // 0.5 s
  EXPECT_NEAR(coin->transform->position().x, 1.5f, 1e-4f);
  EXPECT_EQ(coin->transform->position().y, 0.0f);
  w.Step(11);  // past 2/3 s
  EXPECT_EQ(coin->transform->position(), w.model->transform()->position());
  EXPECT_EQ(coin->Target(), w.model);

  game::Money* idle = Coin(Vector3(0, 0, 5), false, false);
  w.Step(30);
  EXPECT_EQ(idle->transform->position(), Vector3(0, 0, 5)) << "without isGoToPlayer it stays";
}

TEST_F(MoneyTest, TheHopIsAddedOnTopOfTheHoming) {
  // Two coins with the same hop: one only hops, the other also homes on a far model. Their difference is
  // the homing alone, and the homing coin still rises with the hop.
  w.model->transform()->SetPosition(Vector3(0, 0, 200));
  engine::Random::InitState(11);
  game::Money* hopper = Coin(Vector3(0), true, false);
  w.Step();
  engine::Random::InitState(11);
  game::Money* both = Coin(Vector3(0), true, true);
  w.Step(30);  // the homing coin has flown 30 frames, the hopper 31
  const Vector3 hopAtHalf = hopper->transform->position();
  w.Step();
  EXPECT_GT(both->transform->position().y, 0.5f) << "the hop lifts the homing coin";
  const Vector3 homing = both->transform->position() - hopAtHalf;
  EXPECT_NEAR(homing.z, 31 * 3.0f / 60.0f, 0.02f);
  EXPECT_NEAR(homing.x, 0.0f, 0.02f);
  EXPECT_NEAR(homing.y, 0.0f, 0.02f);
  EXPECT_TRUE(engine::Tween::IsTweening(both->transform));
}

TEST(MoneyHop, ACoinTwoUnitsAwayReachesTheModelWhileItHops) {  // a world per case
  // The hop's offset comes from the first two draws of its first frame; the model is placed relative to it.
  struct Case {
    const char* where;
    float angle;    // degrees from the hop's direction to the model, about the vertical
    float seconds;  // reached (within 1 unit of the model's axis, the model's and the coin's radii) before this
    bool hopping;   // and the hop still runs then
  };
  const Case cases[] = {{"towards the hop", 0, 1.0f, true},
                        {"across the hop", 90, 1.0f, true},
                        {"against the hop", 180, 2.0f, false}};
  for (const Case& c : cases) {
    labtest::LabWorld world;
    engine::Random::InitState(5);
    const float x = engine::Random::Range(-2.5f, 2.5f);
    const float z = engine::Random::Range(-2.5f, 2.5f);
    const Vector3 hop = glm::normalize(Vector3(x, 0, z));
    const Vector3 toModel = engine::math::AngleAxis(c.angle, Vector3(0, 1, 0)) * hop;
    const Vector3 start(0, 0.75f, 0);  // where the player's cash appears: 0.75 above the floor
    world.model->transform()->SetPosition(Vector3(0) + 2.0f * toModel);
    engine::Random::InitState(5);
    engine::GameObject* o = world.world->CreateGameObject("Coin");
    o->transform()->SetPosition(start);
    auto* coin = o->AddComponent<game::Money>();
    coin->isJump = coin->isGoToPlayer = true;
    int frames = 0;
    auto across = [&] {
      Vector3 d = o->transform()->position() - world.model->transform()->position();
      return glm::length(Vector3(d.x, 0, d.z));
    };
    while (across() > 1.0f && frames < 600) {
      world.Step();
      ++frames;
    }
    EXPECT_LT(frames / 60.0f, c.seconds) << c.where;
    if (c.hopping) { EXPECT_TRUE(engine::Tween::IsTweening(o->transform())) << c.where; }
  }
}

TEST_F(MoneyTest, FollowsTheNewModelAfterASkinChange) {
  w.model->transform()->SetPosition(Vector3(10, 0, 0));
  game::Money* coin = Coin(Vector3(0), false, true);
  w.Step(10);
  // The skin change: a new model in the registry, the old one destroyed.
  engine::GameObject* skin = w.Model("Skin", Vector3(-10, 0, 0));
  w.player->character = skin;
  w.world->Destroy(w.model);
  const float before = Distance(coin, skin);
  w.Step(20);
  EXPECT_EQ(coin->Target(), skin);
  EXPECT_NEAR(before - Distance(coin, skin), 1.0f, 1e-3f) << "20 frames at 3 units per second towards the new model";

  w.world->Destroy(skin);
  w.player->character = nullptr;
  const Vector3 at = coin->transform->position();
  w.Step(5);
  EXPECT_EQ(coin->transform->position(), at) << "no model: the coin waits";
}

TEST_F(MoneyTest, KeepsHoppingUnderAnInactiveParent) {
  engine::GameObject* canvas = w.world->CreateGameObject("PriceCanvas");
  game::Money* coin = Coin(Vector3(0), true, false);
  coin->transform->SetParent(canvas->transform(), true);
  w.Step();
  canvas->SetActive(false);
  w.Step(70);
  EXPECT_FALSE(engine::Tween::IsTweening(coin->transform)) << "the hop ran to its end";
  EXPECT_NEAR(coin->transform->position().y, 0.75f, 1e-4f);
}

// Reads the coin's position in its own destroy hook, which runs after the coin's.
struct PositionAtDestroy : engine::Component {
  Vector3* seen = nullptr;
  void OnDestroy() override { *seen = transform->position(); }
};

TEST(MoneyDestroy, RewindsItsHopWhenDestroyedButNotAtQuit) {
  for (bool quit : {false, true}) {
    labtest::LabWorld w;
    engine::GameObject* o = w.world->CreateGameObject("Coin");
    auto* coin = o->AddComponent<game::Money>();
    coin->isJump = true;
    Vector3 seen(-1);
    o->AddComponent<PositionAtDestroy>()->seen = &seen;
    w.Step(20);
    const Vector3 midHop = o->transform()->position();
    ASSERT_GT(midHop.y, 0.1f);
    if (quit) {
      w.world->ApplicationQuit();  // the shut-down's destroy hooks touch no tween
      EXPECT_EQ(seen, midHop);
    } else {
      w.world->Destroy(o);
      w.Step(2);
      EXPECT_EQ(seen, Vector3(0)) << "rewound to where the hop began";
      EXPECT_EQ(engine::TweenSystem::Of(*w.world).ActiveCount(), 0);
    }
  }
}

TEST_F(MoneyTest, ACoinThatNeverHoppedMakesNoTweenWhenDestroyed) {
  game::Money* coin = Coin(Vector3(0), false, true);
  w.Step(2);
  const engine::TweenSystem& tweens = engine::TweenSystem::Of(*w.world);
  ASSERT_EQ(tweens.PoolSize(), 0u);
  w.world->Destroy(coin->gameObject);
  w.Step();
  EXPECT_EQ(tweens.PoolSize(), 0u) << "the destroy hook only rewinds what runs";
}

TEST_F(MoneyTest, DroppedCoinsHopAndHomeFromTheShippedTemplate) {
  auto* resources = w.world->CreateGameObject("ResourcesManager")->AddComponent<game::ResourcesManager>();
  resources->moneyPref = engine::Template<engine::GameObject>::FromPath("Pickups/Money");
  ASSERT_TRUE(resources->moneyPref);
  resources->SpawnDroppedMoney(Vector3(1, 0, 1));
  std::vector<game::Money*> coins;
  for (engine::GameObject* root : w.world->RootObjects())
    if (auto* m = root->GetComponent<game::Money>()) coins.push_back(m);
  ASSERT_EQ(coins.size(), 1u);
  EXPECT_TRUE(coins[0]->isJump);
  EXPECT_TRUE(coins[0]->isGoToPlayer);
  EXPECT_EQ(coins[0]->gameObject->tag, "Money");
  EXPECT_NE(coins[0]->GetComponent<engine::SphereCollider>(), nullptr);
}

}  // namespace

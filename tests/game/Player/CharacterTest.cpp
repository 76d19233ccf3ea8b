// The wallet of the player's model: balance and stored money, paying, coin pickups, respawn volumes; the
// plain pay pad and the gate. Unit tests: balances are set by hand, skipping the coins.
#include <gtest/gtest.h>

#include "tests/game/LabWorld.h"
#include "engine/UI/Text.h"
#include "game/Laboratory/Buyable.h"
#include "game/Laboratory/Gate.h"
#include "game/Menus/MenuGame.h"

namespace {

using namespace labtest;

using CharacterTest = LabTest;

TEST_F(CharacterTest, GivingMoneyOverdraftsAndAnswersWhetherTheBalanceCovered) {
  struct Case {
    int balance, give;
    bool can, answer;
    int after;
  };
  const Case cases[] = {{5, 5, true, true, 0}, {3, 5, false, false, -2}, {10, 1, true, true, 9}, {0, 1, false, false, -1}};
  Transform* target = world->CreateGameObject("Display")->transform();
  for (const Case& c : cases) {
    SetBalance(c.balance);
    EXPECT_EQ(character->CanGiveMoney(c.give), c.can) << c.balance << " - " << c.give;
    EXPECT_EQ(character->GiveMoney(c.give, target), c.answer) << c.balance << " - " << c.give;
    EXPECT_EQ(character->money, c.after);
    EXPECT_EQ(StoredInt("MONEY"), c.after);
  }
  // Every payment flies a coin to the target, which is gone once it landed.
  EXPECT_EQ(target->childCount(), 4);
  EXPECT_EQ(Played("GiveMoney"), 1);  // the rest came within the sound's 0.03 s repeat interval
  Seconds(0.2f);
  Frames(1);
  EXPECT_EQ(target->childCount(), 0);
}

TEST_F(CharacterTest, BalanceStartsFromTheStoreAndMovesItByDifference) {
  auto* menu = world->CreateGameObject("MenuGame")->AddComponent<game::MenuGame>();
  menu->tMoney = world->CreateGameObject("Money", menu->transform)->AddComponent<engine::ui::Text>();
  game->menuGame = menu;
  data->AddMoney(70);
  // A new model (a skin swap) reads the stored balance on its first frame and shows it.
  GameObject* next = world->CreateGameObject("Next");
  auto* wallet = next->AddComponent<game::Character>();
  Frames(1);
  EXPECT_EQ(wallet->money, 70);
  EXPECT_EQ(menu->tMoney->text, "70");
  // Another writer moved the stored value meanwhile: the wallet adds its difference, it does not overwrite.
  data->AddMoney(5);
  wallet->AddMoney(-20);
  EXPECT_EQ(wallet->money, 50);
  EXPECT_EQ(data->GetMoney(), 55);
  EXPECT_EQ(menu->tMoney->text, "50");
}

TEST_F(CharacterTest, ACoinIsCreditedOnceAtOnceAndLandsWithItsSound) {
  GameObject* coin = world->CreateGameObject("Coin");
  const engine::Ref<GameObject> coinRef(coin);
  coin->tag = "Money";
  coin->transform()->SetPosition(Vector3(2, 0, 0));
  auto* sphere = coin->AddComponent<engine::SphereCollider>();
  sphere->isTrigger = true;
  Touch(sphere);
  Touch(sphere);  // a second collider of the model reporting the same coin in the same step
  EXPECT_EQ(character->money, 10);
  EXPECT_EQ(StoredInt("MONEY"), 10);
  EXPECT_FALSE(sphere->IsEnabled());
  EXPECT_EQ(coin->transform()->parent(), model->transform());
  Seconds(0.2f);
  EXPECT_EQ(Played("TakeMoney"), 0);
  Seconds(0.1f);
  Frames(1);
  EXPECT_EQ(Played("TakeMoney"), 1);
  EXPECT_FALSE(coinRef);
}

TEST_F(CharacterTest, WalkingOverACoinCreditsTen) {
  GameObject* coin = world->CreateGameObject("Coin");
  coin->tag = "Money";
  coin->transform()->SetPosition(Vector3(3, 0, 3));
  coin->AddComponent<engine::SphereCollider>()->isTrigger = true;
  model->transform()->SetPosition(Vector3(3, 0, 3));
  PhysicsStepsOf(3);
  EXPECT_EQ(character->money, 10);
}

TEST_F(CharacterTest, ARespawnVolumeSendsTheModelToTheOriginBetweenTwoPoofs) {
  GameObject* volume = world->CreateGameObject("Respawner");
  volume->tag = "Respawner";
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->isTrigger = true;
  model->transform()->SetPosition(Vector3(4, -5, 4));
  Touch(box);
  EXPECT_EQ(model->transform()->position(), Vector3(0));
  EXPECT_EQ(Poofs(), 2);
}

TEST_F(CharacterTest, PlainPadPaysDownOnceAndShowsWhatItSells) {
  GameObject* pad = world->CreateGameObject("Niche", nullptr, false);
  pad->transform()->SetPosition(Vector3(0, 0, -10));
  pad->AddComponent<engine::BoxCollider>()->isTrigger = true;
  auto* buyable = pad->AddComponent<game::Buyable>();
  buyable->cost = 3;
  buyable->tCost = pad->AddComponent<engine::ui::TextMesh>();
  GameObject* shelf = world->CreateGameObject("Shelf", nullptr, false);
  buyable->toBuy = {shelf};
  pad->SetActive(true);
  SetBalance(2);
  Frames(1);
  EXPECT_EQ(buyable->tCost->text, "3");
  StandOn(buyable);
  PhysicsStepsOf(5);
  EXPECT_EQ(buyable->tCost->text, "1");  // two coins, and the pad waits
  EXPECT_FALSE(shelf->activeSelf());
  SetBalance(10);
  PhysicsStepsOf(5);
  EXPECT_EQ(character->money, 9);
  EXPECT_TRUE(shelf->activeSelf());
  EXPECT_EQ(Poofs(), 1);
  EXPECT_EQ(Played("SpawnLaboratoryItem"), 0);
  EXPECT_FALSE(store.HasKey("PUMP_FORCE1"));
}

TEST_F(CharacterTest, TheGateClosesOnAnyLeaveEvenWithAnotherInside) {
  GameObject* gateObject = world->CreateGameObject("Gate");
  auto* trigger = gateObject->AddComponent<engine::BoxCollider>();
  trigger->isTrigger = true;
  trigger->size = Vector3(4);
  auto* gate = gateObject->AddComponent<game::Gate>();
  gate->door = world->CreateGameObject("Door", gateObject->transform())->transform();
  auto creature = [&](const char* name) {
    GameObject* c = world->CreateGameObject(name);
    c->tag = "Creature";
    c->transform()->SetPosition(Vector3(20, 0, 0));
    c->AddComponent<engine::Rigidbody>()->isKinematic = true;
    c->AddComponent<engine::SphereCollider>()->radius = 0.1f;
    return c;
  };
  WalkAway();
  GameObject* first = creature("First");
  GameObject* second = creature("Second");
  PhysicsStepsOf(1);
  first->transform()->SetPosition(Vector3(0));
  PhysicsStepsOf(1);
  Seconds(0.3f);
  EXPECT_NEAR(gate->door->position().y, -3, 1e-4f);
  second->transform()->SetPosition(Vector3(0.15f, 0, 0));
  PhysicsStepsOf(1);
  first->transform()->SetPosition(Vector3(20, 0, 0));
  PhysicsStepsOf(1);
  Seconds(0.3f);
  EXPECT_NEAR(gate->door->position().y, 0, 1e-4f);
}

}  // namespace

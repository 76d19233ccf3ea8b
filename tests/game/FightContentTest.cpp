// The shipped fight content: every wave of levels 1 to 30 is non-empty and fits every arena's enemy
// positions, every arena has a start position for each slot of the top capacity, and the fight view looks
// down onto the arenas.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/Camera/VirtualCamera.h"
#include "engine/LogCapture.h"
#include "game/Cam.h"
#include "game/FightManager.h"
#include "game/FightZone.h"
#include "game/Game.h"
#include "game/GameSession.h"
#include "game/Laboratory/FightStack/PrepareFightZone.h"
#include "game/Laboratory/FightStack/StackFightZone.h"
#include "game/Laboratory/Laboratory.h"
#include "game/Map/MapManager.h"
#include "game/Utils/ResourcesManager.h"
#include "support/TestKit.h"

namespace {

using game::QBBehaviour;

// Starts a real session on the shipped scene and checks that its content fits together: waves
// against arena positions, capacity against start positions, camera against arena. ShippedScene
// brings the session up and shuts it down again, and the tests reach the managers through the
// static pointers of QBBehaviour, so one must be alive before any of them is read.
struct ShippedScene {
  ShippedScene() {
    session = std::make_unique<game::GameSession>(game::SessionOptions{.seed = 3});
    EXPECT_TRUE(session->Start());
    session->Step();
  }
  // Quit runs before any member is destroyed. The members then go in reverse order, the session
  // first, so the log capture and the build flags outlast it.
  ~ShippedScene() { session->Quit(); }
  testkit::BuildFlags flags{false, 0};
  engine::LogCapture logs;
  std::unique_ptr<game::GameSession> session;
};

TEST(FightContent, EveryWaveFitsEveryArenaAndEveryArenaTakesTheTopCapacity) {
  ShippedScene scene;
  game::FightManager* fights = QBBehaviour::GAME->currentMapManager->fightManager.Get();
  ASSERT_NE(fights, nullptr);
  ASSERT_GE(fights->fightZones.size(), 2u);
  game::PrepareFightZone* zones = QBBehaviour::GAME->currentMapManager->laboratory->prepareFightZone.Get();
  // The top capacity is not a constant: it is the slot count of the largest stack zone in the
  // scene, so adding a bigger zone raises what every arena must offer.
  size_t topCapacity = 0;
  for (const auto& zone : zones->stackFightZones) topCapacity = std::max(topCapacity, zone->stacks.size());

  game::ResourcesManager* tables = QBBehaviour::RESOURCESMANAGER.Get();
  for (const auto& ref : fights->fightZones) {
    game::FightZone* arena = ref.Get();
    ASSERT_NE(arena, nullptr);
    SCOPED_TRACE(arena->gameObject->name);
    // Creatures without a start position of their own stay on their stack slots when the fight
    // starts.
    EXPECT_GE(arena->playerTargets.size(), topCapacity);
    for (const auto& t : arena->playerTargets) EXPECT_TRUE(t);
    for (const auto& t : arena->enemyTargets) EXPECT_TRUE(t);
    // Levels count from 1, so the last list is included.
    for (int level = 1; level <= game::ResourcesManager::NUMBER_ENEMY_LISTS; ++level) {
      const size_t wave = tables->GetEnemyListOfCurrentLevel(level).size();
      EXPECT_GE(wave, 1u) << "level " << level;
      // A longer wave would not stop the fight: InitializeFight logs an error and spawns only as
      // many enemies as there are positions.
      EXPECT_LE(wave, arena->enemyTargets.size()) << "level " << level;
    }
  }
  EXPECT_EQ(scene.logs.Count(engine::LogLevel::Error, ""), 0);
}

TEST(FightContent, TheFightViewLooksDownOntoTheArena) {
  ShippedScene scene;
  engine::VirtualCamera* view = QBBehaviour::CAM->fightCam.Get();
  ASSERT_NE(view, nullptr);
  game::FightZone* arena = QBBehaviour::GAME->currentMapManager->fightManager->currentFightZone();
  ASSERT_NE(arena, nullptr);
  // Where the view's axis meets the floor, against the middle of the start and enemy positions.
  const engine::Vector3 eye = view->transform->position();
  const engine::Vector3 axis = view->transform->forward();
  // The axis has unit length, so this asks for more than 30 degrees below the horizon. It also
  // keeps the division below away from zero.
  ASSERT_LT(axis.y, -0.5f);
  // Solves eye.y + t * axis.y = 0 for the floor at height 0. An eye 10 up with axis.y = -0.8 gives
  // t = 12.5.
  const engine::Vector3 ground = eye + axis * (-eye.y / axis.y);
  engine::Vector3 middle(0);
  for (const auto& t : arena->playerTargets) middle += t->position();
  for (const auto& t : arena->enemyTargets) middle += t->position();
  // Each position weighs the same, so the side with more of them pulls the middle towards itself.
  middle /= static_cast<float>(arena->playerTargets.size() + arena->enemyTargets.size());
  // Multiplying by (1, 0, 1) drops the height, so only the distance along the floor counts.
  EXPECT_LT(glm::distance(ground * engine::Vector3(1, 0, 1), middle * engine::Vector3(1, 0, 1)), 4.0f);
}

}  // namespace

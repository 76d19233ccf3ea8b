// The laboratory's room from a fresh start, walked with the joystick only: its walls, partitions and kiosks
// hold the scientist in, the door leads off the floor into a respawn volume that brings him back to the
// spawn point, and every pad can be walked to.
#include <gtest/gtest.h>

#include <algorithm>

#include "e2e/LabPlayer.h"
#include "game/Laboratory/Gate.h"
#include "game/Laboratory/Ovitron.h"
#include "game/Laboratory/Pump.h"

namespace {

using engine::Vector3;

// Inside the floor's walls, the scientist's capsule (radius 0.35) included.
bool InsideRoom(const Vector3& p) { return p.x > -7.5f && p.x < 7.5f && p.z > -13.0f && p.z < 22.5f && p.y > -0.1f; }

TEST(LaboratoryRoom, WallsPartitionsAndKiosksHoldTheScientistIn) {
  e2e::LabPlayer lab(e2e::FreshDir("room-walls"));
  ASSERT_NE(lab.character(), nullptr);
  struct Case {
    const char* obstacle;
    Vector3 via;      // the way to the start goes by here, clear of obstacles
    Vector3 from;     // where he starts walking
    Vector3 towards;  // the direction he pushes, at full tilt, for two seconds
    float limit;      // the coordinate he must not pass (along the push's main axis)
  };
  const Case cases[] = {
      {"WallLeft", {0, 0, -1}, {-2, 0, -1}, {-1, 0, 0}, -7.5f},
      {"WallRight", {0, 0, -1}, {2, 0, -1}, {1, 0, 0}, 7.5f},
      {"WallLeft, slanting", {-1, 0, 0}, {-2, 0, 4.5f}, {-1, 0, 0.5f}, -7.5f},
      {"WallBack", {0, 0, 10}, {0, 0, 16}, {0, 0, 1}, 22.5f},
      {"Computeur's desk", {0, 0, -1}, {-2.2f, 0, -2.4f}, {-1, 0, 0}, -3.9f},
      {"PartitionLeft", {-2.2f, 0, -4}, {-5.5f, 0, -4}, {0, 0, -1}, -6.8f},
      {"PartitionRight", {2.2f, 0, -4}, {5.5f, 0, -4}, {0, 0, -1}, -6.8f},
      // Through the opening between the partitions to the front part.
      {"WallFrontLeft", {0, 0, -8.5f}, {-3, 0, -9}, {0, 0, -1}, -13.0f},
      {"WallFrontRight", {0, 0, -8.5f}, {6.5f, 0, -9}, {0, 0, -1}, -13.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.obstacle);
    ASSERT_TRUE(lab.WalkTo({0, 0, std::clamp(lab.ModelXZ().z, -5.0f, 10.0f)}, 0.5f));  // back to the aisle
    ASSERT_TRUE(lab.WalkTo(c.via, 0.5f)) << "at " << lab.ModelXZ().x << "," << lab.ModelXZ().z;
    ASSERT_TRUE(lab.WalkTo(c.from, 0.3f)) << "at " << lab.ModelXZ().x << "," << lab.ModelXZ().z;
    lab.Push(c.towards, 2.0f);
    const Vector3 p = lab.model()->position();
    EXPECT_TRUE(InsideRoom(p)) << p.x << "," << p.y << "," << p.z;
    const bool alongX = std::abs(c.towards.x) > std::abs(c.towards.z);
    const float reached = alongX ? p.x : p.z;
    if (c.limit < 0)
      EXPECT_GT(reached, c.limit) << "passed " << c.obstacle;
    else
      EXPECT_LT(reached, c.limit) << "passed " << c.obstacle;
    EXPECT_LT(std::abs(reached - c.limit), 0.8f) << "stopped short of " << c.obstacle;
  }
  EXPECT_EQ(lab.logs.Count(engine::LogLevel::Error, ""), 0);
}

// Through the open door he walks off the floor, falls into the respawn volume below and comes back to the
// spawn point, where he stands on the floor again.
TEST(LaboratoryRoom, OffTheFloorThroughTheDoorHeFallsIntoARespawnVolumeAndComesBack) {
  e2e::LabPlayer lab(e2e::FreshDir("room-respawn"));
  game::Gate* gate = lab.Find<game::Gate>("Gate");
  ASSERT_NE(gate, nullptr);
  const Vector3 door = gate->transform->position();
  ASSERT_TRUE(lab.WalkTo({door.x, 0, door.z + 3}, 0.3f));
  // Out through the door until he is back; then the finger lets go.
  float lowest = 0;
  bool respawned = false;
  lab.Press();
  for (int frame = 0; frame < 60 * 4 && !respawned; ++frame) {
    lab.Drag({0, 0, -1}, 1);
    lab.Frames(1);
    const Vector3 p = lab.model()->position();
    lowest = std::min(lowest, p.y);
    respawned = lowest < -0.5f && glm::length(p) < 0.01f;
  }
  float lowestAfter = 0;
  lab.onFrame = [&] { lowestAfter = std::min(lowestAfter, lab.model()->position().y); };
  lab.Release();
  EXPECT_LT(lowest, -0.5f) << "he fell off the floor";
  EXPECT_TRUE(respawned) << "and came back to the spawn point";
  lab.Seconds(1);
  lab.onFrame = nullptr;
  EXPECT_GT(lowestAfter, -0.02f) << "he comes back standing, without the speed of his fall";
  const Vector3 back = lab.model()->position();
  EXPECT_NEAR(back.y, 0, 0.05f) << "standing on the floor";
  EXPECT_LT(glm::length(back * Vector3(1, 0, 1)), 0.5f);
  EXPECT_EQ(lab.logs.Count(engine::LogLevel::Error, ""), 0);
}

// Every pad of the room can be walked to from the spawn point (nothing is bought: the store is fresh).
TEST(LaboratoryRoom, EveryPadCanBeWalkedTo) {
  e2e::LabPlayer lab(e2e::FreshDir("room-pads"));
  std::vector<engine::Component*> holders;
  for (game::Pump* p : lab.All<game::Pump>()) holders.push_back(p);
  for (game::Ovitron* o : lab.All<game::Ovitron>()) holders.push_back(o);
  ASSERT_EQ(holders.size(), 14u);
  for (engine::Component* h : holders) {
    SCOPED_TRACE(h->gameObject->name);
    EXPECT_TRUE(lab.WalkTo(e2e::LabPlayer::PadOf(h), 0.4f)) << "at " << lab.ModelXZ().x << "," << lab.ModelXZ().z;
  }
}

}  // namespace

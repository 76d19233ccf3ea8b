#pragma once
// Fixture of the tween tests: a world of its own, current while the test runs, stepped with a fixed delta.
#include <gtest/gtest.h>

#include <memory>

#include "engine/World.h"

class TweenWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    t = world->CreateGameObject("box")->transform();
  }
  void TearDown() override {
    engine::World::SetCurrent(nullptr);
    world.reset();
  }
  void Step(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) world->Step(dt);
  }
  std::unique_ptr<engine::World> world;
  engine::Transform* t = nullptr;  // the object tweened by most tests
};

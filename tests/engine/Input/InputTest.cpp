// Frame input: queued events become one frame's list; presses and releases read for exactly that frame.
#include <gtest/gtest.h>

#include "engine/Input/Input.h"
#include "engine/Input/InputSystem.h"
#include "engine/World.h"

using namespace engine;

namespace {

// The repeat flag marks the auto-repeat of a held key, which arrives as KeyDown as well.
InputEvent KeyEvent(InputEventType type, Key key, bool repeat = false) {
  InputEvent e;
  e.type = type;
  e.key = key;
  e.repeat = repeat;
  return e;
}

InputEvent PointerEvent(InputEventType type, int id, Vector2 position) {
  InputEvent e;
  e.type = type;
  e.pointerId = id;
  e.position = position;
  // A move counts as pressed too, like a finger dragging; PointerUp is the one type used here that
  // does not.
  e.pressed = type != InputEventType::PointerUp;
  return e;
}

TEST(Input, PressesAndReleasesLastOneFrameOfTheWorld) {
  World world;
  InputSystem::Of(world);
  // Input's state is static and outlives the world, so it is cleared here and again at the end.
  Input::Reset();

  Input::QueueEvent(KeyEvent(InputEventType::KeyDown, Key::Space));
  Input::QueueEvent(PointerEvent(InputEventType::PointerDown, 0, {10, 20}));
  Input::QueueEvent(PointerEvent(InputEventType::PointerDown, 1, {100, 200}));
  world.Step(1.0f / 60);
  EXPECT_EQ(Input::Events().size(), 3u);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  // No mouse event was queued: pointer 0 is what the mouse calls read.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(10, 20));
  ASSERT_EQ(Input::Pointers().size(), 2u);
  EXPECT_TRUE(Input::Pointers()[1].pressedThisFrame);

  Input::QueueEvent(KeyEvent(InputEventType::KeyDown, Key::Space, true));  // auto-repeat is no new press
  Input::QueueEvent(PointerEvent(InputEventType::PointerMove, 1, {120, 210}));
  Input::QueueEvent(PointerEvent(InputEventType::PointerUp, 0, {12, 22}));
  world.Step(1.0f / 60);
  // The repeated KeyDown arrived in this frame, yet the key reads as held and not as newly
  // pressed.
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  ASSERT_NE(Input::FindPointer(1), nullptr);
  EXPECT_EQ(Input::FindPointer(1)->position, Vector2(120, 210));
  EXPECT_FALSE(Input::FindPointer(1)->pressedThisFrame);

  Input::QueueEvent(KeyEvent(InputEventType::KeyUp, Key::Space));
  world.Step(1.0f / 60);
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  EXPECT_EQ(Input::Pointers().size(), 1u);  // the released mouse is gone

  // A step with nothing queued must empty the event list and end the release reported in the frame
  // before.
  world.Step(1.0f / 60);
  EXPECT_TRUE(Input::Events().empty());
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  Input::Reset();
}

}  // namespace

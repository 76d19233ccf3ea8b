/*
 * Feeds hand-built SDL events to Input and checks the engine events it queues and the state it
 * holds. The builders zero an SDL_Event and fill in just the fields a test needs, HandleSdlEvent
 * translates it, and Pointers cuts the queue down to records that can be compared. Events pile up
 * in order until ClearEvents, while held keys outlast the clearing, so the order of calls within a
 * test matters.
 */
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/Render/Input.h"

using namespace engine::render;

namespace {

SDL_Event MouseButton(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.which = which;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, not as pixels. The touch device is fixed,
// so fingers differ by fingerId alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = 7;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event KeyEvent(bool down, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

// The defaulted comparison is exact, floats included, so expected positions must be just what the
// scaling yields.
struct Seen {
  InputEventType type;
  int pointerId;
  glm::vec2 position;
  bool operator==(const Seen&) const = default;
};

std::vector<Seen> Pointers(const Input& input) {
  std::vector<Seen> seen;
  for (const InputEvent& e : input.Events()) seen.push_back({e.type, e.pointerId, e.position});
  return seen;
}

}  // namespace

TEST(RenderInput, MouseIsPointerZeroAndFingersGetTheirOwnIds) {
  Input input;
  // Must come before the finger events: 0.5, 0.5 becomes pixel 270, 585 through this size.
  input.SetWindowSize({540, 1170});
  using T = InputEventType;
  // The finger SDL reports as id 0 must not merge with the mouse; mouse events SDL makes up from touches
  // and right clicks are no pointers.
  for (const SDL_Event& e : {MouseButton(true, 10, 20), MouseMotion(15, 25), Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f),
                             MouseButton(true, 270, 585, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f),
                             MouseButton(true, 1, 1, 0, SDL_BUTTON_RIGHT), Finger(SDL_FINGERMOTION, 0, 0.25f, 0.5f),
                             Finger(SDL_FINGERUP, 0, 0.25f, 0.5f), MouseButton(false, 16, 26),
                             Finger(SDL_FINGERDOWN, 5, 1.0f, 1.0f), Finger(SDL_FINGERUP, 99, 0.0f, 0.0f)})
    input.HandleSdlEvent(e);

  // Eleven inputs leave eight events. Finger 0 gets id 1 and finger 42 gets id 2; once finger 0
  // lifts, id 1 is free again and finger 5 takes it. Finger 99 never went down, so its up yields
  // nothing.
  const std::vector<Seen> expected = {
      {T::PointerDown, 0, {10, 20}},     {T::PointerMove, 0, {15, 25}},      {T::PointerDown, 1, {270, 585}},
      {T::PointerDown, 2, {54, 1053}},   {T::PointerMove, 1, {135, 585}},    {T::PointerUp, 1, {135, 585}},
      {T::PointerUp, 0, {16, 26}},       {T::PointerDown, 1, {540, 1170}},
  };
  EXPECT_EQ(Pointers(input), expected);
  // The move at index 1 happened between the mouse's down and up, so it counts as a drag.
  EXPECT_TRUE(input.Events()[1].pressed);
  EXPECT_FALSE(input.IsPointerDown(0));
  EXPECT_TRUE(input.IsPointerDown(1));
  EXPECT_TRUE(input.IsPointerDown(2));

  input.ClearEvents();
  input.HandleSdlEvent(MouseMotion(30, 40));
  ASSERT_EQ(input.Events().size(), 1u);
  EXPECT_FALSE(input.Events()[0].pressed) << "hovering mouse";
}

TEST(RenderInput, KeysAreHeldFromDownToUpAndReleasedWhenFocusIsLost) {
  Input input;
  input.HandleSdlEvent(KeyEvent(true, SDLK_a));
  // A repeat is queued like a first press and told apart by its flag alone.
  input.HandleSdlEvent(KeyEvent(true, SDLK_a, true));
  input.HandleSdlEvent(KeyEvent(true, SDLK_F12));
  input.HandleSdlEvent(KeyEvent(true, SDLK_CAPSLOCK));  // no engine code: dropped
  input.HandleSdlEvent(KeyEvent(false, SDLK_ESCAPE));   // its down went elsewhere: dropped
  ASSERT_EQ(input.Events().size(), 3u);
  EXPECT_EQ(input.Events()[0].key, Key::A);
  EXPECT_FALSE(input.Events()[0].repeat);
  EXPECT_TRUE(input.Events()[1].repeat);
  EXPECT_TRUE(input.IsKeyDown(Key::A));
  EXPECT_TRUE(input.IsKeyDown(Key::F12));
  EXPECT_FALSE(input.IsKeyDown(Key::Escape));

  input.HandleSdlEvent(KeyEvent(false, SDLK_a));
  EXPECT_FALSE(input.IsKeyDown(Key::A));

  input.ClearEvents();
  // Once focus is gone the real key up may never arrive, so Input makes one for each key still
  // held. A was released above, which leaves F12.
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  input.HandleSdlEvent(focus);
  ASSERT_EQ(input.Events().size(), 1u);
  EXPECT_EQ(input.Events()[0].type, InputEventType::KeyUp);
  EXPECT_EQ(input.Events()[0].key, Key::F12);
  EXPECT_FALSE(input.IsKeyDown(Key::F12));

  SDL_Event resize{};
  resize.type = SDL_WINDOWEVENT;
  resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  resize.window.data1 = 600;
  resize.window.data2 = 900;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  input.HandleSdlEvent(resize);
  input.HandleSdlEvent(quit);
  // The queue was not cleared after the focus loss, so the KeyUp is still at index 0 and the
  // resize follows it.
  EXPECT_EQ(input.Events()[1].size, glm::ivec2(600, 900));
  EXPECT_TRUE(input.QuitRequested());
  EXPECT_EQ(KeyName(Key::Alpha7), "Alpha7");
  EXPECT_EQ(KeyFromSdl(SDLK_7), Key::Alpha7);
}

// The on-screen joystick's reading and the dynamic joystick that follows the finger that pressed it.
#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "tests/engine/UI/UITestFixture.h"
#include "game/Packages/Joystick/DynamicJoystick.h"
#include "game/Packages/Joystick/Joystick.h"

namespace {

using namespace uitest;
using game::AxisOptions;

// A full-screen touch area holding a joystick whose background (radius 100 canvas units, on a canvas
// scaled by 2) sits at the centre of the screen.
template <class J>
class JoystickTest : public UITest {
 protected:
  // Builds the joystick on a screen of 1248 by 2688 pixels, where one canvas unit is two pixels.
  // The background is anchored to the bottom left corner, so its position of (312, 672) units is
  // pixel (624, 1344), the screen's centre.
  JoystickTest() {
    canvasObject->AddComponent<CanvasScaler>()->referenceResolution = {624, 1344};  // screen / 2
    Image* area = Picture("Joystick", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    // The area is invisible but still has to catch the pointer, since the press goes to the object
    // that carries the joystick.
    area->color = Color::Clear();
    GameObject* go = area->gameObject;
    background = Picture("Background", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .size = {200, 200}, .position = {312, 672}}, go);
    // Placed off centre on purpose, so that the centring done in the joystick's first frame can be
    // seen.
    handle = Picture("Handle", {.size = {80, 80}, .position = {33, 44}}, background->gameObject);
    // Otherwise these pictures could take a press meant for the touch area beneath them.
    background->raycastTarget = handle->raycastTarget = false;
    joystick = go->AddComponent<J>();
    // The joystick needs both parts by its first frame, which runs only when a test calls Begin.
    joystick->background = background->rectTransform();
    joystick->handle = handle->rectTransform();
  }
  // Takes the joystick's first frame.
  void Begin() { world.Step(kFrame); }
  // UI screen pixels of a point given in background radii from the screen's centre.
  static Vector2 At(Vector2 radii) { return Vector2(624, 1344) + radii * 200.0f; }
  // Measured from the background's centre in canvas units, so 100 is the rim.
  Vector2 HandlePosition() const { return handle->rectTransform()->anchoredPosition(); }

  Image* background = nullptr;
  Image* handle = nullptr;
  J* joystick = nullptr;
};

using JoystickReading = JoystickTest<game::Joystick>;

// One joystick goes through the whole table, pressed and released once per case. A press alone
// must give the reading; no drag is needed.
TEST_F(JoystickReading, ReadsTheOffsetInRadiiWithDeadZoneRangeAxesAndSnapping) {
  struct Case {
    const char* name;
    Vector2 at;  // background radii from its centre
    float deadZone = 0, handleRange = 1;
    AxisOptions axes = AxisOptions::Both;
    bool snapX = false, snapY = false;
    Vector2 reading, handle;  // handle in canvas units
  };
  // An offset longer than one radius is cut to length 1: (3, 4) has length 5 and reads (0.6, 0.8).
  // Past the dead zone the reading is not rescaled, so 0.3 stays 0.3 with a dead zone of 0.2. The
  // sign of the dead zone and of the handle range is ignored, so a range of -2 moves the handle to
  // (120, 160). Snapping changes the reading to -1, 0 or 1 but leaves the handle where the finger
  // put it.
  const Case cases[] = {
      {.name = "inside", .at = {0.5f, -0.25f}, .reading = {0.5f, -0.25f}, .handle = {50, -25}},
      {.name = "in the dead zone", .at = {0.1f, 0.1f}, .deadZone = 0.2f, .reading = {0, 0}, .handle = {0, 0}},
      {.name = "past the dead zone", .at = {0.3f, 0}, .deadZone = 0.2f, .reading = {0.3f, 0}, .handle = {30, 0}},
      {.name = "a negative dead zone counts as positive", .at = {0.25f, 0}, .deadZone = -0.3f, .reading = {0, 0}, .handle = {0, 0}},
      {.name = "beyond the rim", .at = {3, 4}, .reading = {0.6f, 0.8f}, .handle = {60, 80}},
      {.name = "handle range", .at = {3, 4}, .handleRange = -2, .reading = {0.6f, 0.8f}, .handle = {120, 160}},
      {.name = "horizontal only", .at = {0.3f, 0.5f}, .axes = AxisOptions::Horizontal, .reading = {0.3f, 0}, .handle = {30, 0}},
      {.name = "vertical only", .at = {0.3f, 0.5f}, .axes = AxisOptions::Vertical, .reading = {0, 0.5f}, .handle = {0, 50}},
      {.name = "snapped near up", .at = {0.3f, 0.9f}, .snapX = true, .snapY = true, .reading = {0, 1}, .handle = {30, 90}},
      {.name = "only x snapped", .at = {0.3f, 0.9f}, .snapX = true, .reading = {0, 0.9f}, .handle = {30, 90}},
      {.name = "snapped near right", .at = {0.9f, -0.3f}, .snapX = true, .snapY = true, .reading = {1, 0}, .handle = {90, -30}},
      {.name = "snapped diagonal", .at = {-0.5f, -0.5f}, .snapX = true, .snapY = true, .reading = {-1, -1}, .handle = {-50, -50}},
      {.name = "snapped on one axis", .at = {0.3f, -0.2f}, .axes = AxisOptions::Vertical, .snapY = true, .reading = {0, -1}, .handle = {0, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every setting is written for every case, so nothing carries over from the case before.
    joystick->SetDeadZone(c.deadZone);
    joystick->SetHandleRange(c.handleRange);
    joystick->axisOptions = c.axes;
    joystick->snapX = c.snapX;
    joystick->snapY = c.snapY;
    Begin();
    Down(1, At(c.at));
    EXPECT_NEAR(joystick->Horizontal(), c.reading.x, 1e-4f);
    EXPECT_NEAR(joystick->Vertical(), c.reading.y, 1e-4f);
    EXPECT_NEAR(HandlePosition().x, c.handle.x, 1e-3f);
    EXPECT_NEAR(HandlePosition().y, c.handle.y, 1e-3f);
    Up(1, At(c.at));
    // Release writes plain zeros, so these comparisons can be exact, unlike the computed values
    // above.
    EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
    EXPECT_EQ(HandlePosition(), Vector2(0, 0));
  }
}

TEST_F(JoystickReading, FirstFrameCentresTheHandleAndAJoystickOutsideACanvasIsReported) {
  Begin();
  EXPECT_EQ(HandlePosition(), Vector2(0, 0));
  EXPECT_EQ(handle->rectTransform()->anchorMin, Vector2(0.5f));

  // Capturing starts after the first joystick's frame, so the single error counted below belongs
  // to the one without a canvas.
  LogCapture log;
  game::Joystick* lost = world.CreateGameObject("Lost")->AddComponent<game::Joystick>();
  world.Step(kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error, "The Joystick is not placed inside a canvas"), 1);
  // The misplaced joystick can still be asked for its direction and reads as untouched.
  EXPECT_EQ(lost->Direction(), Vector2(0, 0));
}

using DynamicJoystickTest = JoystickTest<game::DynamicJoystick>;

// Follows one joystick through a press, a long pull, a second finger, the release and a new press,
// each step starting from the state the last one left.
TEST_F(DynamicJoystickTest, AppearsUnderTheFingerTrailsItAndFollowsOnlyThePressingPointer) {
  Begin();
  EXPECT_FALSE(background->gameObject->activeSelf());
  const Vector2 press(400, 900);  // UI screen pixels
  Down(1, press);
  EXPECT_TRUE(joystick->isActive);
  EXPECT_EQ(joystick->pressingPointer(), 1);
  EXPECT_TRUE(background->gameObject->activeSelf());
  // The press at (400, 900) pixels is (200, 450) canvas units. The background is centred there, so
  // the finger starts with no offset and the direction is zero.
  EXPECT_EQ(background->rectTransform()->anchoredPosition(), press / 2.0f);  // canvas units
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));

  // Pulled 2.5 radii right: the background trails by the 1.5 radii beyond the threshold.
  MoveTo(1, press + Vector2(500, 0));
  EXPECT_NEAR(joystick->Horizontal(), 1, 1e-5f);
  // The 500 pixels are 250 canvas units, 150 more than the radius of 100, so the background moves
  // from x 200 to 350 and the finger ends up on its rim.
  EXPECT_NEAR(background->rectTransform()->anchoredPosition().x, 200 + 150, 1e-3f);
  EXPECT_NEAR(HandlePosition().x, 100, 1e-3f);

  // A second finger on the touch area neither moves nor stops it.
  const Vector2 before = background->rectTransform()->anchoredPosition();
  // Pressed, moved and released in full, because each of these events could take over or end the
  // first finger's hold.
  Down(2, {1000, 300});
  MoveTo(2, {1000, 800});
  EXPECT_EQ(background->rectTransform()->anchoredPosition(), before);
  EXPECT_NEAR(joystick->Horizontal(), 1, 1e-5f);
  Up(2, {1000, 800});
  EXPECT_TRUE(joystick->isActive);
  EXPECT_EQ(joystick->pressingPointer(), 1);
  EXPECT_TRUE(background->gameObject->activeSelf());
  EXPECT_NEAR(joystick->Horizontal(), 1, 1e-5f);

  // The pressing finger's release frees it; the next finger takes it.
  Up(1, press + Vector2(500, 0));
  EXPECT_FALSE(joystick->isActive);
  EXPECT_FALSE(background->gameObject->activeSelf());
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
  // This finger was ignored while the first one held the joystick, so it has to press again to be
  // accepted.
  Down(2, {1000, 300});
  EXPECT_EQ(joystick->pressingPointer(), 2);
  // The background jumps to the new press, (1000, 300) pixels halved, and keeps nothing of where
  // it had trailed to.
  EXPECT_EQ(background->rectTransform()->anchoredPosition(), Vector2(500, 150));
}

TEST_F(DynamicJoystickTest, HiddenWhileHeldItLetsGo) {
  Begin();
  Down(1, {400, 900});
  MoveTo(1, {600, 900});
  ASSERT_TRUE(joystick->isActive);
  joystick->gameObject->SetActive(false);  // its release would never reach it
  // No frame runs between hiding and showing, so the hold must be dropped by the change of state
  // itself and not by a later update.
  joystick->gameObject->SetActive(true);
  EXPECT_FALSE(joystick->isActive);
  EXPECT_EQ(joystick->Direction(), Vector2(0, 0));
  // -1 stands for no pressing pointer; a stale 1 here would shut out other fingers.
  EXPECT_EQ(joystick->pressingPointer(), -1);
  // The late release of the forgotten finger must do no harm, and a finger with a new id can then
  // take the joystick.
  Up(1, {600, 900});
  Down(3, {400, 900});
  EXPECT_EQ(joystick->pressingPointer(), 3);
}

}  // namespace

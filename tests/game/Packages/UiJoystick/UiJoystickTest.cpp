// The pan joystick on a screen 1344 pixels high (knob travel 100 pixels), driven by pointer events only.
#include <vector>

#include "engine/Application.h"
#include "engine/UI/GestureHost.h"
#include "game/Packages/UiJoystick/UiJoystick.h"
#include "tests/engine/UI/UITestFixture.h"

namespace {

using namespace uitest;
using game::UiJoystick;
using Action = UiJoystick::e_Action;

// Drives the pan joystick with queued pointer events and records each onMove call as one of these
// reports, in order. A press alone reports nothing: the first move begins the drag, later moves
// continue it and the release ends it. Every event gets a frame of its own, so its effect can be
// read right after it is sent. The tests compare the reports with the places of the base and knob,
// for a trailing and a fixed base, and for a widget that is hidden or destroyed during a drag.
struct Report {
  Vector2 offset;
  Action action;
};

class UiJoystickTest : public UITest {
 protected:
  // The engine's screen size is global and outlives the test, so it is saved before being changed
  // and the destructor puts it back. The UI screen gets the same size, so pointer positions and
  // the knob's travel agree.
  UiJoystickTest() : previousSize(engine::Screen::width(), engine::Screen::height()) {
    engine::Screen::SetSize(624, 1344);
    screen.SetScreenSize({624, 1344});
  }
  ~UiJoystickTest() override { engine::Screen::SetSize(previousSize.x, previousSize.y); }

  UiJoystick* Build(bool isStatic) {
    GameObject* root = Rect("Joystick", {.size = {624, 1344}})->gameObject;
    // Kept inactive until the mode and both pictures are set, so the widget has them when it
    // starts.
    root->SetActive(false);
    base = Picture("Bg", {.size = {200, 200}}, root);
    knob = Picture("Point", {.size = {80, 80}}, root);
    joystick = root->AddComponent<UiJoystick>();
    joystick->isStatic = isStatic;
    joystick->iBg = base;
    joystick->iPoint = knob;
    root->SetActive(true);
    link = joystick->onMove.Connect([this](Vector2 offset, Action a) { reports.push_back({offset, a}); });
    return joystick;
  }
  // One pointer event at a UI screen point (y up), delivered in the next frame as the window sends it.
  void Send(render::InputEventType type, Vector2 at) {
    render::InputEvent e;
    e.type = type;
    e.pointerId = 1;
    e.position = screen.ToWindow(at);
    // A move counts as pressed too, because these tests move only with the finger down.
    e.pressed = type != render::InputEventType::PointerUp;
    Input::QueueEvent(e);
    world.Step(kFrame);
  }
  void Down(Vector2 at) { Send(render::InputEventType::PointerDown, at); }
  void Move(Vector2 at) { Send(render::InputEventType::PointerMove, at); }
  void Up(Vector2 at) { Send(render::InputEventType::PointerUp, at); }
  Vector2 Where(const Image* image) const { return Vector2(image->transform->position()); }

  glm::ivec2 previousSize;
  UiJoystick* joystick = nullptr;
  Image* base = nullptr;
  Image* knob = nullptr;
  std::vector<Report> reports;
  // Declared after the reports, so it is destroyed before the list it fills.
  ScopedConnection link;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

TEST_F(UiJoystickTest, BaseTrailsTheFingerAndTheOffsetStaysWithinOne) {
  Build(false);
  EXPECT_FLOAT_EQ(joystick->GetMaxDistance(), 100);
  EXPECT_FALSE(base->gameObject->activeSelf());
  Down({300, 400});
  EXPECT_TRUE(reports.empty());
  Move({300, 400});  // the first move begins the drag where it is
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].action, Action::BEGAN);
  EXPECT_TRUE(base->gameObject->activeSelf());
  ExpectNear(Where(base), {300, 400}, "base at the start");

  // The finger is 150 from the base but the knob may go only 100, so the base follows by the
  // remaining 50, from x 300 to 350.
  Move({450, 400});  // 150 pixels right of the start
  ExpectNear(Where(base), {350, 400}, "base 50 right of its start");
  ExpectNear(Where(knob), {450, 400}, "knob 100 right of the base");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].action, Action::EXECUTING);
  ExpectNear(reports[1].offset, {1, 0}, "offset");

  Move({350, 460});  // up on the screen is +y
  // Measured from the base's new place, (350, 400): 60 pixels up out of 100 gives 0.6. From the
  // start of the drag it would have been (0.5, 0.6).
  ExpectNear(reports.back().offset, {0, 0.6f}, "upward offset");
  Up({350, 460});
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[3].action, Action::ENDED);
  ExpectNear(reports[3].offset, {0, 0.6f}, "the last offset again");
  EXPECT_FALSE(base->gameObject->activeSelf());
  EXPECT_FALSE(joystick->IsPanning());
}

// A fixed base limits the knob but not the report: 150 pixels out of 100 gives 1.5, so a listener
// in this mode must accept lengths above 1.
TEST_F(UiJoystickTest, StaticBaseStaysAndTheOffsetGoesPastOne) {
  Build(true);
  Down({300, 400});
  Move({300, 400});
  Move({450, 400});
  ExpectNear(Where(base), {300, 400}, "base in place");
  ExpectNear(Where(knob), {400, 400}, "knob 100 from it");
  ExpectNear(reports.back().offset, {1.5f, 0}, "offset");
}

TEST_F(UiJoystickTest, InactiveWidgetIgnoresThePanAndReportsNoEnd) {
  Build(false);
  Down({300, 400});
  Move({300, 400});
  Move({320, 400});
  ASSERT_EQ(reports.size(), 2u);
  // Hiding the widget during a drag silences it at once, so a listener that waits for ENDED does
  // not get it for this drag.
  joystick->gameObject->SetActive(false);
  Move({340, 400});
  Up({340, 400});
  EXPECT_EQ(reports.size(), 2u);  // neither the move nor ENDED

  joystick->gameObject->SetActive(true);
  Down({100, 100});
  Move({100, 100});
  // The one move only began the drag, so ENDED follows BEGAN with no EXECUTING in between.
  Up({100, 100});
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[2].action, Action::BEGAN);
  EXPECT_EQ(reports[3].action, Action::ENDED);
  // A press and release without a move is no drag: nothing reported.
  Down({200, 200});
  Up({200, 200});
  EXPECT_EQ(reports.size(), 4u);
}

TEST_F(UiJoystickTest, DestroyedWidgetLeavesTheGestureHost) {
  Build(false);
  // The host belongs to the world and not to the widget, so it can still be asked after the widget
  // is gone.
  GestureHost& host = GestureHost::Of(world);
  EXPECT_EQ(host.Count(), 1);
  Down({300, 400});
  Move({300, 400});
  Destroy(joystick->gameObject);
  Move({310, 400});  // the frame that destroys it still delivers this move
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[1].action, Action::EXECUTING);
  // The widget must have removed itself by now, or the host would hand the next events to a
  // destroyed object.
  EXPECT_EQ(host.Count(), 0);
  Move({320, 400});
  Up({320, 400});
  EXPECT_EQ(reports.size(), 2u);
}

}  // namespace

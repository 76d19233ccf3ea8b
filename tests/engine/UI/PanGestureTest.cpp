// The screen-wide pan: fed by the frame's pointer events through the world's gesture host.
#include <memory>
#include <string>
#include <vector>

#include "engine/UI/Button.h"
#include "engine/UI/GestureHost.h"
#include "engine/UI/PanGestureRecognizer.h"
#include "tests/engine/UI/UITestFixture.h"

namespace uitest {
namespace {

struct Seen {
  GestureState state;
  Vector2 focus;
  bool operator==(const Seen&) const = default;
};

class PanGesture : public UITest {
 protected:
  PanGesture() {
    pan.stateUpdated.AddListener([this](PanGestureRecognizer& r) { seen.push_back({r.State(), r.Focus()}); });
    GestureHost::Of(world).Add(&pan);
  }
  // Queues a pointer event at a UI screen point (y up), as the window queues it (window pixels, y down).
  void Queue(render::InputEventType type, int id, Vector2 at) {
    render::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.position = screen.ToWindow(at);
    e.pressed = type != render::InputEventType::PointerUp;
    Input::QueueEvent(e);
  }
  void Frame() { world.Step(kFrame); }

  PanGestureRecognizer pan;
  std::vector<Seen> seen;
};

TEST_F(PanGesture, BeginsAtTheFirstMoveExecutesAndEndsWithTheFocusInScreenPixels) {
  Queue(render::InputEventType::PointerDown, 1, {100, 200});
  Frame();
  EXPECT_TRUE(seen.empty());
  Queue(render::InputEventType::PointerMove, 1, {101, 200});
  Queue(render::InputEventType::PointerMove, 1, {150, 260});
  Frame();
  Queue(render::InputEventType::PointerUp, 1, {160, 270});
  Frame();
  EXPECT_EQ(seen, (std::vector<Seen>{{GestureState::Began, {101, 200}},
                                     {GestureState::Executing, {150, 260}},
                                     {GestureState::Ended, {160, 270}}}));
}

TEST_F(PanGesture, TapsHoversAndUnknownPointersReportNothing) {
  Queue(render::InputEventType::PointerDown, 0, {10, 10});
  Queue(render::InputEventType::PointerUp, 0, {10, 10});
  render::InputEvent hover;
  hover.type = render::InputEventType::PointerMove;
  hover.pointerId = 0;
  hover.position = {300, 300};
  Input::QueueEvent(hover);                               // the mouse moving with no button held
  Queue(render::InputEventType::PointerMove, 7, {5, 5});  // never went down
  Queue(render::InputEventType::PointerUp, 7, {5, 5});
  Frame();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(pan.State(), GestureState::Possible);
}

TEST_F(PanGesture, ThresholdHoldsTheStartAndTwoFingersPanAboutTheirMean) {
  pan.thresholdUnits = 20;
  Queue(render::InputEventType::PointerDown, 1, {100, 100});
  Queue(render::InputEventType::PointerMove, 1, {110, 100});  // 10 from the press: not yet
  Frame();
  EXPECT_TRUE(seen.empty());
  Queue(render::InputEventType::PointerMove, 1, {120, 100});
  Queue(render::InputEventType::PointerDown, 2, {220, 300});
  Queue(render::InputEventType::PointerMove, 2, {220, 320});
  Queue(render::InputEventType::PointerUp, 1, {120, 100});  // one finger left: the pan goes on
  Queue(render::InputEventType::PointerMove, 2, {230, 320});
  Queue(render::InputEventType::PointerUp, 2, {240, 320});
  Frame();
  EXPECT_EQ(seen, (std::vector<Seen>{{GestureState::Began, {120, 100}},
                                     {GestureState::Executing, {170, 210}},
                                     {GestureState::Executing, {230, 320}},
                                     {GestureState::Ended, {240, 320}}}));
}

// The recogniser watches the whole screen, UI or not, and the UI still gets the same pointer.
TEST_F(PanGesture, PanOverAButtonAndTheButtonBothSeeThePointer) {
  Button* button = Widget<Button>("button", {.size = {200, 200}});
  int clicks = 0;
  ScopedConnection link = button->onClick.Connect([&] { ++clicks; });
  EventSystem::Of(world);
  const Vector2 at = Centre(button);
  Queue(render::InputEventType::PointerDown, 1, at);
  Queue(render::InputEventType::PointerMove, 1, at + Vector2(2, 0));
  Queue(render::InputEventType::PointerUp, 1, at + Vector2(2, 0));
  Frame();
  EXPECT_EQ(clicks, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen.back().state, GestureState::Ended);
}

TEST_F(PanGesture, RecognisersLeaveTheHostWhenRemovedOrDestroyedEvenDuringACall) {
  GestureHost& host = GestureHost::Of(world);
  auto other = std::make_unique<PanGestureRecognizer>();
  int otherCalls = 0;
  other->stateUpdated.AddListener([&](PanGestureRecognizer&) { ++otherCalls; });
  host.Add(other.get());
  // The first recogniser's listener destroys the second before it hears the same event.
  pan.stateUpdated.AddListener([&](PanGestureRecognizer&) { other.reset(); });
  EXPECT_EQ(host.Count(), 2);
  Queue(render::InputEventType::PointerDown, 1, {100, 100});
  Queue(render::InputEventType::PointerMove, 1, {120, 100});
  Frame();
  EXPECT_EQ(otherCalls, 0);
  EXPECT_EQ(host.Count(), 1);

  host.Remove(&pan);
  EXPECT_FALSE(host.Contains(&pan));
  EXPECT_EQ(pan.State(), GestureState::Possible);  // forgot the held pointer
  Queue(render::InputEventType::PointerMove, 1, {130, 100});
  Queue(render::InputEventType::PointerUp, 1, {130, 100});
  Frame();
  EXPECT_EQ(seen.size(), 1u);
}

TEST(GestureHost, RecogniserOutlivingItsWorldIsLeftAlone) {
  auto pan = std::make_unique<PanGestureRecognizer>();
  {
    World world;
    GestureHost::Of(world).Add(pan.get());
  }
  pan.reset();  // its host is gone: nothing to leave
  SUCCEED();
}

}  // namespace
}  // namespace uitest

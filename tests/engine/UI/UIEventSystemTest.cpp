/*
 * Presses, moves and lifts pointers over small UI trees and checks which widget hears about it,
 * through raycasts, recorded handler calls and click counts. Each test builds its widgets with the
 * fixture's helpers, takes screen points from their centres, then sends input at those points. The
 * recording behaviours append to one shared log, so the order between widgets and pointers is
 * compared as well as the calls themselves. Changes to groups, canvases and active state are
 * followed by a layout before a direct raycast relies on them.
 */
#include <functional>
#include <stdexcept>

#include "tests/engine/UI/UITestFixture.h"
#include "engine/LogCapture.h"
#include "engine/UI/Button.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/EventInterfaces.h"

namespace uitest {
namespace {

// Logs every pointer event it receives as "<object> <event> <pointer id>".
struct Recorder : Behaviour,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IBeginDragHandler,
                  IDragHandler,
                  IEndDragHandler {
  // Must be set before the first event arrives, since Add writes through it unchecked. Recorders
  // may share one log, which then holds their calls in order of arrival.
  std::vector<std::string>* log = nullptr;
  // Overwritten by every event, so after a release it holds the position passed to the last
  // handler called.
  Vector2 lastPosition{0};
  void Add(const char* what, const PointerEventData& e) {
    log->push_back(gameObject->name + " " + what + " " + std::to_string(e.pointerId));
    lastPosition = e.position;
  }
  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Add("beginDrag", e); }
  void OnDrag(const PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Add("endDrag", e); }
};

using UIEvents = UITest;

TEST_F(UIEvents, HitsGoToTheTopmostGraphicInDrawingOrder) {
  Image* back = Picture("back", {.size = {1000, 1000}});
  Image* a = Picture("a", {.size = {400, 400}, .position = {-100, 0}});
  Image* b = Picture("b", {.size = {400, 400}, .position = {100, 0}});
  // Relative to the centre, a spans x from -300 to 100 and b from -100 to 300. The child sits at
  // -100 + 150 = 50, so it spans 25 to 75: inside b, but clear of the centre point tested first.
  Image* child = Picture("child", {.size = {50, 50}, .position = {150, 0}}, a->gameObject);  // over b's area too
  const Vector2 centre(624, 1344);
  EXPECT_EQ(screen.RaycastAll(centre), (std::vector<Graphic*>{b, a, back}));  // later sibling on top
  EXPECT_EQ(screen.Raycast(centre + Vector2(-250, 0)), a);
  EXPECT_EQ(screen.Raycast(centre + Vector2(50, 0)), b);  // a's child is under b, its later sibling
  // The back picture reaches 500 to each side of the centre, so 600 is outside everything.
  EXPECT_EQ(screen.Raycast(centre + Vector2(600, 0)), nullptr);

  // The flag counts at the next raycast without a new layout, unlike the group and canvas changes
  // below.
  b->raycastTarget = false;  // clicks pass through
  EXPECT_EQ(screen.Raycast(centre), a);
  EXPECT_EQ(screen.Raycast(centre + Vector2(50, 0)), child);
  b->raycastTarget = true;
  b->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  screen.Layout();
  EXPECT_EQ(screen.Raycast(centre), a);

  // A canvas with a higher sorting order is on top of this one, a lower one below, whatever their creation.
  GameObject* popup = world.CreateGameObject("Popup");
  Canvas* popupCanvas = popup->AddComponent<Canvas>();
  Image* cover = Picture("cover", {.size = {100, 100}}, popup);
  // Cover is only 100 wide but includes the centre, so which graphic is hit there depends on the
  // canvas order alone.
  popupCanvas->sortingOrder = 1;
  screen.Layout();
  EXPECT_EQ(screen.Raycast(centre), cover);
  popupCanvas->sortingOrder = -1;
  screen.Layout();
  EXPECT_EQ(screen.Raycast(centre), a);
  // Hidden or disabled graphics take no hits.
  a->gameObject->SetActive(false);
  back->SetEnabled(false);
  screen.Layout();
  // Hiding a takes its child along, back is disabled and b's group still lets rays through, so the
  // lower canvas is all that is left to hit.
  EXPECT_EQ(screen.Raycast(centre), cover);
}

TEST_F(UIEvents, PressDragReleaseStaysWithThePressedTargetPerPointer) {
  std::vector<std::string> log;
  Recorder* left = Picture("L", {.size = {200, 200}, .position = {-300, 0}})->gameObject->AddComponent<Recorder>();
  Recorder* right = Picture("R", {.size = {200, 200}, .position = {300, 0}})->gameObject->AddComponent<Recorder>();
  left->log = right->log = &log;
  const Vector2 l = Centre(left), r = Centre(right);

  Down(1, l);
  // Leaves no entry in the log: a move this short neither begins a drag nor reports one.
  MoveTo(1, l + Vector2(5, 0));  // under the drag threshold
  MoveTo(1, r);                  // over the other widget: still the pressed one's drag
  Down(2, r);                    // a second finger on the other widget
  MoveTo(1, r + Vector2(0, 30));
  MoveTo(2, r + Vector2(40, 0));
  Up(1, r);                      // released elsewhere: no click
  Up(2, r + Vector2(40, 0));     // released over its own widget: a click after the drag
  // The move that crosses the threshold gives beginDrag and drag together. On release, up comes
  // first, then the click if the pointer is still over the pressed widget, and endDrag last.
  EXPECT_EQ(log, (std::vector<std::string>{"L down 1", "L beginDrag 1", "L drag 1", "R down 2", "L drag 1",
                                           "R beginDrag 2", "R drag 2", "L up 1", "L endDrag 1", "R up 2",
                                           "R click 2", "R endDrag 2"}));
  // L's last drag was at r + (0, 30), so equality with r shows that the release events carry the
  // release point.
  EXPECT_EQ(left->lastPosition, r);

  log.clear();
  Tap(l, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"L down 3", "L up 3", "L click 3"}));
}

TEST_F(UIEvents, InactiveDisabledAndNonInteractableWidgetsReceiveNothing) {
  struct Case {
    const char* name;
    std::function<void(Button&, GameObject& panel)> before;  // before the press
    std::function<void(Button&, GameObject& panel)> during;  // between press and release
    int clicks;
  };
  // The plain case is the control: it proves that the same press and release do click when nothing
  // interferes.
  const Case cases[] = {
      {"plain", nullptr, nullptr, 1},
      {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, nullptr, 0},
      {"inactive", [](Button& b, GameObject&) { b.gameObject->SetActive(false); }, nullptr, 0},
      {"disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, nullptr, 0},
      {"locked group", [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>()->interactable = false; }, nullptr, 0},
      {"hidden canvas", [](Button& b, GameObject&) { b.GetComponent<Graphic>()->canvas()->SetEnabled(false); }, nullptr, 0},
      {"hidden while pressed", nullptr, [](Button&, GameObject& p) { p.SetActive(false); }, 0},
      {"locked while pressed", nullptr, [](Button& b, GameObject&) { b.SetInteractable(false); }, 0},
  };
  for (const Case& c : cases) {
    GameObject* panel = Rect(std::string("panel ") + c.name, {.size = {400, 400}})->gameObject;
    Button* button = Widget<Button>("button", {.size = {200, 100}}, panel);
    int clicks = 0;
    ScopedConnection link = button->onClick.Connect([&] { ++clicks; });
    // Taken before the case's change, while the button is still active and its canvas enabled.
    const Vector2 at = Centre(button);
    if (c.before) c.before(*button, *panel);
    Down(0, at);
    if (c.during) c.during(*button, *panel);
    Up(0, at);
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // Every case lays its button at the same place, so a panel left behind could take the next
    // case's press.
    world.DestroyImmediate(panel);
    // The hidden canvas case switches off the canvas that later cases draw on; without this they
    // would count zero clicks for the wrong reason.
    canvas->SetEnabled(true);
  }
}

TEST_F(UIEvents, ReportsWhetherAPointerIsOverUI) {
  EventSystem& events = EventSystem::Of(world);
  Image* panel = Picture("panel", {.size = {200, 200}});
  const Vector2 over = Centre(panel), off(10, 10);
  EXPECT_FALSE(events.IsPointerOverGameObject());
  Down(1, over);
  EXPECT_TRUE(events.IsPointerOverGameObject(1));
  EXPECT_FALSE(events.IsPointerOverGameObject(2));
  // The finger is still held on the panel it pressed, yet the answer follows its present position,
  // not the pressed target.
  MoveTo(1, off);
  EXPECT_FALSE(events.IsPointerOverGameObject(1));
  MoveTo(1, over);
  Up(1, over);
  EXPECT_FALSE(events.IsPointerOverGameObject());  // a lifted finger is nowhere
  render::InputEvent hover;
  hover.type = render::InputEventType::PointerMove;
  // Queued events are in window pixels with y down, so the UI screen point has to be converted.
  hover.position = screen.ToWindow(over);
  Input::QueueEvent(hover);
  world.Step(kFrame);  // handled in the frame's input phase
  EXPECT_TRUE(events.IsPointerOverGameObject(render::InputEvent::kMousePointer));
}

struct Thrower : Behaviour, IPointerDownHandler {
  void OnPointerDown(const PointerEventData&) override { throw std::runtime_error("boom"); }
};

TEST_F(UIEvents, AThrowingHandlerIsLoggedAndInputGoesOn) {
  LogCapture log;
  Image* bad = Picture("bad", {.size = {100, 100}, .position = {-200, 0}});
  bad->gameObject->AddComponent<Thrower>();
  Button* button = Widget<Button>("good", {.size = {100, 100}, .position = {200, 0}});
  int clicks = 0;
  ScopedConnection link = button->onClick.Connect([&] { ++clicks; });
  // The exception must not escape this call, and the tap after it has to work as if nothing had
  // happened.
  Tap(Centre(bad));
  Tap(Centre(button));
  EXPECT_EQ(log.Count(LogLevel::Error, "Exception in OnPointerDown of 'bad': boom"), 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIEvents, AWidgetDestroyedByItsOwnHandlerTakesNoMoreEvents) {
  Image* below = Picture("below", {.size = {300, 300}});
  below->gameObject->AddComponent<Button>();
  Button* button = Widget<Button>("button", {.size = {200, 200}});
  int clicks = 0;
  // The lambda may run only once: it destroys the button it points to, so a second click would
  // reach through a dangling pointer.
  ScopedConnection link = button->onClick.Connect([&] {
    ++clicks;
    world.DestroyImmediate(button->gameObject);
  });
  const Vector2 at = Centre(button);
  Down(1, at);
  Down(2, at);  // a second finger held on it while it goes
  Up(1, at);
  // The second finger's pressed target no longer exists, so its release must find nothing to
  // click, although it is over the button below.
  Up(2, at);
  Tap(at);  // the same frame: the button below takes it now
  EXPECT_EQ(clicks, 1);
  // Checked both before and after a frame, so neither the immediate hit list nor the one following
  // a step may still hold the destroyed button.
  EXPECT_EQ(screen.Raycast(at), below);
  world.Step(kFrame);
  EXPECT_EQ(screen.Raycast(at), below);
}

}  // namespace
}  // namespace uitest

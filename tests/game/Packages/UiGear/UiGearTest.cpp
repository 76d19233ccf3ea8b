// The gear lever on an H-gate: columns at x -100, 0 and 100 from the gate's centre, gears 1, 3, 5 on the top
// row, 2, 4, 6 on the bottom row, the neutral button "0" in the middle.
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"
#include "game/Packages/UiGear/UiGear.h"
#include "tests/engine/UI/UITestFixture.h"

namespace {

using namespace uitest;
using game::UiGear;

// Describes which parts of the gear widget a test wants; Build creates those parts under an
// inactive root and then activates it. Tests place the lever without a click, press a button or
// call the widget, and step the world in frames of half a leg. They compare the lever's place with
// the gate's layout and the reported gears with the list that onChange fills. The neutral button
// comes first in the default list because lever positions are counted from it.
struct Gate {
  bool lever = true;
  bool badge = true;
  bool positions = true;
  std::vector<std::pair<std::string, Vector2>> buttons = {{"0", {0, 0}},     {"1", {-100, 100}}, {"2", {-100, -100}},
                                                          {"3", {0, 100}},   {"4", {0, -100}},   {"5", {100, 100}},
                                                          {"6", {100, -100}}};
};

class UiGearTest : public UITest {
 protected:
  static constexpr float kDt = 0.05f;  // two frames per leg

  // Builds the widget inactive, so its creation runs once every part exists.
  UiGear* Build(const Gate& gate = {}) {
    root = Rect("Gear", {.size = {400, 400}})->gameObject;
    // Kept inactive while parts are added, because the widget looks its children up by name when
    // it is created and logs the ones it lacks.
    root->SetActive(false);
    if (gate.positions) {
      GameObject* positions = Rect("GPositions", {.size = {400, 400}}, root)->gameObject;
      for (const auto& [name, at] : gate.buttons)
        buttons[name] = Widget<Button>(name, {.size = {40, 40}, .position = at}, positions);
    }
    if (gate.lever) lever = Picture("ILever", {.size = {30, 30}}, root);
    if (gate.badge) {
      badge = Picture("IKmh", {.size = {80, 40}, .position = {0, 180}}, root);
      kmh = Rect("TKmh", {}, badge->gameObject)->gameObject->AddComponent<Text>();
      // A numbered button outside GPositions, hidden together with the badge, to show that the
      // widget does not take it for a gear.
      badgeButton = Widget<Button>("9", {}, badge->gameObject);
    }
    gear = root->AddComponent<UiGear>();
    root->SetActive(true);
    // Connected after creation, so the list holds only gears reported from here on.
    link = gear->onChange.Connect([this](int g) { changes.push_back(g); });
    // The buttons need their final places before Place or a click reads them.
    screen.Layout();
    return gear;
  }
  // The lever's place relative to the gate's centre.
  Vector2 Lever() const { return Vector2(lever->transform->position()) - Vector2(624, 1344); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kDt);
  }
  // Moves the lever without a click, so nothing is reported. The name must be one that Build
  // created: the map would add a null entry for another name, and reading its transform would
  // crash.
  void Place(const std::string& gearName) { lever->transform->SetPosition(buttons[gearName]->transform->position()); }

  LogCapture logs;
  GameObject* root = nullptr;
  UiGear* gear = nullptr;
  Image* lever = nullptr;
  Image* badge = nullptr;
  Text* kmh = nullptr;
  Button* badgeButton = nullptr;
  std::map<std::string, Button*> buttons;
  std::vector<int> changes;
  // Declared after the list it writes to, so it is destroyed first and no late report reaches a
  // dead list.
  ScopedConnection link;
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* when) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << when;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << when;
}

// The path from gear 1 to gear 3 is (-100, 100), (-100, 0), (0, 0), (0, 100): three legs of two
// frames each.
TEST_F(UiGearTest, ChangingColumnPassesThroughTheNeutralRowOneLegAtATime) {
  Build();
  Place("1");
  buttons["3"]->Press();
  EXPECT_EQ(changes, (std::vector<int>{3}));  // at the click, before the lever moves
  Frames(2);
  ExpectNear(Lever(), {-100, 0}, "after 0.1 s: down to the neutral row");
  Frames(2);
  ExpectNear(Lever(), {0, 0}, "after 0.2 s: across to column 3");
  Frames(1);
  EXPECT_NEAR(Lever().x, 0, 0.01f);
  // Halfway through a leg only the range is checked, so the test does not depend on how the
  // movement is eased.
  EXPECT_GT(Lever().y, 0.5f);
  EXPECT_LT(Lever().y, 99.5f);
  Frames(1);
  ExpectNear(Lever(), {0, 100}, "after 0.3 s: up to gear 3");
  Frames(4);
  ExpectNear(Lever(), {0, 100}, "and stays");
}

// Within a column the lever crosses the neutral row without stopping, and the 200 units take the
// same 0.1 s as a leg of 100.
TEST_F(UiGearTest, SameColumnIsOneVerticalMove) {
  Build();
  Place("3");
  buttons["4"]->Press();
  Frames(1);
  EXPECT_NEAR(Lever().x, 0, 0.01f);
  EXPECT_LT(Lever().y, 99.5f);
  EXPECT_GT(Lever().y, -99.5f);
  Frames(1);
  ExpectNear(Lever(), {0, -100}, "after 0.1 s");
  EXPECT_EQ(changes, (std::vector<int>{4}));
}

// Index i counts the active buttons under GPositions from 0, the neutral one first.
TEST_F(UiGearTest, LeverPositionCountsActiveGearButtons) {
  Build();
  Place("0");
  struct Case {
    int index;
    std::vector<std::string> hidden;
    std::vector<int> reported;
    bool logged;
  };
  // Index 0 is neutral and reports nothing, and 7 and -1 are ignored without an error. With button
  // 1 hidden, index 1 falls on button 2. With 1 and 2 hidden, the indices left are 0 to 4, so 6
  // finds no button and is logged.
  const Case cases[] = {
      {0, {}, {}, false},        {7, {}, {}, false},  {-1, {}, {}, false},
      {1, {}, {1}, false},       {6, {}, {6}, false}, {1, {"1"}, {2}, false},  // the hidden button is not counted
      {6, {"1", "2"}, {}, true},                                               // only five gears left
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // The buttons are shared by all cases, so what the last case hid is shown again first.
    for (const auto& [name, b] : buttons) b->gameObject->SetActive(true);
    for (const std::string& name : c.hidden) buttons[name]->gameObject->SetActive(false);
    changes.clear();
    logs.Clear();
    gear->SetLeverPosition(c.index);
    EXPECT_EQ(changes, c.reported);
    EXPECT_EQ(logs.Count(LogLevel::Error, "no gear button at index"), c.logged ? 1 : 0);
  }
}

TEST_F(UiGearTest, AClickDuringAMoveKillsItWhereItIsAndEachLegStaysShort) {
  Build();
  Place("1");
  buttons["6"]->Press();
  Frames(1);  // half way down to the neutral row
  const Vector2 halfway = Lever();
  ASSERT_GT(halfway.y, 1);
  // The lever is still in column 1, so the new route is a single vertical leg from where it
  // stands.
  buttons["2"]->Press();  // same column as where the lever is
  ExpectNear(Lever(), halfway, "the old move is not completed");
  Frames(2);
  ExpectNear(Lever(), {-100, -100}, "0.1 s later: at gear 2");
  buttons["5"]->Press();
  Frames(1);
  buttons["6"]->Press();  // mid-way to the neutral row again, in column 1
  // Six frames are three full legs, although the first starts halfway and the second crosses 200
  // units: a leg's time does not depend on its length.
  Frames(6);
  ExpectNear(Lever(), {100, -100}, "three legs of 0.1 s");
  // Every click is reported, even when the next one cuts its move short.
  EXPECT_EQ(changes, (std::vector<int>{6, 2, 5, 6}));
}

TEST_F(UiGearTest, BadgeResetAndAButtonThatIsNotANumber) {
  Build({.buttons = {{"0", {0, 0}}, {"1", {-100, 100}}, {"R", {100, -100}}}});
  EXPECT_FALSE(badge->gameObject->activeSelf());
  gear->SetKmh(120);
  EXPECT_TRUE(badge->gameObject->activeSelf());
  EXPECT_EQ(kmh->text, "120");
  // The badge is visible by now, but the buttons were bound at creation, so this press reports
  // nothing.
  badgeButton->Press();  // hidden at creation: not bound
  EXPECT_TRUE(changes.empty());

  Place("1");
  // The name gives no gear number, so no change is reported, yet the button still has a place the
  // lever can go to.
  buttons["R"]->Press();
  EXPECT_EQ(logs.Count(LogLevel::Error, "button 'R' is not named by its gear number"), 1);
  Frames(6);
  ExpectNear(Lever(), {100, -100}, "the lever still goes there");
  buttons["1"]->Press();
  Frames(1);
  gear->Reset();
  ExpectNear(Lever(), {0, 0}, "at once on neutral");
  // As long as a complete three-leg move, so a move that had survived the reset would show.
  Frames(6);
  ExpectNear(Lever(), {0, 0}, "the move was stopped");
  // Neither the unnumbered button nor the reset to neutral adds a report.
  EXPECT_EQ(changes, (std::vector<int>{1}));
}

// Button 0 is missing as well, because the buttons are children of GPositions. Each absence is
// logged once at creation, and the calls that follow must do nothing without the parts they would
// use.
TEST_F(UiGearTest, MissingPartsAreLoggedAndNothingBreaks) {
  Build({.lever = false, .badge = false, .positions = false});
  for (const char* part : {"GPositions", "ILever", "IKmh", "0"})
    EXPECT_EQ(logs.Count(LogLevel::Error, std::string("Gear do not have object ") + part), 1) << part;
  gear->SetLeverPosition(1);
  gear->SetKmh(5);
  gear->Reset();
  Frames(2);
  EXPECT_TRUE(changes.empty());
}

}  // namespace

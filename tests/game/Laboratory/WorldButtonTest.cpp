// Floor buttons and kiosks: arming, pressing once per visit, releasing, and the HUD panels they open.
#include "game/Laboratory/WorldButton.h"

#include <gtest/gtest.h>

#include "engine/UI/CanvasGroup.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/PnjAssistante.h"
#include "game/Laboratory/WorldFightButton.h"
#include "tests/game/LabWorld.h"

namespace {

using engine::Vector3;

// Tests floor buttons and kiosks by moving the player's model in and out of their volumes. This
// button counts its start and stop calls, so the rules for pressing can be checked apart from any
// real action. The fight button and the kiosks are then checked through the HUD panels they open
// and close. Helpers build a button with a sliding top and judge whether a panel is closing.
struct CountingButton : game::WorldButton {
  int starts = 0, stops = 0;
  void StartAction() override { ++starts; }
  void StopAction() override { ++stops; }
};

// Button() places its volume at the origin, so the first position is on the button and the second
// well clear of it.
const Vector3 kOn(0, 0, 0);
const Vector3 kOff(0, 0, -20);

// A HUD panel that is closed or on its way out (its zoom-out takes 0.3 s and takes its input away at once).
bool Closing(engine::GameObject* panel) {
  auto* group = panel->GetComponent<engine::ui::CanvasGroup>();
  // A panel that is still active counts as closing only if it has a canvas group that no longer
  // takes input. Without a group it must be inactive.
  return !panel->activeSelf() || (group && !group->interactable);
}

// The moving top is a separate child, returned through the optional pointer so that a test can
// read its height.
template <class T>
T* Button(labtest::LabWorld& w, bool armed, engine::Transform** top = nullptr) {
  T* b = w.Volume<T>("Button", Vector3(0));
  engine::GameObject* t = w.world->CreateGameObject("Top", b->transform);
  b->buttonTransform = t->transform();
  b->isActive = armed;
  if (top) *top = t->transform();
  return b;
}

TEST(WorldButton, PressesOncePerVisitWhileArmedAndReleasesAlways) {
  // Arming matters for a start but not for a stop, which follows leaving in either state. A
  // disarmed entry does not use up the visit: On, Ready, On gives one start. A press does: in On,
  // Reset, Ready, On, Off, On the second On adds nothing, Off stops once, and the last On makes
  // the second start.
  enum Op { On, Off, Ready, Reset };
  struct Case {
    const char* name;
    bool armed;
    std::vector<Op> ops;
    int starts, stops;
  };
  const Case cases[] = {
      {"armed: on, stay, off", true, {On, On, Off}, 1, 1},
      {"armed: two visits", true, {On, Off, On, Off}, 2, 2},
      {"disarmed: on and off", false, {On, Off}, 0, 1},
      {"armed under a model that stands on it", false, {On, Ready, On}, 1, 0},
      {"re-armed while standing: only the next visit", true, {On, Reset, Ready, On, Off, On}, 2, 1},
      {"disarmed while standing, off", true, {On, Reset, Off}, 1, 1},
  };
  for (const Case& c : cases) {
    // A new world for each case, so no visit or count carries over.
    labtest::LabWorld w;
    CountingButton* button = Button<CountingButton>(w, c.armed);
    w.Step();
    for (Op op : c.ops) {
      switch (op) {
        case On: w.MoveModel(kOn); break;
        case Off: w.MoveModel(kOff); break;
        case Ready: button->ReadyButton(); break;
        case Reset: button->ResetButton(); break;
      }
    }
    EXPECT_EQ(button->starts, c.starts) << c.name;
    EXPECT_EQ(button->stops, c.stops) << c.name;
  }
}

TEST(WorldButton, TheTopSlidesToItsHeightAndDisarmingClosesTheHud) {
  labtest::LabWorld w;
  engine::Transform* top = nullptr;
  CountingButton* button = Button<CountingButton>(w, true, &top);
  w.Seconds(0.3f);
  EXPECT_FLOAT_EQ(top->position().y, -0.2f);
  // The panel is opened by hand and nobody has stepped on the button, so it is ResetButton itself
  // that closes it.
  w.fightPanel->SetActive(true);
  button->ResetButton();
  EXPECT_FALSE(button->isActive);
  EXPECT_TRUE(Closing(w.fightPanel));
  // Five steps leave the top between its two heights, -0.2 armed and -0.3 disarmed. If the
  // downward slide went on beside the new one, the top might not settle at -0.2.
  w.Step(5);
  button->ReadyButton();  // kills the slide down half-way
  w.Seconds(0.3f);
  EXPECT_FLOAT_EQ(top->position().y, -0.2f);
  button->ResetButton();
  w.Seconds(0.3f);
  EXPECT_FLOAT_EQ(top->position().y, -0.3f);
}

TEST(WorldFightButton, ShowsTheFightButtonWhenArmedAndClosesThePanelsOnLeaving) {
  labtest::LabWorld w;
  auto* button = Button<game::WorldFightButton>(w, false);
  w.Step();
  w.MoveModel(kOn);
  EXPECT_FALSE(w.fightPanel->activeSelf()) << "disarmed: nothing";
  // The model leaves before the button is armed, so the next move is a fresh entry.
  w.MoveModel(kOff);
  button->ReadyButton();
  w.MoveModel(kOn);
  EXPECT_TRUE(w.fightPanel->activeSelf());
  w.MoveModel(kOff);
  EXPECT_TRUE(Closing(w.fightPanel));
}

TEST(Kiosks, OpenTheirPanelOnEntryAndCloseThePanelsOnExit) {
  labtest::LabWorld w;
  w.Volume<game::Computeur>("Computeur", Vector3(10, 0, 0));
  auto* assistant = w.Volume<game::PnjAssistante>("PnjAssistante", Vector3(-10, 0, 0));
  // Level 3 is what makes the cash offer 300 below.
  assistant->level = 3;
  w.Step();
  w.MoveModel(Vector3(10, 0, 0));
  EXPECT_TRUE(w.computerPanel->activeSelf());
  EXPECT_TRUE(w.hud->isComputeurDisplayed);
  w.MoveModel(kOff);
  EXPECT_TRUE(Closing(w.computerPanel));
  EXPECT_FALSE(w.hud->isComputeurDisplayed);

  w.MoveModel(Vector3(-10, 0, 0));
  EXPECT_TRUE(w.assistantPanel->activeSelf());
  EXPECT_EQ(w.hud->cashToGive, 300);
  w.MoveModel(kOff);
  EXPECT_TRUE(Closing(w.assistantPanel));

  // Only the player's model counts.
  engine::GameObject* other = w.Model("Creature", kOff);
  other->tag = "Creature";
  // The other model is put inside the computer's volume. The panel was closed earlier in the test,
  // so it would open again if the entry counted.
  other->transform()->SetPosition(Vector3(10, 0, 0));
  w.Step(3);
  EXPECT_TRUE(Closing(w.computerPanel));
}

}  // namespace

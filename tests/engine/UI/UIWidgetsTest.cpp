#include <cmath>
#include <limits>

#include "tests/engine/UI/UITestFixture.h"
#include "engine/UI/Button.h"
#include "engine/UI/Dropdown.h"
#include "engine/UI/InputField.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"

namespace uitest {
namespace {

using UIWidgets = UITest;

TEST_F(UIWidgets, ButtonClicksOnReleaseOverItAndTintsWhilePressed) {
  Button* button = Widget<Button>("button", {.size = {200, 100}});
  Graphic* face = button->GetComponent<Graphic>();
  int clicks = 0;
  ScopedConnection link = button->onClick.Connect([&] { ++clicks; });
  const Vector2 at = Centre(button);

  Down(1, at);
  EXPECT_EQ(face->tint(), button->colors.pressedColor);
  Down(2, at);  // a second finger neither presses nor clicks it
  Up(2, at);
  EXPECT_TRUE(button->IsPressed());
  Up(1, at);
  EXPECT_EQ(face->tint(), button->colors.normalColor);
  EXPECT_EQ(clicks, 1);

  Down(1, at);
  Up(1, {5, 5});  // released away from it
  EXPECT_EQ(clicks, 1);
  button->Press();
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  EXPECT_EQ(face->tint(), button->colors.disabledColor);
  button->Press();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIWidgets, ToggleNotifiesOnlyOnAChange) {
  Image* check = Picture("check", {.size = {40, 40}});
  Toggle* toggle = Widget<Toggle>("toggle", {.size = {100, 100}, .position = {0, 300}});
  toggle->graphic = check;
  std::vector<bool> seen;
  ScopedConnection link = toggle->onValueChanged.Connect([&](bool on) { seen.push_back(on); });
  struct Step {
    bool value;
    bool notify;
    std::vector<bool> seen;  // all notifications so far
  };
  const Step steps[] = {
      {true, true, {}},  // already on
      {false, true, {false}},
      {false, true, {false}},
      {true, false, {false}},  // silent set
      {false, true, {false, false}},
  };
  for (const Step& s : steps) {
    s.notify ? toggle->SetIsOn(s.value) : toggle->SetIsOnWithoutNotify(s.value);
    EXPECT_EQ(seen, s.seen);
    EXPECT_EQ(check->opacity(), s.value ? 1.0f : 0.0f);
  }
  Tap(Centre(toggle));
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true}));
}

// A toggle whose check mark shows while it is off, built the way a game's widget derives from the toggle: a
// listener attached at creation and a first-frame step after the base one. The toggle's own display is
// instant and comes before both, so the inverted opacity stands through clicks and frames.
struct InvertedToggle : Toggle {
  ScopedConnection link;
  void Invert(bool value) {
    if (Graphic* g = graphic.Get()) g->SetOpacity(value ? 0.0f : 1.0f);
  }
  void Awake() override {
    Toggle::Awake();
    link = onValueChanged.Connect([this](bool value) { Invert(value); });
  }
  void Start() override {
    Toggle::Start();
    Invert(isOn());
  }
};

TEST_F(UIWidgets, ToggleDisplayLeavesTheOpacityThatAListenerSet) {
  Image* check = Picture("check", {.size = {40, 40}});
  auto* toggle = Widget<InvertedToggle>("toggle", {.size = {100, 100}, .position = {0, 300}});
  toggle->graphic = check;
  world.Step(kFrame);  // first frame: the base shows "on", then the inverted display
  EXPECT_EQ(check->opacity(), 0.0f);
  toggle->SetIsOn(false);
  EXPECT_EQ(check->opacity(), 1.0f);
  world.Step(kFrame);
  world.Step(kFrame);
  EXPECT_EQ(check->opacity(), 1.0f);
  Tap(Centre(toggle));
  EXPECT_TRUE(toggle->isOn());
  world.Step(kFrame);
  EXPECT_EQ(check->opacity(), 0.0f);
}

TEST_F(UIWidgets, SliderClampsRoundsAndNotifiesOnlyOnAChange) {
  Slider* slider = Widget<Slider>("slider", {.size = {400, 40}});
  slider->SetMaxValue(10);
  std::vector<float> seen;
  ScopedConnection link = slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });
  struct Case {
    bool whole;
    float set;
    float value;
    bool notified;
  };
  const Case cases[] = {
      {false, 2.5f, 2.5f, true},   {false, 2.5f, 2.5f, false}, {false, 14, 10, true},
      {false, 11, 10, false},      {true, 2.4f, 2, true},      {true, 2.2f, 2, false},
      {false, -3, 0, true},        {false, std::numeric_limits<float>::quiet_NaN(), 0, false},
  };
  for (const Case& c : cases) {
    slider->SetWholeNumbers(c.whole);
    seen.clear();
    slider->SetValue(c.set);
    EXPECT_EQ(slider->value(), c.value) << c.set;
    EXPECT_EQ(seen, c.notified ? std::vector<float>{c.value} : std::vector<float>{}) << c.set;
  }
}

TEST_F(UIWidgets, SliderFollowsTheDragOfThePointerThatPressedIt) {
  Slider* slider = Widget<Slider>("slider", {.size = {400, 40}});
  RectTransform* area = Rect("Fill Area", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}}, slider->gameObject);
  RectTransform* fill = Rect("Fill", {.size = {0, 0}}, area->gameObject);
  slider->fillRect = fill;
  std::vector<float> seen;
  ScopedConnection link = slider->onValueChanged.Connect([&](float v) { seen.push_back(v); });
  screen.Layout();
  const RectTransform* rt = slider->GetComponent<RectTransform>();
  auto along = [&](float t) { return rt->ScreenPointAt({t, 0.5f}); };

  Down(1, along(0.25f));  // a press sets the value at once
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  MoveTo(1, along(0.5f));  // no drag threshold for sliders
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  Down(2, along(0.9f));  // another finger does not take it
  MoveTo(2, along(1.0f));
  EXPECT_NEAR(slider->value(), 0.5f, 1e-4f);
  MoveTo(1, along(1.5f) + Vector2(0, 300));  // beyond the end, off the slider: clamped
  EXPECT_EQ(slider->value(), 1);
  Up(1, along(1.5f));
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(fill->anchorMax, Vector2(1, 1));
  slider->SetValue(0.3f);
  EXPECT_EQ(fill->anchorMax, Vector2(0.3f, 1));
}

// A toggle and a slider coupled the way the settings rows couple sound switches and volumes: each handler
// sets the other control, relying on notifications only on a change.
TEST_F(UIWidgets, CoupledToggleAndSliderSettleAfterOneRoundOfChanges) {
  Toggle* toggle = Widget<Toggle>("toggle", {.position = {0, 300}});
  Slider* slider = Widget<Slider>("slider", {.size = {400, 40}});
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  toggle->SetIsOnWithoutNotify(true);
  slider->SetValueWithoutNotify(5);
  std::vector<std::string> stored;
  ScopedConnection t = toggle->onValueChanged.Connect([&](bool on) {
    stored.push_back(on ? "switch on" : "switch off");
    slider->SetValue(on ? 10 : 0);
  });
  ScopedConnection s = slider->onValueChanged.Connect([&](float v) {
    toggle->SetIsOn(v != 0);
    stored.push_back("volume " + std::to_string(static_cast<int>(v)));
  });
  toggle->SetIsOn(false);
  EXPECT_EQ(stored, (std::vector<std::string>{"switch off", "volume 0"}));
  stored.clear();
  slider->SetValue(3);  // while off: the toggle turns on, which sets 10, then the outer handler stores 3
  EXPECT_EQ(stored, (std::vector<std::string>{"switch on", "volume 10", "volume 3"}));
  EXPECT_EQ(slider->value(), 10);
}

TEST_F(UIWidgets, DropdownListPicksAnOptionAndClosesOnABlockerTap) {
  Text* caption = Rect("caption")->gameObject->AddComponent<Text>();
  Dropdown* dropdown = Widget<Dropdown>("dropdown", {.size = {300, 60}, .position = {0, 500}});
  dropdown->captionText = caption;
  dropdown->AddOptions({"EN", "FR", "DE"});
  EXPECT_EQ(caption->text, "EN");
  std::vector<int> seen;
  ScopedConnection link = dropdown->onValueChanged.Connect([&](int v) { seen.push_back(v); });

  Tap(Centre(dropdown));
  ASSERT_TRUE(dropdown->IsExpanded());
  GameObject* list = dropdown->ListObject();
  ASSERT_EQ(list->ChildCount(), 3u);
  const RectTransform* third = RectTransform::Of(list->ChildAt(2));
  Tap(Centre(third));
  EXPECT_EQ(dropdown->value(), 2);
  EXPECT_EQ(caption->text, "DE");
  EXPECT_FALSE(dropdown->IsExpanded());
  world.Step(kFrame);  // the list objects go at the end of the frame

  Tap(Centre(dropdown));
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({5, 5});  // the blocker: closes without a change
  EXPECT_FALSE(dropdown->IsExpanded());
  dropdown->SetValue(2);
  dropdown->SetValue(9);  // clamped to the last option, which it already is
  EXPECT_EQ(seen, (std::vector<int>{2}));
}

TEST_F(UIWidgets, InputFieldTakesTypedTextUntilTheEditEnds) {
  Text* label = Rect("label")->gameObject->AddComponent<Text>();
  InputField* field = Widget<InputField>("field", {.size = {400, 60}});
  field->textComponent = label;
  field->characterLimit = 5;
  std::vector<std::string> changes, ends;
  ScopedConnection c = field->onValueChanged.Connect([&](const std::string& t) { changes.push_back(t); });
  ScopedConnection e = field->onEndEdit.Connect([&](const std::string& t) { ends.push_back(t); });
  auto type = [&](const std::string& text) {
    render::InputEvent ev;
    ev.type = render::InputEventType::TextInput;
    ev.text = text;
    Handle(ev);
  };
  auto key = [&](render::Key k) {
    render::InputEvent ev;
    ev.type = render::InputEventType::KeyDown;
    ev.key = k;
    Handle(ev);
  };

  type("ignored");  // not focused yet
  Tap(Centre(field));
  EXPECT_TRUE(field->isFocused());
  type("h\xC3\xA9");        // "hé"
  type("l\x01\xFF\x0Alo!!");  // control characters and a stray byte are dropped; the limit cuts the rest
  EXPECT_EQ(field->text(), "h\xC3\xA9llo");
  key(render::Key::Backspace);
  key(render::Key::Backspace);
  key(render::Key::Backspace);
  key(render::Key::Backspace);  // removes the two-byte character whole
  EXPECT_EQ(field->text(), "h");
  EXPECT_EQ(label->text, "h");
  key(render::Key::Return);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"h"}));

  Tap(Centre(field));
  type("ey");
  Tap({5, 5});  // a press on nothing ends the edit too
  Tap(Centre(field));
  type("zz");
  key(render::Key::Escape);  // restores what the edit started with
  EXPECT_EQ(field->text(), "hey");
  EXPECT_EQ(ends, (std::vector<std::string>{"h", "hey", "hey"}));
  EXPECT_EQ(changes.size(), 9u);
}

}  // namespace
}  // namespace uitest

// Button tween helpers.
#include "game/Tools/UiTools.h"

#include <gtest/gtest.h>

#include "engine/Tween/Tween.h"
#include "engine/UI/Button.h"
#include "support/TestKit.h"

namespace {

using engine::Vector3;

TEST(UiTools, ActivePunchAndInactiveScaleTheButtonsOwnTransform) {
  testkit::TestWorld w;
  auto* tools = w.world->CreateGameObject("UiTools")->AddComponent<game::UiTools>();
  auto* button = w.world->CreateGameObject("Button")->AddComponent<engine::ui::Button>();
  engine::Transform* t = button->transform;

  tools->SetActiveAnimation(button);
  w.Step(13);  // just past 0.2 s
  EXPECT_EQ(t->localScale(), Vector3(1.2f));
  tools->SetUnactiveAnimation(button);
  w.Step(13);
  EXPECT_EQ(t->localScale(), Vector3(1));

  // A click rewinds what runs (the grow goes back to 1) and punches from there.
  tools->SetActiveAnimation(button);
  w.Step(6);
  ASSERT_GT(t->localScale().x, 1.05f);
  tools->SetClickAnimation(button);
  EXPECT_EQ(t->localScale(), Vector3(1));
  w.Step(3);
  EXPECT_GT(t->localScale().x, 1.0f) << "punching";
  w.Step(20);  // past 0.3 s
  EXPECT_EQ(t->localScale(), Vector3(1));
  EXPECT_FALSE(engine::Tween::IsTweening(t)) << "the rewound grow stays paused";

  tools->SetClickAnimation(nullptr);  // a missing button is ignored
}

}  // namespace

// The menus as drawn in the game's window (offscreen unless SDL_VIDEODRIVER says otherwise): the home
// screen, the HUD with the fight button and with the computer panel, the win and lose screens. Each
// screenshot is checked where its buttons are drawn; with OVITRON_SHOTS_DIR set they are also written there
// as PNG files. A unit test: the fight floor button is armed and the fights' results entered by hand (the
// fights are not built yet), and the player's model is placed on the kiosks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/Render/Image.h"
#include "engine/Scene/GameWindow.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "game/Laboratory/Computeur.h"
#include "game/Laboratory/WorldButton.h"
#include "tests/game/Menus/MenuRun.h"

namespace {

using menutest::MenuRun;
using menutest::States;

class Screens {
 public:
  explicit Screens(engine::GameWindow& drawnInto) : window(drawnInto) {}

  // The last frame, written to OVITRON_SHOTS_DIR/name.png when that is set.
  engine::render::Image Shot(const std::string& name) {
    if (const char* dir = std::getenv("OVITRON_SHOTS_DIR")) {
      std::filesystem::create_directories(dir);
      window.SaveScreenshot((std::filesystem::path(dir) / (name + ".png")).string());
    }
    return window.GetWindow().ReadPixels();
  }
  // Whether a button is drawn in its own colour at a point of its rect (nx, ny: 0..1, from the bottom left):
  // each channel within tolerance of the image's colour.
  static bool Drawn(const engine::render::Image& shot, const engine::Ref<engine::ui::Button>& button, float nx = 0.1f,
                    float ny = 0.55f) {
    const auto* rect = engine::ui::RectTransform::Find(button->gameObject);
    const auto* image = button->gameObject->GetComponent<engine::ui::Image>();
    if (!rect || !image || !rect->IsOnScreen()) return false;
    const engine::Vector2 ui = rect->ScreenPointAt(engine::Vector2(nx, ny));
    const glm::u8vec4 p = shot.At(static_cast<int>(ui.x), engine::Screen::height() - 1 - static_cast<int>(ui.y));
    const engine::Color c = image->color;
    auto near = [](int drawn, float wanted) { return std::abs(drawn - wanted * 255) < 24; };
    return near(p.r, c.r) && near(p.g, c.g) && near(p.b, c.b);
  }

 private:
  engine::GameWindow& window;
};

TEST(MenuScreens, HomeHudWinAndLoseAsDrawn) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const engine::Vector2 oldScreen(engine::Screen::width(), engine::Screen::height());
  engine::GameWindow window;
  {
    engine::LogCapture quiet;
    if (!window.Open(engine::render::WindowDesc{.vsync = false, .hidden = true})) GTEST_SKIP() << "no window can open here";
  }
  {
    MenuRun run(&window);
    Screens screens(window);
    run.StartAtLevel(2);  // past the first level's tutorial, whose camera would wander
    run.Step(20);
    engine::render::Image shot = screens.Shot("home");
    EXPECT_TRUE(Screens::Drawn(shot, run.home()->bPlay));

    MenuRun::Tap(run.home()->bPlay);
    ASSERT_EQ(run.game()->state(), States::Playing);
    run.lab()->worldButton->ReadyButton();  // a creature joined the stack
    run.character()->transform->SetPosition(run.lab()->worldButton->transform->position());
    run.Seconds(1);
    shot = screens.Shot("hud-fight-button");
    EXPECT_TRUE(Screens::Drawn(shot, run.hud()->bFight));
    EXPECT_TRUE(Screens::Drawn(shot, run.hud()->bBack));
    EXPECT_FALSE(Screens::Drawn(shot, run.hud()->bFreeCash100));

    run.character()->transform->SetPosition(run.maps()->computeur->transform->position());
    run.Seconds(1);
    shot = screens.Shot("hud-computer");
    EXPECT_TRUE(Screens::Drawn(shot, run.hud()->bFreeCash100));
    EXPECT_FALSE(Screens::Drawn(shot, run.hud()->bFight));
    EXPECT_EQ(run.hud()->textTimeLeft->text, "FREE");

    run.game()->Win();
    run.Seconds(1);
    shot = screens.Shot("win");
    EXPECT_TRUE(Screens::Drawn(shot, run.win()->bNext));
    EXPECT_FALSE(Screens::Drawn(shot, run.hud()->bBack));

    MenuRun::Tap(run.win()->bNext);
    ASSERT_EQ(run.game()->state(), States::Playing);
    run.Step();
    run.game()->Lose();
    run.Seconds(1);
    shot = screens.Shot("lose");
    EXPECT_TRUE(Screens::Drawn(shot, run.lose()->bRetry));
  }
  window.Close();
  engine::Screen::SetSize(static_cast<int>(oldScreen.x), static_cast<int>(oldScreen.y));
}

}  // namespace

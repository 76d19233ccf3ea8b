// The game's window, drawn offscreen: the screenshot of a short run shows the level as a player would see it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "e2e/GameRun.h"
#include "engine/Render/Image.h"
#include "engine/Resources.h"
#include "engine/Scene/Material.h"
#include "engine/TemplateAsset.h"

namespace fs = std::filesystem;

namespace {

// The floor's material colour, as the level template names it.
std::optional<engine::Color> FloorColor() {
  const engine::TemplateAsset* map = engine::TemplateAsset::Load("Maps/Map0");
  if (!map) return std::nullopt;
  for (const auto& child : map->doc_root()["root"]["children"]) {
    if (child.value("name", "") != "Floor") continue;
    for (const auto& c : child["components"])
      if (c.value("type", "") == "MeshRenderer")
        if (const auto* m = engine::Resources::Load<engine::Material>(c["fields"].value("material", "")))
          return m->color;
  }
  return std::nullopt;
}

TEST(RenderOffscreenRun, ScreenshotIsPortraitWithTheFloorAroundThePlayer) {
  const std::optional<engine::Color> floor = FloorColor();
  ASSERT_TRUE(floor) << "Maps/Map0 has no Floor with a material";
  struct Case {
    const char* name;
    const char* env;
    const char* args;
  };
  const Case cases[] = {
      {"window", "SDL_VIDEODRIVER=offscreen", "--frames 30"},
      {"headless", "", "--headless --frames 30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = e2e::FreshDir(std::string("screenshot-") + c.name);
    const fs::path shot = dir / "shot.png";
    const e2e::RunResult r =
        e2e::RunGame(std::string(c.args) + " --screenshot " + shot.string() + " --data-dir " + (dir / "data").string(), c.env);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    if (!fs::exists(shot) && r.output.find("not opened") != std::string::npos) GTEST_SKIP() << "no OpenGL here: " << r.output;
    const std::optional<engine::render::Image> image = engine::render::Image::Load(shot.string());
    ASSERT_TRUE(image) << r.output;
    EXPECT_EQ(image->width, 540);
    EXPECT_EQ(image->height, 1170);

    // Lit from above, the floor keeps its hue: every channel is scaled by about the same light. Sampled
    // along a row near the bottom, below the scientist and the first level's coins; a window run steps in
    // real time, so a coin, a tutorial mark or the joystick may cover a few samples but not most of them.
    int floorLike = 0, samples = 0;
    std::string seen;
    for (int x = image->width / 8; x < image->width * 7 / 8; x += image->width / 16, ++samples) {
      const glm::u8vec4 p = image->At(x, image->height * 19 / 20);
      const float k[3] = {p.r / (255.0f * floor->r), p.g / (255.0f * floor->g), p.b / (255.0f * floor->b)};
      const auto [low, high] = std::minmax({k[0], k[1], k[2]});
      if (high - low < 0.08f && low > 0.5f && high < 1.2f) ++floorLike;
      seen += std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + " ";
    }
    EXPECT_GE(floorLike * 2, samples) << seen;
  }
}

}  // namespace

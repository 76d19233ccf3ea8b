// spritegen: draws the round sprites of the on-screen joystick, white with alpha so images tint them.
//   spritegen [--out DIR]
// DIR defaults to the project's assets/Resources/Sprites/Joystick.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Render/Image.h"

namespace fs = std::filesystem;

namespace {

// Opacity 0..1 at distance d (pixels) from the centre of a picture of the given radius.
using Shape = std::function<float(float d, float radius)>;

// Coverage of the disc of radius r at distance d, over one pixel of antialiasing.
float Disc(float d, float r) { return std::clamp(r - d + 0.5f, 0.0f, 1.0f); }

// The joystick's base: a faint disc inside a ring.
float Base(float d, float r) {
  const float ring = std::min(Disc(d, r - 1), 1.0f - Disc(d, r - 1 - r * 0.08f));
  return std::max(ring * 0.85f, Disc(d, r - 1) * 0.25f);
}

// The handle: a full disc with a lighter rim.
float Knob(float d, float r) { return Disc(d, r - 1) * (d > r * 0.8f ? 0.8f : 1.0f); }

struct Sprite {
  std::string_view name;
  int size;  // pixels, square
  Shape shape;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path out = fs::path(OVITRON_ASSETS_DIR) / "Resources" / "Sprites" / "Joystick";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: spritegen [--out DIR]\n");
      return 2;
    }
  }
  std::error_code ec;
  fs::create_directories(out, ec);

  const Sprite sprites[] = {
      {"Background", 256, Base},
      {"Handle", 128, Knob},
  };
  for (const Sprite& s : sprites) {
    engine::render::Image image(s.size, s.size);
    const float radius = s.size * 0.5f;
    for (int y = 0; y < s.size; ++y)
      for (int x = 0; x < s.size; ++x) {
        const float d = std::hypot(x + 0.5f - radius, y + 0.5f - radius);
        const auto alpha = static_cast<uint8_t>(std::lround(255 * std::clamp(s.shape(d, radius), 0.0f, 1.0f)));
        image.Set(x, y, {255, 255, 255, alpha});
      }
    fs::path file = out / (std::string(s.name) + ".png");
    if (!image.SavePng(file.string())) return 1;
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}

// flaggen: draws the flag pictures of the language list, one PNG per language code.
//   flaggen [--out DIR]
// DIR defaults to the project's assets/Resources/Sprites/I18n.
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

constexpr int kWidth = 96;   // pixels
constexpr int kHeight = 64;  // pixels

using Rgb = glm::u8vec4;
// Alpha is fixed at 255, so painted pixels are fully opaque.
constexpr Rgb Col(int r, int g, int b) { return Rgb(r, g, b, 255); }

// Colour of the pixel at (u, v), both 0..1 from the top left.
using Painter = std::function<Rgb(float u, float v)>;

// The lambda copies its captures because it outlives this call inside the flags table. Pixel
// centres decide the split: of 64 rows, row 20 gives 20.5/64 = 0.320 and takes a, row 21 gives
// 0.336 and takes b.
Painter Bands(Rgb a, Rgb b, Rgb c, bool vertical) {
  return [=](float u, float v) {
    float t = vertical ? u : v;
    return t < 1.0f / 3 ? a : t < 2.0f / 3 ? b : c;
  };
}

Rgb UnionFlag(float u, float v) {
  const Rgb blue = Col(1, 33, 105), white = Col(255, 255, 255), red = Col(200, 16, 46);
  float x = u * kWidth, y = v * kHeight;
  float diag = std::hypot(float(kWidth), float(kHeight));
  // Distance in pixels to the diagonal from the top left; d2 is the same for the other diagonal.
  // Working in pixels, not u and v, keeps the stripes evenly wide on a 3:2 picture.
  float d1 = std::fabs(kHeight * x - kWidth * y) / diag;
  float d2 = std::fabs(kHeight * x + kWidth * y - kWidth * kHeight) / diag;
  float dc = std::fmin(std::fabs(x - kWidth / 2.0f), std::fabs(y - kHeight / 2.0f));
  // The first match wins, so the upright cross covers the diagonals, and red must be tested before
  // its wider white border: red to 6.4 px from a centre line, white to 10.7 px.
  if (dc < kHeight / 10.0f) return red;
  if (dc < kHeight / 6.0f) return white;
  float dd = std::fmin(d1, d2);
  if (dd < kHeight / 30.0f) return red;
  if (dd < kHeight / 10.0f) return white;
  return blue;
}

Rgb Spain(float, float v) {
  const Rgb red = Col(170, 21, 27), yellow = Col(241, 191, 0);
  return v < 0.25f || v >= 0.75f ? red : yellow;
}

Rgb Portugal(float u, float v) {
  const Rgb green = Col(0, 102, 0), red = Col(255, 0, 0), yellow = Col(255, 220, 0);
  // Scaled to pixels so that the disc, 14.08 px in radius, comes out round.
  float dx = (u - 0.4f) * kWidth, dy = (v - 0.5f) * kHeight;
  if (std::hypot(dx, dy) < kHeight * 0.22f) return yellow;
  return u < 0.4f ? green : red;
}

struct Flag {
  std::string_view code;
  Painter paint;
};

}  // namespace

int main(int argc, char** argv) {
  fs::path out = fs::path(OVITRON_ASSETS_DIR) / "Resources" / "Sprites" / "I18n";
  for (int i = 1; i < argc; ++i) {
    // A trailing --out without a directory fails this test and ends in the usage message.
    if (std::string_view(argv[i]) == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: flaggen [--out DIR]\n");
      return 2;
    }
  }
  std::error_code ec;
  fs::create_directories(out, ec);

  const Flag flags[] = {
      {"EN", UnionFlag},
      {"FR", Bands(Col(0, 85, 164), Col(255, 255, 255), Col(239, 65, 53), true)},
      {"IT", Bands(Col(0, 146, 70), Col(255, 255, 255), Col(206, 43, 55), true)},
      {"DE", Bands(Col(0, 0, 0), Col(221, 0, 0), Col(255, 206, 0), false)},
      {"RU", Bands(Col(255, 255, 255), Col(0, 57, 166), Col(213, 43, 30), false)},
      {"ES", Spain},
      {"PT", Portugal},
  };
  for (const Flag& f : flags) {
    engine::render::Image image(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) image.Set(x, y, f.paint((x + 0.5f) / kWidth, (y + 0.5f) / kHeight));
    fs::path file = out / (std::string(f.code) + ".png");
    // The first failed save ends the run with 1; pictures saved before it stay.
    if (!image.SavePng(file.string())) return 1;
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}

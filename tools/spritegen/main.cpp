// spritegen: draws the game's flat sprites, white (or grey for shading) with alpha so images tint them:
// the round sprites of the on-screen joystick and the shapes and icons of the menus.
//   spritegen [--out DIR]
// DIR defaults to the project's assets/Resources/Sprites; each set goes in its own folder below it
// (Joystick, UI).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/Render/Image.h"

namespace fs = std::filesystem;

namespace {

// What a pixel shows: opacity and brightness, both 0..1.
struct Ink {
  float alpha = 0;
  float light = 1;
};

// x, y: pixel centre from the top left; w, h: picture size in pixels.
using Shape = std::function<Ink(float x, float y, float w, float h)>;

struct Sprite {
  std::string_view set;
  std::string_view name;
  int width, height;  // pixels
  Shape shape;
};

// Coverage from a signed distance (negative inside), over one pixel of antialiasing.
float Cover(float signedDistance) { return std::clamp(0.5f - signedDistance, 0.0f, 1.0f); }

// Signed distance to a rounded rectangle centred in w x h with corner radius r.
float RoundedBox(float x, float y, float w, float h, float r) {
  const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
  const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to the segment a-b widened to a thickness of 2 r.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(px - dx * t, py - dy * t) - r;
}

// Signed distance to a rounded box of size bw x bh centred on (cx, cy).
float Box(float x, float y, float cx, float cy, float bw, float bh, float r) {
  return RoundedBox(x - cx + bw * 0.5f, y - cy + bh * 0.5f, bw, bh, r);
}

float Centre(float x, float y, float w, float h) { return std::hypot(x - w * 0.5f, y - h * 0.5f); }

// --- Joystick ---------------------------------------------------------------------------------------------

// The joystick's base: a faint disc inside a ring.
Ink Base(float x, float y, float w, float h) {
  const float d = Centre(x, y, w, h), r = w * 0.5f - 1;
  const float disc = Cover(d - r);
  const float ring = std::min(disc, 1.0f - Cover(d - (r - w * 0.5f * 0.08f)));
  return {std::max(ring * 0.85f, disc * 0.25f)};
}

// The handle: a full disc with a lighter rim.
Ink Knob(float x, float y, float w, float h) {
  const float d = Centre(x, y, w, h), r = w * 0.5f - 1;
  return {Cover(d - r) * (d > w * 0.5f * 0.8f ? 0.8f : 1.0f)};
}

// --- Menus ------------------------------------------------------------------------------------------------

// A button: a rounded box whose lowest eighth is darker, so it reads as raised.
Shape Button(float cornerFraction) {
  return [cornerFraction](float x, float y, float w, float h) {
    const float r = h * cornerFraction;
    return Ink{Cover(RoundedBox(x, y, w, h, r)), y > h * 0.86f ? 0.72f : 1.0f};
  };
}

// A panel: a rounded box with a light rim.
Ink Panel(float x, float y, float w, float h) {
  const float d = RoundedBox(x, y, w, h, h * 0.16f);
  return {Cover(d), d > -6 ? 0.8f : 1.0f};
}

Ink Disc(float x, float y, float w, float h) { return {Cover(Centre(x, y, w, h) - (w * 0.5f - 1))}; }

// A coin: a disc with a darker rim and an inner ring.
Ink Coin(float x, float y, float w, float h) {
  const float d = Centre(x, y, w, h), r = w * 0.5f - 1;
  float light = 1;
  if (d > r * 0.84f) light = 0.78f;
  else if (std::abs(d - r * 0.6f) < r * 0.06f) light = 0.82f;
  return {Cover(d - r), light};
}

// A gear: eight teeth around a wheel with a hole.
Ink Gear(float x, float y, float w, float h) {
  const float cx = x - w * 0.5f, cy = y - h * 0.5f;
  const float d = std::hypot(cx, cy), r = w * 0.5f - 2;
  const float a = std::atan2(cy, cx);
  const float tooth = std::cos(a * 8) > 0.2f ? 1.0f : 0.0f;  // eight teeth
  const float outer = tooth > 0 ? r : r * 0.78f;
  const float body = Cover(d - outer);
  const float hole = Cover(d - r * 0.32f);
  return {std::min(body, 1.0f - hole)};
}

// A left arrow: a shaft and a head.
Ink Back(float x, float y, float w, float h) {
  const float t = w * 0.075f;
  const float shaft = Capsule(x, y, w * 0.24f, h * 0.5f, w * 0.8f, h * 0.5f, t);
  const float upper = Capsule(x, y, w * 0.22f, h * 0.5f, w * 0.48f, h * 0.24f, t);
  const float lower = Capsule(x, y, w * 0.22f, h * 0.5f, w * 0.48f, h * 0.76f, t);
  return {Cover(std::min({shaft, upper, lower}))};
}

// A cross for closing panels.
Ink Cross(float x, float y, float w, float h) {
  const float t = w * 0.08f;
  const float a = Capsule(x, y, w * 0.25f, h * 0.25f, w * 0.75f, h * 0.75f, t);
  const float b = Capsule(x, y, w * 0.75f, h * 0.25f, w * 0.25f, h * 0.75f, t);
  return {Cover(std::min(a, b))};
}

// A camera: a rounded body with a viewfinder bump and a lens.
Ink Camera(float x, float y, float w, float h) {
  const float body = Box(x, y, w * 0.5f, h * 0.58f, w * 0.86f, h * 0.56f, w * 0.1f);
  const float bump = Box(x, y, w * 0.36f, h * 0.27f, w * 0.3f, h * 0.16f, w * 0.04f);
  const float lens = std::hypot(x - w * 0.5f, y - h * 0.58f);
  const float shape = Cover(std::min(body, bump));
  const float ring = Cover(lens - w * 0.18f) * (1.0f - Cover(lens - w * 0.09f));  // the lens' gap
  return {std::max(0.0f, shape - ring)};
}

// A marker arrow pointing down, for tutorial steps.
Ink ArrowDown(float x, float y, float w, float h) {
  const float t = w * 0.11f;
  const float shaft = Capsule(x, y, w * 0.5f, h * 0.12f, w * 0.5f, h * 0.8f, t);
  const float left = Capsule(x, y, w * 0.5f, h * 0.84f, w * 0.2f, h * 0.54f, t);
  const float right = Capsule(x, y, w * 0.5f, h * 0.84f, w * 0.8f, h * 0.54f, t);
  return {Cover(std::min({shaft, left, right}))};
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out = fs::path(OVITRON_ASSETS_DIR) / "Resources" / "Sprites";
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::fprintf(stderr, "usage: spritegen [--out DIR]\n");
      return 2;
    }
  }

  const Sprite sprites[] = {
      {"Joystick", "Background", 256, 256, Base},
      {"Joystick", "Handle", 128, 128, Knob},
      {"UI", "Button", 384, 128, Button(0.36f)},
      {"UI", "Square", 128, 128, Button(0.26f)},
      {"UI", "Panel", 320, 200, Panel},
      {"UI", "Disc", 128, 128, Disc},
      {"UI", "Coin", 128, 128, Coin},
      {"UI", "Gear", 128, 128, Gear},
      {"UI", "Back", 128, 128, Back},
      {"UI", "Close", 128, 128, Cross},
      {"UI", "Camera", 128, 128, Camera},
      {"UI", "ArrowDown", 128, 128, ArrowDown},
  };
  for (const Sprite& s : sprites) {
    std::error_code ec;
    const fs::path dir = out / s.set;
    fs::create_directories(dir, ec);
    engine::render::Image image(s.width, s.height);
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        const Ink ink = s.shape(x + 0.5f, y + 0.5f, static_cast<float>(s.width), static_cast<float>(s.height));
        const auto level = [](float v) { return static_cast<uint8_t>(std::lround(255 * std::clamp(v, 0.0f, 1.0f))); };
        const uint8_t grey = level(ink.light);
        image.Set(x, y, {grey, grey, grey, level(ink.alpha)});
      }
    const fs::path file = dir / (std::string(s.name) + ".png");
    if (!image.SavePng(file.string())) return 1;
    std::printf("%s\n", file.string().c_str());
  }
  return 0;
}

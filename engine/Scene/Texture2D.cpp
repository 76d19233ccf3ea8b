/*
 * Keeps two images: cpu, which the pixel methods read and write, and device, which changes only
 * when Apply copies cpu over it or FromImage fills it. Texture coordinates count rows from the
 * bottom while the images store the top row first, so pixel access goes through Row. Once a
 * texture is no longer readable its cpu image is empty, and CanRead turns the pixel methods and
 * Apply away with a logged error.
 */
#include "engine/Scene/Texture2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Debug.h"
#include "engine/Scene/RenderTexture.h"

namespace engine {

namespace {

glm::u8vec4 ToBytes(const Color& c) {
  // Clamping comes before rounding so that the result fits a byte: 0.5 gives 127.5, stored as 128,
  // and 1.2 is stored as 255.
  auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Color ToColor(glm::u8vec4 b) { return {b.r / 255.0f, b.g / 255.0f, b.b / 255.0f, b.a / 255.0f}; }

// Row of the picture (top row first) that holds texture row y (bottom row first).
int Row(const render::Image& image, int y) { return image.height - 1 - y; }

bool Inside(const render::Image& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width && y < image.height;
}

}  // namespace

Texture2D::Texture2D(int w, int h) : cpu(std::max(w, 1), std::max(h, 1)), device(std::max(w, 1), std::max(h, 1)) {}

std::shared_ptr<Texture2D> Texture2D::FromImage(const render::Image& picture, bool keepReadable) {
  auto t = std::make_shared<Texture2D>(picture.width, picture.height);
  // An empty picture leaves the image made by the constructor, which is at least 1 x 1.
  if (!picture.Empty()) t->device = picture;
  t->readable = keepReadable;
  t->cpu = keepReadable ? t->device : render::Image();
  return t;
}

bool Texture2D::CanRead(const char* what) const {
  if (readable) return true;
  Debug::LogError(std::string("Texture2D.") + what + ": texture '" + name +
                  "' is not readable; draw it into a render target and read that instead");
  return false;
}

Color Texture2D::GetPixel(int x, int y) const {
  // A read outside the texture gives the clear colour without a message; SetPixel likewise ignores
  // a write outside it.
  if (!CanRead("GetPixel") || !Inside(cpu, x, y)) return Color::Clear();
  return ToColor(cpu.At(x, Row(cpu, y)));
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
  if (CanRead("SetPixel") && Inside(cpu, x, y)) cpu.Set(x, Row(cpu, y), ToBytes(color));
}

std::vector<Color> Texture2D::GetPixels() const {
  std::vector<Color> out;
  if (!CanRead("GetPixels")) return out;
  out.reserve(static_cast<size_t>(cpu.width) * cpu.height);
  // Bottom row first, left to right: in a 2 x 2 texture, index 2 is the left pixel of the top row.
  // SetPixels expects the same order.
  for (int y = 0; y < cpu.height; ++y)
    for (int x = 0; x < cpu.width; ++x) out.push_back(ToColor(cpu.At(x, Row(cpu, y))));
  return out;
}

void Texture2D::SetPixels(const std::vector<Color>& pixels) {
  if (!CanRead("SetPixels")) return;
  // Checked before the first write, so a list of the wrong length leaves the texture unchanged.
  if (pixels.size() != static_cast<size_t>(cpu.width) * cpu.height) {
    Debug::LogError("Texture2D.SetPixels: " + std::to_string(pixels.size()) + " colours for the " +
                    std::to_string(cpu.width) + " x " + std::to_string(cpu.height) + " texture '" + name +
                    "'; nothing written");
    return;
  }
  size_t i = 0;
  for (int y = 0; y < cpu.height; ++y)
    for (int x = 0; x < cpu.width; ++x) cpu.Set(x, Row(cpu, y), ToBytes(pixels[i++]));
}

void Texture2D::ReadPixels(const RectInt& source, int destX, int destY) {
  if (!CanRead("ReadPixels")) return;
  const RenderTexture* target = RenderTexture::active();
  if (!target) {
    Debug::LogError("Texture2D.ReadPixels: no render target is active; nothing read into '" + name + "'");
    return;
  }
  const render::Image& from = target->Pixels();
  bool clipped = false;
  for (int y = 0; y < source.height; ++y)
    for (int x = 0; x < source.width; ++x) {
      // Both areas count rows from the bottom. Clipping works pixel by pixel: with source.x at -1
      // the first column is skipped, and column 0 of the target still lands at destX + 1.
      const int sx = source.x + x, sy = source.y + y, dx = destX + x, dy = destY + y;
      if (!Inside(from, sx, sy) || !Inside(cpu, dx, dy)) {
        clipped = true;
        continue;
      }
      // Bytes are copied as they are, with no conversion through Color.
      cpu.Set(dx, Row(cpu, dy), from.At(sx, Row(from, sy)));
    }
  if (clipped)
    Debug::LogWarning("Texture2D.ReadPixels: part of the area lies outside the render target or texture '" + name +
                      "'; that part was not read");
}

void Texture2D::Apply(bool makeNoLongerReadable) {
  if (!CanRead("Apply")) return;
  // Pixel edits reach device only here, as a whole image, and uploads counts these copies.
  device = cpu;
  ++uploads;
  if (makeNoLongerReadable) {
    readable = false;
    // Frees the pixels. CanRead refuses from now on, so a later Apply cannot replace device with
    // this empty image.
    cpu = render::Image();
  }
}

}  // namespace engine

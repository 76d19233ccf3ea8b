/*
 * Builds, reads and edits RGBA8 pictures and moves them to and from image files through stb. Both
 * loaders ask stb for four channels and finish in FromStb, so the pixel arithmetic can count on 4
 * bytes per pixel whatever the source held.
 */
#include "engine/Render/Image.h"

#include <cstring>
#include <limits>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/Debug.h"

namespace engine::render {
namespace {

// Takes over data: the pixels are copied out and stb's buffer is freed here. Null means decoding
// failed.
std::optional<Image> FromStb(stbi_uc* data, int w, int h, const std::string& name) {
  if (!data) {
    Debug::LogError("Image '" + name + "' not loaded: " + (stbi_failure_reason() ? stbi_failure_reason() : "unknown error"));
    return std::nullopt;
  }
  Image image;
  image.width = w;
  image.height = h;
  // Widening first keeps the product out of int: 30000 x 30000 x 4 is 3.6 billion.
  image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace

// Negative sizes become 0, which gives an empty picture.
Image::Image(int w, int h, glm::u8vec4 fill) : width(w > 0 ? w : 0), height(h > 0 ? h : 0) {
  pixels.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill, 4);
}

glm::u8vec4 Image::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return glm::u8vec4(0);
  // In a picture 10 wide, (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  std::memcpy(&pixels[(static_cast<size_t>(y) * width + x) * 4], &color, 4);
}

std::optional<Image> Image::Load(const std::string& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  return FromStb(data, w, h, path);
}

std::optional<Image> Image::LoadFromMemory(const uint8_t* data, size_t size, const std::string& name) {
  // stb takes the length as an int, so a larger buffer is refused rather than cut short.
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int>::max())) {
    Debug::LogError("Image '" + name + "' not loaded: no data");
    return std::nullopt;
  }
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  return FromStb(pixels, w, h, name);
}

bool Image::SavePng(const std::string& path) const {
  // The fields are public and may disagree; too few pixels would make stb read past the end.
  if (Empty() || pixels.size() != static_cast<size_t>(width) * height * 4) {
    Debug::LogError("Image '" + path + "' not written: the picture is empty");
    return false;
  }
  if (!stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
    Debug::LogError("Image '" + path + "' not written: cannot write the file");
    return false;
  }
  return true;
}

}  // namespace engine::render

#pragma once
// An RGBA8 picture in memory, top row first: what textures are made from and screenshots are written as.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/gtc/type_precision.hpp>

namespace engine::render {

struct Image {
  int width = 0;                 // pixels
  int height = 0;                // pixels
  std::vector<uint8_t> pixels;   // width * height * 4 bytes, R G B A, rows top to bottom

  Image() = default;
  Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0));

  bool Empty() const { return width <= 0 || height <= 0; }
  // Colour at (x, y), x right, y down; transparent black outside the picture.
  glm::u8vec4 At(int x, int y) const;
  void Set(int x, int y, glm::u8vec4 color);

  // Decodes PNG, JPEG, TGA, BMP ... into RGBA8; nullopt with a logged reason when the file is missing or bad.
  static std::optional<Image> Load(const std::string& path);
  static std::optional<Image> LoadFromMemory(const uint8_t* data, size_t size, const std::string& name);
  // Writes a PNG; false with a logged reason when the picture is empty or the file cannot be written.
  bool SavePng(const std::string& path) const;
};

}  // namespace engine::render

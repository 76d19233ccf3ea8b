#pragma once
// Handle of a GPU texture made by Renderer (or the overlay's font atlas). 0 means "no texture".
#include <cstdint>

namespace engine::render {

struct TextureId {
  uint32_t value = 0;  // OpenGL texture name; 0 for none

  explicit operator bool() const { return value != 0; }
  friend bool operator==(TextureId, TextureId) = default;
};

}  // namespace engine::render

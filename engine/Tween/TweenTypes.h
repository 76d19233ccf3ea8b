#pragma once
// Small value types of the tweening library: loop kinds, rotation modes and tween ids.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop plays backwards (the curve mirrored in time)
  Incremental,  // each loop starts where the previous one ended, adding the same change again
};

enum class RotateMode : uint8_t {
  Fast,           // shortest way to the target rotation (never more than 180 degrees)
  FastBeyond360,  // Euler angles interpolated as numbers: (0, 360, 0) from (0, 0, 0) is a full turn
  WorldAxisAdd,   // adds the Euler angles to the start rotation about the world axes (always relative)
  LocalAxisAdd,   // adds the Euler angles to the start rotation about the object's own axes (always relative)
};

// Identifies tweens for Tween::KillById and the like; made from an integer or a text. Integer and text ids
// never collide with each other. The default id is none.
struct TweenId {
  uint64_t value = 0;  // 0: none

  constexpr TweenId() = default;
  constexpr TweenId(long long id) : value((static_cast<uint64_t>(id) << 2) | 2) {}  // NOLINT: implicit
  TweenId(std::string_view text);                                                  // NOLINT: implicit
  TweenId(const char* text) : TweenId(std::string_view(text ? text : "")) {}       // NOLINT: implicit
  TweenId(const std::string& text) : TweenId(std::string_view(text)) {}            // NOLINT: implicit
  bool IsSet() const { return value != 0; }
  bool operator==(const TweenId&) const = default;
};

inline TweenId::TweenId(std::string_view text) {
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  value = (h << 2) | 1;
}

}  // namespace engine

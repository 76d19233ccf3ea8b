#pragma once
// Writes clips as 16-bit PCM RIFF/WAVE, the format WavLoader reads back sample for sample.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/Audio/AudioClip.h"

namespace engine {

class WavWriter {
 public:
  // The whole file: 44-byte header (RIFF, fmt, data) followed by the clip's samples, little-endian.
  static std::vector<uint8_t> Encode(const AudioClip& clip);
  // Writes Encode(clip) to path; false (with an error log naming the path) when it cannot be written.
  static bool WriteFile(const AudioClip& clip, const std::filesystem::path& path);
};

}  // namespace engine

#pragma once
// Reads RIFF/WAVE files holding integer PCM (8-bit unsigned or 16-bit signed, mono or stereo; plain or
// WAVE_FORMAT_EXTENSIBLE headers). 8-bit data is widened to 16 bits. Never throws: bad or unreadable data
// answers nullptr after one error log naming the file and what is wrong with it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/Audio/AudioClip.h"

namespace engine {

class WavLoader {
 public:
  // Files larger than this are refused rather than read into memory.
  static constexpr uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

  // Loads path; the clip is named after the file name without its extension.
  static std::unique_ptr<AudioClip> LoadFile(const std::filesystem::path& path);
  // Decodes bytes; source names the data in the log (a path or a resource name), clipName names the clip.
  static std::unique_ptr<AudioClip> LoadMemory(std::span<const uint8_t> bytes, std::string_view source,
                                               std::string clipName);
};

}  // namespace engine

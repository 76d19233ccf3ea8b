/*
 * Decodes RIFF/WAVE bytes into a 16-bit AudioClip. LoadFile reads the whole file and hands it to
 * LoadMemory, which walks the chunks, has ParseFormat check the fmt chunk and converts the samples
 * of the first data chunk. The walk stops at that chunk, so fmt has to come before it. Failures
 * return through Fail, which gives one log entry per refused load.
 */
#include "engine/Audio/WavLoader.h"

#include <cstring>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Debug.h"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
constexpr uint32_t kMaxSampleRate = 384000;

// Building values from single bytes makes the result independent of the host's byte order and of
// alignment. For example, 44 AC 00 00 (hex) reads as 44100 in ReadU32.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

struct Format {
  uint16_t channels = 0;
  uint32_t sampleRate = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

std::unique_ptr<AudioClip> Fail(std::string_view source, std::string_view reason) {
  Debug::LogError("WavLoader: '" + std::string(source) + "' is not a usable WAV file: " + std::string(reason));
  return nullptr;
}

// Checks the fmt chunk; returns the reason it cannot be used, or nothing when it can.
std::optional<std::string> ParseFormat(const uint8_t* p, uint32_t size, Format& out) {
  if (size < 16) return "fmt chunk is " + std::to_string(size) + " bytes, needs 16";
  uint16_t tag = ReadU16(p);
  out.channels = ReadU16(p + 2);
  out.sampleRate = ReadU32(p + 4);
  // The bytes-per-second field at offset 8 is skipped, since nothing here depends on it.
  out.blockAlign = ReadU16(p + 12);
  out.bitsPerSample = ReadU16(p + 14);
  if (tag == kFormatExtensible) {
    // The sub-format GUID starts with the plain format tag.
    if (size < 40) return std::string("extensible fmt chunk too short");
    tag = ReadU16(p + 24);
  }
  if (tag != kFormatPcm) return "sample format " + std::to_string(tag) + " is not integer PCM";
  if (out.channels < 1 || out.channels > 2) return std::to_string(out.channels) + " channels (mono or stereo only)";
  if (out.bitsPerSample != 8 && out.bitsPerSample != 16)
    return std::to_string(out.bitsPerSample) + "-bit samples (8 or 16 only)";
  if (out.sampleRate == 0 || out.sampleRate > kMaxSampleRate)
    return "sample rate " + std::to_string(out.sampleRate) + " Hz";
  // 16-bit stereo must give 2 * 16 / 8 = 4. LoadMemory relies on this check: it divides by
  // blockAlign, and its sample reads stay inside the data only if a frame has exactly this size.
  if (out.blockAlign != out.channels * out.bitsPerSample / 8)
    return "block align " + std::to_string(out.blockAlign) + " does not match the sample layout";
  return std::nullopt;
}

}  // namespace

std::unique_ptr<AudioClip> WavLoader::LoadMemory(std::span<const uint8_t> bytes, std::string_view source,
                                                 std::string clipName) {
  if (bytes.size() < 12) return Fail(source, "too short for a RIFF header");
  // The RIFF size in bytes 4 to 7 is not consulted; the walk is bounded by the real byte count
  // instead.
  if (std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(source, "no RIFF/WAVE header");

  std::optional<Format> format;
  const uint8_t* data = nullptr;
  uint32_t dataSize = 0;
  size_t pos = 12;
  // A tail of fewer than 8 bytes cannot hold a chunk header and is ignored.
  while (pos + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + pos;
    const uint32_t size = ReadU32(chunk + 4);
    const size_t body = pos + 8;
    // The loop condition guarantees body <= bytes.size(), so this subtraction cannot wrap, whereas
    // body + size could where size_t has 32 bits.
    if (size > bytes.size() - body) {
      return Fail(source, "chunk '" + std::string(reinterpret_cast<const char*>(chunk), 4) + "' claims " +
                              std::to_string(size) + " bytes, only " + std::to_string(bytes.size() - body) +
                              " remain (truncated file)");
    }
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      Format f;
      if (auto reason = ParseFormat(bytes.data() + body, size, f)) return Fail(source, *reason);
      // If several fmt chunks precede the data, the last one applies. Chunks with other tags are
      // stepped over.
      format = f;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      data = bytes.data() + body;
      dataSize = size;
      break;  // everything needed comes before the samples
    }
    // A 5-byte chunk at 12 has its body at 20, so the next one starts at 26. If the final pad byte
    // is absent, pos ends up past the end and the loop stops.
    pos = body + size + (size & 1u);  // chunks are padded to even sizes
  }
  if (!format) return Fail(source, "no fmt chunk before the samples");
  if (!data) return Fail(source, "no data chunk");

  // Rounds down, dropping an incomplete last frame: 10 bytes at block align 4 give 2 frames.
  const size_t frames = dataSize / format->blockAlign;
  if (frames == 0) return Fail(source, "no samples");
  const size_t count = frames * format->channels;
  std::vector<int16_t> samples(count);
  if (format->bitsPerSample == 16) {
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>(ReadU16(data + 2 * i));
  } else {
    // Unsigned 8-bit audio has its midpoint at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<int16_t>((data[i] - 128) * 256);
  }
  return std::make_unique<AudioClip>(std::move(clipName), static_cast<int>(format->sampleRate), format->channels,
                                     std::move(samples));
}

std::unique_ptr<AudioClip> WavLoader::LoadFile(const std::filesystem::path& path) {
  const std::string source = path.string();
  std::error_code ec;
  // The error_code overload reports failure without throwing, and the size is checked before the
  // buffer is allocated.
  const uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Fail(source, "cannot be read (" + ec.message() + ")");
  if (size > kMaxFileBytes) return Fail(source, std::to_string(size) + " bytes is larger than the limit");
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A short read also fails here, for instance when the file shrank after its size was taken.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return Fail(source, "cannot be read");
  return LoadMemory(bytes, source, path.stem().string());
}

}  // namespace engine

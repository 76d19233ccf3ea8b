/*
 * Serialises a clip into WAV bytes and optionally stores them on disk. Encode appends the header
 * fields and samples strictly in file order through the Put helpers, which emit the low byte first
 * on any host.
 */
#include "engine/Audio/WavWriter.h"

#include <fstream>
#include <string>

#include "engine/Debug.h"

namespace engine {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<uint8_t> WavWriter::Encode(const AudioClip& clip) {
  const uint32_t channels = static_cast<uint32_t>(clip.channels());
  const uint32_t rate = static_cast<uint32_t>(clip.sampleRate());
  const uint32_t dataBytes = static_cast<uint32_t>(clip.pcm().size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts everything after this field: the other 36 header bytes plus the samples. 100 mono
  // samples take 200 bytes, giving 236.
  PutU32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);  // integer PCM
  PutU16(out, channels);
  PutU32(out, rate);
  PutU32(out, rate * channels * 2);  // bytes per second
  PutU16(out, channels * 2);         // block align
  PutU16(out, 16);
  PutTag(out, "data");
  PutU32(out, dataBytes);
  // The cast keeps the bit pattern, so -1 is written as FF FF.
  for (int16_t s : clip.pcm()) PutU16(out, static_cast<uint16_t>(s));
  return out;
}

bool WavWriter::WriteFile(const AudioClip& clip, const std::filesystem::path& path) {
  const std::vector<uint8_t> bytes = Encode(clip);
  // Opening empties an existing file, so its old contents are gone even if the write then fails.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    Debug::LogError("WavWriter: cannot write '" + path.string() + "'");
    return false;
  }
  return true;
}

}  // namespace engine

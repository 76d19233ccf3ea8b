#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <utility>

#include "engine/Audio/WavLoader.h"
#include "engine/Resources.h"

namespace engine {

namespace {
// Clips load by resource path from ".wav" files, named after the file ("Sounds/Effects/Win" is "Win").
const bool wavLoaderRegistered = [] {
  Resources::RegisterLoader<AudioClip>(
      {".wav"}, [](const std::filesystem::path& file, std::string_view) -> std::unique_ptr<Object> {
        return WavLoader::LoadFile(file);
      });
  return true;
}();
}  // namespace

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples)
    : rate(std::max(sampleRate, 1)), channelCount(std::clamp(channels, 1, 2)), data(std::move(samples)) {
  name = std::move(clipName);
  frames = data.size() / static_cast<size_t>(channelCount);
  data.resize(frames * static_cast<size_t>(channelCount));
  length_ = static_cast<float>(static_cast<double>(frames) / rate);
}

}  // namespace engine

#include "engine/Audio/AudioClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples)
    : rate(std::max(sampleRate, 1)), channelCount(std::clamp(channels, 1, 2)), data(std::move(samples)) {
  name = std::move(clipName);
  frames = data.size() / static_cast<size_t>(channelCount);
  data.resize(frames * static_cast<size_t>(channelCount));
  length_ = static_cast<float>(static_cast<double>(frames) / rate);
}

}  // namespace engine

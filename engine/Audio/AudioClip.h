#pragma once
// A decoded sound: interleaved signed 16-bit PCM at a fixed sample rate, mono or stereo. Immutable once
// made; back-ends copy what they need, so a clip may be destroyed while a copy of it still sounds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace engine {

class AudioClip : public Object {
 public:
  // samples are interleaved frames (channels values per frame); a trailing partial frame is dropped.
  AudioClip(std::string clipName, int sampleRate, int channels, std::vector<int16_t> samples);

  int sampleRate() const { return rate; }          // Hz
  int channels() const { return channelCount; }     // 1 or 2
  size_t frameCount() const { return frames; }      // samples per channel
  float length() const { return length_; }         // seconds
  const std::vector<int16_t>& pcm() const { return data; }  // interleaved, frameCount() x channels()

 private:
  int rate;
  int channelCount;
  size_t frames;
  float length_;
  std::vector<int16_t> data;
};

}  // namespace engine

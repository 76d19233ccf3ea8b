#pragma once
// Renders the recipes of SoundClips.h to mono 16-bit samples. Deterministic: the noise of a clip is
// seeded from its name, so a run makes the same files every time.
#include <cstdint>
#include <vector>

#include "tools/soundgen/SoundClips.h"

namespace soundgen {

class Synth {
 public:
  static constexpr int kSampleRate = 22050;  // Hz
  static constexpr float kPeak = 0.89f;      // every clip is normalised to this peak (about -1 dBFS)

  static std::vector<int16_t> Render(const ClipRecipe& recipe);

 private:
  static void AddLayer(std::vector<float>& out, const Layer& layer, uint32_t& rng);
  static void AddBubbles(std::vector<float>& out, const Layer& layer, size_t first, size_t count, uint32_t& rng);
  static void AddTune(std::vector<float>& out, const Tune& tune);
  static void MakeLoop(std::vector<float>& samples, size_t loopLength);
  static std::vector<int16_t> Normalise(const std::vector<float>& samples);
};

}  // namespace soundgen

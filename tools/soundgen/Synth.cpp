/*
 * Turns a clip recipe into 16-bit samples. Effects are summed layer by layer into a float buffer,
 * and looping ones are rendered slightly long and folded back by MakeLoop; tunes are composed from
 * a seed and written with wrap-around, so they need no fold. Both paths end in Normalise, which
 * must come last because the sums may exceed 1 before it. Random numbers come from a state passed
 * by reference and seeded from the recipe, so the order of the draws is part of the result: an
 * extra draw changes all the randomness after it.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;
constexpr float kRate = static_cast<float>(Synth::kSampleRate);
constexpr float kCrossfade = 0.1f;  // seconds of a looping effect's tail faded into its start

uint32_t NextRandom(uint32_t& state) {  // xorshift32
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return state;
}
// Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1. AddBubbles
// relies on that when it takes the log of 1 - Uniform.
float Uniform(uint32_t& state) { return static_cast<float>(NextRandom(state) >> 8) / 16777216.0f; }  // [0, 1)

uint32_t Seed(std::string_view name) {  // FNV-1a; never 0 (xorshift would stay 0)
  uint32_t h = 2166136261u;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
  return h ? h : 1;
}

float Oscillator(Wave wave, float phase) {
  switch (wave) {
    case Wave::Sine: return std::sin(phase);
    case Wave::Triangle: return 2 / std::numbers::pi_v<float> * std::asin(std::sin(phase));
    case Wave::Square: return std::tanh(4 * std::sin(phase)) / std::tanh(4.0f);
    case Wave::Saw: {
      float s = 0;
      for (int k = 1; k <= 6; ++k) s += std::sin(k * phase) / k;
      // The six harmonics peak at about 1.62 together; 0.55 brings that to about 0.89, in line
      // with the other waves.
      return 0.55f * s;
    }
    default: return 0;
  }
}

// Envelope at t seconds into a note of the given length.
float Envelope(float t, float length, float attack, float decay, float release) {
  // The decay is timed from the end of the attack, so it starts at 1 and joins the ramp without a
  // step. Testing attack > 0 first avoids dividing by zero.
  float e = attack > 0 && t < attack ? t / attack : std::exp(-decay * (t - attack));
  if (release > 0 && t > length - release) e *= std::max(0.0f, (length - t) / release);
  return e;
}

// Adds a plucked or held tone into a circular buffer (tunes wrap at their end).
void AddNote(std::vector<float>& out, Wave wave, float start, float length, float hz, float gain, float attack,
             float decay, float release) {
  const size_t n = out.size();
  const size_t first = static_cast<size_t>(start * kRate);
  const size_t count = static_cast<size_t>(length * kRate);
  float phase = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = i / kRate;
    // The modulo carries a note that rings past the end into the tune's opening, so the buffer
    // must not be empty.
    out[(first + i) % n] += gain * Envelope(t, length, attack, decay, release) * Oscillator(wave, phase);
    phase += kTwoPi * hz / kRate;
  }
}

void AddDrum(std::vector<float>& out, float start, bool kick, bool snare, float gain, uint32_t& rng) {
  const size_t n = out.size();
  const size_t first = static_cast<size_t>(start * kRate);
  // Kick wins over snare, and with neither flag set the drum is a hat.
  const float length = kick ? 0.18f : (snare ? 0.14f : 0.04f);
  const size_t count = static_cast<size_t>(length * kRate);
  float phase = 0, low = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = i / kRate;
    const float noise = 2 * Uniform(rng) - 1;
    // low follows the slow part of the noise; subtracting it below leaves the bright part for
    // snare and hat.
    low += 0.25f * (noise - low);
    float v;
    if (kick) {
      // The pitch drops from 145 Hz towards 45 Hz, reaching about 50 Hz after 0.1 s, which gives
      // the kick its thump.
      phase += kTwoPi * (45 + 100 * std::exp(-t * 30)) / kRate;
      v = std::sin(phase) * std::exp(-t * 18);
    } else if (snare) {
      phase += kTwoPi * 190 / kRate;
      v = (0.6f * (noise - low) + 0.4f * std::sin(phase)) * std::exp(-t * 25);
    } else {
      v = (noise - low) * std::exp(-t * 90);  // high-passed noise: a hat
    }
    out[(first + i) % n] += gain * v;
  }
}

// Twelve notes double the frequency: 69 is 440 Hz and 60 about 261.6 Hz.
float MidiHz(int note) { return 440.0f * std::pow(2.0f, (note - 69) / 12.0f); }

}  // namespace

void Synth::AddLayer(std::vector<float>& out, const Layer& layer, uint32_t& rng) {
  if (layer.length <= 0 || layer.gain <= 0) return;
  const size_t first = static_cast<size_t>(layer.start * kRate);
  // The inner min keeps the unsigned subtraction from wrapping when the layer starts beyond the
  // buffer; count is then 0.
  const size_t count = std::min(static_cast<size_t>(layer.length * kRate), out.size() - std::min(first, out.size()));
  const float to = layer.to > 0 ? layer.to : layer.from;
  if (layer.wave == Wave::Bubbles) {
    AddBubbles(out, layer, first, count, rng);
    return;
  }
  float phase = 0, low1 = 0, low2 = 0;
  for (size_t i = 0; i < count; ++i) {
    const float t = i / kRate;
    const float progress = t / layer.length;
    float hz = layer.from * std::pow(to / layer.from, progress);
    if (layer.vibratoSemitones > 0)
      hz *= std::pow(2.0f, layer.vibratoSemitones * std::sin(kTwoPi * layer.vibratoHz * t) / 12);
    float v = 0;
    if (layer.wave == Wave::Noise) {
      // Two one-pole low-passes; the gain keeps dull noise about as loud as bright noise.
      const float a = 1 - std::exp(-kTwoPi * std::min(hz, kRate * 0.45f) / kRate);
      low1 += a * ((2 * Uniform(rng) - 1) - low1);
      low2 += a * (low1 - low2);
      // Noise power grows with bandwidth, hence the square root. The cap of 6 stops very low
      // cut-offs from being boosted without limit.
      v = low2 * std::min(6.0f, std::sqrt(kRate * 0.5f / hz));
    } else {
      v = Oscillator(layer.wave, phase);
      // Summing the phase step by step keeps the wave continuous while glide and vibrato change
      // hz.
      phase += kTwoPi * hz / kRate;
      // Removing 64 whole turns leaves the waves unchanged and keeps the phase small enough for
      // float precision.
      if (phase > kTwoPi * 64) phase -= kTwoPi * 64;
    }
    float e = Envelope(t, layer.length, layer.attack, layer.decay, layer.release);
    if (layer.tremoloHz > 0) e *= 0.5f + 0.5f * std::cos(kTwoPi * layer.tremoloHz * t);
    out[first + i] += layer.gain * e * v;
  }
}

void Synth::AddBubbles(std::vector<float>& out, const Layer& layer, size_t first, size_t count, uint32_t& rng) {
  // layer.from blips per second at random (Poisson) times, each a short rise around layer.to Hz; blips
  // overlap freely, so none is cut off.
  const float centre = layer.to > 0 ? layer.to : 500;
  for (float at = 0;;) {
    // Gives exponentially distributed gaps averaging 1 / from seconds: about 0.11 s for 9 blips
    // per second.
    at += -std::log(1 - Uniform(rng)) / layer.from;
    const float length = 0.03f + 0.05f * Uniform(rng);
    const float hz = centre * (0.6f + Uniform(rng));
    const size_t begin = static_cast<size_t>(at * kRate);
    if (begin >= count) break;
    float phase = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * kRate) && begin + i < count; ++i) {
      const float t = i / kRate;
      // The pitch climbs to 2.2 times its start over the blip, whatever the blip's length.
      phase += kTwoPi * hz * std::pow(2.2f, t / length) / kRate;
      float e = Envelope(t, length, 0.002f, 4 / length, 0.005f);
      if (layer.tremoloHz > 0) e *= 0.5f + 0.5f * std::cos(kTwoPi * layer.tremoloHz * (at + t));
      out[first + begin + i] += layer.gain * e * std::sin(phase);
    }
  }
}

void Synth::AddTune(std::vector<float>& out, const Tune& tune) {
  static constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
  static constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = tune.minor ? kMinor : kMajor;
  // Degrees from 7 up move to the next octave: in major with root 60, degree 9 is 60 + 4 + 12 =
  // 76.
  auto degreeNote = [&](int degree) { return tune.root + scale[degree % 7] + 12 * (degree / 7); };
  const float beat = 60 / tune.bpm;
  uint32_t rng = tune.seed ? tune.seed : 1;

  // A four-bar melody: per eighth note a rest, a chord tone or a neighbour in the scale, then played twice,
  // the second time closing on the key's root.
  struct MelodyNote {
    int eighth;
    int degree;
    int eighths;
  };
  std::vector<MelodyNote> melody;
  for (int bar = 0; bar < 4; ++bar) {
    const int chord = tune.chords[bar % 4];
    for (int e = 0; e < 8;) {
      const float r = Uniform(rng);
      const int len = r < 0.5f ? 1 : (r < 0.85f ? 2 : 3);
      // The e == 0 case makes every bar open with a note, so melody is not empty when its last
      // element is looked up later.
      if (Uniform(rng) < 0.78f || e == 0) {
        int degree = chord + 2 * static_cast<int>(Uniform(rng) * 3);  // chord tone
        if (Uniform(rng) < 0.25f) degree += 1;                           // passing tone
        // Written an octave up and cut at the bar line: a 3-eighth note drawn at e = 7 lasts 1.
        melody.push_back({bar * 8 + e, degree + 7, std::min(len, 8 - e)});
      }
      e += len;
    }
  }

  for (int bar = 0; bar < tune.bars; ++bar) {
    const float barStart = bar * 4 * beat;
    const int chord = tune.chords[bar % 4];
    const int chordNotes[3] = {degreeNote(chord), degreeNote(chord + 2), degreeNote(chord + 4)};
    // Pad: the chord held through the bar.
    for (int note : chordNotes) AddNote(out, Wave::Triangle, barStart, 4 * beat, MidiHz(note), 0.06f, 0.15f, 0.2f, 0.3f);
    // Bass on the chord's root, on every beat when driving, else on 1 and 3.
    for (int b = 0; b < 4; ++b) {
      if (tune.drive < 0.5f && b % 2) continue;
      AddNote(out, Wave::Square, barStart + b * beat, 0.9f * beat, MidiHz(chordNotes[0] - 24), 0.22f, 0.005f, 2.5f, 0.05f);
    }
    // Arpeggio in eighths over two octaves.
    static constexpr int kPattern[8] = {0, 1, 2, 3, 4, 3, 2, 1};
    for (int e = 0; e < 8; ++e) {
      const int k = kPattern[e];
      // k / 3 lifts the pattern's steps 3 and 4 an octave above steps 0 to 2.
      const int note = chordNotes[k % 3] + 12 * (1 + k / 3);
      AddNote(out, Wave::Sine, barStart + e * beat / 2, beat / 2, MidiHz(note), 0.08f, 0.003f, 7, 0.02f);
    }
    // Drums.
    for (int e = 0; e < 8; ++e) {
      const float at = barStart + e * beat / 2;
      const bool onBeat = e % 2 == 0;
      const bool kick = onBeat && (tune.drive >= 0.5f || e % 4 == 0);
      const bool snare = tune.drive >= 0.5f && (e == 2 || e == 6);
      if (kick) AddDrum(out, at, true, false, 0.5f, rng);
      if (snare) AddDrum(out, at, false, true, 0.3f, rng);
      AddDrum(out, at, false, false, onBeat ? 0.12f + 0.08f * tune.drive : 0.07f + 0.05f * tune.drive, rng);
    }
  }
  const int melodyBars = std::min(tune.bars, 8);
  for (int pass = 0; pass * 4 < melodyBars; ++pass) {
    for (const MelodyNote& m : melody) {
      int degree = m.degree;
      // Compares addresses, so the loop must go over melody by reference.
      const bool last = pass == 1 && &m == &melody.back();
      if (last) degree = 7;  // the key's root closes the phrase
      const float start = (pass * 32 + m.eighth) * beat / 2;
      // The closing note is held to the end of the four bars: starting at eighth 30, it lasts 2
      // eighths.
      const float length = (last ? 32 - m.eighth : m.eighths) * beat / 2;
      AddNote(out, Wave::Square, start, length, MidiHz(degreeNote(degree)), 0.1f, 0.01f, 1.5f, 0.05f);
      AddNote(out, Wave::Sine, start, length, MidiHz(degreeNote(degree) + 12), 0.05f, 0.01f, 2, 0.05f);
    }
  }
}

// Needs at least loopLength samples. At i = 0 the start is wholly the sample at loopLength, the
// natural successor of the loop's last one, so the jump back is seamless; the original start then
// fades in.
void Synth::MakeLoop(std::vector<float>& samples, size_t loopLength) {
  const size_t fade = std::min(samples.size() - loopLength, loopLength);
  for (size_t i = 0; i < fade; ++i) {
    const float w = static_cast<float>(i) / fade;
    samples[i] = samples[i] * w + samples[loopLength + i] * (1 - w);
  }
  samples.resize(loopLength);
}

std::vector<int16_t> Synth::Normalise(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  // A silent clip gets scale 0 instead of a division by zero.
  const float scale = peak > 0 ? kPeak / peak : 0;
  std::vector<int16_t> out(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i] * scale, -1.0f, 1.0f) * 32767));
  return out;
}

std::vector<int16_t> Synth::Render(const ClipRecipe& recipe) {
  if (recipe.folder == Folder::Musics) {
    const float length = recipe.tune.bars * 4 * 60 / recipe.tune.bpm;
    std::vector<float> out(static_cast<size_t>(length * kRate), 0.0f);
    AddTune(out, recipe.tune);
    return Normalise(out);
  }
  const size_t length = static_cast<size_t>(recipe.length * kRate);
  std::vector<float> out(length + (recipe.loop ? static_cast<size_t>(kCrossfade * kRate) : 0), 0.0f);
  uint32_t rng = Seed(recipe.name);
  for (const Layer& layer : recipe.layers) AddLayer(out, layer, rng);
  if (recipe.loop) MakeLoop(out, length);
  return Normalise(out);
}

}  // namespace soundgen

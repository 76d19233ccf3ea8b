/*
 * Holds the sound clips as compile-time data: waves and layers describe effects, a small set of
 * musical parameters describes a tune, and one table joins both kinds. Synth::Render takes one
 * recipe at a time and lets its folder decide which half counts, the layers or the tune. Layer
 * times nest: a layer's start counts from the clip's start, while its attack, decay, glide and
 * release run on the layer's own clock. Gains are only relative, because the finished mix is
 * scaled to a common peak.
 */
#pragma once
// The game's sound clips, one entry per clip: the name the game asks for (the file is name + ".wav"
// under assets/Resources/Sounds/<folder>/) and the recipe soundgen renders it from. Effects are layers of
// simple waves with envelopes; musics are short loopable tunes made from a chord progression.
// This table is the one list of clips: tests check every entry has its file.
#include <array>
#include <cstdint>
#include <string_view>

namespace soundgen {

// Picks the renderer as well as the directory: Synth::Render composes a tune for Musics and mixes
// layers for anything else.
enum class Folder { Effects, Musics };

// A two-way choice, so a third folder would come back as "Musics" until it gets its own case here.
inline constexpr std::string_view FolderName(Folder f) { return f == Folder::Effects ? "Effects" : "Musics"; }

// Sine to Saw are read from a running phase by Oscillator. Noise and Bubbles have their own
// branches in Synth::AddLayer, and Oscillator returns 0 for them, so a new wave stays silent until
// one of the two handles it.
enum class Wave : uint8_t {
  Sine,
  Triangle,
  // A sine pushed through tanh and rescaled to peak at 1; the sloping edges carry less harsh
  // treble than a hard switch.
  Square,   // soft-edged
  // Six harmonics, the k-th at 1/k strength, so a 180 Hz saw reaches no higher than 1080 Hz.
  Saw,      // band-limited, a few harmonics
  // The cut-off follows the from/to glide. Low cut-offs get a make-up gain of up to 6, so that
  // dull noise is not lost beside bright noise.
  Noise,    // white noise through a two-pole low-pass
  // Sine blips of 0.03 to 0.08 s, with start times, lengths and pitches drawn from the clip's own
  // random sequence.
  Bubbles,  // random rising blips
};

// One sound of an effect. A layer with length 0 or gain 0 is silent (the unused slots).
struct Layer {
  // Bubbles ignores attack, decay, release and both vibrato fields, since its blips carry a fixed
  // envelope of their own; it does use the tremolo.
  Wave wave = Wave::Sine;
  // Must not be negative, as it is converted to an unsigned sample index. A start beyond the
  // clip's end adds nothing.
  float start = 0;             // seconds from the clip's start
  // A layer running past the buffer is cut there, but its glide and release are still timed by
  // this full length, so it would stop abruptly. Looping clips need layers 0.1 s longer than the
  // clip, such as 2.1 for 2.0, to fill the cross-faded tail.
  float length = 0;            // seconds
  // Must be above 0 for a sounding layer, because the glide divides by it. The glide is even in
  // pitch, not in Hz: 180 to 720 passes 360 halfway, one octave in each half.
  float from = 440;            // Hz at the start (Noise: low-pass cut-off; Bubbles: bubbles per second)
  // For Bubbles 0 means 500 Hz, not from. Blips start at 0.6 to 1.6 times this pitch, so 600 gives
  // 360 to 960 Hz, and then climb.
  float to = 0;                // Hz at the end, exponential glide; 0 = from (Bubbles: their centre pitch, Hz)
  // Only the ratio between a clip's layers matters, since normalising undoes any common factor.
  // Gains may add up to more than 1, as in RockBuild, because the mix is held in floats.
  float gain = 0;              // 0..1 before the clip is normalised
  // Counted inside length. 0 starts at full level, which the looping clips use because the
  // cross-fade already blends their ends.
  float attack = 0.002f;       // seconds of linear rise
  // The level drops to about 37 % after 1/decay seconds: 40 gets there in 25 ms. 0 holds the level
  // until the release.
  float decay = 0;             // 1/s: exponential fall after the attack
  // Multiplies whatever level the decay has left, and ends exactly at length, which avoids a
  // click. If it is longer than the layer, the fade covers all of it: GiveMoney's 0.008 s noise
  // under the default 0.01 begins with a fade factor of 0.8.
  float release = 0.01f;       // seconds of linear fade at the end
  // Has no effect unless vibratoSemitones is above 0 too.
  float vibratoHz = 0;
  // Swing to either side of the glide's pitch: 0.5 moves it by about 2.9 % up and down. On Noise
  // it moves the cut-off.
  float vibratoSemitones = 0;  // depth of the pitch wobble
  // Starts at full level and touches silence half a cycle later, so 12 Hz is silent after about 42
  // ms. In a looping clip, pick a rate with whole cycles in the clip's length, such as 12 Hz x 2.0
  // s = 24, so that the tail and the start it is blended with wobble together.
  float tremoloHz = 0;         // full-depth loudness wobble
};

// A tune: one chord per bar from the progression (scale degrees 0..6, repeated), with bass, pad,
// arpeggio, a seeded melody and drums. Its length is bars x 4 beats; notes that ring past the end wrap to
// the start, so the file loops without a seam.
struct Tune {
  // Must be above 0, as beat length is 60 / bpm. At 112 a beat lasts about 0.536 s and eight bars
  // about 17.1 s.
  float bpm = 120;
  // The chords are built upward from here, the bass lies two octaves below the chord's root, and
  // the melody is written an octave up.
  int root = 60;  // MIDI note of the key
  // Swaps the scale table, which changes chords, arpeggio and melody together; the degrees in
  // chords stay as they are.
  bool minor = false;
  // Degrees count from 0 and must not be negative, as they index the scale. Chords stack every
  // other scale note: with root 60 in major, 0 gives 60, 64, 67 and 5 gives 69, 72, 76, so the
  // scale itself decides which chords are minor.
  std::array<int8_t, 4> chords{0, 5, 3, 4};
  // The melody is four bars long and is played at most twice, so 8 fits it exactly. With 4 it
  // plays once, without the closing root note; beyond 8 the later bars have accompaniment only.
  int bars = 8;
  // Feeds the melody first and the drum noise after it, so changes to the drums leave the melody
  // alone. 0 is replaced by 1, so both give the same tune.
  uint32_t seed = 1;
  // The rhythm switches at 0.5, which already counts as driving and also puts the bass on every
  // beat. Only the hats follow the value smoothly: on the beat 0.3 gives a gain of 0.144 and 1
  // gives 0.2.
  float drive = 0.5f;  // 0 = calm (soft hats, kick on 1 and 3) .. 1 = driving (kick every beat, snare)
};

// Initialised by field name, so entries state only what differs from the defaults; the names must
// keep the order of declaration.
struct ClipRecipe {
  // Also seeds the clip's random numbers, so renaming a clip changes how its noise and bubbles
  // come out.
  std::string_view name;
  // Musics entries have to set this, or their tune is ignored and they render as an empty effect.
  Folder folder = Folder::Effects;
  // A description for people; rendering does not read it.
  std::string_view character;  // what it should sound like
  // Fixes the size of the file. Layers are cut here and any time after the last one is silence, so
  // it is best set just past the latest start + length: Win needs 0.36 + 1.1 = 1.46 and has 1.5.
  float length = 0;            // seconds (effects; a tune's length comes from its bars)
  // Renders 0.1 s more than length and folds it into the start, leaving the file at length. Tunes
  // ignore it, since their notes already wrap.
  bool loop = false;           // seamless loop: the end is cross-faded into the start
  // Mixed in order and drawing on one random sequence, so adding or resizing a Noise or Bubbles
  // layer changes the noise of those after it. Order makes no other audible difference, because
  // layers are simply summed.
  std::array<Layer, 8> layers{};
  // Read only when folder is Musics.
  Tune tune{};
};

using W = Wave;

// Pitches used below (Hz).
inline constexpr float E4 = 329.63f, F4 = 349.23f, Fs4 = 369.99f, G4 = 392.00f, C5 = 523.25f, E5 = 659.26f,
                       G5 = 783.99f, B5 = 987.77f, C6 = 1046.50f, D6 = 1174.66f, E6 = 1318.51f, G6 = 1567.98f,
                       B6 = 1975.53f, C7 = 2093.00f, E7 = 2637.02f;

// Notes in a row are layers with staggered starts. Cash2 has pairs at 0 and 0.05, 0.12 and 0.17,
// 0.24 and 0.29, three coins 0.12 s apart, and the last note ends at 0.29 + 0.25 = 0.54, inside
// the clip's 0.56. Hits such as Kick1 join a falling sine for the body to a brief, fast-decaying
// noise for the contact. Laser sets a saw at 1805 Hz against a square at 1800 so that the two beat
// slowly. When an entry is lengthened, check both its layers' ends and the clip's length.
inline constexpr ClipRecipe kClips[] = {
    // --- Buttons -------------------------------------------------------------------------------
    {.name = "SelectButton", .character = "short bright click", .length = 0.09f,
     .layers = {{{.wave = W::Sine, .length = 0.06f, .from = 1400, .to = 900, .gain = 0.8f, .attack = 0.001f, .decay = 40},
                 {.wave = W::Noise, .length = 0.012f, .from = 6000, .gain = 0.3f, .attack = 0.0005f, .decay = 200}}}},
    {.name = "SelectButtonWinLose", .character = "two-tone click", .length = 0.17f,
     .layers = {{{.wave = W::Triangle, .length = 0.07f, .from = 880, .gain = 0.7f, .decay = 30},
                 {.wave = W::Triangle, .start = 0.06f, .length = 0.1f, .from = 1320, .gain = 0.7f, .decay = 25},
                 {.wave = W::Noise, .length = 0.01f, .from = 5000, .gain = 0.25f, .attack = 0.0005f, .decay = 200}}}},
    {.name = "SelectxButton", .character = "purchase confirmed: two bright rising notes", .length = 0.26f,
     .layers = {{{.wave = W::Square, .length = 0.08f, .from = E6, .gain = 0.4f, .decay = 20},
                 {.wave = W::Square, .start = 0.07f, .length = 0.18f, .from = B6, .gain = 0.4f, .decay = 14},
                 {.wave = W::Sine, .start = 0.07f, .length = 0.18f, .from = 2 * B6, .gain = 0.15f, .decay = 20}}}},
    {.name = "SelectFail", .character = "refused: low double buzz", .length = 0.33f,
     .layers = {{{.wave = W::Square, .length = 0.12f, .from = 196, .to = 185, .gain = 0.5f, .decay = 6},
                 {.wave = W::Saw, .length = 0.12f, .from = 98, .gain = 0.25f, .decay = 6},
                 {.wave = W::Square, .start = 0.15f, .length = 0.16f, .from = 165, .to = 150, .gain = 0.5f, .decay = 6},
                 {.wave = W::Saw, .start = 0.15f, .length = 0.16f, .from = 82, .gain = 0.25f, .decay = 6}}}},
    {.name = "LaunchFight", .character = "rising whoosh ending on an impact", .length = 0.72f,
     .layers = {{{.wave = W::Saw, .length = 0.45f, .from = 180, .to = 720, .gain = 0.35f, .attack = 0.02f, .vibratoHz = 6, .vibratoSemitones = 0.3f},
                 {.wave = W::Noise, .length = 0.45f, .from = 800, .to = 5000, .gain = 0.25f, .attack = 0.3f},
                 {.wave = W::Sine, .start = 0.45f, .length = 0.26f, .from = 110, .to = 45, .gain = 0.9f, .decay = 12},
                 {.wave = W::Noise, .start = 0.45f, .length = 0.22f, .from = 3000, .to = 300, .gain = 0.5f, .decay = 18}}}},
    // --- End of a level ------------------------------------------------------------------------
    {.name = "Win", .character = "fanfare: rising arpeggio and a held major chord", .length = 1.5f,
     .layers = {{{.wave = W::Square, .length = 0.14f, .from = C5, .gain = 0.35f, .decay = 6},
                 {.wave = W::Square, .start = 0.12f, .length = 0.14f, .from = E5, .gain = 0.35f, .decay = 6},
                 {.wave = W::Square, .start = 0.24f, .length = 0.14f, .from = G5, .gain = 0.35f, .decay = 6},
                 {.wave = W::Triangle, .start = 0.36f, .length = 1.1f, .from = C6, .gain = 0.45f, .decay = 2.5f, .release = 0.2f, .vibratoHz = 5, .vibratoSemitones = 0.15f},
                 {.wave = W::Triangle, .start = 0.36f, .length = 1.1f, .from = G5, .gain = 0.3f, .decay = 2.5f, .release = 0.2f},
                 {.wave = W::Triangle, .start = 0.36f, .length = 1.1f, .from = E5, .gain = 0.3f, .decay = 2.5f, .release = 0.2f},
                 {.wave = W::Sine, .start = 0.36f, .length = 1.1f, .from = C7, .gain = 0.12f, .decay = 4, .release = 0.2f, .tremoloHz = 12}}}},
    {.name = "Lose", .character = "sad descending trombone, last note wobbling", .length = 1.62f,
     .layers = {{{.wave = W::Saw, .length = 0.3f, .from = G4, .gain = 0.35f, .attack = 0.02f, .decay = 2, .release = 0.04f},
                 {.wave = W::Saw, .start = 0.32f, .length = 0.3f, .from = Fs4, .gain = 0.35f, .attack = 0.02f, .decay = 2, .release = 0.04f},
                 {.wave = W::Saw, .start = 0.64f, .length = 0.3f, .from = F4, .gain = 0.35f, .attack = 0.02f, .decay = 2, .release = 0.04f},
                 {.wave = W::Saw, .start = 0.96f, .length = 0.64f, .from = E4, .to = 311, .gain = 0.4f, .attack = 0.02f, .decay = 1.5f, .release = 0.15f, .vibratoHz = 6, .vibratoSemitones = 0.4f},
                 {.wave = W::Triangle, .start = 0.96f, .length = 0.64f, .from = E4 / 2, .to = 155.5f, .gain = 0.25f, .decay = 1.5f, .release = 0.15f}}}},
    // --- Player --------------------------------------------------------------------------------
    {.name = "Footstep1", .character = "dull thump", .length = 0.12f,
     .layers = {{{.wave = W::Noise, .length = 0.09f, .from = 350, .to = 200, .gain = 0.8f, .decay = 35},
                 {.wave = W::Sine, .length = 0.08f, .from = 95, .to = 55, .gain = 0.7f, .decay = 30}}}},
    {.name = "Footstep2", .character = "dull thump, a little lower, with a scuff", .length = 0.12f,
     .layers = {{{.wave = W::Noise, .length = 0.1f, .from = 300, .to = 180, .gain = 0.8f, .decay = 30},
                 {.wave = W::Sine, .length = 0.09f, .from = 80, .to = 50, .gain = 0.7f, .decay = 28},
                 {.wave = W::Noise, .length = 0.015f, .from = 1500, .gain = 0.15f, .decay = 150}}}},
    {.name = "Cash2", .character = "cascade of three coin pick-ups", .length = 0.56f,
     .layers = {{{.wave = W::Square, .length = 0.06f, .from = B5, .gain = 0.3f, .decay = 5},
                 {.wave = W::Square, .start = 0.05f, .length = 0.2f, .from = E6, .gain = 0.3f, .decay = 14},
                 {.wave = W::Square, .start = 0.12f, .length = 0.06f, .from = D6, .gain = 0.3f, .decay = 5},
                 {.wave = W::Square, .start = 0.17f, .length = 0.2f, .from = G6, .gain = 0.3f, .decay = 14},
                 {.wave = W::Square, .start = 0.24f, .length = 0.06f, .from = E6, .gain = 0.3f, .decay = 5},
                 {.wave = W::Square, .start = 0.29f, .length = 0.25f, .from = B6, .gain = 0.3f, .decay = 12},
                 {.wave = W::Sine, .length = 0.5f, .from = 5274, .gain = 0.06f, .decay = 5, .tremoloHz = 30}}}},
    {.name = "GiveMoney", .character = "single small coin tink", .length = 0.15f,
     .layers = {{{.wave = W::Sine, .length = 0.13f, .from = B6, .gain = 0.6f, .decay = 25},
                 {.wave = W::Sine, .length = 0.13f, .from = E7, .gain = 0.3f, .decay = 30},
                 {.wave = W::Noise, .length = 0.008f, .from = 8000, .gain = 0.15f, .attack = 0.0005f, .decay = 300}}}},
    {.name = "TakeMoney", .character = "coin pick-up: bright and short, two notes up", .length = 0.3f,
     .layers = {{{.wave = W::Square, .length = 0.07f, .from = B5, .gain = 0.4f, .decay = 5},
                 {.wave = W::Square, .start = 0.07f, .length = 0.23f, .from = E6, .gain = 0.4f, .decay = 12}}}},
    {.name = "GetPump", .character = "grabbing a tool: clack and a rising blip", .length = 0.2f,
     .layers = {{{.wave = W::Noise, .length = 0.04f, .from = 2500, .gain = 0.5f, .attack = 0.0005f, .decay = 60},
                 {.wave = W::Sine, .length = 0.12f, .from = 280, .to = 520, .gain = 0.5f, .decay = 18},
                 {.wave = W::Triangle, .start = 0.03f, .length = 0.1f, .from = 700, .gain = 0.2f, .decay = 25}}}},
    // --- Laboratory ----------------------------------------------------------------------------
    {.name = "PlugPump", .character = "plugging in: thunk, click and two beeps", .length = 0.3f,
     .layers = {{{.wave = W::Sine, .length = 0.14f, .from = 160, .to = 70, .gain = 0.8f, .decay = 20},
                 {.wave = W::Noise, .length = 0.02f, .from = 4000, .gain = 0.4f, .attack = 0.0005f, .decay = 150},
                 {.wave = W::Square, .start = 0.1f, .length = 0.08f, .from = 600, .gain = 0.2f, .decay = 25},
                 {.wave = W::Square, .start = 0.17f, .length = 0.12f, .from = 900, .gain = 0.2f, .decay = 20}}}},
    {.name = "UnplugPump", .character = "unplugging: falling pop", .length = 0.25f,
     .layers = {{{.wave = W::Sine, .length = 0.16f, .from = 420, .to = 140, .gain = 0.7f, .decay = 14},
                 {.wave = W::Noise, .length = 0.05f, .from = 3000, .to = 800, .gain = 0.35f, .decay = 50}}}},
    {.name = "ElectricityZapLoop", .character = "looping electric hum and crackle", .length = 2.0f, .loop = true,
     .layers = {{{.wave = W::Saw, .length = 2.1f, .from = 60, .gain = 0.35f, .attack = 0, .release = 0, .tremoloHz = 12},
                 {.wave = W::Square, .length = 2.1f, .from = 120, .gain = 0.15f, .attack = 0, .release = 0, .vibratoHz = 7, .vibratoSemitones = 0.5f},
                 {.wave = W::Noise, .length = 2.1f, .from = 5000, .gain = 0.3f, .attack = 0, .release = 0, .tremoloHz = 17},
                 {.wave = W::Saw, .length = 2.1f, .from = 180, .gain = 0.1f, .attack = 0, .release = 0, .tremoloHz = 5}}}},
    {.name = "WaterBubble", .character = "looping bubbling liquid", .length = 3.0f, .loop = true,
     .layers = {{{.wave = W::Bubbles, .length = 3.1f, .from = 9, .to = 600, .gain = 0.6f, .attack = 0, .release = 0},
                 {.wave = W::Bubbles, .length = 3.1f, .from = 4, .to = 300, .gain = 0.5f, .attack = 0, .release = 0},
                 {.wave = W::Noise, .length = 3.1f, .from = 300, .gain = 0.12f, .attack = 0, .release = 0, .tremoloHz = 1}}}},
    {.name = "SpawnCreature", .character = "magic shimmer rising into three notes", .length = 0.9f,
     .layers = {{{.wave = W::Sine, .length = 0.6f, .from = 300, .to = 1200, .gain = 0.4f, .attack = 0.05f, .decay = 2, .vibratoHz = 8, .vibratoSemitones = 0.5f},
                 {.wave = W::Triangle, .start = 0.15f, .length = 0.2f, .from = C6, .gain = 0.25f, .decay = 10},
                 {.wave = W::Triangle, .start = 0.3f, .length = 0.2f, .from = E6, .gain = 0.25f, .decay = 10},
                 {.wave = W::Triangle, .start = 0.45f, .length = 0.42f, .from = G6, .gain = 0.25f, .decay = 6},
                 {.wave = W::Noise, .length = 0.5f, .from = 1500, .to = 6000, .gain = 0.1f, .attack = 0.2f, .decay = 4}}}},
    {.name = "SpawnLaboratoryItem", .character = "puff and a rising three-note chime", .length = 0.7f,
     .layers = {{{.wave = W::Noise, .length = 0.25f, .from = 3000, .to = 500, .gain = 0.35f, .decay = 10},
                 {.wave = W::Triangle, .start = 0.05f, .length = 0.12f, .from = G5, .gain = 0.4f, .decay = 10},
                 {.wave = W::Triangle, .start = 0.15f, .length = 0.12f, .from = C6, .gain = 0.4f, .decay = 10},
                 {.wave = W::Triangle, .start = 0.25f, .length = 0.42f, .from = E6, .gain = 0.4f, .decay = 6},
                 {.wave = W::Sine, .start = 0.25f, .length = 0.42f, .from = E7, .gain = 0.1f, .decay = 8}}}},
    {.name = "UnlockLaboratoryPart", .character = "swell opening into a bright major chord", .length = 1.22f,
     .layers = {{{.wave = W::Saw, .length = 0.5f, .from = 200, .to = 800, .gain = 0.2f, .attack = 0.4f},
                 {.wave = W::Triangle, .start = 0.45f, .length = 0.75f, .from = C5, .gain = 0.35f, .decay = 2.5f, .release = 0.15f},
                 {.wave = W::Triangle, .start = 0.45f, .length = 0.75f, .from = E5, .gain = 0.35f, .decay = 2.5f, .release = 0.15f},
                 {.wave = W::Triangle, .start = 0.45f, .length = 0.75f, .from = G5, .gain = 0.35f, .decay = 2.5f, .release = 0.15f},
                 {.wave = W::Triangle, .start = 0.45f, .length = 0.75f, .from = C6, .gain = 0.35f, .decay = 2.5f, .release = 0.15f, .vibratoHz = 5, .vibratoSemitones = 0.15f},
                 {.wave = W::Noise, .start = 0.45f, .length = 0.2f, .from = 4000, .to = 800, .gain = 0.3f, .decay = 15},
                 {.wave = W::Sine, .start = 0.45f, .length = 0.7f, .from = C7, .gain = 0.1f, .decay = 4, .release = 0.15f, .tremoloHz = 14}}}},
    {.name = "RobotBuild1", .character = "mechanical ratchet", .length = 0.35f,
     .layers = {{{.wave = W::Square, .length = 0.3f, .from = 220, .gain = 0.35f, .decay = 4, .tremoloHz = 24},
                 {.wave = W::Noise, .length = 0.3f, .from = 3000, .gain = 0.35f, .decay = 5, .tremoloHz = 24},
                 {.wave = W::Sine, .length = 0.05f, .from = 120, .gain = 0.4f, .decay = 40}}}},
    {.name = "RobotBuild2", .character = "servo whirr rising", .length = 0.45f,
     .layers = {{{.wave = W::Saw, .length = 0.42f, .from = 300, .to = 620, .gain = 0.35f, .attack = 0.03f, .decay = 1, .release = 0.05f, .vibratoHz = 30, .vibratoSemitones = 0.15f},
                 {.wave = W::Square, .length = 0.42f, .from = 150, .to = 310, .gain = 0.15f, .attack = 0.03f, .release = 0.05f}}}},
    {.name = "SpawnRobot", .character = "robot power-up sweep and beeps", .length = 0.9f,
     .layers = {{{.wave = W::Square, .length = 0.5f, .from = 110, .to = 440, .gain = 0.3f, .attack = 0.02f},
                 {.wave = W::Saw, .length = 0.5f, .from = 55, .to = 220, .gain = 0.2f, .attack = 0.02f},
                 {.wave = W::Square, .start = 0.5f, .length = 0.1f, .from = 880, .gain = 0.3f, .decay = 15},
                 {.wave = W::Square, .start = 0.62f, .length = 0.26f, .from = E6, .gain = 0.3f, .decay = 8},
                 {.wave = W::Noise, .start = 0.5f, .length = 0.3f, .from = 5000, .to = 1000, .gain = 0.2f, .decay = 12}}}},
    {.name = "RockBuild", .character = "stone crunch with a low thud", .length = 0.6f,
     .layers = {{{.wave = W::Noise, .length = 0.55f, .from = 900, .to = 150, .gain = 0.8f, .attack = 0.005f, .decay = 6, .tremoloHz = 18},
                 {.wave = W::Sine, .length = 0.3f, .from = 75, .to = 40, .gain = 0.8f, .decay = 10},
                 {.wave = W::Noise, .start = 0.1f, .length = 0.2f, .from = 2500, .gain = 0.2f, .decay = 25}}}},
    // --- Fights --------------------------------------------------------------------------------
    {.name = "Laser", .character = "pew: fast falling zap", .length = 0.22f,
     .layers = {{{.wave = W::Square, .length = 0.2f, .from = 1800, .to = 280, .gain = 0.45f, .decay = 8},
                 {.wave = W::Saw, .length = 0.2f, .from = 1805, .to = 283, .gain = 0.2f, .decay = 8},
                 {.wave = W::Sine, .length = 0.2f, .from = 3600, .to = 560, .gain = 0.1f}}}},
    {.name = "Kick1", .character = "punch hit", .length = 0.18f,
     .layers = {{{.wave = W::Sine, .length = 0.15f, .from = 160, .to = 50, .gain = 0.9f, .decay = 20},
                 {.wave = W::Noise, .length = 0.05f, .from = 1800, .to = 600, .gain = 0.6f, .attack = 0.0005f, .decay = 60}}}},
    {.name = "Kick2", .character = "heavier punch hit with a slap", .length = 0.2f,
     .layers = {{{.wave = W::Sine, .length = 0.17f, .from = 130, .to = 45, .gain = 0.9f, .decay = 16},
                 {.wave = W::Noise, .length = 0.07f, .from = 1200, .to = 400, .gain = 0.6f, .attack = 0.0005f, .decay = 45},
                 {.wave = W::Noise, .length = 0.01f, .from = 6000, .gain = 0.3f, .attack = 0.0005f, .decay = 300}}}},
    {.name = "Poof", .character = "puff of smoke: soft noise burst", .length = 0.35f,
     .layers = {{{.wave = W::Noise, .length = 0.33f, .from = 2500, .to = 350, .gain = 0.8f, .attack = 0.01f, .decay = 9},
                 {.wave = W::Sine, .length = 0.15f, .from = 200, .to = 90, .gain = 0.3f, .decay = 20}}}},
    {.name = "PowerLife", .character = "healing chime: sparkling arpeggio", .length = 1.0f,
     .layers = {{{.wave = W::Sine, .length = 0.3f, .from = C6, .gain = 0.3f, .attack = 0.01f, .decay = 4, .vibratoHz = 6, .vibratoSemitones = 0.1f},
                 {.wave = W::Sine, .start = 0.12f, .length = 0.3f, .from = E6, .gain = 0.3f, .attack = 0.01f, .decay = 4, .vibratoHz = 6, .vibratoSemitones = 0.1f},
                 {.wave = W::Sine, .start = 0.24f, .length = 0.3f, .from = G6, .gain = 0.3f, .attack = 0.01f, .decay = 4, .vibratoHz = 6, .vibratoSemitones = 0.1f},
                 {.wave = W::Sine, .start = 0.36f, .length = 0.6f, .from = C7, .gain = 0.3f, .attack = 0.01f, .decay = 3, .release = 0.1f},
                 {.wave = W::Triangle, .length = 0.9f, .from = C5, .gain = 0.25f, .attack = 0.2f, .decay = 2, .release = 0.1f},
                 {.wave = W::Sine, .length = 0.9f, .from = 4186, .gain = 0.05f, .attack = 0.1f, .decay = 3, .tremoloHz = 16},
                 {.wave = W::Noise, .length = 0.8f, .from = 6000, .gain = 0.04f, .attack = 0.3f, .decay = 3}}}},
    {.name = "PowerMeteorComing", .character = "falling whistle over a growing rumble", .length = 1.1f,
     .layers = {{{.wave = W::Sine, .length = 1.0f, .from = 1600, .to = 350, .gain = 0.35f, .attack = 0.05f, .vibratoHz = 9, .vibratoSemitones = 0.2f},
                 {.wave = W::Noise, .length = 1.05f, .from = 400, .to = 1500, .gain = 0.4f, .attack = 0.9f},
                 {.wave = W::Saw, .length = 1.05f, .from = 50, .to = 70, .gain = 0.2f, .attack = 0.8f}}}},
    {.name = "PowerMeteorExplosion", .character = "explosion: long noise burst and a deep boom", .length = 1.2f,
     .layers = {{{.wave = W::Noise, .length = 1.15f, .from = 4000, .to = 120, .gain = 0.9f, .decay = 3.5f, .release = 0.1f},
                 {.wave = W::Sine, .length = 0.6f, .from = 70, .to = 28, .gain = 0.9f, .decay = 5},
                 {.wave = W::Noise, .start = 0.05f, .length = 0.6f, .from = 1200, .gain = 0.3f, .decay = 8, .tremoloHz = 23}}}},
    {.name = "PowerTimeStop", .character = "time stopping: slowing swell and a bell", .length = 1.1f,
     .layers = {{{.wave = W::Sine, .length = 0.9f, .from = 900, .to = 180, .gain = 0.35f, .attack = 0.3f, .release = 0.1f, .vibratoHz = 4, .vibratoSemitones = 0.3f},
                 {.wave = W::Triangle, .length = 1.05f, .from = 440, .gain = 0.2f, .attack = 0.5f, .decay = 1, .release = 0.1f, .tremoloHz = 6},
                 {.wave = W::Sine, .start = 0.7f, .length = 0.4f, .from = 1760, .gain = 0.25f, .decay = 6},
                 {.wave = W::Sine, .start = 0.7f, .length = 0.4f, .from = E7, .gain = 0.12f, .decay = 8},
                 {.wave = W::Noise, .length = 0.7f, .from = 6000, .to = 800, .gain = 0.1f, .attack = 0.6f}}}},
    // --- Musics --------------------------------------------------------------------------------
    {.name = "LaboratoryTheme", .folder = Folder::Musics, .character = "calm, bouncy major loop",
     .tune = {.bpm = 112, .root = 60, .minor = false, .chords = {0, 5, 3, 4}, .bars = 8, .seed = 7, .drive = 0.3f}},
    {.name = "FightTheme", .folder = Folder::Musics, .character = "driving minor loop",
     .tune = {.bpm = 140, .root = 57, .minor = true, .chords = {0, 5, 2, 6}, .bars = 8, .seed = 11, .drive = 1.0f}},
};

}  // namespace soundgen

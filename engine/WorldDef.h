#pragma once
// What a World is built with. The defaults make a full test world: every system, audio recorded.
//   World world(WorldDef{ .rendering = false, .audio = AudioOutput::None });  // a bare headless world
namespace engine {

enum class AudioOutput {
  None,       // no audio system: audio sources stay silent and record nothing
  Recording,  // a back-end that plays nothing and records every request (tests, headless runs)
  Device,     // OpenAL on the default device, unless under CI or no device opens (then recording)
};

struct WorldDef {
  // The scene renderer, which draws into a window once one is set. Headless worlds leave it out; the UI
  // is laid out every frame either way.
  bool rendering = true;
  AudioOutput audio = AudioOutput::Recording;
};

}  // namespace engine

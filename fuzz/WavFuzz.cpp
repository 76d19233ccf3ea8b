// The WAV loader: any bytes give a clip or nullptr (after a log), never a read outside the buffer.
#include "engine/Audio/WavLoader.h"
#include "fuzz/FuzzTarget.h"

void fuzz::FuzzOne(std::span<const std::uint8_t> data) {
  engine::WavLoader::LoadMemory(data, "Fuzz/Input", "clip");
}

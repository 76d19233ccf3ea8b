#pragma once
// A fuzz target defines FuzzOne; FuzzMain.cpp hands it each input from libFuzzer, with logging to the
// console turned off (every bad input logs, and writing it out would be most of the work).
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

// Runs one input. A broken property aborts; sanitizers report the rest.
void FuzzOne(std::span<const std::uint8_t> data);

inline std::string_view AsText(std::span<const std::uint8_t> data) {
  return {reinterpret_cast<const char*>(data.data()), data.size()};
}

}  // namespace fuzz

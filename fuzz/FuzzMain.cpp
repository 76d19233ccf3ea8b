/*
 * Connects libFuzzer's two C entry points to the one FuzzOne that the linked target defines.
 */
#include <cstddef>
#include <cstdint>

#include "engine/Debug.h"
#include "fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Debug::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzOne({data, size});
  return 0;
}

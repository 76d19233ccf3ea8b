#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: once optimised with GCC, once under
# AddressSanitizer and UndefinedBehaviorSanitizer with clang, warnings as errors in both; then each fuzz
# target briefly (scripts/fuzz.sh runs them longer). JOBS sets the parallel jobs (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="${JOBS:-$(nproc)}"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
export SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"

echo "== release build (GCC) and tests"
cmake --preset release -DOVITRON_WERROR=ON > /dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

echo "== sanitizer build (clang) and tests"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cmake --preset asan -DOVITRON_WERROR=ON > /dev/null
cmake --build --preset asan -j "$jobs"
# Processes that open a GL context skip their leak report (Mesa's JIT allocations; see engine/Render/Window.cpp).
ctest --preset asan -j "$jobs"

echo "== fuzz targets, 15 s each"
bash scripts/fuzz.sh 15

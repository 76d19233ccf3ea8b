#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it; arguments go to ovitron-lab (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release > /dev/null
cmake --build --preset release --target ovitron-lab
exec ./build/release/ovitron-lab "$@"

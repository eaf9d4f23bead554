#!/usr/bin/env bash
# Installs what is missing, builds the game and plays it. Extra arguments go to the game.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVUROVIR_TESTS=OFF
cmake --build "$root/build/release"
exec "$root/build/release/bin/vurovir" "$@"

#!/usr/bin/env bash
# Writes a picture of every screen of the game in Chinese and in English into a folder, as
# "<id>-<template>-<language>.png", drawn under Xvfb with Mesa's software OpenGL by the gallery test.
#   scripts/make_gallery.sh [FOLDER] [BUILD]     FOLDER defaults to gallery/, BUILD to build/rel
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(realpath -m "${1:-gallery}")"
build="$(realpath -m "${2:-$root/build/rel}")"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed (scripts/deps.sh installs it)" >&2
    exit 1
fi
cmake --build "$build" --target test_game
mkdir -p "$out"
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 ASAN_OPTIONS=detect_leaks=0
export PYTHONDONTWRITEBYTECODE=1
cd "$build/bin"
VUROVIR_SCREENSHOT_DIR="$out" xvfb-run -a -s "-screen 0 1280x1280x24" ./test_game \
    --gtest_filter='BothLanguages/GalleryScreenshot.*'
python3 "$root/tests/engine/render/check_gallery.py" "$out"
echo "gallery written to $out"

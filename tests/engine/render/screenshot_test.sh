#!/usr/bin/env bash
# Runs a program windowed under Xvfb with Mesa's software OpenGL, has it save pictures of what it drew
# and checks them with a Python check beside this script:
#   screenshot_test.sh launch GAME             the game's start scene, saved by the game at exit
#   screenshot_test.sh gtest PROGRAM FILTER CHECK
#                                              GoogleTest cases that save into $VUROVIR_SCREENSHOT_DIR
# Exits 77 (skipped) when xvfb-run is missing.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
mode="$1"
shift
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: skipping the windowed screenshot test (scripts/deps.sh installs it)"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Leaks inside the system's X and GL libraries are not the game's.
export ASAN_OPTIONS=detect_leaks=0
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# The checks share one reader; no compiled copy of it is left in the source tree.
export PYTHONDONTWRITEBYTECODE=1
windowed() {
    xvfb-run -a -s "-screen 0 1280x1280x24" "$@"
}
case "$mode" in
launch)
    windowed "$1" --frames 20 --data-dir "$work/data" --screenshot "$work/shot.png"
    python3 "$here/check_launch.py" "$work/shot.png"
    ;;
gtest)
    mkdir "$work/shots"
    VUROVIR_SCREENSHOT_DIR="$work/shots" windowed "$1" --gtest_filter="$2"
    python3 "$here/$3" "$work/shots"
    ;;
*)
    echo "unknown mode $mode" >&2
    exit 2
    ;;
esac

#!/bin/sh
# The frame time of the shipped game's first battle in a 540 x 960 window under Xvfb with Mesa's
# software renderer: render_bench's BM_ShippedBattleWindowed starts the game from an empty data folder,
# clicks the consent through, waits for every fighter to land, then runs 600 frames of the battle back
# to back, without the window loop's wait for the next sixtieth of a second. Prints the median frame
# time and the median draws, GL calls and triangles of a frame, as counted by the renderer.
# It measures the software rasteriser as much as the game, on a machine shared with whatever else runs.
# Usage: bench/windowed_frame_time.sh [build/release-tests/bin]
set -eu
bin=${1:-build/release-tests/bin}
# The headless drivers the tests set would keep the window shut, so the video driver is SDL's own.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0 \
    xvfb-run -a -s '-screen 0 540x960x24' "$bin/render_bench" --benchmark_filter=BM_ShippedBattleWindowed \
    --benchmark_format=json >"${TMPDIR:-/tmp}/windowed_frame_time.$$.json"
python3 - "${TMPDIR:-/tmp}/windowed_frame_time.$$.json" <<'PY'
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
if run.get("error_occurred"):
    sys.exit("windowed battle: " + run.get("error_message", "failed"))
print("windowed battle frame (median of %d): %.1f ms" % (run["iterations"], run["median_frame_ms"]))
print("per frame: %d draws, %d GL calls, %d triangles" % (run["draws"], run["gl_calls"], run["triangles"]))
PY
rm -f "${TMPDIR:-/tmp}/windowed_frame_time.$$.json"

#!/bin/sh
# The frame time of the shipped game's first battle in a 540 x 960 window under Xvfb with Mesa's
# software renderer: render_bench's BM_ShippedBattleWindowed starts the game from an empty data folder
# (the stand-in's advertisements on screen, as in the game's window),
# clicks the consent through, waits for every fighter to land, then runs 600 frames of the battle back
# to back, without the window loop's wait for the next sixtieth of a second. Prints the median frame
# time, the median processor time a frame takes over all threads (Mesa's rasteriser threads with the
# game's) and the mean on the game's own thread, the median draws, GL calls and triangles of a frame as
# the renderer counts them, and the processor time of the whole run (start-up, landing and the 600
# frames: the same frames every run).
# It measures the software rasteriser as much as the game, on a machine shared with whatever else runs.
# Usage: bench/windowed_frame_time.sh [build/release-tests/bin]
set -eu
bin=${1:-build/release-tests/bin}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The headless drivers the tests set would keep the window shut, so the video driver is SDL's own.
env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1 vblank_mode=0 \
    xvfb-run -a -s '-screen 0 540x960x24' /usr/bin/time -f "%U %S" -o "$work/time" \
    "$bin/render_bench" --benchmark_filter=BM_ShippedBattleWindowed --benchmark_format=json \
    >"$work/run.json" 2>"$work/log"
python3 - "$work/run.json" "$work/time" <<'PY'
import json, sys
run = json.load(open(sys.argv[1]))["benchmarks"][0]
if run.get("error_occurred"):
    sys.exit("windowed battle: " + run.get("error_message", "failed"))
line = "windowed battle frame (median of %d): %.1f ms" % (run["iterations"], run["median_frame_ms"])
if "median_cpu_ms" in run:
    line += ", %.1f ms of processor time over all threads" % run["median_cpu_ms"]
print(line)
print("the game's own thread: %.1f ms of processor time a frame" % run["cpu_time"])
print("per frame: %d draws, %d GL calls, %d triangles" % (run["draws"], run["gl_calls"], run["triangles"]))
user, system = (float(v) for v in open(sys.argv[2]).read().split()[-2:])
print("processor time of the whole run: %.1f s" % (user + system))
PY

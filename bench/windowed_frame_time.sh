#!/bin/sh
# The frame time of a battle in a window under Xvfb with Mesa's software renderer: two runs of the
# game from a fresh data folder on the same arena, a short one and a long one, whose difference in
# wall time over their difference in frames leaves out the start-up and the exit. It measures the
# software rasteriser as much as the game, so it is reported, never judged.
# Usage: bench/windowed_frame_time.sh [build/rel/bin] [short frames] [long frames]
set -eu
bin=${1:-build/rel/bin}
short=${2:-60}
long=${3:-360}
scene="01 - Worlds 1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    start=$(date +%s.%N)
    xvfb-run -a -s '-screen 0 1280x1024x24' "$bin/vurovir" --scene "$scene" --frames "$1" \
        --data-dir "$work/data-$1" >"$work/log-$1" 2>&1
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

a=$(run "$short")
b=$(run "$long")
echo "$a $b $short $long" | awk '{ printf "windowed frame time: %.1f ms (%d frames in %.2f s, %d in %.2f s)\n",
    ($2 - $1) * 1000 / ($4 - $3), $3, $1, $4, $2 }'

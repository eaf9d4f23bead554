#!/bin/sh
# The frame time of a battle in a window under Xvfb with Mesa's software renderer. The game starts
# from a fresh data folder, the consent dialog's accept button is clicked through the X server, and
# the logo hands over to the first battle. Two runs, a shorter and a longer one, both well into the
# battle: their difference in wall time over their difference in frames leaves out the start-up and
# the exit. The window's loop never runs faster than its 60 frames a second, so 16.7 ms is the floor.
# The longer run's peak resident memory is reported too; it holds the software GL stack's own.
# It measures the software rasteriser as much as the game: reported, never judged.
# Usage: bench/windowed_frame_time.sh [build/rel/bin] [short frames] [long frames]
set -eu
bin=${1:-build/rel/bin}
short=${2:-900}
long=${3:-1500}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Runs inside the X server: the game, and a click on the accept button once its window is up (the
# button's place in the window's 540 x 960 points).
inner='
/usr/bin/time -f "%M" -o "$3.rss" "$1" --frames "$2" --data-dir "$3" >"$3.log" 2>&1 &
game=$!
for i in 1 2 3 4 5 6 7 8 9 10; do
    window=$(xdotool search --name VuroVir 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 0.5
done
sleep 1.5
[ -n "${window:-}" ] && xdotool mousemove --window "$window" 378 771 click 1
wait "$game"
'

run() {
    start=$(date +%s.%N)
    # The headless drivers the tests set would keep the window shut, so the video driver is SDL's own.
    env -u SDL_VIDEODRIVER xvfb-run -a -s '-screen 0 1280x1024x24' sh -c "$inner" sh "$bin/vurovir" "$1" \
        "$work/data-$1"
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.3f", $2 - $1 }'
}

a=$(run "$short")
b=$(run "$long")
grep -h "Ending in scene" "$work"/data-*.log
echo "windowed peak memory: $(awk '{ printf "%.0f", $1 / 1024 }' "$work/data-$long.rss") MB"
echo "$a $b $short $long" | awk '{ printf "windowed frame time: %.1f ms (%d frames in %.2f s, %d in %.2f s)\n",
    ($2 - $1) * 1000 / ($4 - $3), $3, $1, $4, $2 }'

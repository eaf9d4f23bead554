#!/usr/bin/env bash
# Runs the game windowed under Xvfb with Mesa's software OpenGL for a few frames, has it save its last
# frame, and checks the picture: not blank, and the start scene's floor where the camera looks.
set -euo pipefail
game="$1"
if ! command -v xvfb-run >/dev/null; then
    echo "xvfb-run is not installed: skipping the windowed screenshot test (scripts/deps.sh installs it)"
    exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Leaks inside the system's X and GL libraries are not the game's.
export ASAN_OPTIONS=detect_leaks=0
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --frames 20 --data-dir "$work/data" --screenshot "$work/shot.png"
python3 - "$work/shot.png" <<'PY'
import struct, sys, zlib

data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, chunks, width, height, channels = 8, b"", 0, 0, 0
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
        assert depth == 8, "expected 8-bit channels"
        channels = {2: 3, 6: 4}[colour]
    elif kind == b"IDAT":
        chunks += body
    pos += 12 + length
raw = zlib.decompress(chunks)
stride = width * channels
rows, previous = [], bytearray(stride)
for y in range(height):
    kind = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        left = line[i - channels] if i >= channels else 0
        up = previous[i]
        corner = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + left) & 255
        elif kind == 2:
            line[i] = (line[i] + up) & 255
        elif kind == 3:
            line[i] = (line[i] + (left + up) // 2) & 255
        elif kind == 4:
            p = left + up - corner
            pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
            line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
    rows.append(line)
    previous = line

def pixel(x, y):
    return tuple(rows[y][x * channels:x * channels + 3])

colours = {pixel(x, y) for y in range(0, height, 16) for x in range(0, width, 16)}
assert len(colours) > 8, f"the picture is nearly blank: {len(colours)} colours"
r, g, b = pixel(width // 2, height // 2)
assert g > r + 30 and g > b + 30, f"expected the green floor at the centre, got {(r, g, b)}"
print(f"screenshot {width}x{height}: {len(colours)} colours, centre {(r, g, b)}")
PY

#!/usr/bin/env python3
"""Writes the arena's own templates: the ring that marks the shrinking circle's coming edge
(content/Assets/ABData/Effects/Map/ShrinkCirlce.prefab, its material under Materials/Map/) and the
kill camera of an arena battle (content/Assets/ABData/Prefabs/Camera/HitCamera.prefab).

The ring is a closed line of unit radius in the template's local x-y plane; the root is turned so
that plane lies flat on the ground. The map manager places it on the coming circle's centre and
scales it to (r, r, 0) for a circle of radius r, so the line's width grows with the circle and stays
readable from the fighter's camera on the smallest stage.

The kill camera draws a picture-in-picture inset in the top right corner of the portrait screen,
over the fighter's own camera (depth 1); its HitCamera switches the camera on only while it frames a
victim, from the victim's "HitCameraPoint" anchor.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fighter_camera_rig import BACKGROUND  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")

RING_MATERIAL = "Assets/ABData/Materials/Map/ShrinkCirlce.mat"
# Points on the ring: enough that a circle 14 units across reads round from above.
RING_POINTS = 64
# The line's width at radius 1: 0.7 units on a 10-unit circle. The line lies on the ground and faces the
# camera, so about half of it shows above the floor.
RING_WIDTH = 0.07
# A warning red, a little transparent so the ground shows through.
RING_COLOR = [1, 0.2, 0.15, 0.85]

# The inset's viewport: normalised x, y, width, height; near-square on a 9:16 screen.
INSET_RECT = [0.6, 0.7, 0.36, 0.2]
# Above the fighter's camera (depth 1), so the inset covers its corner.
INSET_DEPTH = 5


def shrink_ring():
    points = []
    for i in range(RING_POINTS + 1):
        angle = 2 * math.pi * (i % RING_POINTS) / RING_POINTS
        points.append([round(math.cos(angle), 5), round(math.sin(angle), 5), 0])
    line = {"type": "LineRenderer", "useWorldSpace": False, "positions": points,
            "startWidth": RING_WIDTH, "endWidth": RING_WIDTH, "startColor": RING_COLOR, "endColor": RING_COLOR,
            "material": RING_MATERIAL}
    return {"name": "ShrinkCirlce", "euler": [90, 0, 0], "components": [line]}


def hit_camera():
    camera = {"type": "Camera", "enabled": False, "clearFlags": 2, "backgroundColor": BACKGROUND,
              "fieldOfView": 60, "depth": INSET_DEPTH, "rect": INSET_RECT}
    return {"name": "HitCamera", "components": [{"type": "HitCamera"}],
            "children": [{"name": "Camera", "components": [camera]}]}


def main():
    write(os.path.join(ABDATA, "Effects/Map/ShrinkCirlce.prefab"), shrink_ring())
    write(os.path.join(ROOT, "content", RING_MATERIAL),
          {"shader": "Particles", "color": [1, 1, 1, 1], "mode": "Fade"})
    write(os.path.join(ABDATA, "Prefabs/Camera/HitCamera.prefab"), hit_camera())
    return 0


if __name__ == "__main__":
    sys.exit(main())

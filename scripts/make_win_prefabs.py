#!/usr/bin/env python3
"""Writes the win object of an arena battle, content/Assets/ABData/Prefabs/UI/WinPlatform.prefab.

The rules place it under the winner (its top at the floor's height) when the last opponent is out and
move the floor to the "Block" layer, which fighters fall through. The platform is a gold disc on the
"Ground" layer, so the winner keeps standing and balancing on it; its child "WinEdges", a ring of low
rails, keeps the winner on until the rules switch it off a few seconds later. Then the winner can step
off the platform and falls, and the game goes home.

It uses the scene materials of scripts/make_road_scenes.py. Run it from anywhere.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_road_scenes import WIN_OBJ_NAME, disc, material, mesh, prism_collider, ring, wall_ring  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content/Assets/ABData/Prefabs/UI")

# The platform's radius and the height of its top above the floor it lies on (m).
RADIUS = 2.0
TOP = 0.08
# The rails: how far out they stand, how high and how thick (m).
EDGE_RADIUS = 2.1
EDGE_HEIGHT = 0.9
EDGE_THICKNESS = 0.14


def win_platform():
    platform = prism_collider(WIN_OBJ_NAME, ring(24, RADIUS), TOP, 0.6)
    edges = wall_ring("WinEdges", ring(12, EDGE_RADIUS), EDGE_HEIGHT, EDGE_THICKNESS, material("ArenaRing"),
                      layer="Win")
    post_height = EDGE_HEIGHT + 0.06
    edges["children"] += [mesh("Post%d" % i, "Cylinder", (x, post_height / 2, z), (0.24, post_height / 2, 0.24),
                               material("Gold")) for i, (x, _, z) in enumerate(ring(12, EDGE_RADIUS))]
    platform["children"] = [
        disc("Base", RADIUS, TOP, 0.6, material("GoldDark")),
        disc("Top", RADIUS - 0.25, TOP + 0.02, 0.04, material("Gold")),
        disc("Star", 0.7, TOP + 0.04, 0.04, material("ArenaRing")),
        edges,
    ]
    return platform


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, WIN_OBJ_NAME + ".prefab"), "w") as out:
        json.dump(win_platform(), out, indent=1)
        out.write("\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the guide arrow, content/Assets/ABData/Effects/texiao/Vemt/jiantou.prefab, and its two
materials (content/Assets/ABData/Materials/GuideArrow*.mat).

The arrow lies flat on the ground, a few centimetres up, and points along its own +Z: a bright chevron
with a shorter one behind it, both over a soft glowing plate. A row of markers along a path each shows
one, turned toward where the path goes. Its particle system is the part that lights up: a looping puff
of sparks at the chevron's tip, whose start delay the marker sets from its place along the row, so the
puffs run along the row toward the goal, over and over.

Run it from anywhere; it rewrites the three files.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
EFFECT = os.path.join(ABDATA, "Effects/texiao/Vemt/jiantou.prefab")
MAT = "Assets/ABData/Materials/"

# Name -> material: the lit chevrons, the see-through plate and the sparks.
MATERIALS = {
    "GuideArrow": {"shader": "Lit", "color": [1.0, 0.42, 0.05],
                   "colors": {"_RimColor": [1, 1, 1, 0.35]}, "floats": {"_RimPower": 2}},
    "GuideArrowGlow": {"shader": "Particles", "color": [1.0, 0.95, 0.7, 0.3], "mode": "Fade"},
}

# A chevron's arm: length and width (metres) and how far it turns off the arrow's axis (degrees).
ARM_LENGTH, ARM_WIDTH, ARM_ANGLE = 1.1, 0.32, 45
# Height of the arrow over the ground, so that it never flickers into the floor.
LIFT = 0.06


def chevron(name, tip_z, scale):
    """A ">" pointing +Z whose tip lies at tip_z: two arms meeting at the tip."""
    length, width = ARM_LENGTH * scale, ARM_WIDTH * scale
    # Each arm's centre sits half an arm back from the tip along its own direction; an arm on the
    # left (-X) turns toward +X to reach the tip.
    back = length / 2 * 0.7071
    arms = [mesh("%s%s" % (name, side), "Cube", (sign * back, 0, tip_z - back), (width, 0.08, length),
                 "GuideArrow", (0, -sign * ARM_ANGLE, 0))
            for side, sign in (("Left", -1), ("Right", 1))]
    return {"name": name, "children": arms}


def sparks():
    """The part that lights up: a puff at the tip at the start of every second-long cycle."""
    return {"type": "ParticleSystem", "duration": 1.0, "loop": True, "playOnAwake": True, "burstCount": 10,
            "rateOverTime": 0, "startLifetime": 0.6, "startSpeed": 1.6, "startSize": 0.5, "endSizeFactor": 0.1,
            "startColor": [1, 0.95, 0.55, 1], "endColor": [1, 0.6, 0.1, 0], "gravityModifier": -0.3,
            "maxParticles": 24, "material": MAT + "GuideArrowGlow.mat"}


def arrow():
    plate = mesh("Plate", "Cylinder", (0, 0, 0.1), (1.6, 0.01, 1.6), "GuideArrowGlow")
    return {"name": "jiantou", "position": [0, LIFT, 0], "children": [
        plate,
        chevron("Front", 0.75, 1.0),
        chevron("Back", 0.05, 0.7),
        {"name": "Sparks", "position": [0, 0.2, 0.5], "components": [sparks()]},
    ]}


def main():
    for name, value in MATERIALS.items():
        with open(os.path.join(ABDATA, "Materials", name + ".mat"), "w") as out:
            json.dump(value, out)
            out.write("\n")
    write(EFFECT, arrow())


if __name__ == "__main__":
    main()

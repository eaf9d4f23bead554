#!/usr/bin/env python3
"""Writes the costume content: one template per costume row of SDDress.tsv that hangs on a bone (under
content/Assets/ABData/Prefabs/Dress/<Head|Body|Foot|Neck>/, named by the row's prefabName), a skin
texture per skin row (content/Assets/ABData/Textures/Roles/<prefabName>.tga), the drop-in parachute with
its unfold and fold states, and the materials they use.

The costumes are sized on the alpaca fighter's bones (the skull is a ball of radius 0.36 at the Head
bone, the body's wool a ball of radius 0.62 at the Body bone, the neck a capsule 0.4 across at Neck1)
and carry no colliders, so wearing one never changes the physics. A skin texture multiplies the body
material's colour, so skins are pale tints with a soft curl pattern.

Run it from anywhere; it rewrites every file it owns and fails when a costume row has no template here.
"""

import csv
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import ROOT, mesh  # noqa: E402  (the looks-only primitive child)

ABDATA = os.path.join(ROOT, "content/Assets/ABData")
SLOT_FOLDERS = {1: "Head", 2: "Body", 3: "Foot", 4: "Neck"}

MATERIALS = {
    "DressRed": ([0.86, 0.12, 0.14], [1, 0.7, 0.7, 0.4]),
    "DressBlue": ([0.18, 0.32, 0.75], [0.7, 0.8, 1, 0.4]),
    "DressGold": ([0.95, 0.75, 0.2], [1, 1, 0.8, 0.7]),
    "DressBrown": ([0.45, 0.26, 0.12], [1, 0.85, 0.7, 0.3]),
    "ParachuteRed": ([0.92, 0.2, 0.16], [1, 0.8, 0.7, 0.3]),
    "ParachuteWhite": ([0.96, 0.95, 0.92], [1, 1, 1, 0.3]),
    "ParachuteCord": ([0.75, 0.72, 0.65], [1, 1, 1, 0.1]),
}

# Skin id's prefabName to (base tint, curl tint), both as 0..1 RGB.
SKINS = {
    "Skin_Cream": ((1.0, 0.98, 0.92), (0.92, 0.86, 0.74)),
    "Skin_Pink": ((1.0, 0.66, 0.82), (1.0, 0.84, 0.92)),
}
SKIN_SIZE = 16


def cap():
    # A red baseball cap on the crown of the skull, the brim to the front (+z), a gold button on top.
    return {"name": "Cap", "children": [
        mesh("Crown", "Sphere", (0, 0.28, -0.03), (0.76, 0.52, 0.78), "DressRed"),
        mesh("Band", "Cylinder", (0, 0.2, -0.03), (0.74, 0.04, 0.76), "DressGold"),
        mesh("Brim", "Cylinder", (0, 0.22, 0.36), (0.62, 0.03, 0.56), "DressRed", (-10, 0, 0)),
        mesh("Button", "Sphere", (0, 0.54, -0.03), (0.1, 0.07, 0.1), "DressGold"),
    ]}


def vest():
    # A blue vest around the wool of the chest, open at the top and bottom, with three gold buttons.
    buttons = [mesh("Button%d" % (i + 1), "Sphere", (0, 0.22 - 0.2 * i, 0.74), (0.1, 0.1, 0.06), "DressGold")
               for i in range(3)]
    return {"name": "Vest", "children": [
        mesh("Cloth", "Cylinder", (0, 0.02, 0.02), (1.42, 0.36, 1.46), "DressBlue"),
        mesh("Hem", "Cylinder", (0, -0.32, 0.02), (1.46, 0.04, 1.5), "DressGold"),
    ] + buttons}


def boots():
    # A brown boot around a hoof; the closet shows it, a fighter's feet never do.
    return {"name": "Boots", "children": [
        mesh("Shaft", "Cylinder", (0, 0.2, 0), (0.42, 0.2, 0.42), "DressBrown"),
        mesh("Sole", "Cube", (0, -0.02, 0.06), (0.46, 0.24, 0.78), "DressBrown"),
    ]}


def bell():
    # A red collar round the neck with a gold bell at the throat.
    return {"name": "Bell", "children": [
        mesh("Collar", "Cylinder", (0, -0.05, 0.02), (0.52, 0.07, 0.52), "DressRed"),
        mesh("Bell", "Sphere", (0, -0.2, 0.32), (0.28, 0.28, 0.28), "DressGold"),
        mesh("Slot", "Cube", (0, -0.25, 0.45), (0.2, 0.03, 0.04), "DressBrown"),
        mesh("Clapper", "Sphere", (0, -0.33, 0.34), (0.08, 0.08, 0.08), "DressBrown"),
    ]}


COSTUMES = {"Cap": cap, "Vest": vest, "Boots": boots, "Bell": bell}

# The parachute: a canopy of red and white gores 6 above the fighter's root bone (the hips) on four
# cords. Everything hangs under "Canopy", which the two states scale: unfolding out of the back, folding
# away after landing.
CANOPY_HEIGHT = 6.0
CANOPY_RADIUS = 3.0
CORD_TOP = CANOPY_HEIGHT - 0.4
CORD_BOTTOM = 1.0
CONTROLLER = "Assets/ABData/Prefabs/Parachute/Parachute.controller"


def cord(name, direction):
    """A thin cylinder from just above the root to the canopy's rim, leaning toward +x, -x, +z or -z."""
    reach = CANOPY_RADIUS * 0.85
    rise = CORD_TOP - CORD_BOTTOM
    length = math.hypot(reach, rise)
    lean = math.degrees(math.atan2(reach, rise))
    dx, dz = direction
    mid = (dx * reach / 2, (CORD_TOP + CORD_BOTTOM) / 2, dz * reach / 2)
    # A turn about z by -lean tips the cylinder's axis toward +x; about x by +lean toward +z.
    euler = (dz * lean, 0, -dx * lean)
    return mesh(name, "Cylinder", mid, (0.05, length / 2, 0.05), "ParachuteCord", euler)


def parachute():
    # Eight gores, red and white by turns, lie along the radii and droop at their outer ends; a white
    # crown closes the middle.
    gores = []
    for i in range(8):
        angle = i * 45
        rad = math.radians(angle)
        material = "ParachuteRed" if i % 2 == 0 else "ParachuteWhite"
        reach = CANOPY_RADIUS * 0.5
        pos = (math.sin(rad) * reach, CANOPY_HEIGHT, math.cos(rad) * reach)
        gores.append(mesh("Gore%d" % (i + 1), "Sphere", pos, (2.2, 0.45, CANOPY_RADIUS * 1.1), material,
                          (28, angle, 0)))
    canopy = {"name": "Canopy", "children": [
        mesh("Crown", "Sphere", (0, CANOPY_HEIGHT + 0.45, 0), (2.4, 0.7, 2.4), "ParachuteWhite"),
    ] + gores + [cord("CordRight", (1, 0)), cord("CordLeft", (-1, 0)), cord("CordFront", (0, 1)),
                 cord("CordBack", (0, -1))]}
    return {"name": "jiangluosan02", "components": [{"type": "Animator", "controller": CONTROLLER}],
            "children": [canopy]}


def parachute_controller():
    def scale_keys(keys):
        return [{"path": "Canopy", "property": "scale", "keys": [[t, [s, s, s]] for t, s in keys]}]
    return {
        "defaultState": "jiangluosan01",
        "states": [
            {"name": "jiangluosan01", "length": 0.5,
             "curves": scale_keys([(0, 0.1), (0.35, 1.08), (0.5, 1.0)])},
            {"name": "jiangluosan02", "length": 0.6,
             "curves": scale_keys([(0, 1.0), (0.6, 0.05)])},
        ],
    }


def write_json(rel_path, value):
    path = os.path.join(ABDATA, rel_path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(value, out, indent=2)
        out.write("\n")


def write_material(name, color, rim):
    write_json("Materials/" + name + ".mat",
               {"shader": "Lit", "color": color, "colors": {"_RimColor": rim}, "floats": {"_RimPower": 3}})


def write_skin(name, base, curl):
    """A raw 32-bit TGA, top row first: the base tint with rings of the curl tint, like tight wool."""
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, SKIN_SIZE, SKIN_SIZE, 32, 0x28)
    pixels = bytearray()
    for y in range(SKIN_SIZE):
        for x in range(SKIN_SIZE):
            # Distance to the nearest curl centre on a 4-pixel grid, staggered every other row of curls.
            cx = (x + (2 if (y // 4) % 2 else 0)) % 4 - 1.5
            cy = y % 4 - 1.5
            t = 1.0 if abs(math.hypot(cx, cy) - 1.2) < 0.45 else 0.0
            r, g, b = (base[i] * (1 - t) + curl[i] * t for i in range(3))
            pixels += bytes((round(b * 255), round(g * 255), round(r * 255), 255))
    path = os.path.join(ABDATA, "Textures/Roles", name + ".tga")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(header + bytes(pixels))


def dress_rows():
    with open(os.path.join(ABDATA, "StaticData/SDDress.tsv"), newline="") as table:
        return list(csv.DictReader(table, delimiter="\t"))


def main():
    for name, (color, rim) in MATERIALS.items():
        write_material(name, color, rim)
    missing = []
    for row in dress_rows():
        kind, prefab = int(row["type"]), row["prefabName"]
        if kind == 0:
            if prefab not in SKINS:
                missing.append(row["id"])
                continue
            write_skin(prefab, *SKINS[prefab])
        elif kind in SLOT_FOLDERS:
            if prefab not in COSTUMES:
                missing.append(row["id"])
                continue
            write_json("Prefabs/Dress/%s/%s.prefab" % (SLOT_FOLDERS[kind], prefab), COSTUMES[prefab]())
    write_json("Prefabs/Parachute/jiangluosan02.prefab", parachute())
    write_json("Prefabs/Parachute/Parachute.controller", parachute_controller())
    if missing:
        sys.exit("no costume content for the rows " + ", ".join(missing))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes what the home island's bridge and building plots lay and raise: the bridge planks
Prefabs/Home/qiao_1, qiao_2 (laid in turn) and qiao_3 (the last plank, the landing onto the islet), the
pointing hand over an unfinished bridge (Prefabs/Home/Hand), and the two rooms of the house,
Prefabs/Home/LivingRoom and Prefabs/Home/Bedroom, with their animator controllers and materials
(Materials/Home/Build*.mat).

A plank spans 1.1 units from its origin along its own +z, as the bridge lays plank i at 1.1 * i along its
start point's forward axis. Its deck (child "Deck") is what the fighter walks on; the plank's own box
collider is a rail across its far end that keeps the fighter off the unbuilt rest of the bridge, and only
the newest plank's rail is on. The last plank has no rail: its own box collider is its deck, reaching onto
the islet. A laid plank shows its child "xiuqiao_tx" (a puff of sawdust), the last one "xiuqiao_wc"
(golden sparks for the finished bridge).

A room is placed by its own position under the house's building group (at the island's origin), so its
root stands at the room's middle: it brings the finished floor, a rug, wallpaper along the back wall and
a plant, and its raise animation lifts them into place. Before it is built the room shows the plot's
bare foundation. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
MAT = "Assets/ABData/Materials/Home/"
SCENE_MAT = "Assets/ABData/Materials/Scenes/"
SPARK = "Assets/ABData/Materials/Spark.mat"
PREFABS = "Assets/ABData/Prefabs/Home/"

# The spacing of the planks and the deck's size across and its thickness; its top is at the start
# point's height.
PLANK = 1.1
DECK_WIDTH = 2.6
DECK_THICKNESS = 0.3
# The rail across the newest plank's far end: tall enough that a walking fighter stops at it.
RAIL_HEIGHT = 1.2
# How far the last plank reaches onto the islet beyond its own span.
LANDING_REACH = 0.6

# The rooms: name, their middle on the island (x, z), their size across and deep, floor material, the
# rug (centre from the middle, size, material) and the plant's place from the middle.
ROOMS = {
    "LivingRoom": {"centre": (0.0, 19.0), "size": (10.0, 14.0), "floor": SCENE_MAT + "HomeWoodFloor.mat",
                   "rug": ((0.0, -0.6), (5.0, 3.2), "BuildRugRed"), "plant": (-4.3, -6.3),
                   "paper": "BuildPaperWarm", "state": "Animation_ketingxiujiandonghua"},
    "Bedroom": {"centre": (-8.5, 19.0), "size": (7.0, 14.0), "floor": SCENE_MAT + "HomeCarpet.mat",
                "rug": ((0.5, -1.2), (2.8, 2.8), "BuildRugPink"), "plant": (2.8, 6.3),
                "paper": "BuildPaperCool", "state": "Animation_woshixiujian"},
}
# The room's back wall, from its middle, and how far its wallpaper stands off it.
BACK_WALL_FROM_MIDDLE = 7.0
PAPER_OFF_WALL = 0.17

MATERIALS = {
    "BuildPlank": [0.78, 0.56, 0.32, 1],
    "BuildPlankDark": [0.58, 0.38, 0.2, 1],
    "BuildRope": [0.9, 0.82, 0.6, 1],
    "BuildPost": [0.42, 0.27, 0.14, 1],
    "BuildFlag": [0.95, 0.3, 0.25, 1],
    "BuildHand": [1.0, 0.86, 0.7, 1],
    "BuildCuff": [0.25, 0.55, 0.95, 1],
    "BuildRugRed": [0.82, 0.3, 0.28, 1],
    "BuildRugPink": [0.95, 0.6, 0.72, 1],
    "BuildRugBorder": [0.98, 0.86, 0.45, 1],
    "BuildPaperWarm": [0.99, 0.88, 0.62, 1],
    "BuildPaperCool": [0.72, 0.84, 0.98, 1],
    "BuildSkirting": [0.5, 0.33, 0.2, 1],
    "BuildPot": [0.78, 0.42, 0.25, 1],
    "BuildLeaf": [0.25, 0.65, 0.3, 1],
}


def part(name, prim, pos, scale, mat, euler=None):
    """A looks-only child: Cube and Sphere are 1 across, Cylinder and Capsule 2 tall."""
    path = mat if mat.startswith("Assets/") else MAT + mat + ".mat"
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": prim, "material": path}]}
    if euler:
        obj["euler"] = list(euler)
    return obj


def box(size, centre, trigger=False):
    result = {"type": "BoxCollider", "size": list(size), "center": list(centre)}
    if trigger:
        result["isTrigger"] = True
    return result


def burst(name, colour, count, speed, size, lifetime):
    """An effect that bursts once each time it is switched on."""
    return {"name": name, "active": False, "position": [0, 0.2, PLANK / 2], "components": [
        {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": True, "burstCount": count,
         "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "endSizeFactor": 0.2,
         "gravityModifier": 0.3, "startColor": colour + [1], "endColor": colour[:3] + [0], "maxParticles": count,
         "material": SPARK}]}


def boards(mat):
    """The deck's three boards across the bridge, with gaps between them, and its two stringers."""
    width = PLANK / 3 - 0.06
    looks = [part("Board%d" % i, "Cube", (0, -0.05, PLANK / 6 + i * PLANK / 3), (DECK_WIDTH, 0.1, width), mat)
             for i in range(3)]
    looks += [part("Stringer%s" % side, "Cube", (x, -0.2, PLANK / 2), (0.16, 0.2, PLANK), "BuildPost")
              for side, x in (("L", -DECK_WIDTH / 2 + 0.2), ("R", DECK_WIDTH / 2 - 0.2))]
    return looks


def rope_posts(z):
    """A post at each side of the bridge with the hand ropes to the next."""
    looks = []
    for side, x in (("L", -DECK_WIDTH / 2), ("R", DECK_WIDTH / 2)):
        looks.append(part("Post" + side, "Cylinder", (x, 0.45, z), (0.14, 0.5, 0.14), "BuildPost"))
        looks.append(part("Rope" + side, "Cube", (x, 0.85, z + PLANK / 2), (0.05, 0.05, PLANK), "BuildRope"))
    return looks


def deck():
    return {"name": "Deck", "layer": "Ground",
            "components": [box((DECK_WIDTH, DECK_THICKNESS, PLANK), (0, -DECK_THICKNESS / 2, PLANK / 2))]}


def plank(kind):
    """qiao_1 and qiao_2: a span of deck with its rail; the two alternate in wood and posts."""
    mat = "BuildPlank" if kind == 1 else "BuildPlankDark"
    rail = box((DECK_WIDTH, RAIL_HEIGHT, 0.2), (0, RAIL_HEIGHT / 2, PLANK - 0.1))
    looks = boards(mat) + (rope_posts(0) if kind == 1 else [])
    return {"name": "qiao_%d" % kind, "layer": "Wall", "components": [rail],
            "children": [deck()] + looks + [burst("xiuqiao_tx", [0.92, 0.78, 0.55], 24, 3, 0.25, 0.8)]}


def last_plank():
    """qiao_3: the last span, its deck reaching onto the islet, with an arch of flags over its end."""
    length = PLANK + LANDING_REACH
    looks = boards("BuildPlank") + rope_posts(0)
    looks.append(part("Landing", "Cube", (0, -0.05, PLANK + LANDING_REACH / 2), (DECK_WIDTH, 0.1, LANDING_REACH),
                      "BuildPlankDark"))
    for side, x in (("L", -DECK_WIDTH / 2), ("R", DECK_WIDTH / 2)):
        looks.append(part("Arch" + side, "Cylinder", (x, 1.2, PLANK), (0.18, 1.2, 0.18), "BuildPost"))
    looks.append(part("ArchTop", "Cube", (0, 2.4, PLANK), (DECK_WIDTH + 0.4, 0.18, 0.18), "BuildPost"))
    looks += [part("Flag%d" % i, "Cube", (-0.9 + 0.6 * i, 2.15, PLANK), (0.3, 0.35, 0.04),
                   "BuildFlag" if i % 2 == 0 else "BuildRugBorder") for i in range(4)]
    return {"name": "qiao_3", "layer": "Ground",
            "components": [box((DECK_WIDTH, DECK_THICKNESS, length), (0, -DECK_THICKNESS / 2, length / 2))],
            "children": looks + [burst("xiuqiao_wc", [1.0, 0.85, 0.25], 60, 6, 0.35, 1.4)]}


def hand():
    """A big cartoon hand pointing down at the plot, bobbing."""
    model = [part("Palm", "Sphere", (0, 0.9, 0), (0.9, 1.0, 0.55), "BuildHand"),
             part("Finger", "Capsule", (0, 0.05, 0), (0.28, 0.45, 0.28), "BuildHand"),
             part("Thumb", "Capsule", (0.42, 0.75, -0.05), (0.24, 0.3, 0.24), "BuildHand", (0, 0, 35)),
             part("Knuckles", "Sphere", (-0.15, 0.55, 0.2), (0.65, 0.35, 0.3), "BuildHand"),
             part("Cuff", "Cylinder", (0, 1.55, 0), (0.8, 0.22, 0.8), "BuildCuff")]
    return {"name": "Hand", "components": [{"type": "Animator", "controller": PREFABS + "Hand.controller"}],
            "children": [{"name": "Model", "children": model}]}


def hand_controller():
    keys = [[0, [0, 0, 0]], [0.5, [0, -0.6, 0]], [1.0, [0, 0, 0]]]
    return {"defaultState": "Point", "states": [
        {"name": "Point", "length": 1.0, "loop": True, "curves": [{"path": "Model", "property": "position", "keys": keys}]}]}


def room(name, spec):
    """A room's finish: floor, rug with its border, wallpaper and skirting on the back wall, a plant."""
    width, depth = spec["size"]
    (rx, rz), (rw, rd), rug_mat = spec["rug"]
    px, pz = spec["plant"]
    back = BACK_WALL_FROM_MIDDLE - PAPER_OFF_WALL
    looks = [
        part("Floor", "Cube", (0, 0.015, 0), (width, 0.03, depth), spec["floor"]),
        part("RugBorder", "Cube", (rx, 0.035, rz), (rw + 0.3, 0.01, rd + 0.3), "BuildRugBorder"),
        part("Rug", "Cube", (rx, 0.045, rz), (rw, 0.01, rd), rug_mat),
        part("Wallpaper", "Cube", (0, 0.75, back), (width - 0.5, 1.1, 0.03), spec["paper"]),
        part("Skirting", "Cube", (0, 0.1, back - 0.02), (width - 0.5, 0.2, 0.05), "BuildSkirting"),
        part("Pot", "Cylinder", (px, 0.3, pz), (0.6, 0.3, 0.6), "BuildPot"),
        part("Leaves", "Sphere", (px, 1.0, pz), (0.9, 0.9, 0.9), "BuildLeaf"),
        part("LeavesTop", "Sphere", (px + 0.1, 1.45, pz - 0.05), (0.55, 0.55, 0.55), "BuildLeaf"),
    ]
    cx, cz = spec["centre"]
    return {"name": name, "position": [cx, 0, cz],
            "components": [{"type": "Animator", "controller": PREFABS + name + ".controller"}],
            "children": [{"name": "Model", "children": looks}]}


def room_controller(raise_state):
    """Idle stands built (a stored room at load); the raise state lifts the room into place once bought."""
    def curves(position, scale):
        return [{"path": "Model", "property": "position", "keys": position},
                {"path": "Model", "property": "scale", "keys": scale}]
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 0.1, "curves": curves([[0, [0, 0, 0]]], [[0, [1, 1, 1]]])},
        {"name": raise_state, "length": 1.0, "curves": curves(
            [[0, [0, -1.5, 0]], [0.6, [0, 0.2, 0]], [1.0, [0, 0, 0]]],
            [[0, [0.6, 0.2, 0.6]], [0.6, [1.05, 1.1, 1.05]], [1.0, [1, 1, 1]]])},
    ], "transitions": [{"from": raise_state, "to": "Idle", "duration": 0.05, "exitTime": 1}]}


def write_json(path, data):
    write(os.path.join(ABDATA, path), data)


def main():
    for kind in (1, 2):
        write_json("Prefabs/Home/qiao_%d.prefab" % kind, plank(kind))
    write_json("Prefabs/Home/qiao_3.prefab", last_plank())
    write_json("Prefabs/Home/Hand.prefab", hand())
    write_json("Prefabs/Home/Hand.controller", hand_controller())
    for name, spec in ROOMS.items():
        write_json("Prefabs/Home/%s.prefab" % name, room(name, spec))
        write_json("Prefabs/Home/%s.controller" % name, room_controller(spec["state"]))
    for name, colour in MATERIALS.items():
        write_json("Materials/Home/%s.mat" % name, {"shader": "Lit", "color": colour})


if __name__ == "__main__":
    main()

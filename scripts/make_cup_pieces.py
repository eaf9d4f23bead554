#!/usr/bin/env python3
"""Writes the home island's cup pieces: the cup podium, the statue island, the closet island and what
they are made of.

- "Assets/ABData/Prefabs/Cups/num_0" .. "num_9": gold seven-segment digits, a cell one unit wide whose
  left edge is the object's origin (the podium lines the cells up from the units digit leftwards); a
  one is a single bar in the left half of its cell, as the podium closes up after it by half a cell.
- "Assets/ABData/Prefabs/Cups/CupPodium": the podium (CupHelper) with "ScoreParent", the trophy
  "jangbei" and five small-cup points "CupPont_1".."CupPont_5", each with its doubled second cup at
  "xiaojiangbei/xiaojangbei/xiaojangbei"; "UIBottom" is the trophy's bowl, where the cups fly and the
  meter ring stands, "UITop" is above the digits.
- "Assets/ABData/Prefabs/Cups/CupIsland": the statue island (CupIsland) with the alpaca statue
  "zhanliyang" on its pedestal and its camera point "CameraPos".
- "Assets/ABData/Prefabs/Cups/ClosetIsland": the closet island (ClosetIsland) with a wardrobe, the
  closet display "Closet" (two mannequins on "ModelPos_1" and "ModelPos_2") and "CameraPos".
- "Assets/ABData/Prefabs/Roles/APR_VuroVir_Model": the mannequin, the alpaca fighter's looks without its
  ragdoll, with the parts "Head", "Neck" and "Body" that costumes hang on.
- "Assets/ABData/Prefabs/UI/CupsCircle": the coin-round meter ring, a world-space canvas.
- The statue materials "Assets/ABData/Materials/Role/VuroVir_stone.mat", "_silver.mat", "_gold.mat",
  the pieces' materials under "Assets/ABData/Materials/Cups/" and the animation controllers.

Run it from anywhere.
"""

import copy
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_fighter_prefabs  # noqa: E402
from make_road_scenes import disc, lit_material, material, mesh  # noqa: E402
from uikit import CENTRE, WHITE, image, label, node, rect, sprite, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CUPS = "Assets/ABData/Prefabs/Cups/"
MAT = "Assets/ABData/Materials/"
CUP_MAT = MAT + "Cups/"

PIECE_MATERIALS = {
    "CupGold": [1.0, 0.78, 0.15],
    "CupGoldDark": [0.78, 0.5, 0.08],
    "PodiumStone": [0.86, 0.88, 0.94],
    "PodiumTrim": [0.36, 0.5, 0.86],
    "Wardrobe": [0.62, 0.4, 0.24],
    "WardrobeDoor": [0.74, 0.5, 0.3],
    "Mirror": [0.7, 0.88, 0.98],
}
STATUE_MATERIALS = {
    "VuroVir_stone": [0.6, 0.6, 0.58],
    "VuroVir_silver": [0.82, 0.86, 0.92],
    "VuroVir_gold": [1.0, 0.78, 0.2],
}


def cup_mat(name):
    return CUP_MAT + name + ".mat"


def write_json(asset, data):
    path = os.path.join(ROOT, "content", asset)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(data, out, indent=1)
        out.write("\n")


# ----------------------------------------------------------------------------------------------------
# Digits

DIGIT_HEIGHT = 1.3
DIGIT_WIDTH = 0.7
BAR = 0.18
DEPTH = 0.22
SEGMENTS = {
    0: "abcdef", 2: "abged", 3: "abgcd", 4: "fgbc", 5: "afgcd", 6: "afgedc", 7: "abc", 8: "abcdefg",
    9: "abcdfg",
}


def segment(name, centre_x):
    half_w, half_h = DIGIT_WIDTH / 2, DIGIT_HEIGHT / 2
    across = (DIGIT_WIDTH, BAR, DEPTH)
    up = (BAR, half_h + BAR / 2, DEPTH)
    places = {
        "a": ((0, DIGIT_HEIGHT - BAR / 2), across),
        "g": ((0, half_h), across),
        "d": ((0, BAR / 2), across),
        "b": ((half_w - BAR / 2, half_h + half_h / 2), up),
        "c": ((half_w - BAR / 2, half_h / 2), up),
        "f": ((-half_w + BAR / 2, half_h + half_h / 2), up),
        "e": ((-half_w + BAR / 2, half_h / 2), up),
    }
    (x, y), size = places[name]
    return mesh("Seg_" + name, "Cube", (centre_x + x, y, 0), size, cup_mat("CupGold"))


def digit(value):
    if value == 1:
        bars = [mesh("Seg_bc", "Cube", (0.25, DIGIT_HEIGHT / 2, 0), (BAR, DIGIT_HEIGHT, DEPTH), cup_mat("CupGold")),
                mesh("Seg_flag", "Cube", (0.17, DIGIT_HEIGHT - 0.16, 0), (0.2, BAR, DEPTH), cup_mat("CupGold"),
                     (0, 0, 35))]
    else:
        bars = [segment(name, 0.5) for name in SEGMENTS[value]]
    return {"name": "num_%d" % value, "children": bars}


# ----------------------------------------------------------------------------------------------------
# Animation controllers


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, list(v) if isinstance(v, tuple) else v] for t, v in keys]}


def scale(path, keys):
    return curve(path, "scale", [(t, (s, s, s)) for t, s in keys])


def state(name, length, curves, loop=False):
    return {"name": name, "speed": 1, "length": length, "loop": loop, "curves": curves}


def controller(default, states):
    return {"parameters": [], "defaultState": default, "states": states}


SMALL_CUP_CONTROLLER = CUPS + "SmallCup.controller"
TROPHY_CONTROLLER = CUPS + "Trophy.controller"
STATUE_CONTROLLER = CUPS + "CupIsland.controller"
CLOSET_CONTROLLER = CUPS + "ClosetIsland.controller"


def controllers():
    # A shown cup drops onto its point; flown in, it swells and shrinks into the trophy.
    write_json(SMALL_CUP_CONTROLLER, controller("Drop", [
        state("Drop", 0.3, [curve("xiaojiangbei", "position", [(0, (0, 1.6, 0)), (0.22, (0, -0.05, 0)),
                                                                (0.3, (0, 0, 0))]),
                            scale("xiaojiangbei", [(0, 1)])]),
        state("Animation_xiaojiangbeifeiru", 0.6, [scale("xiaojiangbei", [(0, 1), (0.2, 1.25), (0.6, 0.25)])]),
    ]))
    # The trophy bounces as each cup arrives and sinks into its base as the coin-round entry shows.
    write_json(TROPHY_CONTROLLER, controller("Idle", [
        state("Idle", 1, [scale("Model", [(0, 1)])], loop=True),
        state("Cup", 0.3, [scale("Model", [(0, 1), (0.1, 1.15), (0.3, 1)])]),
        state("Animation_jiangbeixiachen", 0.8, [curve("Model", "position", [(0, (0, 0, 0)), (0.8, (0, -0.9, 0))])]),
    ]))
    write_json(STATUE_CONTROLLER, controller("Idle", [
        state("Idle", 1, [scale("zhanliyang", [(0, 1)])], loop=True),
        state("Animation_yangdiaoxiangfangda", 0.9, [scale("zhanliyang", [(0, 0.2), (0.6, 1.15), (0.9, 1)])]),
    ]))
    write_json(CLOSET_CONTROLLER, controller("Idle", [
        state("Idle", 1, [curve("Wardrobe", "position", [(0, (0, 0, 0))])], loop=True),
        state("Animation_yiguichuxiandonghua", 1.0,
              [curve("Wardrobe", "position", [(0, (0, -4, 0)), (0.8, (0, 0.3, 0)), (1.0, (0, 0, 0))])]),
    ]))


def animator(path):
    return {"type": "Animator", "controller": path}


# ----------------------------------------------------------------------------------------------------
# The podium

def small_cup(name, size):
    """A little gold cup standing on its origin, about `size` tall."""
    s = size
    return {"name": name, "children": [
        mesh("Foot", "Cylinder", (0, 0.06 * s, 0), (0.5 * s, 0.06 * s, 0.5 * s), cup_mat("CupGoldDark")),
        mesh("Stem", "Cylinder", (0, 0.25 * s, 0), (0.14 * s, 0.14 * s, 0.14 * s), cup_mat("CupGold")),
        mesh("Bowl", "Cylinder", (0, 0.65 * s, 0), (0.6 * s, 0.28 * s, 0.6 * s), cup_mat("CupGold")),
        mesh("HandleRight", "Cube", (0.36 * s, 0.7 * s, 0), (0.1 * s, 0.3 * s, 0.08 * s), cup_mat("CupGold")),
        mesh("HandleLeft", "Cube", (-0.36 * s, 0.7 * s, 0), (0.1 * s, 0.3 * s, 0.08 * s), cup_mat("CupGold")),
    ]}


def cup_point(index, x):
    second = small_cup("xiaojangbei", 0.5)
    second["position"] = [0.3, 0, 0.12]
    cups = {"name": "xiaojiangbei", "children": [small_cup("Cup", 0.6),
                                                 {"name": "xiaojangbei", "children": [second]}]}
    return {"name": "CupPont_%d" % index, "position": [x, 0.4, -1.15], "components": [animator(SMALL_CUP_CONTROLLER)],
            "children": [cups]}


def trophy():
    gold, dark = cup_mat("CupGold"), cup_mat("CupGoldDark")
    model = {"name": "Model", "children": [
        mesh("Base", "Cube", (0, 0.18, 0), (1.1, 0.36, 1.1), dark),
        mesh("Stem", "Cylinder", (0, 0.65, 0), (0.34, 0.3, 0.34), gold),
        mesh("Knot", "Sphere", (0, 0.95, 0), (0.5, 0.3, 0.5), gold),
        mesh("Bowl", "Cylinder", (0, 1.6, 0), (1.4, 0.55, 1.4), gold),
        mesh("Rim", "Cylinder", (0, 2.16, 0), (1.55, 0.04, 1.55), dark),
        mesh("HandleRight", "Cube", (0.88, 1.65, 0), (0.22, 0.75, 0.16), gold),
        mesh("HandleLeft", "Cube", (-0.88, 1.65, 0), (0.22, 0.75, 0.16), gold),
        mesh("Star", "Cube", (0, 1.6, -0.71), (0.34, 0.34, 0.04), WHITE_MAT, (0, 0, 45)),
    ]}
    return {"name": "jangbei", "position": [0, 0.8, 0.2], "components": [animator(TROPHY_CONTROLLER)],
            "children": [model]}


WHITE_MAT = MAT + "Scenes/ArenaRing.mat"


# The camera looks at the podium from here (relative to it) with a pitch of 45 degrees: the trophy's bowl
# in the middle of the view, the digits above it and the five cup points below.
CAMERA_OFFSET = (0, 7.7, -5.7)


def podium():
    xs = [-2.2, -1.1, 0.0, 1.1, 2.2]
    return {"name": "CupPodium",
            "components": [{"type": "CupHelper", "uiTop": {"ref": "UITop"}, "uiBottom": {"ref": "UIBottom"},
                            "cameraOffset": list(CAMERA_OFFSET)}],
            "children": [
                mesh("LowerStep", "Cube", (0, 0.2, 0), (5.8, 0.4, 3.2), cup_mat("PodiumStone")),
                mesh("LowerTrim", "Cube", (0, 0.36, -1.61), (5.82, 0.08, 0.04), cup_mat("PodiumTrim")),
                mesh("UpperStep", "Cube", (0, 0.6, 0.3), (3.0, 0.4, 2.2), cup_mat("PodiumStone")),
                mesh("UpperTrim", "Cube", (0, 0.76, -0.81), (3.02, 0.08, 0.04), cup_mat("PodiumTrim")),
                trophy(),
                {"name": "ScoreParent", "position": [0, 3.35, 0.2]},
                {"name": "UIBottom", "position": [0, 1.55, -1.05]},
                {"name": "UITop", "position": [0, 5.2, 0.2]},
            ] + [cup_point(i + 1, x) for i, x in enumerate(xs)]}


# ----------------------------------------------------------------------------------------------------
# The mannequin, the statue and the islands

def looks_only(bone):
    """A copy of a fighter bone tree with only its looks: transforms and mesh renderers."""
    kept = {key: copy.deepcopy(bone[key]) for key in ("name", "position", "euler", "scale") if key in bone}
    kept["components"] = [c for c in bone.get("components", []) if c.get("type") == "MeshRenderer"]
    children = [looks_only(child) for child in bone.get("children", [])]
    kept["children"] = [c for c in children if c["components"] or c["children"]]
    return kept


def alpaca_looks():
    template = make_fighter_prefabs.alpaca()
    root = next(child for child in template["children"] if child["name"] == "Root")
    looks = looks_only(root)

    def rename(obj):
        if obj["name"] == "Neck1":
            obj["name"] = "Neck"
        for child in obj["children"]:
            rename(child)
    rename(looks)
    return looks


def mannequin():
    return {"name": "APR_VuroVir_Model", "children": [alpaca_looks()]}


def statue():
    looks = alpaca_looks()

    def stone(obj):
        for c in obj["components"]:
            c["material"] = MAT + "Role/VuroVir_stone.mat"
        for child in obj["children"]:
            stone(child)
    stone(looks)
    return {"name": "zhanliyang", "position": [0, 1.2, 0], "euler": [0, 180, 0], "scale": [0.7, 0.7, 0.7],
            "children": [looks]}


def island_base(radius):
    return [disc("Cliff", radius, 0.0, 2.5, material("Cliff")),
            disc("Lawn", radius - 0.3, 0.04, 0.1, material("Grass"))]


def cup_island():
    return {"name": "CupIsland",
            "components": [{"type": "CupIsland", "cameraPos": {"ref": "CameraPos"}}, animator(STATUE_CONTROLLER)],
            "children": island_base(4.5) + [
                mesh("Pedestal", "Cube", (0, 0.6, 0), (2.6, 1.2, 2.6), cup_mat("PodiumStone")),
                mesh("PedestalTrim", "Cube", (0, 1.16, 0), (2.7, 0.1, 2.7), cup_mat("PodiumTrim")),
                statue(),
                {"name": "CameraPos", "position": [0, 5.5, -11], "euler": [14, 0, 0]},
            ]}


MODEL_DRESSES = [
    {"skinId": "Skin_Pink", "headId": "Head_Cap", "backId": "Body_Vest", "neckId": "Neck_Bell"},
    {"skinId": "Skin_Cream", "headId": "", "backId": "Body_Vest", "neckId": "Neck_Bell"},
]


def wardrobe():
    wood, door = cup_mat("Wardrobe"), cup_mat("WardrobeDoor")
    return {"name": "Wardrobe", "children": [
        mesh("Body", "Cube", (0, 2.0, 0.6), (3.2, 4.0, 1.4), wood),
        mesh("Crown", "Cube", (0, 4.1, 0.6), (3.5, 0.25, 1.6), door),
        mesh("DoorRight", "Cube", (0.8, 2.0, -0.12), (1.5, 3.6, 0.06), door),
        mesh("DoorLeft", "Cube", (-0.8, 2.0, -0.12), (1.5, 3.6, 0.06), door),
        mesh("Mirror", "Cube", (0.8, 2.3, -0.16), (0.9, 2.2, 0.03), cup_mat("Mirror")),
        mesh("KnobRight", "Sphere", (0.15, 2.0, -0.2), (0.14, 0.14, 0.14), cup_mat("CupGold")),
        mesh("KnobLeft", "Sphere", (-0.15, 2.0, -0.2), (0.14, 0.14, 0.14), cup_mat("CupGold")),
    ]}


def closet_island():
    display = {"name": "Closet", "components": [{"type": "Closet", "modelDresses": MODEL_DRESSES}],
               "children": [{"name": "ModelPos_%d" % (i + 1), "position": [x, 0.05, -1.4], "euler": [0, 180, 0],
                             "scale": [0.45, 0.45, 0.45]} for i, x in enumerate((-2.6, 2.6))]}
    return {"name": "ClosetIsland",
            "components": [{"type": "ClosetIsland", "cameraPos": {"ref": "CameraPos"}},
                           animator(CLOSET_CONTROLLER)],
            "children": island_base(5.0) + [wardrobe(), display,
                                             {"name": "CameraPos", "position": [0, 5, -11.5], "euler": [14, 0, 0]}]}


# ----------------------------------------------------------------------------------------------------
# The meter ring

RING_ATLAS = "Assets/ABData/Textures/UI/Names.png"


def cups_circle():
    """A small medallion: a dim ring, the gold fill over it from the top, the count inside and the
    "double" label above."""
    size = 150
    ring = lambda: sprite(RING_ATLAS, "ring")  # noqa: E731
    front = node("CircleFront", [rect(size=(size, size)),
                                 {**image([1, 0.8, 0.2, 1], raycast=False, sprite=ring()), "imageType": 3,
                                  "fillMethod": 4, "fillOrigin": 2, "fillAmount": 0}])
    back = node("CircleBack", [rect(size=(size, size)), image([0.1, 0.12, 0.2, 0.7], raycast=False, sprite=ring())])
    disc_back = node("Disc", [rect(size=(size * 0.74, size * 0.74)),
                              image([0.1, 0.12, 0.2, 0.55], raycast=False, sprite=sprite(RING_ATLAS, "disc"))])
    outline = {"type": "Outline", "effectColor": [0, 0, 0, 0.85], "effectDistance": [2, -2]}
    progress = label("Progress", "0/20", 34, WHITE, (0, 0), (110, 50), alignment=CENTRE)
    progress["components"].append(outline)
    double = label("DoubleCup", "x2", 40, [1, 0.62, 0.2, 1], (0, 105), (120, 56), alignment=CENTRE)
    double["components"].append(dict(outline))
    circle = {"name": "Circle", "scale": [0.01, 0.01, 0.01],
              "components": [rect(size=(size, size)), {"type": "Canvas", "renderMode": 2}],
              "children": [disc_back, back, front, progress, double]}
    return {"name": "CupsCircle", "children": [circle]}


def main():
    for name, color in PIECE_MATERIALS.items():
        write_json(CUP_MAT + name + ".mat", lit_material(color))
    for name, color in STATUE_MATERIALS.items():
        text = lit_material(color)
        text["colors"]["_RimColor"] = [1, 1, 1, 0.35]
        write_json(MAT + "Role/" + name + ".mat", text)
    controllers()
    for value in range(10):
        write_json(CUPS + "num_%d.prefab" % value, digit(value))
    write_json(CUPS + "CupPodium.prefab", podium())
    write_json(CUPS + "CupIsland.prefab", cup_island())
    write_json(CUPS + "ClosetIsland.prefab", closet_island())
    write_json("Assets/ABData/Prefabs/Roles/APR_VuroVir_Model.prefab", mannequin())
    write(os.path.join(ROOT, "content/Assets/ABData/Prefabs/UI/CupsCircle.prefab"), cups_circle())


if __name__ == "__main__":
    main()

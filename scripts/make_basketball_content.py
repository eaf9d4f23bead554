#!/usr/bin/env python3
"""Writes the home island's basketball court: the court building Prefabs/Home/BasketballCourt (floor and
lines, the hoop on its pole with the rim "lankuang", its net "lankuang/lanwang" and the scoring trigger
"lankuang/Point", the ball, the world boards "UIBasetballLeft/Text" and "UIScore/Th|Hu|Ten|Num", the
animator state "Lanqiuchang" the court rises with once bought), its materials under Materials/Home/,
the power bar Prefabs/UI/BasketBallSlider, the ball purchase screen Prefabs/UI/UIBasketballPanel and
their rows at the end of the language table.

The court's origin is the middle of its floor; the hoop stands at its +z end, so a player facing the
hoop throws along +z. Sizes are in metres of the island, the character being about 2 tall. Run it from
anywhere.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import INK, ROOT, WHITE, canvas, image, label, node, rect, sprite, text, write  # noqa: E402

ABDATA = os.path.join(ROOT, "content/Assets/ABData")
HOME = "content/Assets/ABData/Prefabs/Home/"
UI = "content/Assets/ABData/Prefabs/UI/"
MAT_OUT = os.path.join(ABDATA, "Materials/Home")
MAT = "Assets/ABData/Materials/Home/"
CONTROLLER = "Assets/ABData/Prefabs/Home/BasketballCourt.controller"
LANGUAGE = os.path.join(ABDATA, "StaticData/SDLaguage.tsv")
MARKS = "Assets/ABData/Textures/UI/WeaponDetail.png"
RESULTS = "Assets/ABData/Textures/UI/Results.png"

MATERIALS = {
    "CourtFloor": {"shader": "Lit", "color": [0.86, 0.5, 0.26, 1]},
    "CourtLine": {"shader": "Unlit", "color": [0.98, 0.97, 0.93, 1]},
    "CourtPole": {"shader": "Lit", "color": [0.3, 0.33, 0.38, 1]},
    "CourtBoard": {"shader": "Lit", "color": [0.96, 0.97, 1, 1]},
    "CourtRim": {"shader": "Lit", "color": [0.93, 0.28, 0.12, 1]},
    "CourtNet": {"shader": "Lit", "mode": "Transparent", "color": [1, 1, 1, 0.55]},
    "Ball": {"shader": "Lit", "color": [0.95, 0.45, 0.1, 1]},
    "BallSeam": {"shader": "Lit", "color": [0.15, 0.1, 0.08, 1]},
}

FLOOR = (12, 18)
HOOP_Z = 7.4
# The rim's centre above the floor; the held ball rides 5 above the character's feet, a little higher,
# so a throw comes down into the rim.
RIM_Y = 4.6
RIM_RADIUS = 0.85
BALL_RADIUS = 0.3
BALL_START = (0, BALL_RADIUS, -3)

# The language rows this script owns, at the end of the table.
LANGUAGE_ROWS = [
    ("UIBasketballPanel_Title", "购买篮球", "Basketballs"),
    ("UIBasketballPanel_Ads", "看广告得40个", "Watch an ad: 40 balls"),
    ("UIBasetballLeft_Title", "篮球场", "Basketball Court"),
    ("UIScore_Title", "得分", "Score"),
]


def part(name, prim, pos, scale, mat, euler=None, components=(), children=()):
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": prim, "material": MAT + mat + ".mat"}, *components]}
    if euler:
        obj["euler"] = list(euler)
    if children:
        obj["children"] = list(children)
    return obj


def place(obj, pos, scale=None, euler=None):
    obj["position"] = list(pos)
    if scale:
        obj["scale"] = list(scale)
    if euler:
        obj["euler"] = list(euler)
    return obj


def lines():
    """The painted lines: the sides, the half-way line, the centre circle and the key under the hoop."""
    w, d = FLOOR
    y, t = 0.105, 0.12
    result = [part("SideL", "Cube", (-w / 2 + 0.3, y, 0), (t, 0.01, d - 0.6), "CourtLine"),
              part("SideR", "Cube", (w / 2 - 0.3, y, 0), (t, 0.01, d - 0.6), "CourtLine"),
              part("EndFar", "Cube", (0, y, d / 2 - 0.3), (w - 0.6, 0.01, t), "CourtLine"),
              part("EndNear", "Cube", (0, y, -d / 2 + 0.3), (w - 0.6, 0.01, t), "CourtLine"),
              part("Half", "Cube", (0, y, 0), (w - 0.6, 0.01, t), "CourtLine"),
              part("KeyL", "Cube", (-1.8, y, HOOP_Z - 2.8), (t, 0.01, 4.6), "CourtLine"),
              part("KeyR", "Cube", (1.8, y, HOOP_Z - 2.8), (t, 0.01, 4.6), "CourtLine"),
              part("KeyTop", "Cube", (0, y, HOOP_Z - 5.1), (3.6, 0.01, t), "CourtLine")]
    for i in range(16):
        a = 2 * math.pi * i / 16
        result.append(part("Circle%d" % i, "Cube", (1.8 * math.sin(a), y, 1.8 * math.cos(a)),
                           (0.72, 0.01, t), "CourtLine", euler=(0, math.degrees(a) + 90, 0)))
    return result


def rim():
    """The hoop's rim: a ring of short bars with colliders, the net under it (shown a moment after the
    court appears) and the scoring trigger inside, under the rim's plane."""
    segments = []
    count = 16
    for i in range(count):
        a = 2 * math.pi * i / count
        length = 2 * math.pi * RIM_RADIUS / count + 0.04
        segments.append(part("Bar%d" % i, "Cube", (RIM_RADIUS * math.sin(a), 0, RIM_RADIUS * math.cos(a)),
                             (length, 0.08, 0.08), "CourtRim", euler=(0, math.degrees(a) + 90, 0),
                             components=[{"type": "BoxCollider", "size": [1, 1, 1]}]))
    net = part("lanwang", "Cylinder", (0, -0.45, 0), (RIM_RADIUS * 1.9, 0.42, RIM_RADIUS * 1.9), "CourtNet")
    net["active"] = False
    point = node("Point", [{"type": "BoxCollider", "isTrigger": True, "center": [0, 0, 0],
                            "size": [RIM_RADIUS * 1.3, 0.3, RIM_RADIUS * 1.3]},
                           {"type": "BallPointTriggeer"}])
    place(point, (0, -0.35, 0))
    return place(node("lankuang", [], segments + [net, point]), (0, RIM_Y, HOOP_Z - 0.85))


def hoop():
    return node("Hoop", [], [
        part("Pole", "Cylinder", (0, 2.6, HOOP_Z + 0.9), (0.3, 2.6, 0.3), "CourtPole",
             components=[{"type": "CapsuleCollider", "radius": 0.5, "height": 2}]),
        part("Arm", "Cube", (0, 5.0, HOOP_Z + 0.55), (0.2, 0.2, 0.7), "CourtPole"),
        part("Board", "Cube", (0, 5.3, HOOP_Z + 0.15), (2.6, 1.7, 0.1), "CourtBoard",
             components=[{"type": "BoxCollider", "size": [1, 1, 1]}]),
        part("Square", "Cube", (0, 4.95, HOOP_Z + 0.09), (0.9, 0.65, 0.02), "CourtRim"),
        part("SquareIn", "Cube", (0, 4.98, HOOP_Z + 0.08), (0.78, 0.53, 0.02), "CourtBoard"),
        rim(),
    ])


def ball():
    seams = [part("SeamA", "Cube", (0, 0, 0), (1.02, 0.06, 1.02), "BallSeam"),
             part("SeamB", "Cube", (0, 0, 0), (0.06, 1.02, 1.02), "BallSeam")]
    obj = part("Ball", "Sphere", BALL_START, (2 * BALL_RADIUS,) * 3, "Ball", components=[
        # No drag: the throw is worked out as a drag-free arc.
        {"type": "Rigidbody", "mass": 0.6, "drag": 0, "angularDrag": 0.5},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "BallTriggeer", "basket": {"ref": "Court/Hoop/lankuang"}},
    ], children=seams)
    obj["layer"] = "Item"
    return obj


# The boards beside the hoop lean back, toward the camera above the court; a canvas unit is this many
# metres, and they stand this high, low enough to leave the held ball in sight.
BOARD_TILT = (30, 0, 0)
BOARD_SCALE = 0.008
BOARD_HEIGHT = 1.5
BOARD_X = 3.7


def board(name, position, size, children, euler=(0, 0, 0)):
    """A world-space board: a canvas 100 units to the metre, facing the player (-z). Its rectangle's
    anchored position places it across and up, as its transform's position does."""
    obj = node(name, [rect(position[:2], size), {"type": "Canvas", "renderMode": 2},
                      image([0.12, 0.13, 0.18, 0.9], raycast=False)], children)
    return place(obj, position, scale=(BOARD_SCALE,) * 3, euler=euler)


def score_board():
    # Th, Hu, Ten and Num each show one digit of the score, thousands first, on a dark cell.
    cells = []
    for name, x in (("Th", -150), ("Hu", -50), ("Ten", 50), ("Num", 150)):
        cells.append(node(name + "Back", [rect((x, -15), (92, 132)), image([0.04, 0.04, 0.06, 1], raycast=False)]))
        cells.append(label(name, "0", 110, [1, 0.8, 0.2, 1], (x, -15), (90, 130)))
    return board("UIScore", (-BOARD_X, BOARD_HEIGHT, HOOP_Z - 0.6), (440, 190), [
        text("Title", "UIScore_Title", 34, WHITE, (0, 70), (400, 40)),
        *cells,
    ], euler=BOARD_TILT)


def balls_left_board():
    return board("UIBasetballLeft", (BOARD_X, BOARD_HEIGHT, HOOP_Z - 0.6), (420, 160), [
        text("Title", "UIBasetballLeft_Title", 40, [1, 0.8, 0.2, 1], (0, 40), (400, 60)),
        label("Text", "", 44, WHITE, (0, -30), (400, 70)),
    ], euler=BOARD_TILT)


def posts():
    """The boards' legs."""
    half = BOARD_HEIGHT / 2
    return [part("Post%s" % side, "Cylinder", (x, half, HOOP_Z - 0.4), (0.12, half, 0.12), "CourtPole")
            for side, x in (("L", -BOARD_X), ("R", BOARD_X))]


def court():
    w, d = FLOOR
    floor = part("Floor", "Cube", (0, 0.05, 0), (w, 0.1, d), "CourtFloor",
                 components=[{"type": "BoxCollider", "size": [1, 1, 1]}])
    floor["layer"] = "Ground"
    looks = node("Court", [], [floor, *lines(), hoop(), *posts(), balls_left_board(), score_board()])
    return node("BasketballCourt", [{"type": "Animator", "controller": CONTROLLER},
                                    {"type": "BasketballCourt"}], [looks, ball()])


def court_controller():
    """The court rises out of the ground when it is built; otherwise it stands as it is."""
    def scale(value):
        return [value, value, value]
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 0.1, "curves": [{"path": "Court", "property": "scale",
                                                    "keys": [[0, scale(1)], [0.1, scale(1)]]}]},
        {"name": "Lanqiuchang", "length": 0.8, "curves": [{"path": "Court", "property": "scale",
                                                           "keys": [[0, scale(0.05)], [0.55, scale(1.08)],
                                                                    [0.8, scale(1)]]}]},
    ]}


def slider():
    """The power bar beside the character: a tall bar filled from the bottom, its 0.6 mark drawn on it,
    and the anchor "DiamondEffect" the reward flies from."""
    height = 360
    mark_y = -height / 2 + 0.6 * height
    bar = node("Slider", [rect(size=(70, height)), image([0.1, 0.1, 0.14, 0.85], raycast=False),
                          {"type": "Slider", "interactable": False, "minValue": 0, "maxValue": 1, "value": 0}], [
        node("Fill", [rect(size=(-14, -14), stretch=True),
                      {"type": "Image", "color": [0.35, 0.85, 0.3, 1], "raycastTarget": False,
                       "imageType": 3, "fillMethod": 1, "fillOrigin": 0, "fillAmount": 0}]),
        node("Mark", [rect((0, mark_y), (96, 10)), image([1, 0.85, 0.2, 1], raycast=False)]),
    ])
    # Under every screen: the bar belongs to the court, not to a dialog over it.
    return canvas("BasketBallSlider", 1080, 1920, 0, [
        bar,
        node("DiamondEffect", [rect(size=(60, 60))]),
    ])


def picture(name, atlas, sprite_name, position, size, color=WHITE):
    return node(name, [rect(position, size), image(color, raycast=False, sprite=sprite(atlas, sprite_name))])


def panel_button(name, position, size, color, children):
    return node(name, [rect(position, size), image(color, sprite=sprite(MARKS, "button")), {"type": "Button"}],
                children)


def purchase_panel():
    orange, blue = [0.96, 0.58, 0.15, 1], [0.2, 0.55, 0.9, 1]
    bottom = node("Bottom", [rect((0, 0), (900, 760)), image([0.98, 0.96, 0.91, 1], sprite=sprite(MARKS, "panel"))], [
        node("Title", [rect((0, 300), (900, 110))], [
            text("Text", "UIBasketballPanel_Title", 60, [0.85, 0.45, 0.08, 1], size=(600, 100)),
            node("Button", [rect((385, 0), (96, 96)), image([0.85, 0.3, 0.25, 1], sprite=sprite(MARKS, "round")),
                            {"type": "Button"}], [picture("Mark", MARKS, "close", (0, 0), (64, 64))]),
        ]),
        part_ball_picture(),
        node("Finish", [rect((0, -170), (900, 420))], [
            label("Text", "", 40, INK, (0, 150), (800, 80)),
            panel_button("Confirm", (-190, 0), (340, 130), orange, [
                picture("Diamond", RESULTS, "diamond", (-60, 0), (64, 64)),
                label("Text", "20", 52, WHITE, (40, 0), (140, 70)),
            ]),
            panel_button("Ads", (190, 0), (340, 130), blue, [
                picture("Video", RESULTS, "video", (-120, 0), (64, 64)),
                text("Text", "UIBasketballPanel_Ads", 30, WHITE, (35, 0), (230, 110)),
            ]),
        ]),
    ])
    return canvas("UIBasketballPanel", 1080, 1920, 20, [
        node("Shade", [rect(stretch=True), image([0, 0, 0, 0.55])]),
        bottom,
    ])


def part_ball_picture():
    """A drawn ball over the description: an orange disc with its dark seams."""
    return node("Ball", [rect((0, 110), (200, 200))], [
        node("Disc", [rect(size=(200, 200)), image([0.95, 0.45, 0.1, 1], raycast=False,
                                                   sprite=sprite(MARKS, "round"))]),
        node("SeamH", [rect(size=(200, 10)), image([0.15, 0.1, 0.08, 1], raycast=False)]),
        node("SeamV", [rect(size=(10, 200)), image([0.15, 0.1, 0.08, 1], raycast=False)]),
    ])


def write_language():
    with open(LANGUAGE) as f:
        rows = f.read().splitlines()
    mine = {key for key, _zh, _en in LANGUAGE_ROWS}
    rows = [row for row in rows if row.split("\t")[0] not in mine]
    taken = {row.split("\t")[0] for row in rows}
    for key, _zh, _en in LANGUAGE_ROWS:
        if key in taken:
            sys.exit("language table already has " + key)
    rows += ["\t".join(row) for row in LANGUAGE_ROWS]
    with open(LANGUAGE, "w") as f:
        f.write("\n".join(rows) + "\n")


def main():
    os.makedirs(MAT_OUT, exist_ok=True)
    for name, mat in MATERIALS.items():
        with open(os.path.join(MAT_OUT, name + ".mat"), "w") as f:
            json.dump(mat, f)
            f.write("\n")
    write(HOME + "BasketballCourt.prefab", court())
    write(HOME + "BasketballCourt.controller", court_controller())
    write(UI + "BasketBallSlider.prefab", slider())
    write(UI + "UIBasketballPanel.prefab", click_sounds(purchase_panel()))
    write_language()


if __name__ == "__main__":
    main()

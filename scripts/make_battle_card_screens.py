#!/usr/bin/env python3
"""Writes the cup track's two screens under content/Assets/ABData/Prefabs/UI/: "UIBattleCard" (the list
of cards, one row per card of the card table) and "GetAward" (the popup presenting an award), their
marks atlas Textures/UI/BattleCardMarks.png (white shapes the images tint), the list's in/out animator
controller and the pulse clip of a card cell that can be claimed.

A row ("Content/ScrollView/Viewport/Content/Item") has the cup badge "Cup" ("Text", "CupUnlock") on the
progress track "Fill", the extra cell "Left" (its award costs an advertisement) and the free cell
"Right"; each cell has "Btn" (with "Outline"), "Icon", "Cnt", "OutlineText", "Select", and the extra one
"Ads", "Info" and the description bubble "Desc" ("Button", "Text"). The award icons themselves are the
card atlas's (award_icons.py). Texts are keys of the language table. Run it from anywhere.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_weapon_detail_screen import lock, rounded  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (INK, ROOT, WHITE, canvas, image, label, node, rect, sprite, text, vertical_list,  # noqa: E402
                   write, write_mask_atlas)

UI = "content/Assets/ABData/Prefabs/UI/"
MARKS = "Assets/ABData/Textures/UI/BattleCardMarks.png"
CARDS = "Assets/ABData/Textures/UI/BattleCard.png"
LIST_CONTROLLER = "Assets/ABData/Prefabs/UI/UIBattleCard.controller"
CELL_CLIP = "Assets/ABData/Prefabs/UI/BattleCardCell.anim"
WIDTH, HEIGHT = 1080, 1920
ROW_W, ROW_H = 960, 280
CELL_W, CELL_H = 340, 240
CELL_X = 290
VIEW = "Content/ScrollView"

DIM = [0, 0, 0, 0.6]
POPUP_DIM = [0.02, 0.03, 0.08, 0.85]
# The popup's icon is shown at its sprite's own size, scaled up by this to fill the glow.
POPUP_ICON_SCALE = 2.2
PANEL = [0.98, 0.95, 0.88, 1]
HEADER = [0.96, 0.62, 0.16, 1]
NORMAL = [0.74, 0.87, 1, 1]
EXTRA = [1, 0.85, 0.45, 1]
TRACK = [0.8, 0.77, 0.7, 1]
FILL = [0.3, 0.75, 0.3, 1]
BADGE = [0.2, 0.35, 0.65, 1]
GLOW = [1, 0.95, 0.4, 1]
GREEN = [0.25, 0.72, 0.32, 1]
RED = [0.9, 0.3, 0.25, 1]
INFO_BLUE = [0.2, 0.55, 0.9, 1]
BUBBLE = [0.16, 0.18, 0.24, 0.95]
BLUE_RAYS = [0.35, 0.65, 1, 1]
GOLD_RAYS = [1, 0.78, 0.2, 1]
RIBBON = [0.88, 0.28, 0.22, 1]
OUTLINE = {"type": "Outline", "effectColor": [0.35, 0.15, 0, 1], "effectDistance": [3, -3]}


# ---- marks ----------------------------------------------------------------------------------------

def frame(width, height, radius, thickness):
    """The border of a rounded rectangle: the highlight round a cell that can be claimed."""
    outer = rounded(width, height, radius)
    inner = rounded(width - 2 * thickness, height - 2 * thickness, max(radius - thickness, 1))

    def shape(u, v):
        iu, iv = u * width / (width - 2 * thickness), v * height / (height - 2 * thickness)
        inside = abs(iu) <= 1 and abs(iv) <= 1 and inner(iu, iv)
        return outer(u, v) * (0.0 if inside else 1.0)
    return shape


def circle(u, v):
    return 1.0 if u * u + v * v <= 1 else 0.0


def tick(u, v):
    def near(ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(u - ax - t * dx, v - ay - t * dy) < 0.16
    return 1.0 if near(-0.7, 0.05, -0.2, -0.5) or near(-0.2, -0.5, 0.75, 0.55) else 0.0


def play(u, v):
    """A rounded box with a triangle cut out: the advertisement marker."""
    triangle = -0.3 < u < 0.45 and abs(v) < (0.45 - u) * 0.62
    return 0.0 if triangle else rounded(64, 48, 12)(u, v)


def info(u, v):
    letter = (abs(u) < 0.14 and -0.6 < v < 0.15) or math.hypot(u, v - 0.42) < 0.15
    return 0.0 if letter else circle(u, v)


def rays(u, v):
    """Sun rays fading out from the middle: the glow behind a presented award."""
    r = math.hypot(u, v)
    if r > 1:
        return 0.0
    wedge = (math.atan2(v, u) / (2 * math.pi) * 16) % 1 < 0.5
    core = max(0.0, 1 - r / 0.55)
    return max(core, (0.75 if wedge else 0.2) * (1 - r))


MARK_SPRITES = [
    ("cell", (0, 0, 340, 240), rounded(340, 240, 30)),
    ("frame", (340, 0, 340, 240), frame(340, 240, 30, 10)),
    ("panel", (680, 0, 256, 256), rounded(256, 256, 36)),
    ("bar", (936, 0, 40, 256), rounded(40, 256, 18)),
    ("circle", (0, 256, 128, 128), circle),
    ("lock", (128, 256, 64, 64), lock),
    ("tick", (192, 256, 64, 64), tick),
    ("ads", (256, 256, 64, 48), play),
    ("info", (320, 256, 64, 64), info),
    ("button", (384, 256, 200, 80), rounded(200, 80, 30)),
    ("rays", (640, 256, 256, 256), rays),
]


# ---- the list -------------------------------------------------------------------------------------

def mark(name, shape, position, size, color, raycast=False, children=(), active=True, clickable=False):
    """An image of a mark; clickable makes it a button (and a raycast target)."""
    components = [rect(position, size), image(color, raycast or clickable, sprite(MARKS, shape))]
    if clickable:
        components.append({"type": "Button"})
    result = node(name, components, children)
    if not active:
        result["active"] = False
    return result


def icon(name, atlas, sprite_name, position, size):
    return node(name, [rect(position, size), image(WHITE, raycast=False, sprite=sprite(atlas, sprite_name))])


def bubble():
    """The description of a buff or magnet, hidden until the info button shows it; a tap hides it."""
    return mark("Desc", "panel", (CELL_X - 80, 0), (420, 210), BUBBLE, active=False, children=[
        node("Button", [rect(stretch=True), image([1, 1, 1, 0]), {"type": "Button"}]),
        label("Text", "", 30, WHITE, size=(380, 180)),
    ])


def cell(name, color, extra):
    children = [
        node("Btn", [rect(stretch=True), image([1, 1, 1, 0]), {"type": "Button"}], [
            mark("Outline", "frame", (0, 0), (CELL_W + 16, CELL_H + 16), GLOW),
        ]),
        icon("Icon", CARDS, "bc_diamond", (0, 24), (128, 128)),
        label("Cnt", "", 34, INK, (0, -86), (CELL_W - 20, 50)),
        node("OutlineText", [rect((0, -86), (CELL_W - 20, 50)),
                             {"type": "Text", "text": "", "fontSize": 36, "color": WHITE, "alignment": 4,
                              "raycastTarget": False}, OUTLINE]),
        mark("Select", "cell", (0, 0), (CELL_W, CELL_H), [0, 0, 0, 0.35], children=[
            mark("Tick", "tick", (0, 10), (120, 120), GREEN),
        ]),
    ]
    if extra:
        children += [
            mark("Ads", "ads", (-CELL_W / 2 + 50, CELL_H / 2 - 40), (64, 48), RED),
            mark("Info", "info", (CELL_W / 2 - 42, CELL_H / 2 - 42), (60, 60), INFO_BLUE, clickable=True),
            bubble(),
        ]
    return node(name, [rect((CELL_X if not extra else -CELL_X, 0), (CELL_W, CELL_H)),
                       image(color, raycast=False, sprite=sprite(MARKS, "cell")),
                       {"type": "Animation", "clip": CELL_CLIP, "playAutomatically": True}], children)


def row():
    """One card: the track with the cup badge in the middle, the free award right, the extra one left
    (last, so its bubble draws over the row)."""
    return node("Item", [rect(size=(ROW_W, ROW_H))], [
        mark("Track", "bar", (0, 0), (40, ROW_H), TRACK),
        node("Fill", [rect((0, 0), (40, ROW_H)),
                      {**image(FILL, raycast=False, sprite=sprite(MARKS, "bar")), "imageType": 3, "fillMethod": 1,
                       "fillOrigin": 1, "fillAmount": 1}]),
        mark("Cup", "circle", (0, 0), (132, 132), BADGE, children=[
            icon("Trophy", CARDS, "bc_goldcup", (0, 20), (64, 64)),
            label("Text", "0", 34, WHITE, (0, -34), (120, 44)),
            mark("CupUnlock", "lock", (46, 46), (52, 52), [0.35, 0.35, 0.4, 1]),
        ]),
        cell("Right", NORMAL, False),
        cell("Left", EXTRA, True),
    ])


def battle_card_screen():
    root = canvas("UIBattleCard", WIDTH, HEIGHT, 25, [
        node("Mask", [rect(stretch=True), image(DIM)]),
        mark("Content", "panel", (0, 40), (1020, 1560), PANEL, raycast=True, children=[
            mark("Header", "panel", (0, 710), (1020, 140), HEADER, children=[
                text("Title", "BattleCard_Title", 56, WHITE, size=(900, 100)),
            ]),
            text("ExtraTitle", "BattleCard_Extra", 34, INK, (-CELL_X, 600), (CELL_W, 50)),
            text("FreeTitle", "BattleCard_Free", 34, INK, (CELL_X, 600), (CELL_W, 50)),
            vertical_list("ScrollView", VIEW, (0, -70), (ROW_W, 1280), [row()], padding=20, movement=2),
        ]),
        node("Bottom", [rect((0, 90), (WIDTH, 180), anchor=(0.5, 0), pivot=(0.5, 0.5))], [
            mark("Button", "button", (0, 0), (420, 130), GREEN, clickable=True, children=[
                text("Text", "BattleCard_Close", 46, WHITE, stretch=True),
            ]),
        ]),
    ])
    root["components"].append({"type": "Animator", "controller": LIST_CONTROLLER})
    return root


def scale_curve(path, keys):
    return {"path": path, "property": "scale", "keys": [[t, [s, s, 1]] for t, s in keys]}


def list_controller():
    """The list's way in (a pop of the panel) and out (a shrink before the screen is hidden)."""
    return {"parameters": [], "defaultState": "UIBattleCard", "states": [
        {"name": "UIBattleCard", "speed": 1, "length": 0.3,
         "curves": [scale_curve("Content", [(0, 0.85), (0.2, 1.03), (0.3, 1)])]},
        {"name": "UIBattleCardOut", "speed": 1, "length": 0.3,
         "curves": [scale_curve("Content", [(0, 1), (0.3, 0.6)])]},
    ]}


def cell_clip():
    """The icon of a cell that can be claimed beats."""
    return {"name": "BattleCardCell", "length": 0.8, "loop": True,
            "curves": [scale_curve("Icon", [(0, 1), (0.4, 1.15), (0.8, 1)])]}


# ---- the award popup ------------------------------------------------------------------------------

def get_award_screen():
    award_icon = icon("Icon", CARDS, "bc_diamond", (0, 0), (128, 128))
    award_icon["scale"] = [POPUP_ICON_SCALE, POPUP_ICON_SCALE, 1]
    root = canvas("GetAward", WIDTH, HEIGHT, 50, [
        node("Mask", [rect(stretch=True), image(POPUP_DIM)]),
        text("Title", "GetAward_Title", 64, GLOW, (0, 560), (900, 100)),
        node("IconContainer", [rect((0, 170), (600, 600))], [
            mark("BgBlue", "rays", (0, 0), (600, 600), BLUE_RAYS),
            mark("BgGold", "rays", (0, 0), (600, 600), GOLD_RAYS),
            award_icon,
            mark("Info", "button", (0, -270), (560, 96), RIBBON, children=[
                label("Text", "", 44, WHITE, size=(540, 90)),
            ]),
        ]),
        label("Name", "", 60, WHITE, (0, -250), (900, 90)),
        label("Desc", "", 36, [0.9, 0.92, 0.96, 1], (0, -360), (900, 110)),
        mark("Button", "button", (0, -560), (440, 140), GREEN, clickable=True, children=[
            text("Text", "GetAward_Ok", 50, WHITE, stretch=True),
        ]),
    ])
    return root


def main():
    write_mask_atlas(os.path.join(ROOT, "content", MARKS), 936 + 40, 512, MARK_SPRITES)
    write(UI + "UIBattleCard.prefab", click_sounds(battle_card_screen()))
    write(UI + "UIBattleCard.controller", list_controller())
    write(UI + "BattleCardCell.anim", cell_clip())
    write(UI + "GetAward.prefab", click_sounds(get_award_screen()))


if __name__ == "__main__":
    main()

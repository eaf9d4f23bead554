#!/usr/bin/env python3
"""Writes the talent and super-skill screens under content/Assets/ABData/Prefabs/UI/ and their pictures:

- "GetRandomProperty": the talent slot machine. "Content" is the machine: its window "Bottom/ItemList"
  with the columns "Left" (property names) and "Right" (gains), three cells "1" to "3" each, 147 units
  apart so the column is 441 units tall and the middle cell sits on the selection line y = 0; the
  spin button "Try" with its price "Diamond"; the lever the root animator pulls
  ("Animation_UI_zhuanzhuanji_D"); "Close".
- "GetProperty": the won talent, its name and gain on the middle cells "Bottom/ItemList/*/2", "Button".
- "UISuperSkill": the home panel with the equipped weapon's 13 level units "Bottom/Progress/Unit_N",
  its description, the advertisement button and the weapon-detail link "Unlock".
- "UINewWeaponAds": the flashlight offer "Confirm" with its two pictures "Unlock" and "Upgrade".

Textures/UI/Weapon.png holds the rating plates "lhj-2-b/a/s", the rating badges "bji/aji/sji", the spin
button "lhj-btn1" and its pressed look with the Chinese word, "lhj-btn2" (the English one is the
language atlas's), and the super skill's mark "dazhao". Texts are keys of the language table. Run it
from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_matching_screens as pictures  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import INK, LEFT, WHITE, canvas, image, label, node, rect, sprite, text, write  # noqa: E402

UI = "content/Assets/ABData/Prefabs/UI/"
ATLAS = "Assets/ABData/Textures/UI/Weapon.png"
MARKS = "Assets/ABData/Textures/UI/WeaponDetail.png"
RESULTS = "Assets/ABData/Textures/UI/Results.png"
SKINS = "Assets/ABData/Textures/UI/WeaponSkin.png"
MACHINE_CONTROLLER = "Assets/ABData/Prefabs/UI/GetRandomProperty.controller"
WIDTH, HEIGHT = 1080, 1920

SHADE = [0, 0, 0, 0.6]
PANEL = [0.98, 0.96, 0.91, 1]
MACHINE = [0.86, 0.22, 0.2, 1]
WINDOW = [0.16, 0.12, 0.2, 1]
GOLD = [1, 0.78, 0.2, 1]
BLUE = [0.2, 0.55, 0.9, 1]
GREEN = [0.2, 0.72, 0.3, 1]
GREY = [0.45, 0.46, 0.5, 1]
TITLE_INK = [0.85, 0.45, 0.08, 1]
# The cells' places in a column, top to bottom: 441 units over three cells.
CELL_Y = (147, 0, -147)
CELL_SIZE = (380, 130)


# ---- the pictures -------------------------------------------------------------------------------

def strokes(p, glyph, left, top, size, width, color):
    """Draws a glyph given as polylines in a unit box (x right, y down) into the box at left, top."""
    for line in glyph:
        points = [(left + x * size, top + y * size) for x, y in line]
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            p.line(ax, ay, bx, by, width, color)
        for x, y in points:
            p.ellipse(x, y, width / 2, width / 2, color)


LETTERS = {
    "B": [[(0.22, 0), (0.22, 1)], [(0.22, 0), (0.58, 0), (0.74, 0.1), (0.74, 0.37), (0.58, 0.48), (0.22, 0.48)],
          [(0.22, 0.48), (0.62, 0.48), (0.8, 0.6), (0.8, 0.88), (0.62, 1), (0.22, 1)]],
    "A": [[(0.1, 1), (0.5, 0), (0.9, 1)], [(0.26, 0.62), (0.74, 0.62)]],
    "S": [[(0.8, 0.12), (0.64, 0), (0.32, 0), (0.16, 0.12), (0.16, 0.36), (0.32, 0.47), (0.68, 0.53),
           (0.84, 0.64), (0.84, 0.88), (0.68, 1), (0.32, 1), (0.16, 0.88)]],
}
# "Start", in two characters.
START_WORD = [
    [[(0.1, 0.1), (0.9, 0.1)], [(0, 0.5), (1, 0.5)], [(0.36, 0.1), (0.36, 0.55), (0.3, 0.8), (0.1, 1)],
     [(0.66, 0.1), (0.66, 1)]],
    [[(0.22, 0.02), (0.08, 0.5), (0.4, 0.88)], [(0.33, 0.32), (0.25, 0.7), (0.04, 0.95)], [(0, 0.42), (0.44, 0.42)],
     [(0.74, 0.02), (0.57, 0.34), (0.96, 0.3)], [(0.86, 0.16), (0.96, 0.3)],
     [(0.6, 0.56), (0.96, 0.56), (0.96, 0.97), (0.6, 0.97), (0.6, 0.56)]],
]
# The ratings B, A and S: plate and badge colours, deep enough that the white gain on a plate reads at
# a contrast of at least 4.5:1.
RATINGS = [("b", "B", (25, 95, 190, 255)), ("a", "A", (120, 50, 180, 255)), ("s", "S", (180, 80, 0, 255))]


def rounded_box(p, x0, y0, x1, y1, radius, color):
    p.rect(x0 + radius, y0, x1 - radius, y1, color)
    p.rect(x0, y0 + radius, x1, y1 - radius, color)
    for cx in (x0 + radius, x1 - radius):
        for cy in (y0 + radius, y1 - radius):
            p.ellipse(cx, cy, radius, radius, color)


def plate(color):
    """A rating plate with a thin shine along its top, above the line the gain's digits stand on."""
    p = pictures.Picture(200, 80)
    rounded_box(p, 0, 0, 200, 80, 22, color)
    lighter = tuple(min(255, c + 50) for c in color[:3]) + (255,)
    rounded_box(p, 12, 5, 188, 19, 7, lighter)
    return p


def badge(letter, color):
    p = pictures.Picture(96, 96)
    p.ellipse(48, 48, 46, 46, (255, 255, 255, 255))
    p.ellipse(48, 48, 40, 40, color)
    strokes(p, LETTERS[letter], 28, 26, 44, 9, (255, 255, 255, 255))
    return p


def spin_button(pressed):
    """The round-cornered spin button; pressed, it sits lower, darker, and says its word."""
    p = pictures.Picture(360, 120)
    drop = 10 if pressed else 0
    rounded_box(p, 4, 14, 356, 118, 34, (150, 40, 20, 255))
    rounded_box(p, 4, 2 + drop, 356, 106 + drop, 34, (200, 90, 30, 255) if pressed else (250, 150, 40, 255))
    rounded_box(p, 16, 10 + drop, 344, 46 + drop, 18, (240, 140, 60, 255) if pressed else (255, 200, 90, 255))
    if pressed:
        for i, glyph in enumerate(START_WORD):
            strokes(p, glyph, 110 + i * 80, 26 + drop, 62, 9, (255, 255, 255, 255))
    return p


def lightning():
    p = pictures.Picture(96, 96)
    p.ellipse(48, 48, 46, 46, (255, 214, 70, 255))
    p.polygon([(56, 8), (24, 54), (46, 54), (38, 88), (72, 40), (50, 40)], (255, 255, 255, 255))
    return p


def write_pictures():
    sheet = [("lhj-btn1", spin_button(False)), ("lhj-btn2", spin_button(True)), ("dazhao", lightning())]
    for key, letter, color in RATINGS:
        sheet += [(f"lhj-2-{key}", plate(color)), (f"{key}ji", badge(letter, color))]
    pictures.write_atlas(ATLAS, sheet, 360)


# ---- the widgets ------------------------------------------------------------------------------------

def picture(name, atlas, sprite_name, position, size, color=WHITE, raycast=False):
    return node(name, [rect(position, size), image(color, raycast, sprite(atlas, sprite_name))])


def box(name, position, size, color, shape="panel", raycast=False, children=()):
    return node(name, [rect(position, size), image(color, raycast, sprite(MARKS, shape))], children)


def button(name, key, position, size, color, children=(), font_size=40, text_x=0):
    return node(name, [rect(position, size), image(color, sprite=sprite(MARKS, "button")), {"type": "Button"}], [
        text("Text", key, font_size, WHITE, (text_x, 0), (size[0] - 30 - abs(text_x) * 2, size[1] - 20)),
        *children,
    ])


def close_button(position):
    return node("Close", [rect(position, (96, 96)), image([0.85, 0.3, 0.25, 1], sprite=sprite(MARKS, "round")),
                          {"type": "Button"}], [picture("Mark", MARKS, "close", (0, 0), (64, 64))])


# ---- screen 1026: the slot machine --------------------------------------------------------------------

def name_cell(number, y):
    return node(number, [rect((0, y), CELL_SIZE)], [
        box("Icon", (0, 0), CELL_SIZE, [0.94, 0.9, 0.82, 1], "button"),
        label("Text", "", 38, INK, size=(CELL_SIZE[0] - 30, CELL_SIZE[1])),
    ])


def value_cell(number, y, rating="b"):
    return node(number, [rect((0, y), CELL_SIZE)], [
        picture("Icon", ATLAS, f"lhj-2-{rating}", (0, 0), CELL_SIZE),
        label("Text", "", 46, WHITE, (-40, 0), (260, CELL_SIZE[1])),
        picture("Rank", ATLAS, f"{rating}ji", (130, 0), (90, 90)),
    ])


def column(name, x, cell):
    return node(name, [rect((x, 0), (400, 441)), image(WINDOW, raycast=False), {"type": "RectMask2D"}],
                [cell(str(i + 1), y) for i, y in enumerate(CELL_Y)])


def sliced(color, raycast=False):
    """The rounded panel, nine-sliced so its corners keep their shape at every size."""
    return {**image(color, raycast=raycast, sprite=sprite(MARKS, "panel")), "imageType": 1}


def machine_window():
    return node("Bottom", [rect((-40, 40), (860, 500)), sliced([0.3, 0.08, 0.08, 1])], [
        node("ItemList", [rect(size=(820, 441))], [column("Left", -205, name_cell), column("Right", 205, value_cell)]),
        # The selection line over both columns, between its two pointers.
        node("Line", [rect((0, 0), (830, 142)), image([1, 0.85, 0.3, 0.25], raycast=False)]),
        picture("PointerL", MARKS, "arrow", (-440, 0), (48, 48), GOLD),
        picture("PointerR", MARKS, "arrow", (440, 0), (48, 48), GOLD),
    ])


def lever():
    return node("Lever", [rect((455, 120), (80, 360))], [
        box("Base", (0, -150), (80, 80), [0.35, 0.35, 0.4, 1], "round"),
        node("Arm", [rect((0, -150), (80, 320), pivot=(0.5, 0))], [
            node("Stick", [rect((0, 130), (20, 260)), image([0.75, 0.75, 0.8, 1], raycast=False)]),
            picture("Knob", MARKS, "round", (0, 270), (76, 76), [0.95, 0.2, 0.2, 1]),
        ]),
    ])


def try_button():
    return node("Try", [rect((-40, -400), (420, 140)), image(WHITE, sprite=sprite(ATLAS, "lhj-btn1")),
                        {"type": "Button"}], [
        node("Diamond", [rect((0, 4), (400, 110))], [
            text("Text", "RandomProperty_Spin", 40, WHITE, (-70, 0), (200, 80)),
            picture("Icon", RESULTS, "diamond", (50, 0), (56, 56)),
            label("Price", "30", 40, WHITE, (120, 0), (90, 70), alignment=LEFT),
        ]),
    ])


def slot_machine():
    content = node("Content", [rect((0, 40), (1000, 1200))], [
        box("Body", (0, 0), (1000, 1200), MACHINE, raycast=True),
        box("Face", (-40, 40), (900, 1040), [0.97, 0.42, 0.3, 1]),
        text("Title", "RandomProperty_Title", 64, WHITE, (-40, 460), (800, 100)),
        text("Tip", "RandomProperty_Tip", 34, [1, 0.95, 0.85, 1], (-40, 370), (820, 70)),
        machine_window(),
        try_button(),
        lever(),
    ])
    root = canvas("GetRandomProperty", WIDTH, HEIGHT, 60, [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        content,
        close_button((430, 600)),
    ])
    root["components"].append({"type": "Animator", "controller": MACHINE_CONTROLLER})
    return root


def machine_controller():
    """The lever pulled once at the spin: the arm folds down toward the player and springs back."""
    keys = [(0, 1), (0.2, 0.25), (0.45, 1.05), (0.6, 1)]
    curve = {"path": "Content/Lever/Arm", "property": "scale", "keys": [[t, [1, s, 1]] for t, s in keys]}
    return {"parameters": [], "defaultState": "Idle", "states": [
        {"name": "Idle", "speed": 1, "length": 1, "loop": True,
         "curves": [dict(curve, keys=[curve["keys"][-1]])]},
        {"name": "Animation_UI_zhuanzhuanji_D", "speed": 1, "length": 0.6, "curves": [curve]},
    ]}


# ---- screen 1027: the won talent ---------------------------------------------------------------------

def won_talent():
    bottom = box("Bottom", (0, 80), (960, 760), GOLD, raycast=True, children=[
        box("Inside", (0, 0), (930, 730), PANEL),
        picture("Glow", MARKS, "glow", (0, 60), (700, 400), [1, 0.85, 0.4, 0.8]),
        text("Title", "GetProperty_Title", 64, TITLE_INK, (0, 280), (800, 100)),
        node("ItemList", [rect((0, 40), (820, 160))], [
            node("Left", [rect((-205, 0), (400, 160))], [name_cell("2", 0)]),
            node("Right", [rect((205, 0), (400, 160))], [value_cell("2", 0)]),
        ]),
        text("Tip", "GetProperty_Tip", 34, GREY, (0, -100), (820, 80)),
    ])
    return canvas("GetProperty", WIDTH, HEIGHT, 60, [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        bottom,
        button("Button", "GetProperty_Ok", (0, -150), (420, 130), GREEN),
    ])


# ---- screen 1015: the super-skill panel -------------------------------------------------------------

def progress():
    width, gap = 52, 8
    start = -(13 * width + 12 * gap) / 2 + width / 2
    return node("Progress", [rect((70, 20), (13 * width + 12 * gap, 40))], [
        box(f"Unit_{i + 1}", (start + i * (width + gap), 0), (width, 32), [0.8, 0.78, 0.74, 1], "bar", children=[
            box("Fill", (0, 0), (width - 8, 24), GOLD, "bar")]) for i in range(13)])


def super_skill_panel():
    # Between the labels of the home screen's new-weapon and match buttons on the right edge, clear of
    # both.
    bottom = node("Bottom", [rect((0, 388), (1000, 240), anchor=(0.5, 0)),
                             sliced([1, 1, 1, 0.92], raycast=True)], [
        node("Icon", [rect((-420, 20), (130, 130))], [picture("Image", ATLAS, "dazhao", (0, 0), (120, 120))]),
        progress(),
        label("Text", "", 32, INK, (70, 75), (780, 60)),
        button("AdsBtn", "UISuperSkill_Ads_Text", (-140, -70), (400, 96), BLUE, [
            picture("Video", RESULTS, "video", (-160, 0), (56, 56))], font_size=32, text_x=30),
        button("Unlock", "UISuperSkill_Unlock_Text", (280, -70), (380, 96), [0.62, 0.3, 0.9, 1], font_size=32),
    ])
    return canvas("UISuperSkill", WIDTH, HEIGHT, 15, [bottom])


# ---- screen 1029: the flashlight offer ----------------------------------------------------------------

def flashlight_offer():
    confirm = node("Confirm", [rect(stretch=True)], [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        box("Panel", (0, 60), (880, 820), [0.96, 0.58, 0.15, 1], raycast=True, children=[
            box("Inside", (0, 0), (850, 790), PANEL),
            text("Title", "NewWeaponAds_Title", 60, TITLE_INK, (0, 330), (760, 100)),
        ]),
        picture("Unlock", SKINS, "FlashLight-1", (0, 190), (260, 260)),
        node("Upgrade", [rect((0, 190), (260, 260)), image(WHITE, False, sprite(SKINS, "FlashLight-2"))], [
            picture("Arrow", MARKS, "arrow", (100, -80), (90, 90), GREEN)]),
        node("Content", [rect((0, 10), (760, 140))], [label("Text_01", "", 42, INK, size=(760, 140))]),
        button("Ok", "NewWeaponAds_Watch", (0, -150), (480, 130), BLUE, [
            picture("Video", RESULTS, "video", (-180, 0), (64, 64))], text_x=30),
        close_button((400, 430)),
    ])
    return canvas("UINewWeaponAds", WIDTH, HEIGHT, 60, [confirm])


def main():
    write_pictures()
    write("content/" + MACHINE_CONTROLLER, machine_controller())
    write(UI + "GetRandomProperty.prefab", click_sounds(slot_machine()))
    write(UI + "GetProperty.prefab", click_sounds(won_talent()))
    write(UI + "UISuperSkill.prefab", click_sounds(super_skill_panel()))
    write(UI + "UINewWeaponAds.prefab", click_sounds(flashlight_offer()))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the closet screen "UICloset" under content/Assets/ABData/Prefabs/UI/ and its preview rig
"RoleItemRenderObj" under content/Assets/ABData/Prefabs/Dress/.

The screen: the fighter's picture "RoleImg" (a raw image the preview draws into) over a stage-lit
backdrop in the upper part of the portrait canvas, and the panel "Bottom" below it with the five slot
tabs (each "Selected" and "UnSelect"), the close button "Close" and the costume list
"SkinList/Viewport/Content" holding the hidden entry "SkinItem": "Icon", "Name", the markers "Dressed"
and "NotOwn", the buttons "Dress", "TakeOff", "Buy" (price at "Text") and "Try", and the frame
"SelectBorder". Costume icons are the atlas Textures/UI/ClosetItem.png (home_icons.py). The rig is a
camera looking at the mount "TargetPos" on the layer "RenderObj", which only preview rigs use. Texts are
keys of the language table. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import CENTRE, INK, WHITE, canvas, image, label, node, rect, text, write  # noqa: E402

UI = "content/Assets/ABData/Prefabs/UI/"
DRESS = "content/Assets/ABData/Prefabs/Dress/"
WIDTH, HEIGHT = 1080, 1920

STAGE = [0.72, 0.84, 0.96, 1]
SPOT = [0.9, 0.95, 1, 1]
PANEL = [0.98, 0.95, 0.89, 1]
CELL = [1, 1, 1, 1]
TAB_ON = [0.96, 0.58, 0.15, 1]
TAB_OFF = [0.86, 0.82, 0.75, 1]
TAB_OFF_INK = [0.42, 0.38, 0.33, 1]
GREEN = [0.2, 0.7, 0.3, 1]
RED = [0.86, 0.32, 0.26, 1]
BLUE = [0.2, 0.55, 0.9, 1]
GOLD = [0.98, 0.78, 0.18, 1]
GREY = [0.5, 0.5, 0.54, 1]
SHADE = [0, 0, 0, 0.45]

TABS = [("SkinBtn", "Closet_Skin"), ("HeadBtn", "Closet_Head"), ("BackBtn", "Closet_Body"),
        ("FootBtn", "Closet_Foot"), ("NeckBtn", "Closet_Neck")]
TAB_SIZE = (196, 110)
# The tab bar's height on the panel, from its centre.
TAB_Y = 410
CELL_SIZE = (320, 380)
COLUMNS = 3
LIST = "Bottom/SkinList"


def box(name, position, size, color, children=(), raycast=False):
    return node(name, [rect(position, size), image(color, raycast)], children)


def action(name, key, position, size, color, children=()):
    return node(name, [rect(position, size), image(color), {"type": "Button"}],
                [text("Text", key, 34, WHITE, size=(size[0] - 16, size[1])), *children])


def tab(name, key, x):
    return node(name, [rect((x, TAB_Y), TAB_SIZE), image([0, 0, 0, 0]), {"type": "Button"}], [
        box("UnSelect", (0, 0), TAB_SIZE, TAB_OFF, [text("Text", key, 38, TAB_OFF_INK, size=TAB_SIZE)]),
        box("Selected", (0, 6), (TAB_SIZE[0], TAB_SIZE[1] + 12), TAB_ON,
            [text("Text", key, 42, WHITE, size=TAB_SIZE)]),
    ])


def tabs():
    """The five tabs in a row on the tab bar, direct children of the panel ("Bottom/<Tab>")."""
    step = TAB_SIZE[0] + 10
    first = -step * (len(TABS) - 1) / 2
    return [tab(name, key, first + i * step) for i, (name, key) in enumerate(TABS)]


def entry():
    """The costume entry: a white card, its icon and name, the worn mark in its corner and the button
    of what can be done with it at its foot."""
    w, h = CELL_SIZE
    return node("SkinItem", [rect(size=CELL_SIZE), image(CELL), {"type": "Button"}], [
        box("SelectBorder", (0, 0), (w + 12, h + 12), GOLD),
        box("Card", (0, 0), (w - 8, h - 8), CELL),
        node("Icon", [rect((0, 60), (128, 128)), image(WHITE, raycast=False)]),
        label("Name", "", 36, INK, (0, -50), (w - 20, 56)),
        box("Dressed", (w / 2 - 50, h / 2 - 40), (120, 56), GREEN,
            [text("Text", "Closet_Dressed", 28, WHITE, size=(116, 56))]),
        box("NotOwn", (0, -125), (w - 60, 64), SHADE, [text("Text", "Closet_NotOwn", 30, WHITE, size=(w - 70, 60))]),
        action("Dress", "Closet_Wear", (0, -125), (w - 60, 72), TAB_ON),
        action("TakeOff", "TakeOff", (0, -125), (w - 60, 72), RED),
        node("Buy", [rect((-70, -125), (140, 72)), image(GOLD), {"type": "Button"}],
             [label("Text", "0", 34, WHITE, size=(130, 72))]),
        action("Try", "Closet_Try", (75, -125), (130, 72), BLUE),
    ])


def skin_list():
    content = LIST + "/Viewport/Content"
    # The clear image catches a finger between the skins, so the list drags from anywhere on it.
    return node("SkinList", [
        rect((0, -70), (1040, 800)), image([0, 0, 0, 0]),
        {"type": "ScrollRect", "content": {"ref": content}, "viewport": {"ref": LIST + "/Viewport"},
         "horizontal": False, "vertical": True, "movementType": 1},
    ], [
        node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}], [
            node("Content", [
                rect(anchor=(0.5, 1), pivot=(0.5, 1), size=(1040, 0)),
                {"type": "GridLayoutGroup", "cellSize": list(CELL_SIZE), "spacing": [24, 24],
                 "constraint": 1, "constraintCount": COLUMNS, "childAlignment": 1,
                 "padding": {"left": 10, "right": 10, "top": 16, "bottom": 16}},
                {"type": "ContentSizeFitter", "verticalFit": 2},
            ], [entry()]),
        ]),
    ])


def close_button():
    # In the screen's upper right corner, over the stage: the panel's centre stands 500 units up.
    return node("Close", [rect((465, 1340), (110, 110)), image(RED), {"type": "Button"}],
                [label("X", "X", 64, WHITE, size=(110, 110), alignment=CENTRE)])


def bottom():
    return node("Bottom", [rect((0, 0), (1080, 1000), anchor=(0.5, 0), pivot=(0.5, 0)), image(PANEL)], [
        node("TabBar", [rect((0, TAB_Y), (1080, 140)), image([0.93, 0.89, 0.81, 1], raycast=False)]),
        *tabs(),
        close_button(),
        skin_list(),
    ])


def closet_screen():
    return canvas("UICloset", WIDTH, HEIGHT, 50, [
        node("Stage", [rect(stretch=True), image(STAGE, raycast=False)], [
            box("Spot", (0, 470), (760, 860), SPOT),
            box("Floor", (0, 110), (620, 60), [0.6, 0.7, 0.84, 1]),
            # Above the preview, clear of its edge.
            text("Title", "Card_Closet", 52, [0.2, 0.35, 0.6, 1], (0, 928), (500, 64)),
        ]),
        node("RoleImg", [rect((0, 470), (860, 880)), {"type": "RawImage", "color": WHITE, "raycastTarget": True}]),
        bottom(),
    ])


def render_rig():
    """The preview rig: the mount at its origin and a camera in front of the fighter, which faces the
    camera once the closet turns it half round."""
    return {"name": "RoleItemRenderObj", "layer": "RenderObj", "components": [], "children": [
        {"name": "TargetPos", "layer": "RenderObj", "components": []},
        {"name": "Camera", "layer": "RenderObj", "position": [0, 3.2, -15],
         "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0, 0, 0, 0], "fieldOfView": 30,
                         "depth": -5}]},
    ]}


def main():
    write(UI + "UICloset.prefab", click_sounds(closet_screen()))
    write(DRESS + "RoleItemRenderObj.prefab", render_rig())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the coin round's three screens, their picture atlas and their animation controllers.

- "UIBonusCoin": the HUD of the coin round. Coin and diamond tallies at the top left ("CoinHolder/
  CoinCount", "DiamondHolder/Count"), the round's clock at the top ("CountdownHolder/ResumeTime"), the
  big countdown of the last ten seconds ("FinalCD/Text") and the end banner "BattleEndHolder" with its
  full-screen mask button "BgMask" and the hint "Tips".
- "UIBonusCoinOver": the result. "BG/Effect" (rays), the panel "BG/Panel/Container" with the winnings
  ("InfoBar/Gold/Text", "InfoBar/Diamond/Text"), the half-disc "TurnTable" of five bands x1 to x5 with
  its highlights under "TurnTable/HighlightParent" and the swinging arrow "TurnArrow", the buttons
  "AdsBtn" and "NormalBtn"; and the final panel "BG/Panel/Final" with "Title/Gold/Text",
  "Title/Diamond/Text" and the button "Confrim".
- "UIEatCoin": the coin counter over the fall home, "Bottom" with "OriginCoin" and "AddCoin".

Portrait canvas 1080 x 1920; fixed texts are keys of the language table. Run it from anywhere.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, LEFT, ORANGE, WHITE, button, canvas, image, label, node, rect, text,  # noqa: E402
                   write, write_atlas)

WIDTH, HEIGHT = 1080, 1920
UI = "content/Assets/ABData/Prefabs/UI/"
ATLAS = "Assets/ABData/Textures/UI/CoinRound.png"
HIGHLIGHT_CONTROLLER = "Assets/ABData/Prefabs/UI/CoinRoundHighlight.controller"
POPUP_CONTROLLER = "Assets/ABData/Prefabs/UI/UIBonusCoinOver.controller"
EAT_CONTROLLER = "Assets/ABData/Prefabs/UI/UIEatCoin.controller"

GOLD = [1.0, 0.83, 0.2, 1]
CYAN = [0.45, 0.9, 1.0, 1]
DIM = [0, 0, 0, 0.55]
PANEL = [0.2, 0.24, 0.36, 0.92]
CREAM = [0.98, 0.96, 0.9, 1]
GREEN = [0.3, 0.75, 0.35, 1]
# The turntable's bands x1 to x5, from the left.
BAND_COLOURS = [(86, 156, 230), (96, 200, 120), (250, 200, 60), (250, 140, 50), (230, 70, 80)]
# Degrees each band spans, and the arrow's swing either side of upright.
BAND_ANGLE, SWING = 36, 90

TABLE_SIZE = (720, 360)
ARROW_SIZE = (44, 330)


def sprite(name):
    return {"atlas": ATLAS, "name": name}


def picture(name, sprite_name, position, size, anchor=(0.5, 0.5), pivot=(0.5, 0.5), color=WHITE):
    return node(name, [rect(position, size, anchor=anchor, pivot=pivot),
                       image(list(color), raycast=False, sprite=sprite(sprite_name))])


# ----------------------------------------------------------------------------------------------------
# The atlas: coin, diamond, arrow, rounded panel, the turntable and one highlight per band.

def coin(u, v):
    d = math.hypot(u - 0.5, v - 0.5)
    if d > 0.48:
        return None
    if d > 0.40:
        return (196, 130, 20, 255)
    # A raised square hole's rim and a light from the top left.
    shade = int(30 * (0.5 - u + 0.5 - v))
    if max(abs(u - 0.5), abs(v - 0.5)) < 0.12:
        return (210, 145, 25, 255)
    return (min(255, 250 + shade), min(255, 200 + shade), 50, 255)


def diamond(u, v):
    du, dv = abs(u - 0.5), v - 0.38
    if dv < 0:  # the crown: a flat top, sloped sides
        if v < 0.14 or du > 0.46 - (0.38 - v) * 0.6:
            return None
        return (150, 235, 255, 255) if u < 0.5 else (90, 200, 245, 255)
    if du > 0.46 * (1 - dv / 0.56):
        return None
    return (70, 180, 235, 255) if u < 0.5 else (40, 140, 215, 255)


def arrow(u, v):
    # Upright, point at the top; pivot at the bottom middle.
    half = 0.5 if v < 0.18 else 0.22
    width = (v / 0.18) * half if v < 0.18 else half
    if abs(u - 0.5) > width:
        return None
    return (235, 60, 60, 255) if abs(u - 0.5) < width - 0.08 else (120, 20, 20, 255)


PANEL_PIXELS = 64


def panel(u, v):
    # The rim's alpha is the pixel's coverage, so the corners stay smooth where they are drawn larger.
    r, edge = 0.3, 0.5 - 0.3
    dx, dy = max(abs(u - 0.5) - edge, 0), max(abs(v - 0.5) - edge, 0)
    cover = max(0.0, min(1.0, (r - math.hypot(dx, dy)) * PANEL_PIXELS + 0.5))
    return (255, 255, 255, round(255 * cover)) if cover > 0 else None


def panel_image(color):
    """The rounded panel, nine-sliced so its corners keep their shape at every size."""
    result = image(color, raycast=False, sprite=sprite("panel"))
    result["imageType"] = 1
    return result


def band_of(u, v):
    """The band (0..4) and the distance from the centre of a half-disc point, or None outside it."""
    dx, dy = (u - 0.5) * 2, (1 - v)  # the centre at the bottom middle, radius 1
    d = math.hypot(dx, dy)
    if d > 0.98 or d < 0.18:
        return None
    angle = math.degrees(math.atan2(-dx, dy))  # counter-clockwise from upright, as the arrow turns
    return min(4, max(0, int((SWING - angle) // BAND_ANGLE))), d


def table(u, v):
    found = band_of(u, v)
    if not found:
        return None
    band, d = found
    r, g, b = BAND_COLOURS[band]
    return (r, g, b, 255) if d < 0.93 else (255, 255, 255, 255)


def highlight(k):
    def draw(u, v):
        found = band_of(u, v)
        return (255, 255, 255, 200) if found and found[0] == k else None
    return draw


def atlas():
    sprites = [
        ("coin", (0, 0, 128, 128), coin),
        ("diamond", (128, 0, 128, 128), diamond),
        ("arrow", (256, 0, 64, 256), arrow),
        ("panel", (320, 0, PANEL_PIXELS, PANEL_PIXELS), panel, {"border": [24, 24, 24, 24], "pixelsPerUnit": 50}),
        ("table", (0, 256, 512, 256), table),
    ]
    for k in range(5):
        sprites.append(("band%d" % (k + 1), (512 + 256 * (k % 2), 128 * (k // 2), 256, 128), highlight(k)))
    write_atlas("content/" + ATLAS, 1024, 512, sprites)


# ----------------------------------------------------------------------------------------------------
# Animation controllers: a band's "Over" flash, the final panel's "GameoverPopup", the counter's pop.

def scale_curve(path, keys):
    return {"path": path, "property": "scale", "keys": [[t, [s, s, 1]] for t, s in keys]}


def controller(state, length, curves):
    rest = [dict(c, keys=[c["keys"][-1]]) for c in curves]
    return {"parameters": [], "defaultState": "Idle", "states": [
        {"name": "Idle", "speed": 1, "length": 1, "loop": True, "curves": rest},
        {"name": state, "speed": 1, "length": length, "curves": curves},
    ]}


def controllers():
    write("content/" + HIGHLIGHT_CONTROLLER,
          controller("Over", 0.6, [scale_curve("", [(0, 1), (0.15, 1.08), (0.3, 1), (0.45, 1.08), (0.6, 1)])]))
    write("content/" + POPUP_CONTROLLER,
          controller("GameoverPopup", 0.35, [scale_curve("BG/Panel/Final", [(0, 0.6), (0.25, 1.08), (0.35, 1)])]))
    write("content/" + EAT_CONTROLLER,
          controller("EatCoin", 0.25, [scale_curve("Bottom/AddCoin", [(0, 1.35), (0.25, 1)])]))


# ----------------------------------------------------------------------------------------------------
# The HUD.

def tally(name, count_name, icon, position):
    return node(name, [rect(position, (300, 110), anchor=(0, 1), pivot=(0, 1)),
                       panel_image(DIM)], [
        picture("Icon", icon, (60, 0), (86, 86)),
        label(count_name, "0", 60, WHITE, (60, 0), (170, 100), alignment=LEFT),
    ])


def countdown_holder():
    return node("CountdownHolder", [rect((0, -60), (420, 150), anchor=(0.5, 1), pivot=(0.5, 1)),
                                    panel_image(DIM)], [
        text("Title", "BonusCoin_TimeLeft", 34, CREAM, (0, 38), (400, 50)),
        label("ResumeTime", "00:20", 64, WHITE, (0, -28), (400, 80)),
    ])


def final_countdown():
    return node("FinalCD", [rect((0, 160), (500, 420))], [
        label("Text", "10", 300, [1, 0.35, 0.3, 1], stretch=True),
    ])


def battle_end():
    return node("BattleEndHolder", [rect(stretch=True)], [
        node("BgMask", [rect(stretch=True), image(DIM), {"type": "Button"}]),
        node("Banner", [rect((0, 120), (900, 300)), panel_image(ORANGE)], [
            text("Title", "BonusCoin_End", 96, WHITE, (0, 40), (860, 140)),
            text("Sub", "BonusCoin_EndSub", 38, INK, (0, -80), (860, 70)),
        ]),
        node("Tips", [rect((0, -200), (860, 90))], [
            text("Text", "BonusCoin_CloseTips", 36, CREAM, stretch=True),
        ]),
    ])


def hud():
    return canvas("UIBonusCoin", WIDTH, HEIGHT, 20, [
        tally("CoinHolder", "CoinCount", "coin", (40, -60)),
        tally("DiamondHolder", "Count", "diamond", (40, -190)),
        countdown_holder(),
        final_countdown(),
        battle_end(),
    ])


# ----------------------------------------------------------------------------------------------------
# The result.

def amount(name, icon, position, font_size=56, size=(300, 100)):
    return node(name, [rect(position, size)], [
        picture("Icon", icon, (-size[0] / 2 + 45, 0), (80, 80)),
        label("Text", "+0", font_size, WHITE, (45, 0), (size[0] - 90, size[1]), alignment=LEFT),
    ])


def turntable():
    w, h = TABLE_SIZE
    labels = []
    for k in range(5):
        middle = math.radians(SWING - BAND_ANGLE * (k + 0.5))
        x, y = -math.sin(middle) * w * 0.36, math.cos(middle) * h * 0.72 - h / 2
        labels.append(label("x%d" % (k + 1), "x%d" % (k + 1), 46, WHITE, (round(x), round(y)), (120, 60)))
    highlights = [node("Band%d" % (k + 1), [rect(stretch=True), image(WHITE, raycast=False, sprite=sprite(
        "band%d" % (k + 1))), {"type": "Animator", "controller": HIGHLIGHT_CONTROLLER}]) for k in range(5)]
    return node("TurnTable", [rect((0, 120), TABLE_SIZE), image(WHITE, raycast=False, sprite=sprite("table")),
                              {"type": "TurnTableConfig", "rollingSpeed": 150}], [
        node("HighlightParent", [rect(stretch=True)], highlights),
        node("Labels", [rect(stretch=True)], labels),
    ])


def container():
    return node("Container", [rect(stretch=True)], [
        text("Title", "BonusCoinOver_Title", 64, CREAM, (0, 430), (800, 90)),
        node("InfoBar", [rect((0, 320), (760, 110))], [
            amount("Gold", "coin", (-190, 0)),
            amount("Diamond", "diamond", (190, 0)),
        ]),
        turntable(),
        node("TurnArrow", [rect((0, -60), ARROW_SIZE, pivot=(0.5, 0)),
                           image(WHITE, raycast=False, sprite=sprite("arrow"))]),
        text("Hint", "BonusCoinOver_Hint", 34, CREAM, (0, -130), (800, 60)),
        button("AdsBtn", "BonusCoinOver_Multiply", (0, -260), (560, 120), color=GREEN, font_size=44),
        button("NormalBtn", "BonusCoinOver_Take", (0, -410), (400, 96), color=ORANGE, font_size=36),
    ])


def final():
    return node("Final", [rect(stretch=True)], [
        text("Head", "BonusCoinOver_FinalTitle", 64, CREAM, (0, 330), (800, 90)),
        node("Title", [rect((0, 100), (760, 300))], [
            amount("Gold", "coin", (0, 70), font_size=60, size=(560, 110)),
            amount("Diamond", "diamond", (0, -70), font_size=60, size=(560, 110)),
        ]),
        button("Confrim", "BonusCoinOver_Confirm", (0, -250), (480, 120), color=ORANGE, font_size=44),
    ])


def rays():
    return node("Effect", [rect((0, 220), (1000, 1000))], [
        node("Glow", [rect(stretch=True), panel_image([1, 0.9, 0.4, 0.18])]),
    ])


def result():
    root = canvas("UIBonusCoinOver", WIDTH, HEIGHT, 300, [
        node("BG", [rect(stretch=True), image([0, 0, 0, 0.7])], [
            rays(),
            node("Panel", [rect((0, 0), (940, 1100)), panel_image(PANEL)], [
                container(),
                final(),
            ]),
        ]),
    ])
    root["components"].append({"type": "Animator", "controller": POPUP_CONTROLLER})
    return root


# ----------------------------------------------------------------------------------------------------
# The coin counter.

def counter():
    root = canvas("UIEatCoin", WIDTH, HEIGHT, 100, [
        node("Bottom", [rect((0, 260), (640, 150), anchor=(0.5, 0), pivot=(0.5, 0)),
                        panel_image(DIM)], [
            picture("Icon", "coin", (-250, 0), (100, 100)),
            label("OriginCoin", "0", 60, WHITE, (-60, 0), (260, 110), alignment=LEFT),
            label("AddCoin", "+0", 64, GOLD, (200, 0), (220, 110), alignment=LEFT),
        ]),
    ])
    root["components"].append({"type": "Animator", "controller": EAT_CONTROLLER})
    return root


def main():
    atlas()
    controllers()
    write(UI + "UIBonusCoin.prefab", click_sounds(hud()))
    write(UI + "UIBonusCoinOver.prefab", click_sounds(result()))
    write(UI + "UIEatCoin.prefab", click_sounds(counter()))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the home island's top bar and task panel, their animations, bursts and pictures.

- "UITop": the currency bar along the top of the screen. "Container/Setting" (the grade badge "Icon" and
  the nickname "Text"; opens the settings), "Container/Bottom" (the gold bar: icon "Gold", count "Text"),
  "Container/Diamond" (icon "Gold", count "Text"), the developer grant "Container/MoreGold" (off: only a
  developer switch turns it on), the "+N" pop-ups "Gold" and "Diamond" under their bars, and the layer
  "Effect" that bursts and flying icons are put in. The root's animator rolls the bar in ("UITopIn") and
  out ("UITopOut").
- "UITask": the hint bubble "Bg" with its text "Bg/Text", placed by the code beside the user's head.
- The bursts "Assets/ABData/Effects/texiao/Vemt/UI-jinbi-baodian" (gold) and "UI-zuanshi-baodian"
  (diamond): a ring and a star that grow and vanish where a flying icon arrives.
- The grade badges "Assets/ABData/Textures/UI/UIGrade.png": "grade_1".."grade_8" and their small forms
  "grade_1_s".."grade_8_s", one shield per tier, the plate "bar_bg" a small badge sits on, and the
  Chinese grade titles of grade_titles.py.

Coin, diamond, panel and bubble pictures come from the coin-round and result atlases. Portrait canvas
1080 x 1920. Run it from anywhere.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grade_titles import WIDTH as TITLES_WIDTH, title_sprites  # noqa: E402
from text_sprites import rounded_plate  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, LEFT, WHITE, canvas, image, label, node, rect, write,  # noqa: E402
                   write_atlas, write_mask_atlas)

WIDTH, HEIGHT = 1080, 1920
UI = "content/Assets/ABData/Prefabs/UI/"
EFFECTS = "Assets/ABData/Effects/texiao/Vemt/"
COIN_ATLAS = "Assets/ABData/Textures/UI/CoinRound.png"
RESULT_ATLAS = "Assets/ABData/Textures/UI/Results.png"
TOP_ATLAS = "Assets/ABData/Textures/UI/Top.png"
GRADE_ATLAS = "Assets/ABData/Textures/UI/UIGrade.png"
TOP_CONTROLLER = "Assets/ABData/Prefabs/UI/UITop.controller"
POPUP_CONTROLLER = "Assets/ABData/Prefabs/UI/UITopGold.controller"
BURST_CONTROLLER = "Assets/ABData/Prefabs/UI/UITopBurst.controller"

GOLD = [1.0, 0.83, 0.2, 1]
CYAN = [0.45, 0.9, 1.0, 1]
# The bar's panels are solid: nothing of the island behind them (a stand's clock) reads among their
# counts.
PLATE = [0.07, 0.09, 0.16, 1]
# The badge colours of the eight tiers: bronze, silver, gold, jade, sapphire, ruby, violet, legend white.
TIERS = [(0.80, 0.52, 0.30), (0.78, 0.80, 0.86), (1.0, 0.80, 0.22), (0.36, 0.82, 0.55), (0.35, 0.58, 1.0),
         (0.93, 0.30, 0.42), (0.66, 0.42, 0.95), (0.98, 0.95, 0.82)]
# The plate under a small badge on the grade ladder.
BAR_BG = (180, 64)
BADGE = 100


def sprite(atlas, name):
    return {"atlas": atlas, "name": name}


def picture(name, atlas, sprite_name, position, size, color=WHITE):
    return node(name, [rect(position, size), image(list(color), raycast=False, sprite=sprite(atlas, sprite_name))])


# ----------------------------------------------------------------------------------------------------
# Pictures: the burst's ring and star, and the grade shields with their tier's star count.

def ring(u, v):
    d = math.hypot(u, v)
    return 1.0 if 0.72 < d < 0.95 else 0.0


def star(points, inner):
    def shape(u, v):
        d = math.hypot(u, v)
        if d > 0.98:
            return 0.0
        a = math.atan2(v, u) + math.pi / 2
        sector = 2 * math.pi / points
        t = abs((a % sector) / sector * 2 - 1)  # 1 at a point, 0 between two
        return 1.0 if d < inner + (0.98 - inner) * t ** 1.5 else 0.0
    return shape


def shield(u, v):
    # A flat top, straight sides and a point at the bottom.
    if v > 0.8 or abs(u) > 0.82:
        return 0.0
    return 1.0 if v > -0.2 or abs(u) < 0.82 * (v + 0.98) / 0.78 else 0.0


def badge(tier, small):
    def draw(s, t):
        u, v = s * 2 - 1, 1 - t * 2  # from the atlas's 0..1, v down, to -1..1, v up
        c = shield(u * 1.05, v * 1.05)
        inner = shield(u * 1.3, v * 1.3 + 0.06)
        if not c:
            return None
        r, g, b = TIERS[tier]
        if not inner:  # the dark rim
            return (round(r * 120), round(g * 120), round(b * 120), 255)
        # The tier's count of small stars in one or two rows (the small form has one), white.
        count = 1 if small else tier + 1
        rows = [count] if count <= 3 else [count - count // 2, count // 2]
        size = 0.42 if small else (0.2 if len(rows) == 1 else 0.17)
        for row, in_row in enumerate(rows):
            cy = 0.1 if len(rows) == 1 else (0.3, -0.1)[row]
            for k in range(in_row):
                cx = (k - (in_row - 1) / 2) * 0.38
                if star(5, 0.45)((u - cx) / size, (v - cy) / size):
                    return (255, 255, 255, 255)
        shade = 1 - 0.25 * (0.5 - v / 2)
        return (round(255 * r * shade), round(255 * g * shade), round(255 * b * shade), 255)
    return draw


def atlases():
    # The burst's shapes are white masks its images tint; the badges carry their own colours.
    write_mask_atlas("content/" + TOP_ATLAS, 256, 128, [
        ("ring", (0, 0, 128, 128), ring),
        ("star", (128, 0, 128, 128), star(8, 0.3)),
    ])
    sprites = []
    for tier in range(len(TIERS)):
        sprites.append(("grade_%d" % (tier + 1), (tier * BADGE, 0, BADGE, BADGE), badge(tier, False)))
        sprites.append(("grade_%d_s" % (tier + 1), (tier * BADGE, BADGE, BADGE // 2, BADGE // 2), badge(tier, True)))
    plate_top = BADGE + BADGE // 2
    sprites.append(("bar_bg", (0, plate_top, *BAR_BG), rounded_plate((40, 52, 92), aspect=BAR_BG[0] / BAR_BG[1])))
    titles, bottom = title_sprites("chinese", plate_top + BAR_BG[1])
    write_atlas("content/" + GRADE_ATLAS, max(len(TIERS) * BADGE, TITLES_WIDTH), bottom, sprites + titles)


# ----------------------------------------------------------------------------------------------------
# Animations.

def scale_curve(path, keys):
    return {"path": path, "property": "scale", "keys": [[t, [sx, sy, 1]] for t, sx, sy in keys]}


def active_curve(path, keys):
    return {"path": path, "property": "active", "keys": [[t, on] for t, on in keys]}


def controller(default, states):
    return {"parameters": [], "defaultState": default,
            "states": [{"name": name, "speed": 1, "length": length, "loop": False, "curves": curves}
                       for name, length, curves in states]}


def controllers():
    # The bar rolls down from the top edge (the container's pivot) and folds back up into it.
    write("content/" + TOP_CONTROLLER, controller("UITopIn", [
        ("UITopIn", 0.25, [active_curve("Container", [(0, True)]),
                           scale_curve("Container", [(0, 1, 0), (0.25, 1, 1)])]),
        ("UITopOut", 0.25, [active_curve("Container", [(0, True), (0.25, False)]),
                            scale_curve("Container", [(0, 1, 1), (0.25, 1, 0)])]),
    ]))
    # "+N" pops, stays a moment and goes.
    write("content/" + POPUP_CONTROLLER, controller("UITopGold", [
        ("UITopGold", 1.2, [scale_curve("", [(0, 0.5, 0.5), (0.15, 1.25, 1.25), (0.3, 1, 1)]),
                            active_curve("", [(0, True), (1.2, False)])]),
    ]))
    write("content/" + BURST_CONTROLLER, controller("Burst", [
        ("Burst", 0.5, [scale_curve("Ring", [(0, 0.3, 0.3), (0.5, 1.6, 1.6)]),
                        scale_curve("Star", [(0, 0.2, 0.2), (0.2, 1.1, 1.1), (0.45, 0.2, 0.2)]),
                        active_curve("", [(0, True), (0.5, False)])]),
    ]))


def burst(name, color):
    root = node(name, [rect(size=(200, 200)), {"type": "Animator", "controller": BURST_CONTROLLER}], [
        picture("Ring", TOP_ATLAS, "ring", (0, 0), (200, 200), color),
        picture("Star", TOP_ATLAS, "star", (0, 0), (150, 150), [1, 1, 0.9, 1]),
    ])
    write("content/" + EFFECTS + name + ".prefab", root)


# ----------------------------------------------------------------------------------------------------
# The top bar.

TOP = (0, 1)


def bar(name, icon, position, color):
    """A counter along the top edge: its icon "Gold" and its count "Text"."""
    return node(name, [rect(position, (290, 100), anchor=(1, 1), pivot=(1, 1)),
                       image(PLATE, sprite=sprite(COIN_ATLAS, "panel")),
                       {"type": "Button"}], [
        picture("Gold", COIN_ATLAS, icon, (-100, 0), (84, 84)),
        label("Text", "0", 48, color, (42, 0), (190, 90), alignment=LEFT),
    ])


def setting():
    return node("Setting", [rect((24, -40), (400, 120), anchor=TOP, pivot=TOP),
                            image(PLATE, sprite=sprite(COIN_ATLAS, "panel")), {"type": "Button"}], [
        node("Icon", [rect((-140, 0), (BADGE, BADGE)), image(WHITE, raycast=False, sprite=sprite(GRADE_ATLAS, "grade_1"))]),
        label("Text", "", 36, WHITE, (55, 0), (270, 100), alignment=LEFT),
    ])


def more_gold():
    grant = node("MoreGold", [rect((-334, -160), (290, 80), anchor=(1, 1), pivot=(1, 1)),
                              image([0.85, 0.25, 0.25, 1], sprite=sprite(COIN_ATLAS, "panel")), {"type": "Button"}], [
        label("Text", "GM +1000", 34, WHITE, stretch=True),
    ])
    grant["active"] = False
    return grant


def popup(name, x, color):
    result = node(name, [rect((x, -150), (260, 90), anchor=(1, 1), pivot=(1, 1)),
                         {"type": "Animator", "controller": POPUP_CONTROLLER}], [
        label("Text", "+0", 56, color, stretch=True),
    ])
    result["active"] = False
    return result


def top_bar():
    container = node("Container", [rect(stretch=True, pivot=(0.5, 1))], [
        setting(),
        bar("Bottom", "coin", (-334, -50), GOLD),
        bar("Diamond", "diamond", (-24, -50), CYAN),
        more_gold(),
    ])
    root = canvas("UITop", WIDTH, HEIGHT, 40, [
        container,
        popup("Gold", -349, GOLD),
        popup("Diamond", -39, CYAN),
        node("Effect", [rect(stretch=True)]),
    ])
    root["components"].append({"type": "Animator", "controller": TOP_CONTROLLER})
    return root


# ----------------------------------------------------------------------------------------------------
# The task panel: the code puts the bubble's pivot on a spot above and right of the head; the pivot
# lies above the bubble's top, so the bubble hangs right beside the head with its tail pointing left at
# it, below the furniture pop-up that stands over the head and clear of the buttons down the right edge
# (slid back inside the screen when that spot is near the edge).

def task_panel():
    return canvas("UITask", WIDTH, HEIGHT, 20, [
        node("Bg", [rect((0, 0), (400, 200), pivot=(0.31, 2.41)),
                    image(WHITE, raycast=False, sprite=sprite(RESULT_ATLAS, "bubble"))], [
            node("Text", [rect((28, 0), (-96, -40), stretch=True),
                          {"type": "Text", "text": "", "fontSize": 38, "color": INK, "alignment": CENTRE,
                           "raycastTarget": False}]),
        ]),
    ])


def main():
    atlases()
    controllers()
    burst("UI-jinbi-baodian", GOLD)
    burst("UI-zuanshi-baodian", CYAN)
    write(UI + "UITop.prefab", click_sounds(top_bar()))
    write(UI + "UITask.prefab", click_sounds(task_panel()))


if __name__ == "__main__":
    main()

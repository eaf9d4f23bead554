#!/usr/bin/env python3
"""Writes the battle HUD: the template "UIBattle", the enemy arrow "EnemyArrow", their pictures (the
atlas Textures/UI/Battle.png) and the two pop animations of the HUD's numbers and kill bar.

The HUD lies over an arena battle on the portrait canvas 1080 units wide: top left the fighters still
in over the fighters at the start ("TopLeftBg/ResumeCount" / "TopLeftBg/TotalCount"), top middle the
kill bar naming killer and victim, top right the user's kill counter in its frame ("SelfHitHolder"),
and the guides of the first battle as bubbles the code places over the user's head. The arrow holder
covers the whole screen with its origin at the bottom-left corner, where the arrows' places are
measured from. Run it from anywhere.
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import LEFT, RIGHT, ROOT, WHITE, canvas, image, label, node, rect, text, write  # noqa: E402

UI = "content/Assets/ABData/Prefabs/UI/"
ATLAS = "Assets/ABData/Textures/UI/Battle.png"
LEFT_NUM_ANIM = "Assets/ABData/Prefabs/UI/UIBattleLeftNum.controller"
TIPS_ANIM = "Assets/ABData/Prefabs/UI/UIBattleTips.controller"

WIDTH, HEIGHT = 1080, 1920
SHADE = [0.08, 0.09, 0.13, 0.72]
BUBBLE = [1, 0.97, 0.86, 0.96]
INK = [0.16, 0.17, 0.2, 1]
GOLD = [1, 0.83, 0.25, 1]
RED = [1, 0.38, 0.32, 1]
# The player slots' colours in slot order; the user's slot 0 first.
SLOT_COLOURS = [[0.25, 0.85, 0.35, 1], [0.95, 0.25, 0.25, 1], [0.25, 0.55, 1, 1], [1, 0.6, 0.1, 1],
                [0.7, 0.35, 0.95, 1], [1, 0.45, 0.75, 1], [1, 0.9, 0.15, 1], [0.2, 0.85, 0.85, 1],
                [0.6, 0.4, 0.2, 1], [0.75, 0.75, 0.8, 1]]

# Atlas pictures: name -> (x, y, width, height, border), laid out left to right.
SPRITES = {"arrow": (0, 0, 64, 80, None), "person": (72, 0, 64, 64, None), "burst": (144, 0, 64, 64, None),
           "bubble": (216, 0, 64, 64, (20, 20, 20, 20)), "shield": (288, 0, 64, 64, None)}
ATLAS_SIZE = (352, 80)


def sprite(name):
    return {"atlas": ATLAS, "name": name}


# Pictures: each a coverage function of a point in the picture's own unit square (x right, y down).
def arrow_shape(x, y):
    # A broad chevron pointing down, its tip at the bottom middle: the code turns the arrow's up side
    # toward the user's fighter, so the tip points out at the fighter off screen.
    y = 1 - y
    tip, wing, notch = 0.06, 0.78, 0.58
    half = abs(x - 0.5)
    outer = y >= tip + (wing - tip) * half / 0.46 and half <= 0.46 and y <= 0.96
    inner = y > notch + (0.96 - notch) * half / 0.46
    return outer and not inner


def person_shape(x, y):
    head = (x - 0.5) ** 2 + (y - 0.3) ** 2 <= 0.17 ** 2
    body = (x - 0.5) ** 2 / 0.33 ** 2 + (y - 0.95) ** 2 / 0.42 ** 2 <= 1 and y <= 0.92
    return head or body


def burst_shape(x, y):
    dx, dy = x - 0.5, y - 0.5
    radius = 0.3 + 0.17 * math.cos(8 * math.atan2(dy, dx))
    return dx * dx + dy * dy <= radius * radius


def bubble_shape(x, y):
    r = 0.3
    cx, cy = min(max(x, r), 1 - r), min(max(y, r), 1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def shield_shape(x, y):
    half = abs(x - 0.5)
    if y < 0.1 or y > 0.95:
        return False
    if y < 0.55:
        return half <= 0.4
    return half <= 0.4 * (1 - ((y - 0.55) / 0.4) ** 2) ** 0.5


SHAPES = {"arrow": arrow_shape, "person": person_shape, "burst": burst_shape, "bubble": bubble_shape,
          "shield": shield_shape}


def atlas_pixels():
    """White shapes on transparent ground (images tint them), edges smoothed by 4 x 4 samples."""
    width, height = ATLAS_SIZE
    alpha = [[0] * width for _ in range(height)]
    for name, (left, top, w, h, _) in SPRITES.items():
        shape = SHAPES[name]
        for py in range(h):
            for px in range(w):
                hits = sum(shape((px + (i + 0.5) / 4) / w, (py + (j + 0.5) / 4) / h)
                           for i in range(4) for j in range(4))
                alpha[top + py][left + px] = round(255 * hits / 16)
    return alpha


def write_png(path, alpha):
    height, width = len(alpha), len(alpha[0])
    raw = b"".join(b"\0" + bytes(v for a in row for v in (255, 255, 255, a)) for row in alpha)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def write_atlas():
    write_png(os.path.join(ROOT, "content", ATLAS), atlas_pixels())
    sheet = {"sprites": []}
    for name, (left, top, w, h, border) in SPRITES.items():
        entry = {"name": name, "rect": [left, top, w, h]}
        if border:
            entry["border"] = list(border)
        sheet["sprites"].append(entry)
    write("content/" + ATLAS + ".sprites.json", sheet)


def pop(state, peak, length):
    """One state that swells its object to peak and back."""
    keys = [[0, [1, 1, 1]], [length * 0.4, [peak, peak, 1]], [length, [1, 1, 1]]]
    return {"defaultState": state,
            "states": [{"name": state, "length": length, "curves": [{"path": "", "property": "scale", "keys": keys}]}]}


def panel(color):
    """A rounded panel behind widgets, nine-sliced so its corners keep their round at every size."""
    return {**image(color, raycast=False, sprite=sprite("bubble")), "imageType": 1}


def picture(name, sprite_name, position, size, color=WHITE, anchor=(0.5, 0.5)):
    return node(name, [rect(position, size, anchor=anchor), image(color, raycast=False, sprite=sprite(sprite_name))])


def counts():
    # Top left: "12 / 20" with a fighter's figure before it.
    counter = label("ResumeCount", "0", 64, GOLD, (-10, -4), (120, 90), alignment=RIGHT)
    counter["components"].append({"type": "Animator", "controller": LEFT_NUM_ANIM})
    return node("TopLeftBg", [rect((40, -60), (360, 120), anchor=(0, 1), pivot=(0, 1)), panel(SHADE)], [
        picture("Icon", "person", (-125, 0), (72, 72)),
        counter,
        label("Slash", "/", 48, WHITE, (65, -4), (40, 90)),
        label("TotalCount", "0", 48, WHITE, (130, -4), (100, 90), alignment=LEFT),
    ])


def kill_bar():
    bar = node("KillBar", [rect((0, -270), (820, 104), anchor=(0.5, 1)),
                           panel(SHADE),
                           {"type": "Animator", "controller": TIPS_ANIM}], [
        label("KillerName", "", 38, WHITE, (-225, 0), (330, 90), alignment=RIGHT),
        picture("Icon", "burst", (0, 0), (76, 76), RED),
        label("VictimName", "", 38, WHITE, (225, 0), (330, 90), alignment=LEFT),
    ])
    return bar


def kill_counter():
    return node("SelfHitHolder", [rect((-40, -400), (300, 96), anchor=(1, 1), pivot=(1, 1)),
                                  panel(SHADE)], [
        label("SelfKillCount", "", 40, GOLD, size=(-20, 0), stretch=True),
    ])


def head_bubble(name, key, sprite_name, tint):
    """A guide over the user's head, hidden until the code shows it and sets its place, the bubble's
    bottom middle."""
    guide = node(name, [rect((0, 0), (560, 150), pivot=(0.5, -0.4)),
                       panel(BUBBLE)], [
        picture("Icon", sprite_name, (-220, 0), (84, 84), tint),
        text("Text", key, 34, INK, (45, 0), (440, 130), alignment=LEFT),
    ])
    guide["active"] = False
    return guide


def screen():
    arrows = node("EnemyArrowHolder", [rect(stretch=True),
                                       {"type": "UIEnemyArrowHandler", "roleColorsList": SLOT_COLOURS}])
    hint = node("FirstGameGuide", [rect((0, 330), (900, 130)),
                                   panel(SHADE)], [
        text("Text", "UIBattle_FirstGameGuide", 40, WHITE, size=(-60, 0), stretch=True),
    ])
    # Under the HUD's widgets: the arrows never hide the counts or the kill bar.
    return canvas("UIBattle", WIDTH, HEIGHT, 10, [
        arrows,
        counts(),
        kill_bar(),
        kill_counter(),
        hint,
        head_bubble("FirsrBattleGuide", "UIBattle_MoveGuide", "person", SLOT_COLOURS[0]),
        head_bubble("FirstBigMoveGuide", "UIBattle_BigMoveGuide", "burst", GOLD),
        head_bubble("DefenseGuide", "UIBattle_DefenseGuide", "shield", [0.25, 0.55, 1, 1]),
    ], match=0)


def enemy_arrow():
    # Bottom-left anchored: the code places it in canvas units from the screen's bottom-left corner.
    # Its pivot is its tip: the tip stands on the inner frame and the arrow reaches inward from it,
    # so even at its largest it never crosses the window's edge.
    return node("EnemyArrow", [rect((0, 0), (56, 70), anchor=(0, 0), pivot=(0.5, 0)),
                               image(WHITE, raycast=False, sprite=sprite("arrow"))])


def main():
    write_atlas()
    write(UI + "UIBattle.prefab", click_sounds(screen()))
    write(UI + "EnemyArrow.prefab", click_sounds(enemy_arrow()))
    write("content/" + LEFT_NUM_ANIM, pop("UIBattleLeftNum", 1.45, 0.35))
    write("content/" + TIPS_ANIM, pop("UIBattleTips", 1.12, 0.3))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the prize wheel "UIZhuanPan" and the weapon trial offer "UINewWeaponTry" under
content/Assets/ABData/Prefabs/UI/, the wheel's shapes (Textures/UI/ZhuanPan.png, white shapes tinted by
each image), the wheel's light animation and the trial's progress animator, and the big weapon pictures
the trial shows (Textures/WeaponTry/<weaponId>.png, drawn with the skins' shapes at three times their
size).

The wheel: "ZhuanPan" holds the disc "CircleBg" (its inner "CircleBg" has the eight sectors
"Container_0".."Container_7", sector i turned i x 45 degrees anticlockwise from the top, each with its
coloured wedge, icon, amount and hidden "HightLight"), the fixed pointer at the top, the ring of lights
"Light" (a legacy animation blinking its two halves) and the hub button "Front". "FinalGet" is the
result panel with "Frame/Image", "Desc" and the claim button "Close".

The trial offer: the panel "Confirm" with "Content/Text_01", the picture "Unlock", the buttons "Close"
and "Ok", and "Progress" (animator, state "WeaponTryProgress") with its text "Progress" and "Tips".
Texts are keys of the language table; laid out on the 1080 x 1920 portrait canvas. Run it from anywhere.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_matching_screens as pictures  # noqa: E402
import make_weapon_detail_screen as weapons  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import INK, WHITE, canvas, image, label, node, rect, sprite, text, write, write_mask_atlas  # noqa: E402

UI = "content/Assets/ABData/Prefabs/UI/"
WHEEL = "Assets/ABData/Textures/UI/ZhuanPan.png"
RESULTS = "Assets/ABData/Textures/UI/Results.png"
MARKS = weapons.MARKS
TRY_PICTURES = "Assets/ABData/Textures/WeaponTry/"
LIGHT_CLIP = "Assets/ABData/Prefabs/UI/ZhuanPanLight.anim"
PROGRESS_CONTROLLER = "Assets/ABData/Prefabs/UI/UINewWeaponTry.controller"
WIDTH, HEIGHT = 1080, 1920

DISC = 860
RADIUS = DISC / 2
LIGHTS = 16
SHADE = [0, 0, 0, 0.62]
# The trial offer opens a moment after the new-grade popup, over it: its backdrop leaves so little of
# what lies under it that only the offer reads.
COVER = [0, 0, 0, 0.88]
PANEL = [0.98, 0.96, 0.91, 1]
RIM = [0.55, 0.16, 0.42, 1]
GOLD = [1, 0.8, 0.2, 1]
BULB_OFF = [0.62, 0.4, 0.2, 1]
BULB_ON = [1, 0.97, 0.7, 1]
RED = [0.9, 0.22, 0.2, 1]
ORANGE = [0.96, 0.58, 0.15, 1]
BLUE = [0.2, 0.55, 0.9, 1]
GREEN = [0.2, 0.72, 0.3, 1]
TITLE_INK = [0.85, 0.45, 0.08, 1]
# A button that went off after its one use stays solid, only greyed.
BUTTON = {"type": "Button", "colors": {"disabledColor": [0.7, 0.7, 0.7, 1]}}

# The sectors as the wheel pays them: what each shows (icon atlas, sprite, tint), its amount's text,
# and the wedge's colour; the code's table of prizes is in the same order.
SECTORS = [
    (MARKS, "arrow", GREEN, "+3", [0.56, 0.3, 0.85, 1]),
    (RESULTS, "diamond", WHITE, "30", [0.25, 0.62, 0.95, 1]),
    (RESULTS, "coin", WHITE, "1000", [1, 0.74, 0.2, 1]),
    (RESULTS, "coin", WHITE, "500", [0.95, 0.42, 0.3, 1]),
    (RESULTS, "diamond", WHITE, "30", [0.25, 0.62, 0.95, 1]),
    (RESULTS, "coin", WHITE, "500", [0.95, 0.42, 0.3, 1]),
    (MARKS, "arrow", GREEN, "+1", [0.56, 0.3, 0.85, 1]),
    (RESULTS, "diamond", WHITE, "60", [0.2, 0.78, 0.55, 1]),
]
# Half a sector's angle: a wedge spans this far either side of its middle.
HALF_WEDGE = math.pi / 8
WEDGE_WIDTH = math.sin(HALF_WEDGE)


# ---- the wheel's shapes ---------------------------------------------------------------------------

def wedge(u, v):
    """One eighth of the disc, its point at the bottom middle of the sprite, its arc at the top."""
    x, y = u * WEDGE_WIDTH, (v + 1) / 2
    return 1.0 if math.hypot(x, y) <= 1 and abs(math.atan2(x, y)) <= HALF_WEDGE else 0.0


def disc(u, v):
    return 1.0 if u * u + v * v <= 1 else 0.0


def ring(u, v):
    return 1.0 if 0.9 <= math.hypot(u, v) <= 1 else 0.0


def pointer(u, v):
    """A drop pointing down: the tip at the bottom, a round head at the top."""
    head = u * u + (v - 0.35) ** 2 <= 0.42
    tip = v <= 0.35 and abs(u) <= 0.62 * (v + 1) / 1.35
    return 1.0 if head or tip else 0.0


WHEEL_SPRITES = [
    ("wedge", (0, 0, 196, 256), wedge),
    ("disc", (196, 0, 256, 256), disc),
    ("ring", (0, 256, 256, 256), ring),
    ("pointer", (256, 256, 96, 128), pointer),
]


# ---- the big weapon pictures ----------------------------------------------------------------------

class Scaled:
    """Draws a skin's shapes, laid out for its 160-pixel cell, on a picture `factor` times as large."""

    def __init__(self, picture, factor):
        self.picture, self.factor = picture, factor

    def rect(self, x0, y0, x1, y1, color):
        f = self.factor
        self.picture.rect(x0 * f, y0 * f, x1 * f, y1 * f, color)

    def ellipse(self, cx, cy, rx, ry, color):
        f = self.factor
        self.picture.ellipse(cx * f, cy * f, rx * f, ry * f, color)

    def polygon(self, points, color):
        self.picture.polygon([(x * self.factor, y * self.factor) for x, y in points], color)

    def line(self, ax, ay, bx, by, width, color):
        f = self.factor
        self.picture.line(ax * f, ay * f, bx * f, by * f, width * f, color)


def try_picture(draw):
    """The weapon in its first skin on a warm glow, so it reads as a prize on the offer's panel."""
    factor = 3
    size = weapons.SKIN_CELL * factor
    p = pictures.Picture(size, size)
    middle = size / 2
    for radius, colour in ((0.48, (255, 240, 200, 255)), (0.4, (255, 226, 150, 255)), (0.3, (255, 210, 100, 255))):
        p.ellipse(middle, middle, size * radius, size * radius, colour)
    draw(Scaled(p, factor), weapons.PALETTES[1])
    return p


def write_try_pictures():
    folder = os.path.join(weapons.ROOT, "content", TRY_PICTURES)
    os.makedirs(folder, exist_ok=True)
    for weapon, draw in weapons.WEAPONS:
        with open(os.path.join(folder, weapon + ".png"), "wb") as out:
            out.write(try_picture(draw).png())


# ---- building blocks ------------------------------------------------------------------------------

def picture(name, atlas, sprite_name, position, size, color=WHITE):
    return node(name, [rect(position, size), image(color, raycast=False, sprite=sprite(atlas, sprite_name))])


def panel(name, position, size, color=PANEL, children=()):
    return node(name, [rect(position, size), image(color, sprite=sprite(MARKS, "panel"))], children)


def action(name, key, position, size, color, children=(), text_x=0, font_size=44):
    return node(name, [rect(position, size), image(color, sprite=sprite(MARKS, "button")), BUTTON], [
        text("Text", key, font_size, WHITE, (text_x, 0), (size[0] - 30 - abs(text_x) * 2, 70)),
        *children,
    ])


def shade(color=SHADE):
    return node("Shade", [rect(stretch=True), image(color)])


# ---- the prize wheel ------------------------------------------------------------------------------

def sector(index):
    """Sector index: a container turned to its place, its content laid out pointing up from the middle."""
    atlas, icon, tint, amount, colour = SECTORS[index]
    wedge_size = (2 * RADIUS * WEDGE_WIDTH, RADIUS)
    result = node(f"Container_{index}", [rect(size=(DISC, DISC))], [
        picture("Sector", WHEEL, "wedge", (0, RADIUS / 2), wedge_size, colour),
        picture("Icon", atlas, icon, (0, RADIUS * 0.66), (104, 104), tint),
        label("Cnt", amount, 44, WHITE, (0, RADIUS * 0.45), (160, 60)),
        {**picture("HightLight", WHEEL, "wedge", (0, RADIUS / 2), wedge_size, [1, 1, 0.75, 0.6]), "active": False},
    ])
    result["euler"] = [0, 0, index * 45]
    return result


def bulbs(name, first, step, color):
    spots = []
    for i in range(first, LIGHTS, step):
        angle = 2 * math.pi * i / LIGHTS
        spots.append(picture(f"Bulb_{i}", WHEEL, "disc", (RADIUS * 0.955 * math.sin(angle),
                                                          RADIUS * 0.955 * math.cos(angle)), (30, 30), color))
    return node(name, [rect(size=(DISC, DISC))], spots)


def light_ring(position):
    """Bulbs round the rim, all lit while the wheel waits; the halves "Even" and "Odd" blink in turn
    while the animation plays."""
    return node("Light", [rect(position, (DISC, DISC)), {"type": "Animation", "clip": LIGHT_CLIP,
                                                         "playAutomatically": False}], [
        bulbs("Base", 0, 1, BULB_OFF), bulbs("Even", 0, 2, BULB_ON), bulbs("Odd", 1, 2, BULB_ON),
    ])


def light_clip():
    blink = 0.5
    return {"name": "ZhuanPanLight", "length": blink, "loop": True, "curves": [
        {"path": "Even", "property": "active", "keys": [[0, True], [blink / 2, False]]},
        {"path": "Odd", "property": "active", "keys": [[0, False], [blink / 2, True]]},
    ]}


def wheel_group():
    return node("ZhuanPan", [rect((0, 40), (WIDTH, 1300))], [
        text("Title", "UIZhuanPan_Title", 84, GOLD, (0, 590), (900, 120)),
        picture("Rim", WHEEL, "disc", (0, -20), (DISC + 60, DISC + 60), RIM),
        node("CircleBg", [rect((0, -20), (DISC, DISC)), image([1, 1, 1, 0.95], raycast=False,
                                                              sprite=sprite(WHEEL, "disc"))], [
            node("CircleBg", [rect(size=(DISC, DISC))], [sector(i) for i in range(8)]),
        ]),
        light_ring((0, -20)),
        picture("Pointer", WHEEL, "pointer", (0, RADIUS + 10), (90, 120), RED),
        node("Front", [rect((0, -20), (210, 210)), image(ORANGE, sprite=sprite(WHEEL, "disc")), BUTTON], [
            picture("Ring", WHEEL, "ring", (0, 0), (210, 210), WHITE),
            text("Text", "UIZhuanPan_Start", 50, WHITE, size=(180, 80)),
        ]),
    ])


def final_get():
    result = node("FinalGet", [rect(stretch=True)], [
        panel("Panel", (0, 40), (860, 900), children=[
            text("Title", "UIZhuanPan_Got", 64, TITLE_INK, (0, 340), (760, 100)),
        ]),
        node("Frame", [rect((0, 130), (320, 320)), image([0.99, 0.86, 0.45, 1], raycast=False,
                                                         sprite=sprite(MARKS, "round"))], [
            picture("Image", RESULTS, "diamond", (0, 0), (160, 160)),
        ]),
        label("Desc", "", 56, INK, (0, -110), (760, 100)),
        action("Close", "UIZhuanPan_Claim", (0, -290), (440, 130), GREEN),
    ])
    result["active"] = False
    return result


def wheel_screen():
    return canvas("UIZhuanPan", WIDTH, HEIGHT, 60, [shade(), wheel_group(), final_get()])


# ---- the weapon trial offer -----------------------------------------------------------------------

def progress_controller():
    return {"parameters": [], "defaultState": "Idle", "states": [
        {"name": "Idle", "speed": 1, "length": 0.1, "loop": False, "curves": []},
        {"name": "WeaponTryProgress", "speed": 1, "length": 1.2, "loop": False, "curves": [
            {"path": "Progress", "property": "scale",
             "keys": [[0, [1, 1, 1]], [0.3, [1.6, 1.6, 1]], [0.6, [1, 1, 1]], [0.9, [1.3, 1.3, 1]], [1.2, [1, 1, 1]]]},
        ]},
    ]}


def progress():
    tips = text("Tips", "UINewWeaponTry_Tips", 36, [0.8, 0.3, 0.1, 1], (0, -70), (760, 60))
    tips["active"] = False
    return node("Progress", [rect((0, -250), (800, 200)), {"type": "Animator", "controller": PROGRESS_CONTROLLER}], [
        text("Head", "UINewWeaponTry_Trials", 40, INK, (-90, 20), (360, 70)),
        label("Progress", "0/2", 56, TITLE_INK, (150, 20), (180, 80)),
        tips,
    ])


def try_screen():
    return canvas("UINewWeaponTry", WIDTH, HEIGHT, 60, [shade(COVER), panel("Confirm", (0, 0), (920, 1300), children=[
        node("Content", [rect((0, 540), (820, 120))], [
            label("Text_01", "", 64, TITLE_INK, size=(820, 120)),
        ]),
        node("Unlock", [rect((0, 140), (540, 540)), image(WHITE, raycast=False)]),
        node("Close", [rect((390, 580), (96, 96)), image([0.45, 0.46, 0.5, 1], sprite=sprite(MARKS, "round")),
                       {"type": "Button"}], [picture("Mark", MARKS, "close", (0, 0), (64, 64))]),
        progress(),
        action("Ok", "UINewWeaponTry_Ok", (0, -480), (560, 140), BLUE,
               [picture("Video", RESULTS, "video", (-190, 0), (84, 84))], text_x=40),
    ])])


def main():
    write_mask_atlas(os.path.join(weapons.ROOT, "content", WHEEL), 452, 512, WHEEL_SPRITES)
    write("content/" + LIGHT_CLIP, light_clip())
    write("content/" + PROGRESS_CONTROLLER, progress_controller())
    write(UI + "UIZhuanPan.prefab", click_sounds(wheel_screen()))
    write(UI + "UINewWeaponTry.prefab", click_sounds(try_screen()))
    write_try_pictures()


if __name__ == "__main__":
    main()

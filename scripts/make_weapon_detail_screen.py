#!/usr/bin/env python3
"""Writes the weapon detail screen "UIWeaponDetail" under content/Assets/ABData/Prefabs/UI/, the
pictures it shows (the weapons' skins at Textures/UI/WeaponSkin.png, sprites "<id>-1" and "<id>-2", and
the screen's own marks at Textures/UI/WeaponDetail.png) and two effects under Effects/texiao/Vemt/:
"UI_shengji" (the arrow on the bar a level improves) and "DZ_jiesuo" (the super skill's golden burst).
The burst at the character's feet, "WQ_jiasu", is the weapon panel's (make_weapon_screens.py).

The screen is a panel "Bottom" over the lower part of the portrait canvas: the title with its close
button, the skin picture with its switch, lock and level badges, the four property bars under
"Upgrade" (each "Title", "Front" with "Text", "Next" with "Text") with the talent panel, the button
groups under "Btns" and the tip "LevelTo6Tips"; "AdsConfirm" is the advertisement offer box over it.
Texts are keys of the language table. Run it from anywhere.
"""

import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_matching_screens as pictures  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, LEFT, ROOT, WHITE, canvas, image, label, node, rect, sprite, text,  # noqa: E402
                   write, write_mask_atlas)

UI = "content/Assets/ABData/Prefabs/UI/"
EFFECTS = "content/Assets/ABData/Effects/texiao/Vemt/"
SKIN_ATLAS = "Assets/ABData/Textures/UI/WeaponSkin.png"
MARKS = "Assets/ABData/Textures/UI/WeaponDetail.png"
RESULTS = "Assets/ABData/Textures/UI/Results.png"
WIDTH, HEIGHT = 1080, 1920
SKIN_CELL = 160

PANEL = [0.98, 0.96, 0.91, 1]
SHADE = [0, 0, 0, 0.55]
TITLE_INK = [0.85, 0.45, 0.08, 1]
BAR_BACK = [0.82, 0.8, 0.76, 1]
BAR_FRONT = [0.09, 0.63, 0.236, 1]
BAR_NEXT = [0.55, 0.86, 0.45, 1]
GREEN = [0.2, 0.72, 0.3, 1]
ORANGE = [0.96, 0.58, 0.15, 1]
BLUE = [0.2, 0.55, 0.9, 1]
GREY = [0.45, 0.46, 0.5, 1]
RATINGS = [("BottomNone", [0.6, 0.6, 0.62, 1], ""), ("BottomB", [0.25, 0.55, 0.95, 1], "B"),
           ("BottomA", [0.62, 0.3, 0.9, 1], "A"), ("BottomS", [0.95, 0.62, 0.1, 1], "S")]


# ---- the weapons' skins ---------------------------------------------------------------------------

# Each weapon's two looks: its plain colours and its second skin's.
PALETTES = {
    1: {"wood": (150, 100, 60, 255), "metal": (190, 195, 210, 255), "dark": (110, 115, 130, 255),
        "accent": (220, 60, 50, 255), "glow": None},
    2: {"wood": (120, 40, 150, 255), "metal": (250, 205, 70, 255), "dark": (200, 140, 30, 255),
        "accent": (90, 220, 250, 255), "glow": (255, 238, 180, 255)},
}


def draw_saliva(p, c):
    p.ellipse(80, 96, 40, 40, c["accent"])
    p.polygon([(52, 80), (80, 22), (108, 80)], c["accent"])
    p.ellipse(68, 88, 10, 14, (255, 255, 255, 200))
    p.ellipse(124, 124, 12, 12, c["accent"])
    p.ellipse(36, 130, 9, 9, c["accent"])


def draw_spear(p, c):
    p.line(30, 130, 118, 42, 12, c["wood"])
    p.polygon([(102, 46), (146, 14), (114, 58)], c["metal"])
    p.polygon([(108, 40), (140, 20), (120, 52)], c["dark"])
    p.line(36, 112, 48, 124, 8, c["accent"])


def draw_hammer(p, c):
    p.line(40, 136, 100, 60, 14, c["wood"])
    p.polygon([(70, 40), (118, 4), (150, 46), (102, 82)], c["dark"])
    p.polygon([(78, 42), (118, 12), (142, 44), (102, 74)], c["metal"])


def draw_bat(p, c):
    p.polygon([(28, 140), (20, 132), (112, 28), (136, 24), (132, 48)], c["wood"])
    p.ellipse(26, 136, 10, 10, c["dark"])
    p.line(44, 112, 58, 126, 6, c["accent"])


def draw_bazooka(p, c):
    p.line(22, 118, 138, 50, 30, c["dark"])
    p.line(30, 114, 132, 54, 18, c["metal"])
    p.polygon([(126, 40), (150, 30), (150, 74), (138, 68)], c["dark"])
    p.rect(66, 96, 80, 128, c["wood"])
    p.ellipse(100, 70, 8, 8, c["accent"])


def draw_flashlight(p, c):
    p.polygon([(96, 48), (156, 4), (156, 92)], (255, 246, 180, 255))
    p.line(24, 124, 96, 58, 26, c["dark"])
    p.line(88, 64, 104, 50, 40, c["metal"])
    p.line(40, 110, 60, 92, 8, c["accent"])


def draw_vacuum(p, c):
    p.ellipse(56, 110, 40, 30, c["dark"])
    p.ellipse(56, 104, 30, 20, c["metal"])
    p.line(86, 100, 132, 40, 8, c["wood"])
    p.polygon([(118, 36), (150, 20), (156, 36), (130, 52)], c["accent"])
    p.ellipse(36, 136, 9, 9, (60, 60, 70, 255))
    p.ellipse(80, 136, 9, 9, (60, 60, 70, 255))


def draw_shield(p, c):
    p.ellipse(80, 80, 62, 62, c["dark"])
    p.ellipse(80, 80, 50, 50, c["metal"])
    p.ellipse(80, 80, 20, 20, c["accent"])


WEAPONS = [("Saliva", draw_saliva), ("Spear", draw_spear), ("Hammer", draw_hammer), ("Bat", draw_bat),
           ("Bazooka", draw_bazooka), ("FlashLight", draw_flashlight), ("Vacuum", draw_vacuum),
           ("Shield", draw_shield)]


def skin_picture(draw, skin):
    palette = PALETTES[skin]
    p = pictures.Picture(SKIN_CELL, SKIN_CELL)
    if palette["glow"]:
        p.ellipse(80, 80, 76, 76, palette["glow"])
        for i in range(4):
            angle = i * math.pi / 2 + math.pi / 4
            x, y = 80 + 64 * math.cos(angle), 80 + 64 * math.sin(angle)
            p.polygon([(x, y - 9), (x + 4, y), (x, y + 9), (x - 4, y)], (255, 250, 210, 255))
    draw(p, palette)
    return p


def write_skins():
    pictures.write_atlas(SKIN_ATLAS, [(f"{weapon}-{skin}", skin_picture(draw, skin))
                                      for weapon, draw in WEAPONS for skin in (1, 2)], SKIN_CELL)


# ---- the screen's marks (white shapes, tinted by each image's colour) -----------------------------

def rounded(width, height, radius):
    """A rectangle of width x height pixels with corners of radius pixels, as a shape of u, v in -1..1."""
    half_w, half_h = width / 2, height / 2

    def shape(u, v):
        dx = max(abs(u) * half_w - (half_w - radius), 0)
        dy = max(abs(v) * half_h - (half_h - radius), 0)
        return 1.0 if dx * dx + dy * dy <= radius * radius else 0.0
    return shape


def arrow_up(u, v):
    head = v > 0.05 and abs(u) < (0.95 - v) * 1.0
    shaft = -0.95 < v <= 0.1 and abs(u) < 0.32
    return 1.0 if head or shaft else 0.0


def cross(u, v):
    return 1.0 if min(abs(u - v), abs(u + v)) < 0.28 and max(abs(u), abs(v)) < 0.85 else 0.0


def swap(u, v):
    radius = math.hypot(u, v)
    angle = math.atan2(v, u)
    ring = 0.55 < radius < 0.8 and not (-0.5 < angle < 0.1 or 2.6 < angle or angle < -2.9)
    tip1 = u > 0.35 and -0.05 < v < 0.45 and (u - 0.35) < (0.45 - v) * 0.9 and u < 1.0
    tip2 = u < -0.35 and -0.45 < v < 0.05 and (-0.35 - u) < (v + 0.45) * 0.9 and u > -1.0
    return 1.0 if ring or tip1 or tip2 else 0.0


def lock(u, v):
    body = 1.0 if abs(u) < 0.75 and -0.85 < v < 0.25 else 0.0
    shackle = v > 0.1 and 0.32 < math.hypot(u, v - 0.3) < 0.55
    hole = math.hypot(u, v + 0.25) < 0.14
    return 0.0 if hole else max(body, 1.0 if shackle else 0.0)


def glow(u, v):
    return max(0.0, 1 - math.hypot(u, v)) ** 1.5


# Rounded boxes come in the shapes they are stretched to, so their corners stay round: "bar" for the
# property bars, "button" for the wide buttons, "badge" for the level badges, "round" for the square
# buttons and "panel" for large areas. A gutter of clear pixels lies around each mark, so a stretched
# edge never blends in its neighbour's pixels (nor, as the texture wraps, the atlas's far edge).
MARK_SPRITES = [
    ("arrow", (2, 2, 64, 64), arrow_up),
    ("close", (70, 2, 64, 64), cross),
    ("swap", (138, 2, 64, 64), swap),
    ("lock", (206, 2, 64, 64), lock),
    ("glow", (274, 2, 64, 64), glow),
    ("round", (342, 2, 64, 64), rounded(64, 64, 18)),
    ("bar", (2, 70, 256, 32), rounded(256, 32, 16)),
    ("badge", (262, 70, 160, 52), rounded(160, 52, 26)),
    ("button", (2, 126, 200, 80), rounded(200, 80, 26)),
    ("panel", (206, 126, 256, 192), rounded(256, 192, 22), {"border": [24, 24, 24, 24], "pixelsPerUnit": 50}),
]


# ---- the screen ----------------------------------------------------------------------------------

def picture(name, atlas, sprite_name, position, size, color=WHITE):
    return node(name, [rect(position, size), image(color, raycast=False, sprite=sprite(atlas, sprite_name))])


def box(name, position, size, color, shape="panel", raycast=False, children=()):
    return node(name, [rect(position, size), image(color, raycast, sprite(MARKS, shape))], children)


def filled(name, color, position, size, children=()):
    """A bar filled from its left end: the code sets how much."""
    return node(name, [rect(position, size),
                       {**image(color, raycast=False, sprite=sprite(MARKS, "bar")), "imageType": 3, "fillMethod": 0,
                        "fillOrigin": 0, "fillAmount": 1}], children)


def value(name, font_size, color, size, position=(0, 0)):
    return label(name, "", font_size, color, position, size)


def property_bar(index):
    """A property's title, its bar and, right of the bar, the next level's gain."""
    width = 520
    return node(f"Item_{index}", [rect((0, 165 - index * 110), (980, 96))], [
        label("Title", "", 36, INK, (-330, 0), (300, 80), alignment=LEFT),
        box("Back", (90, 0), (width, 56), BAR_BACK, "bar"),
        filled("Next", BAR_NEXT, (90, 0), (width, 56),
               [value("Text", 32, [0.1, 0.5, 0.15, 1], (140, 56), (width / 2 + 75, 0))]),
        filled("Front", BAR_FRONT, (90, 0), (width, 56), [value("Text", 32, WHITE, (200, 56))]),
    ])


def rating(name, color, letter):
    """A rating's background; the code shows the chosen talent's, the grey one stands until then."""
    result = box(name, (0, 0), (430, 200), color, children=[label("Rating", letter, 120, [1, 1, 1, 0.45],
                                                                  (140, 0), (140, 180))])
    result["active"] = name == "BottomNone"
    return result


def talent_panel():
    return node("Talent", [rect((240, 400), (430, 200))], [
        *[rating(name, color, letter) for name, color, letter in RATINGS],
        text("Head", "UIWeaponDetail_Talent", 34, WHITE, (-60, 60), (280, 60), alignment=LEFT),
        label("Title", "", 36, WHITE, (-60, 0), (280, 60), alignment=LEFT),
        label("Val", "", 44, WHITE, (-60, -58), (280, 64), alignment=LEFT),
    ])


def upgrade_block():
    return node("Upgrade", [rect((0, -90), (1000, 480))], [
        *[property_bar(i) for i in range(4)],
        talent_panel(),
    ])


def action(name, key, position, size, color, children=(), text_x=0, text_y=0, font_size=40):
    return node(name, [rect(position, size), image(color, sprite=sprite(MARKS, "button")), {"type": "Button"}], [
        text("Text", key, font_size, WHITE, (text_x, text_y), (size[0] - 20 - abs(text_x) * 2, 60)),
        *children,
    ])


def round_button(name, position, mark, color):
    return node(name, [rect(position, (96, 96)), image(color, sprite=sprite(MARKS, "round")), {"type": "Button"}], [
        picture("Mark", MARKS, mark, (0, 0), (64, 64)),
    ])


def upgrade_button(position, size):
    return action("Upgrade", "UIWeaponDetail_Upgrade", position, size, GREEN, [
        picture("Diamond", RESULTS, "diamond", (-45, -30), (48, 48)),
        label("Price", "0", 36, WHITE, (50, -30), (120, 50), alignment=LEFT),
    ], text_y=22)


def equip_button(position, size):
    return action("Equip", "Equip", position, size, ORANGE)


def ads_button(position, size):
    return action("AdsUpgrade", "UIWeaponDetail_AdsUpgrade", position, size, BLUE, [
        picture("Video", RESULTS, "video", (-size[0] / 2 + 45, 0), (56, 56)),
    ], text_x=30, font_size=34)


def buttons():
    wide, narrow = (380, 140), (300, 140)
    return node("Btns", [rect((0, -460), (1000, 160))], [
        node("TwoUpgradeBtn", [rect(size=(1000, 160))], [upgrade_button((-210, 0), wide),
                                                           equip_button((210, 0), wide)]),
        node("ThreeUpgradeBtn", [rect(size=(1000, 160))], [upgrade_button((-330, 0), narrow),
                                                             ads_button((0, 0), narrow),
                                                             equip_button((330, 0), narrow)]),
        node("TwoTalentBtn", [rect(size=(1000, 160))], [action("Upgrade", "UIWeaponDetail_Talent", (-210, 0),
                                                               wide, [0.62, 0.3, 0.9, 1]),
                                                        equip_button((210, 0), wide)]),
    ])


def skin_block():
    return node("Skin", [rect((-250, 330), (400, 400))], [
        box("Frame", (0, 0), (360, 360), [0.9, 0.86, 0.78, 1]),
        picture("Icon", SKIN_ATLAS, "Spear-1", (0, 10), (300, 300)),
        node("Lock", [rect((0, 0), (360, 360))], [
            box("Shade", (0, 0), (360, 360), [0, 0, 0, 0.4]),
            picture("Mark", MARKS, "lock", (0, 0), (130, 130), [1, 0.85, 0.3, 1]),
        ]),
        box("Bar_1", (0, -165), (200, 64), [0.2, 0.45, 0.8, 1], "badge", children=[label("Lvl", "Lv1", 40, WHITE,
                                                                                 size=(190, 60))]),
        box("Bar_Full", (0, -165), (200, 64), [0.92, 0.62, 0.12, 1], "badge",
            children=[text("Text", "UIWeaponDetail_Max", 40, WHITE, size=(190, 60))]),
        round_button("Button", (150, 150), "swap", BLUE),
    ])


def title():
    return node("Title", [rect((0, 560), (1080, 110))], [
        label("Text", "", 60, TITLE_INK, (0, 0), (700, 100)),
        round_button("Button", (455, 0), "close", [0.85, 0.3, 0.25, 1]),
    ])


def bottom():
    # Children sit by the panel's centre (their anchors), whatever its pivot on the screen's bottom edge.
    return node("Bottom", [rect((0, 0), (1080, 1240), anchor=(0.5, 0), pivot=(0.5, 0)), image(PANEL)], [
        title(),
        skin_block(),
        upgrade_block(),
        buttons(),
        label("LevelTo6Tips", "", 36, GREY, (240, 400), (460, 120)),
    ])


def ads_confirm():
    return node("AdsConfirm", [rect(stretch=True)], [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        box("Panel", (0, 60), (880, 720), ORANGE, raycast=True, children=[
            box("Inside", (0, 0), (850, 690), PANEL),
            text("Title", "UIWeaponDetail_AdsTitle", 56, TITLE_INK, (0, 270), (760, 90)),
            picture("Video", RESULTS, "video", (0, 160), (110, 110)),
        ]),
        node("Content", [rect((0, 70), (760, 150))], [
            label("Text", "", 40, INK, size=(760, 150)),
        ]),
        action("Button", "UIWeaponDetail_AdsWatch", (0, -100), (460, 130), BLUE),
        action("Close", "UIWeaponDetail_AdsClose", (0, -230), (300, 96), GREY, font_size=36),
    ])


def detail_screen():
    return canvas("UIWeaponDetail", WIDTH, HEIGHT, 55, [bottom(), ads_confirm()])


# ---- the effects ---------------------------------------------------------------------------------

def ui_upgrade_effect():
    return {"name": "UI_shengji", "components": [rect((0, 0), (120, 120))], "children": [
        picture("Glow", MARKS, "glow", (0, 0), (160, 160), [0.6, 1, 0.5, 0.9]),
        picture("Arrow", MARKS, "arrow", (0, 10), (80, 80), [0.2, 0.85, 0.25, 1]),
    ]}


def burst(name, start, end, count, speed, ring_material=None):
    result = {"name": name, "components": [{
        "type": "ParticleSystem", "duration": 0.8, "loop": False, "playOnAwake": True, "burstCount": count,
        "rateOverTime": 30, "startLifetime": 0.9, "startSpeed": speed, "startSize": 0.4, "endSizeFactor": 0.1,
        "startColor": start, "endColor": end, "gravityModifier": -0.2, "maxParticles": 120,
        "material": "Assets/ABData/Materials/Spark.mat"}]}
    if ring_material:
        result["children"] = [{"name": "Ring", "position": [0, 0.05, 0], "scale": [2.4, 0.02, 2.4],
                               "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                                               "material": ring_material}]}]
    return result


def write_effects():
    write(EFFECTS + "UI_shengji.prefab", ui_upgrade_effect())
    write(EFFECTS + "DZ_jiesuo.prefab", burst("DZ_jiesuo", [1, 0.9, 0.35, 1], [1, 0.45, 0.1, 0], 48, 3.5,
                                              "Assets/ABData/Materials/BigMoveAura.mat"))


def main():
    write_skins()
    write_mask_atlas(os.path.join(ROOT, "content", MARKS), 464, 320, MARK_SPRITES)
    write(UI + "UIWeaponDetail.prefab", click_sounds(detail_screen()))
    write_effects()


if __name__ == "__main__":
    main()

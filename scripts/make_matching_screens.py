#!/usr/bin/env python3
"""Writes the matching screen "UIMatching", the weapon challenge screen "UIMatch" and their pictures.

UIMatching covers the load of a fight: a roulette strip of arena pictures ("MapRolling/Scroll View",
its cells from "CellTemplate"), the players-found panel "MatchingBar" with its text "MatchInfo", the
entry countdown panel "MatchEnterCD" and a tip "Tips". UIMatch lists the weapon challenges under
"Bg/WeaponSV/Viewport/Content" from the hidden row "SingleMatch" (picture "IconBg/Icon", award
"Award/Text", buttons "Enter" with its cost "Cnt" and "GetAward", marks "FinishAward" and "NotReady"),
closed by "Bg/Close". Pictures are drawn here as flat shapes: the arena cards of the roulette
(Textures/UI/BattleCard.png) and the screen's own icons (Textures/UI/Match.png); the weapons' challenge
pictures are their second skins, "<id>-2" of Textures/UI/WeaponSkin.png (make_weapon_detail_screen.py). Laid out on the 1080 x 1920 portrait canvas. Run it from
anywhere.
"""

import json
import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import award_icons  # noqa: E402
from uikit import (CENTRE, INK, LEFT, ORANGE, ROOT, WHITE, button, canvas, image, label, node, rect, text,  # noqa: E402
                   vertical_list, write)
from uikit import click_sounds  # noqa: E402
from uikit import CENTRE, INK, LEFT, ORANGE, ROOT, WHITE, button, canvas, image, label, node, rect, text, write  # noqa: E402

WIDTH, HEIGHT = 1080, 1920
TEXTURES = "Assets/ABData/Textures/UI/"
BATTLE_CARD = TEXTURES + "BattleCard.png"
MATCH_ICONS = TEXTURES + "Match.png"
COMMON = TEXTURES + "Common.png"

BACKDROP = [0.11, 0.14, 0.24, 1]
PANEL = [0.98, 0.97, 0.94, 1]
STRIP = [0.07, 0.09, 0.16, 1]
GREEN = [0.3, 0.74, 0.36, 1]
GREY = [0.55, 0.56, 0.6, 1]
GREY_INK = [0.38, 0.39, 0.43, 1]

# The arenas of the roulette: scene, picture.
ARENAS = [("01 - Worlds 1", "Arena_Worlds1"), ("02 - Worlds 2", "Arena_Worlds2")]
CARD = 256
CELL = 300


# ---- pictures -------------------------------------------------------------------------------------

class Picture:
    """An RGBA picture drawn with filled shapes, each pixel sampled 4 times so edges stay smooth."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width, self.height = width, height
        self.pixels = [list(fill) for _ in range(width * height)]

    def shape(self, inside, color, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                hits = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75))
                if hits:
                    self.blend(x, y, color, hits / 4)

    def blend(self, x, y, color, cover):
        pixel = self.pixels[y * self.width + x]
        alpha = color[3] / 255 * cover
        for i in range(3):
            pixel[i] = round(pixel[i] * (1 - alpha) + color[i] * alpha)
        pixel[3] = round(min(255, pixel[3] + (255 - pixel[3]) * alpha))

    def rect(self, x0, y0, x1, y1, color):
        self.shape(lambda x, y: x0 <= x < x1 and y0 <= y < y1, color, (x0, y0, x1 + 1, y1 + 1))

    def ellipse(self, cx, cy, rx, ry, color):
        self.shape(lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1, color,
                   (cx - rx, cy - ry, cx + rx + 1, cy + ry + 1))

    def polygon(self, points, color):
        def inside(x, y):
            result = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    result = not result
            return result
        xs, ys = [p[0] for p in points], [p[1] for p in points]
        self.shape(inside, color, (min(xs), min(ys), max(xs) + 1, max(ys) + 1))

    def line(self, ax, ay, bx, by, width, color):
        length = math.hypot(bx - ax, by - ay) or 1
        nx, ny = -(by - ay) / length * width / 2, (bx - ax) / length * width / 2
        self.polygon([(ax + nx, ay + ny), (bx + nx, by + ny), (bx - nx, by - ny), (ax - nx, ay - ny)], color)

    def paste(self, other, left, top):
        for y in range(other.height):
            start = (top + y) * self.width + left
            self.pixels[start:start + other.width] = [list(p) for p in other.pixels[y * other.width:(y + 1) * other.width]]

    def png(self):
        rows = b"".join(b"\0" + bytes(v for p in self.pixels[y * self.width:(y + 1) * self.width] for v in p)
                        for y in range(self.height))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def card_worlds1():
    """A round grass island with a fence ring on blue sea under a day sky."""
    p = Picture(CARD, CARD, (110, 190, 240, 255))
    p.rect(0, 150, CARD, CARD, (40, 110, 200, 255))
    for wave in range(4):
        p.rect(20 + wave * 60, 200 + (wave % 2) * 20, 60 + wave * 60, 206 + (wave % 2) * 20, (150, 210, 250, 255))
    p.ellipse(128, 168, 112, 40, (120, 80, 50, 255))
    p.ellipse(128, 150, 112, 44, (90, 190, 80, 255))
    p.ellipse(128, 146, 84, 28, (120, 210, 100, 255))
    for i in range(12):
        angle = i / 12 * 2 * math.pi
        x, y = 128 + 100 * math.cos(angle), 150 + 38 * math.sin(angle)
        p.rect(x - 3, y - 18, x + 3, y, (240, 240, 230, 255))
    p.ellipse(200, 48, 26, 26, (255, 220, 80, 255))
    return p


def card_worlds2():
    """A square sand ring with red corner posts on dark water under a dusk sky."""
    p = Picture(CARD, CARD, (120, 70, 140, 255))
    p.rect(0, 60, CARD, 150, (230, 130, 90, 255))
    p.rect(0, 150, CARD, CARD, (40, 50, 100, 255))
    p.polygon([(28, 150), (128, 104), (228, 150), (128, 196)], (230, 200, 120, 255))
    p.polygon([(28, 150), (128, 196), (128, 220), (28, 174)], (160, 110, 60, 255))
    p.polygon([(228, 150), (128, 196), (128, 220), (228, 174)], (130, 90, 50, 255))
    p.polygon([(60, 150), (128, 119), (196, 150), (128, 181)], (245, 220, 150, 255))
    for x, y in ((28, 150), (128, 104), (228, 150), (128, 196)):
        p.rect(x - 5, y - 34, x + 5, y, (220, 50, 50, 255))
    p.ellipse(60, 50, 20, 20, (255, 240, 200, 255))
    return p


def icon_diamond():
    p = Picture(96, 96)
    p.polygon([(16, 36), (32, 14), (64, 14), (80, 36), (48, 84)], (60, 190, 250, 255))
    p.polygon([(16, 36), (80, 36), (48, 84)], (30, 150, 230, 255))
    p.polygon([(34, 36), (48, 16), (62, 36)], (170, 235, 255, 255))
    return p


def icon_lock():
    p = Picture(96, 96)
    for ax, ay, bx, by in ((28, 44, 28, 28), (68, 44, 68, 28), (28, 28, 38, 14), (68, 28, 58, 14), (38, 14, 58, 14)):
        p.line(ax, ay, bx, by, 10, (90, 90, 100, 255))
    p.rect(18, 40, 78, 86, (230, 180, 60, 255))
    p.ellipse(48, 58, 7, 7, (90, 70, 30, 255))
    p.rect(45, 58, 51, 74, (90, 70, 30, 255))
    return p


def icon_check():
    p = Picture(96, 96)
    p.ellipse(48, 48, 44, 44, (60, 170, 80, 255))
    p.line(26, 50, 42, 66, 11, (255, 255, 255, 255))
    p.line(40, 66, 72, 32, 11, (255, 255, 255, 255))
    return p


# The clear pixels between two cells of an atlas: a picture's edge, filtered, never takes in its
# neighbour's.
ATLAS_GAP = 2


def write_atlas(asset, pictures, cell, columns=8):
    """Lays the pictures out in rows of cells, ATLAS_GAP apart, and writes the image with its sprite sheet."""
    across = min(columns, len(pictures))
    pitch = cell + ATLAS_GAP
    sheet = Picture(pitch * across, pitch * ((len(pictures) + across - 1) // across))
    sprites = []
    for i, (name, picture) in enumerate(pictures):
        left, top = (i % across) * pitch, (i // across) * pitch
        sheet.paste(picture, left, top)
        sprites.append({"name": name, "rect": [left, top, picture.width, picture.height]})
    path = os.path.join(ROOT, "content", asset)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(sheet.png())
    with open(path + ".sprites.json", "w") as out:
        json.dump({"sprites": sprites}, out, indent=1)
        out.write("\n")


def pictures():
    write_atlas(BATTLE_CARD, [("Arena_Worlds1", card_worlds1()), ("Arena_Worlds2", card_worlds2()),
                              *award_icons.pictures(Picture)], CARD)
    write_atlas(MATCH_ICONS, [("diamond", icon_diamond()), ("lock", icon_lock()), ("check", icon_check())], 96)


# ---- the matching screen --------------------------------------------------------------------------

def sprite(atlas, name):
    return {"atlas": atlas, "name": name}


def roulette():
    view = "MapRolling/Scroll View"
    return node("MapRolling", [
        rect((0, 380), (WIDTH, 420)),
        {"type": "MatchingMapConfig", "mapRollingSpeed": 0.3, "toCenterSpeed": 5, "minMapCountMulti": 3,
         "maxMapCountMulti": 10,
         "configList": [{"sceneName": scene, "spriteName": picture} for scene, picture in ARENAS]},
    ], [
        node("StripBg", [rect((0, 0), (WIDTH, 380)), image(STRIP, raycast=False)]),
        # The frame behind the strip rings the middle, where the chosen arena comes to rest.
        node("CenterFrame", [rect((0, 0), (CELL + 70, CELL + 70)), image([1, 0.8, 0.2, 1], raycast=False)]),
        node("Scroll View", [
            rect((0, 0), (WIDTH, 380)), image([0, 0, 0, 0]),
            {"type": "ScrollRect", "content": {"ref": view + "/Viewport/Content"},
             "viewport": {"ref": view + "/Viewport"}, "horizontal": True, "vertical": False,
             "movementType": 2, "inertia": False},
            {"type": "ScrollViewHelper", "cellSize": [CELL, CELL], "space": 40, "centerScale": [1.15, 1.15, 1],
             "allowCenterScale": True, "focusOnCenter": False, "cellTmplate": {"ref": view + "/CellTemplate"}},
        ], [
            node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}], [
                node("Content", [rect(anchor=(0, 0.5), pivot=(0, 0.5))]),
            ]),
            node("CellTemplate", [rect((0, 0), (CELL, CELL)), image(WHITE, raycast=False),
                                  {"type": "ScrollViewCell"}]),
        ]),
    ])


def matching_screen():
    return canvas("UIMatching", WIDTH, HEIGHT, 10, [
        node("Bg", [rect(stretch=True), image(BACKDROP)]),
        text("Title", "UIMatching_Title", 72, WHITE, (0, 760), (900, 110)),
        roulette(),
        node("MatchingBar", [rect((0, -160), (940, 180)), image([0, 0, 0, 0.45], raycast=False)], [
            label("MatchInfo", "", 46, WHITE, stretch=True),
        ]),
        node("MatchEnterCD", [rect((0, -160), (940, 180)), image([0.98, 0.62, 0.2, 0.9], raycast=False)], [
            text("Text", "UIMatching_MatchEnterCD", 50, WHITE, stretch=True),
        ]),
        text("Tips", "Tip_1", 40, [0.85, 0.88, 0.95, 1], (0, -620), (940, 160)),
    ])


# ---- the weapon challenge screen ------------------------------------------------------------------

def row():
    return node("SingleMatch", [rect((0, 0), (940, 250)), image(PANEL)], [
        node("IconBg", [rect((-340, 0), (200, 200)), image([0.86, 0.88, 0.94, 1], raycast=False)], [
            node("Icon", [rect((0, 0), (160, 160)), image(WHITE, raycast=False)]),
        ]),
        label("Name", "", 44, INK, (-20, 60), (400, 70), alignment=LEFT),
        node("Award", [rect((-20, -40), (400, 80))], [
            node("Icon", [rect((-160, 0), (72, 72)), image(WHITE, False, sprite(MATCH_ICONS, "diamond"))]),
            label("Text", "x0", 44, [0.12, 0.5, 0.85, 1], (40, 0), (300, 70), alignment=LEFT),
        ]),
        node("Enter", [rect((310, 0), (260, 130)), image(ORANGE), {"type": "Button"}], [
            text("Text", "UIMatch_Enter", 36, WHITE, (0, 28), (240, 50)),
            node("Coin", [rect((-50, -26), (44, 44)), image(WHITE, False, sprite(COMMON, "coin_icon"))]),
            label("Cnt", "0", 36, WHITE, (30, -26), (120, 50), alignment=LEFT),
        ]),
        button("GetAward", "UIMatch_GetAward", (310, 0), (260, 130), GREEN, 40),
        node("FinishAward", [rect((310, 0), (260, 130))], [
            node("Icon", [rect((-80, 0), (80, 80)), image(WHITE, False, sprite(MATCH_ICONS, "check"))]),
            text("Text", "UIMatch_Finished", 36, GREEN, (40, 0), (160, 60)),
        ]),
        node("NotReady", [rect(stretch=True), image([0.2, 0.21, 0.25, 0.7])], [
            node("Icon", [rect((300, 20), (90, 90)), image(WHITE, False, sprite(MATCH_ICONS, "lock"))]),
            text("Text", "UIMatch_Locked", 36, WHITE, (300, -60), (240, 56)),
        ]),
    ])


def challenge_screen():
    return canvas("UIMatch", WIDTH, HEIGHT, 35, [
        node("Mask", [rect(stretch=True), image([0, 0, 0, 0.6])]),
        node("Bg", [rect((0, 0), (1000, 1500)), image(BACKDROP)], [
            text("Title", "UIMatch_Title", 64, WHITE, (0, 670), (800, 100)),
            text("Desc", "UIMatch_Desc", 34, [0.85, 0.88, 0.95, 1], (0, 575), (900, 80)),
            button("Close", "UIMatch_Close", (420, 680), (110, 110), [0.85, 0.3, 0.3, 1], 56),
            vertical_list("WeaponSV", "Bg/WeaponSV", (0, -90), (960, 1240), [row()], spacing=24, padding=10),
        ]),
    ])


def main():
    pictures()
    write("content/Assets/ABData/Prefabs/UI/UIMatching.prefab", click_sounds(matching_screen()))
    write("content/Assets/ABData/Prefabs/UI/UIMatch.prefab", click_sounds(challenge_screen()))


if __name__ == "__main__":
    main()

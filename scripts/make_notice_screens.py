#!/usr/bin/env python3
"""Writes the service screens: the toasts "UINotice" with their toast "SingleNotice", the alert
"UICommonAlert", the filling ring "UICircleTips" with its ring picture, the review dialog "UIReview" and
the debug panel "UIGM". Laid out on the 1080 x 1920 portrait canvas; texts are keys of the language
table. Run it from anywhere.
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, ORANGE, ROOT, UI_TEMPLATES, WHITE, button, canvas, image, input_field,  # noqa: E402
                   label, node, rect, text, write)

WIDTH, HEIGHT = 1080, 1920
PANEL = [0.98, 0.97, 0.94, 1]
DIM = [0, 0, 0, 0.55]
GREY = [0.55, 0.56, 0.6, 1]
RING_PATH = "Assets/ABData/Textures/UI/UICircleTips.png"


def ring_png(size=128, inner=0.7):
    """A white ring, its edges smoothed over one pixel, as PNG bytes."""
    rows = []
    half = size / 2
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            r = math.hypot(x + 0.5 - half, y + 0.5 - half) / half
            alpha = max(0.0, min(1.0, (1 - r) * half, (r - inner) * half))
            row += bytes([255, 255, 255, int(round(alpha * 255))])
        rows.append(bytes(row))
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data +
                                struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def notice():
    # Nothing here takes clicks: toasts pass over whatever screen is below. They rise from below the
    # fighter's feet, clear of the hint bubble beside its head.
    return canvas("UINotice", WIDTH, HEIGHT, 100, [node("StartPoint", [rect((0, -400), (0, 0))])])


def single_notice():
    return node("SingleNotice", [rect((0, 0), (900, 110)), image([0, 0, 0, 0.75], raycast=False)],
                [label("Text", "", 40, WHITE, size=(-40, 0), stretch=True)])


def alert():
    return canvas("UICommonAlert", WIDTH, HEIGHT, 120, [
        node("Mask", [rect(stretch=True), image(DIM)]),
        node("Panel", [rect((0, 0), (880, 640)), image(PANEL)],
             [text("Title", "UICommonAlert_Title", 52, INK, (0, 240), (800, 80))]),
        label("Desc", "", 40, INK, (0, 40), (780, 300)),
        button("OkBtn", "UICommonAlert_Ok", (0, -220), (380, 120), font_size=44),
        button("CloseBtn", "UICommonAlert_Close", (380, 260), (90, 90), color=GREY, font_size=44),
    ])


def circle_tips():
    ring = {"atlas": RING_PATH, "name": ""}
    filled = dict(image(ORANGE, raycast=False, sprite=ring), imageType=3, fillMethod=4, fillOrigin=2,
                  fillAmount=0)
    return canvas("UICircleTips", WIDTH, HEIGHT, 40, [
        node("Bg", [rect((0, 0), (200, 200)), image([1, 1, 1, 0.45], raycast=False, sprite=ring)], [
            node("Filled", [rect(stretch=True), filled]),
            node("Tips", [rect((0, -150), (420, 80)), image([0, 0, 0, 0.7], raycast=False)],
                 [text("Text", "UICircleTips_Text_Default", 36, WHITE, size=(-20, 0), stretch=True)]),
        ]),
    ])


def review():
    return canvas("UIReview", WIDTH, HEIGHT, 30, [
        node("Mask", [rect(stretch=True), image(DIM)]),
        node("Panel", [rect((0, 0), (880, 700)), image(PANEL)], [
            text("Title", "UIReview_Title", 52, INK, (0, 250), (800, 80)),
            text("Desc", "UIReview_Desc", 38, INK, (0, 60), (780, 240)),
            button("Confirm", "UIReview_Confirm", (0, -150), (460, 120), font_size=44),
            button("Cancel", "UIReview_Cancel", (0, -280), (460, 100), color=GREY, font_size=40),
        ]),
    ])


def gm_row(y, field, apply, hint, key):
    path = "Panel/" + field
    return [input_field(field, path, hint, 8, (-130, y), size=(520, 100), font_size=36),
            button(apply, key, (290, y), (260, 100), font_size=34)]


def gm():
    return canvas("UIGM", WIDTH, HEIGHT, 200, [
        button("BtnGM", "UIGM_Button", (-460, 860), (140, 90), color=GREY, font_size=36),
        node("Panel", [rect((0, 300), (900, 520)), image([0.1, 0.11, 0.14, 0.85])],
             gm_row(150, "IptEatHrzSpeed", "BtnEatHrzSpeed", "UIGM_HrzSpeedHint", "UIGM_Apply") +
             gm_row(0, "IptEatVtcSpeed", "BtnEatVtcSpeed", "UIGM_VtcSpeedHint", "UIGM_Apply") +
             gm_row(-150, "APRVal", "APRMove", "UIGM_AprHint", "UIGM_Apply")),
    ])


def main():
    for template in (notice(), single_notice(), alert(), circle_tips(), review(), gm()):
        write(os.path.join(UI_TEMPLATES, template["name"] + ".prefab"), click_sounds(template))
    with open(os.path.join(ROOT, "content", RING_PATH), "wb") as out:
        out.write(ring_png())


if __name__ == "__main__":
    main()

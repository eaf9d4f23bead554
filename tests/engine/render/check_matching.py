"""The matching screen over a fight's load in both languages: the dark backdrop, the roulette's arena
cards (sky, sea and grass) in the strip, and the white text of the players-found panel."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def backdrop(rgb):
    return abs(rgb[0] - 28) < 12 and abs(rgb[1] - 36) < 12 and abs(rgb[2] - 61) < 14


def arena(rgb):
    sky = rgb[2] > 200 and rgb[0] < 140
    grass = rgb[1] > 170 and rgb[0] < 150 and rgb[2] < 130
    return sky or grass


def white(rgb):
    return min(rgb) > 200


for name in ("matching-zh", "matching-en"):
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    whole = sum(1 for y in range(0, 960, 8) for x in range(0, 540, 8) if backdrop(picture.pixel(x, y)))
    expect(whole > 0.3 * (540 // 8) * (960 // 8), f"{name}: the backdrop does not fill the screen ({whole})")
    strip = sum(1 for y in range(200, 380, 4) for x in range(0, 540, 4) if arena(picture.pixel(x, y)))
    expect(strip > 1500, f"{name}: hardly any arena card in the roulette ({strip})")
    info = sum(1 for y in range(530, 590, 2) for x in range(60, 480, 2) if white(picture.pixel(x, y)))
    expect(info > 60, f"{name}: no text in the players-found panel ({info})")

"""A running arena battle with its fighters' name labels, in Chinese and in English: each picture shows
the labels in the first slots' colours (red for the user's slot, blue and yellow for the next ones)."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def red(rgb):
    return rgb[0] > 200 and rgb[1] < 90 and rgb[2] < 90


def blue(rgb):
    return rgb[2] > 200 and rgb[0] < 90 and rgb[1] < 140


for name in ("names-zh", "names-en"):
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    # The user's label stands over the middle of the picture, where the camera keeps the user's fighter.
    mine = sum(1 for y in range(150, 600, 2) for x in range(120, 420, 2) if red(picture.pixel(x, y)))
    expect(mine > 40, f"{name}: only {mine} red pixels of the user's label over its fighter")
    expect(picture.count(blue) > 20, f"{name}: no blue label of the second slot")

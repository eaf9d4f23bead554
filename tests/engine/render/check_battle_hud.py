"""The battle HUD over a running arena battle, in Chinese and English: the dark count panel at the top
left with its gold number, the dark kill bar at the top middle just after a knock-off."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def dark(rgb):
    # The dark panels over sky or floor: little red and green, whatever blue shows through.
    return rgb[0] + rgb[1] < 110


def gold(rgb):
    return rgb[0] > 200 and rgb[1] > 150 and rgb[2] < 110


def count(picture, test, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if test(picture.pixel(x, y)))


for language in ("zh", "en"):
    path = os.path.join(folder, f"battle-hud-{language}.png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    # The count panel: 360 x 120 canvas units from (40, 60) at the top left, half size in the window.
    panel = (22, 32, 198, 88)
    expect(count(picture, dark, panel) > 300, f"{path}: no dark count panel at the top left")
    expect(count(picture, gold, panel) > 20, f"{path}: no gold count of the fighters still in")
    # The kill bar: 820 x 104 canvas units centred 270 below the top.
    bar = (70, 110, 470, 160)
    expect(count(picture, dark, bar) > 600, f"{path}: no kill bar at the top middle")

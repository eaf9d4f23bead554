"""The top bar and the task panel's hint at home, in Chinese and in English: the gold coin and the blue
diamond stand in the top strip with their counts, the grade badge sits at the top left, the hint
bubble is on screen, and the two languages differ in the hint's text."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def gold(rgb):
    return rgb[0] > 220 and 160 < rgb[1] < 225 and rgb[2] < 90


def blue(rgb):
    return rgb[2] > 200 and rgb[0] < 120 and rgb[1] > 130


def bronze(rgb):
    return 150 < rgb[0] < 215 and 90 < rgb[1] < 140 and 40 < rgb[2] < 90


def white(rgb):
    return min(rgb) > 235


def count_in(picture, test, top, bottom, left=0, right=None):
    right = picture.width if right is None else right
    return sum(1 for y in range(top, bottom) for x in range(left, right) if test(picture.pixel(x, y)))


pictures = []
for name in ("top-chinese", "top-english"):
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    strip = 120  # the bar's height in window pixels
    expect(count_in(picture, gold, 0, strip) > 300, f"{name}: no gold coin in the top strip")
    expect(count_in(picture, blue, 0, strip) > 300, f"{name}: no blue diamond in the top strip")
    expect(count_in(picture, bronze, 0, strip, 0, 120) > 200, f"{name}: no grade badge at the top left")
    expect(count_in(picture, white, strip, picture.height) > 3000, f"{name}: no hint bubble")
    pictures.append(picture)
chinese, english = pictures
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same hint")

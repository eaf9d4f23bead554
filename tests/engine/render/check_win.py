"""The win screen at home, in Chinese and in English: the diamond's blue and the green "Double" button
stand out on the panel, and the two languages differ in their texts."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def blue(rgb):
    return rgb[2] > 200 and rgb[0] < 120 and rgb[1] > 130


def green(rgb):
    return rgb[1] > 170 and rgb[0] < 110 and rgb[2] < 120


pictures = []
for name in ("win-chinese", "win-english"):
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    expect(picture.count(blue) > 300, f"{name}: no blue diamond on the win screen")
    expect(picture.count(green) > 2000, f"{name}: no green Double button")
    pictures.append(picture)
chinese, english = pictures
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

"""The desktop stand-in's rewarded video drawn in a window: the panel with its orange poster, the
countdown and the red close button in the middle, over the shaded banner strip along the bottom."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

path = os.path.join(sys.argv[1], "ad-panel.png")
expect(os.path.exists(path), f"{path} was not saved")
picture = Picture(path)
expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
expect_not_blank(picture)


def orange(rgb):
    return rgb[0] > 200 and 120 < rgb[1] < 190 and rgb[2] < 90


def red(rgb):
    return rgb[0] > 170 and rgb[1] < 90 and rgb[2] < 90


def region(test, left, top, right, bottom):
    """The share of the pixels of the rectangle that pass test."""
    pixels = [picture.pixel(x, y) for y in range(top, bottom, 4) for x in range(left, right, 4)]
    return sum(1 for rgb in pixels if test(rgb)) / len(pixels)


expect(region(orange, 90, 300, 450, 400) > 0.9, "no orange poster in the middle of the panel")
expect(region(red, 180, 680, 360, 700) > 0.6, "no red close button under the countdown")
expect(region(orange, 0, 0, 540, 150) == 0, "the poster spills over the top of the screen")
# The banner strip at the bottom stays visible through the shade, bluish and darker than unshaded.
bluish = region(lambda rgb: rgb[2] > rgb[0] + 15 and rgb[2] < 120, 20, 890, 520, 950)
expect(bluish > 0.5, "no shaded banner strip along the bottom edge")

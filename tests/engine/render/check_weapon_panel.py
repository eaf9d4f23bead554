"""The main stage's weapon panel at home, in Chinese and in English: while the weapon unlocks the panel
shows its blue diamond button and its green advertisement button; once the wait is over, the green claim
button; the two languages differ in their texts."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def blue(rgb):
    return rgb[2] > 190 and rgb[0] < 120 and rgb[1] > 100


def green(rgb):
    return rgb[1] > 150 and rgb[0] < 110 and rgb[2] < 130


pictures = {}
for state in ("unlocking", "finish"):
    for language in ("chinese", "english"):
        name = f"weapon-{state}-{language}"
        path = os.path.join(folder, name + ".png")
        expect(os.path.exists(path), f"{path} was not saved")
        picture = Picture(path)
        expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
        expect_not_blank(picture)
        expect(picture.count(green) > 1500, f"{name}: no green button")
        if state == "unlocking":
            expect(picture.count(blue) > 1500, f"{name}: no blue diamond button")
        pictures[name] = picture
for state in ("unlocking", "finish"):
    chinese, english = pictures[f"weapon-{state}-chinese"], pictures[f"weapon-{state}-english"]
    differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                    if chinese.pixel(x, y) != english.pixel(x, y))
    expect(differing > 200, f"{state}: the two languages show the same texts")

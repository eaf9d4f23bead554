"""The home screen at home, in Chinese and in English: the blue collect button, the orange new-weapon
button and the green match button down the right edge, the buy pop-up's green button, and the age notice's
light panel over the middle once it is opened; the two languages differ in their texts."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def near(colour):
    """The flat colour of a button, as the canvas draws it unlit."""
    return lambda rgb: max(abs(a - b) for a, b in zip(rgb, colour)) <= 10


blue = near((56, 140, 235))
orange = near((250, 153, 41))
green = near((77, 189, 92))


def cream(rgb):
    return min(rgb) > 225 and rgb[2] < 245


def count_in(picture, test, left, right):
    return sum(1 for y in range(0, picture.height, 2) for x in range(left, right, 2) if test(picture.pixel(x, y)))


huds = []
for language in ("chinese", "english"):
    hud_path = os.path.join(folder, f"home-hud-{language}.png")
    age_path = os.path.join(folder, f"home-age-{language}.png")
    for path in (hud_path, age_path):
        expect(os.path.exists(path), f"{path} was not saved")
    hud = Picture(hud_path)
    expect((hud.width, hud.height) == (540, 960), f"{hud_path} is {hud.width}x{hud.height}")
    expect_not_blank(hud)
    right_edge = (hud.width * 3 // 4, hud.width)
    expect(count_in(hud, blue, *right_edge) > 600, f"{language}: no blue collect button at the right edge")
    expect(count_in(hud, orange, *right_edge) > 600, f"{language}: no orange new-weapon button at the right edge")
    expect(count_in(hud, green, *right_edge) > 600, f"{language}: no green match button at the right edge")
    expect(count_in(hud, green, 0, hud.width * 3 // 4) > 2000, f"{language}: no green buy button on the pop-up")
    age = Picture(age_path)
    middle = sum(1 for y in range(300, 600, 3) for x in range(60, 480, 3) if cream(age.pixel(x, y)))
    expect(middle > 6000, f"{language}: the age notice does not cover the middle of the screen")
    huds.append(hud)
chinese, english = huds
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3) if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

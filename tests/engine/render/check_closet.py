"""The closet at home, in Chinese and in English: the alpaca fighter stands in its preview over the
stage (warm wool where the stage is cool blue), the orange tab of the slot shown, and on the head tab
the red cap worn on the fighter's head; the two languages differ in their texts."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]
# The preview's part of the 540 x 960 picture: the stage above the panel.
PREVIEW = (80, 40, 460, 450)


def wool(rgb):
    """The fighter's lit wool and legs: light and warm, where the stage behind is light and blue."""
    return rgb[0] > 120 and rgb[2] < rgb[0] - 12


def cap_red(rgb):
    return rgb[0] > 160 and rgb[1] < 90 and rgb[2] < 90


def tab_orange(rgb):
    return rgb[0] > 220 and 120 < rgb[1] < 170 and rgb[2] < 80


def count_in(picture, test, box):
    left, top, right, bottom = box
    return sum(1 for y in range(top, bottom, 2) for x in range(left, right, 2) if test(picture.pixel(x, y)))


def load(name):
    return load_shot(folder, name)


skins = []
for language in ("chinese", "english"):
    skin = load("closet-skin-" + language)
    expect(count_in(skin, wool, PREVIEW) > 1000, f"{language}: no fighter in the preview")
    expect(count_in(skin, tab_orange, (0, 460, 540, 540)) > 800, f"{language}: no orange tab")
    head = load("closet-head-" + language)
    expect(count_in(head, wool, PREVIEW) > 1000, f"{language}: no fighter in the preview on the head tab")
    expect(count_in(head, cap_red, PREVIEW) > 40, f"{language}: the worn cap is not on the fighter")
    skins.append(skin)
chinese, english = skins
differing = sum(1 for y in range(460, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

"""The weapon detail screen at home, in Chinese and in English: its green bars and upgrade button and the
orange equip button show on the panel, the advertisement offer's blue watch button shows over it, and
the two languages differ in their texts."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def green(rgb):
    return rgb[1] > 140 and rgb[0] < 90 and rgb[2] < 110


def orange(rgb):
    return rgb[0] > 220 and 120 < rgb[1] < 170 and rgb[2] < 80


def blue(rgb):
    return rgb[2] > 190 and rgb[0] < 90 and 110 < rgb[1] < 170


def load(name):
    return load_shot(folder, name)


details = []
for language in ("chinese", "english"):
    detail = load("weapon-detail-" + language)
    expect(detail.count(green) > 3000, f"{language}: no green bars and upgrade button")
    expect(detail.count(orange) > 1500, f"{language}: no orange equip button")
    offer = load("weapon-offer-" + language)
    expect(offer.count(blue) > 1500, f"{language}: no blue watch button on the offer")
    details.append(detail)
chinese, english = details
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

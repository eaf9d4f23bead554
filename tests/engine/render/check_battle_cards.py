"""The cup track at home, in Chinese and in English: the orange header over the list, the pale blue cells
of the free awards beside the yellow cells of the extra ones, the dark description bubble opened on a
card; the award popup on its blue glow for a free award and on its gold glow for an extra one; the two
languages differ in their texts."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def orange(rgb):
    return rgb[0] > 225 and 135 < rgb[1] < 180 and rgb[2] < 70


def pale_blue(rgb):
    return 170 < rgb[0] < 205 and 205 < rgb[1] < 235 and rgb[2] > 240


def yellow(rgb):
    return rgb[0] > 240 and 200 < rgb[1] < 230 and 90 < rgb[2] < 140


def bubble(rgb):
    return 30 < rgb[0] < 55 and 35 < rgb[1] < 60 and 45 < rgb[2] < 75


def glow_blue(rgb):
    return rgb[2] > rgb[0] + 50 and rgb[2] > rgb[1] + 20


def glow_gold(rgb):
    return rgb[0] > rgb[2] + 60 and rgb[1] > rgb[2] + 30


def glow(picture, test):
    """Points of the glow round the popup's icon (the icon itself left out) that pass the test."""
    return sum(1 for x in range(130, 410, 2) for y in range(255, 535, 2)
               if (x - 270) ** 2 + (y - 395) ** 2 > 80 ** 2 and test(picture.pixel(x, y)))


def load(name):
    return load_shot(folder, name)


lists = []
for language in ("chinese", "english"):
    cards = load("battle-cards-" + language)
    expect(cards.count(orange) > 8000, f"{language}: no orange header over the list")
    expect(cards.count(pale_blue) > 10000, f"{language}: no pale blue cells of the free awards")
    expect(cards.count(yellow) > 15000, f"{language}: no yellow cells of the extra awards")
    expect(cards.count(bubble) > 3000, f"{language}: no description bubble")
    blue = load("battle-award-blue-" + language)
    expect(glow(blue, glow_blue) > 600 and glow(blue, glow_gold) < 50,
           f"{language}: the free award's popup has no blue glow")
    gold = load("battle-award-gold-" + language)
    expect(glow(gold, glow_gold) > 200 and glow(gold, glow_blue) < 50,
           f"{language}: the extra award's popup has no gold glow")
    lists.append(cards)
chinese, english = lists
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

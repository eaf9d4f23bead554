"""The prize wheel at home, in Chinese and in English: the waiting wheel shows its sectors in their
colours under a red pointer, the spun wheel stops with the won sector lit, the result panel replaces the
wheel with its green claim button, the trial offer shows its blue watch button, and the two languages
differ in their texts."""
import sys

from png_check import expect, load_shot, near

folder = sys.argv[1]

# The wedges' colours, as the wheel's script tints them.
SECTORS = {"purple": (143, 77, 217), "blue": (64, 158, 242), "gold": (255, 189, 51), "coral": (242, 107, 77),
           "teal": (51, 199, 140)}
POINTER = (230, 56, 51)
CLAIM = (51, 184, 77)
WATCH = (51, 140, 230)
# The lit sector of a thousand gold: its gold under the pale glow.
LIT_GOLD = (255, 230, 140)


def load(name):
    return load_shot(folder, name)


def amount(picture, colour, tolerance=24):
    return picture.count(lambda rgb: near(rgb, colour, tolerance))


wheels = []
for language in ("chinese", "english"):
    wheel = load("prize-wheel-" + language)
    for name, colour in SECTORS.items():
        expect(amount(wheel, colour) > 800, f"{language}: no {name} sector on the wheel")
    expect(amount(wheel, POINTER) > 60, f"{language}: no red pointer over the wheel")
    spun = load("prize-spun-" + language)
    expect(amount(spun, LIT_GOLD, 30) > 800, f"{language}: the won sector is not lit")
    result = load("prize-result-" + language)
    expect(amount(result, CLAIM) > 1500, f"{language}: no green claim button on the result")
    expect(amount(result, SECTORS["purple"]) < 100, f"{language}: the wheel still shows under the result")
    offer = load("weapon-try-" + language)
    expect(amount(offer, WATCH) > 1500, f"{language}: no blue watch button on the trial offer")
    wheels.append(wheel)
chinese, english = wheels
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3) if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

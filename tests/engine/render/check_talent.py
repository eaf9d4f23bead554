"""The talent and super-skill screens at home, in Chinese and in English: the slot machine's red body
with its blue, purple or amber rating plates and the orange spin button, the won talent's plate and
green button, the super-skill panel's gold level units and the offer's blue watch button; the two
languages differ in their texts."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def red(rgb):
    return rgb[0] > 190 and rgb[1] < 80 and rgb[2] < 80


def plate(rgb):
    blue = rgb[2] > 170 and rgb[0] < 60 and 70 < rgb[1] < 120
    purple = 100 < rgb[0] < 145 and rgb[1] < 80 and rgb[2] > 160
    amber = rgb[0] > 160 and 60 < rgb[1] < 100 and rgb[2] < 30
    return blue or purple or amber


def orange(rgb):
    return rgb[0] > 235 and 130 < rgb[1] < 170 and rgb[2] < 80


def gold(rgb):
    return rgb[0] > 235 and 180 < rgb[1] < 215 and rgb[2] < 80


def green(rgb):
    return rgb[1] > 160 and rgb[0] < 80 and rgb[2] < 100


def blue(rgb):
    return rgb[2] > 190 and rgb[0] < 90 and 110 < rgb[1] < 170


def load(name):
    return load_shot(folder, name)


machines = []
for language in ("chinese", "english"):
    machine = load("talent-machine-" + language)
    expect(machine.count(red) > 10000, f"{language}: no red slot machine")
    expect(machine.count(plate) > 3000, f"{language}: no rating plates in the machine's window")
    expect(machine.count(orange) > 1500, f"{language}: no orange spin button")
    load("talent-spin-" + language)
    won = load("talent-won-" + language)
    expect(won.count(plate) > 1000, f"{language}: no rating plate on the won talent")
    expect(won.count(green) > 1500, f"{language}: no green button on the won talent")
    panel = load("super-skill-" + language)
    expect(panel.count(gold) > 300, f"{language}: no gold level units on the super-skill panel")
    for offer in ("unlock", "upgrade"):
        picture = load(f"new-weapon-{offer}-" + language)
        expect(picture.count(blue) > 1500, f"{language}: no blue watch button on the {offer} offer")
    machines.append(machine)
chinese, english = machines
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

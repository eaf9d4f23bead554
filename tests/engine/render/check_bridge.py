"""The bridge and building plots at home: the bridge and building purchase screens in Chinese and in
English, each with its green confirm button, the languages differing in their texts; the finished bridge
seen from the court islet, its wooden planks over the sea; the house with both rooms built, their rugs
on the floor."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def green(rgb):
    return rgb[1] > 110 and rgb[0] < 60 and rgb[2] < 80


def wood(rgb):
    return 140 < rgb[0] < 230 and 90 < rgb[1] < 170 and 40 < rgb[2] < 110 and rgb[0] - rgb[2] > 70


def rug(rgb):
    return rgb[0] > 170 and rgb[1] < 110 and rgb[2] < 110


def load(name):
    return load_shot(folder, name)


for panel in ("bridge-panel", "building-panel"):
    chinese, english = load(panel + "-chinese"), load(panel + "-english")
    for name, picture in ((panel + "-chinese", chinese), (panel + "-english", english)):
        expect(picture.count(green) > 1500, f"{name}: no green confirm button")
    differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                    if chinese.pixel(x, y) != english.pixel(x, y))
    expect(differing > 200, f"{panel}: the two languages show the same texts")
expect(load("bridge-islet").count(wood) > 800, "bridge-islet: no wooden planks in sight")
expect(load("rooms-built").count(rug) > 800, "rooms-built: no rug in the built living room")

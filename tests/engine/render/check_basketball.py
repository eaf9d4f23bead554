"""The basketball court at home with the ball held: the orange court floor, the ball's power bar filling
green beside the character and the score board's yellow digits; then the ball purchase screen over it
in Chinese and in English, with its blue advertisement button, and the two languages differing in
their texts."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def floor(rgb):
    return rgb[0] > 200 and 110 < rgb[1] < 170 and 50 < rgb[2] < 120


def bar_green(rgb):
    return rgb[1] > 180 and rgb[0] < 120 and rgb[2] < 110


def digit_yellow(rgb):
    return rgb[0] > 220 and 170 < rgb[1] < 225 and rgb[2] < 80


def blue(rgb):
    return rgb[2] > 190 and rgb[0] < 90 and 110 < rgb[1] < 170


def load(name):
    return load_shot(folder, name)


court = load("basketball-court")
expect(court.count(floor) > 40000, "no orange court floor")
expect(court.count(bar_green) > 300, "no green power bar")
expect(court.count(digit_yellow) > 100, "no yellow score digits")
panels = []
for language in ("chinese", "english"):
    panel = load("basketball-panel-" + language)
    expect(panel.count(blue) > 1500, f"{language}: no blue advertisement button")
    panels.append(panel)
chinese, english = panels
differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3)
                if chinese.pixel(x, y) != english.pixel(x, y))
expect(differing > 200, "the two languages show the same texts")

"""The settings screen, its rename panel and the new-grade popup at home, in Chinese and in English: the
night-blue panel with its green switches and the ladder's badges, the white name field of the rename
panel, the new grade's green badge and button on the popup, and the two languages differ in their
texts and titles."""
import sys

from png_check import expect, load_shot

folder = sys.argv[1]


def night(rgb):
    return rgb[2] > 60 and rgb[2] - rgb[0] > 30 and rgb[0] < 60 and rgb[1] < 75


def green(rgb):
    return rgb[1] > 150 and rgb[0] < 100 and rgb[2] < 120


def light(rgb):
    return min(rgb) > 220


def badge(rgb):
    # The ladder's gold tier and its silver neighbours.
    return (rgb[0] > 200 and 150 < rgb[1] < 215 and rgb[2] < 90) or (min(rgb) > 160 and max(rgb) - min(rgb) < 30)


def load(name):
    return load_shot(folder, name)


def count(picture, test):
    return sum(1 for y in range(0, picture.height, 2) for x in range(0, picture.width, 2) if test(picture.pixel(x, y)))


shots = {}
for language in ("chinese", "english"):
    settings = load("settings-" + language)
    expect(count(settings, night) > 20000, f"{language}: no night-blue settings panel")
    expect(count(settings, green) > 400, f"{language}: no green switches")
    expect(count(settings, badge) > 400, f"{language}: no badges on the ladder")
    rename = load("rename-" + language)
    expect(count(rename, light) > 3000, f"{language}: no name field on the rename panel")
    grade = load("grade-" + language)
    expect(count(grade, green) > 2500, f"{language}: no green badge and button on the new-grade popup")
    shots[language] = (settings, grade)
for index, what in enumerate(("settings", "new-grade popup")):
    chinese, english = shots["chinese"][index], shots["english"][index]
    differing = sum(1 for y in range(0, 960, 3) for x in range(0, 540, 3) if chinese.pixel(x, y) != english.pixel(x, y))
    expect(differing > 200, f"the two languages show the same {what}")

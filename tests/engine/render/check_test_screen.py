"""The widget test screen in Chinese and English: its colours where its template puts them, the gray
material's luminance on the trigger square, sprites of an atlas, a render texture in the raw image and
drawn texts."""
import os
import sys

from png_check import Picture, expect, expect_not_blank, near

folder = sys.argv[1]
# The template's 720 x 1280 canvas drawn at half size: canvas units from the top left to pixels.
def at(picture, x, y):
    return picture.pixel(x // 2, y // 2)

widgets = {
    "background": ((6, 600), (31, 36, 51)),
    "bar fill": ((100, 145), (51, 204, 77)),
    "irregular button": ((140, 1080), (230, 77, 102)),
    # The render texture's camera clears to this colour; the raw image shows it untinted.
    "raw image": ((110, 270), (230, 51, 153)),
    # Green (0.4, 0.9, 0.6) through the gray material: its luminance, 0.716.
    "gray trigger": ((320, 1070), (183, 183, 183)),
    # Sprites of the common atlas: the button's blue face and the coin's gold centre.
    "button sprite": ((210, 240), (66, 135, 245)),
    "coin sprite": ((434, 260), (255, 232, 130)),
}
pictures = {}
for language in ("ch", "en"):
    path = os.path.join(folder, f"test-screen-{language}.png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = pictures[language] = Picture(path)
    expect((picture.width, picture.height) == (360, 640), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)
    for name, (place, colour) in widgets.items():
        found = at(picture, *place)
        expect(near(found, colour), f"{path}: expected the {name} {colour} at {place}, got {found}")
    # The title's white letters over the dark background.
    title = sum(1 for y in range(10, 40) for x in range(20, 340) if near(picture.pixel(x, y), (255, 255, 255), 30))
    expect(title > 50, f"{path}: only {title} pixels of the title's text")
ch, en = pictures["ch"], pictures["en"]
# The language line, 80 to 140 canvas units from the top, holds a text of each language.
differing = sum(1 for y in range(40, 70) for x in range(0, 360) if ch.pixel(x, y) != en.pixel(x, y))
expect(differing > 50, f"the language line differs in only {differing} pixels between Chinese and English")
print(f"test screen: widgets in place, {differing} pixels of the language line differ")

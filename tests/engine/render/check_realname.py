"""The real-name verification screen in Chinese and English: the input panel with a typed name and a
message in its dialog, and the minor's notice with its quit button, each part where its template
puts it and each language's picture its own."""
import os
import sys

from png_check import Picture, expect, expect_not_blank, near

folder = sys.argv[1]
backdrop = (33, 41, 61)
panel = (250, 247, 240)
field = (232, 235, 242)
orange = (250, 158, 51)
# Pixels of the half-size pictures and the colour each shows.
parts = {
    "input": {
        "backdrop": ((10, 10), backdrop),
        "panel": ((40, 300), panel),
        "empty card field": ((290, 340), field),
        "confirm button": ((110, 440), orange),
        "dialog": ((40, 555), (7, 9, 13)),
    },
    "child": {
        "backdrop": ((10, 10), backdrop),
        "notice": ((40, 300), panel),
        "quit button": ((110, 395), orange),
        "no dialog": ((40, 555), backdrop),
    },
}
for screen, places in parts.items():
    pictures = {}
    for language in ("ch", "en"):
        path = os.path.join(folder, f"realname-{screen}-{language}.png")
        expect(os.path.exists(path), f"{path} was not saved")
        picture = pictures[language] = Picture(path)
        expect((picture.width, picture.height) == (360, 640), f"{path} is {picture.width}x{picture.height}")
        expect_not_blank(picture)
        for name, (place, colour) in places.items():
            found = picture.pixel(*place)
            expect(near(found, colour), f"{path}: expected the {name} {colour} at {place}, got {found}")
    ch, en = pictures["ch"], pictures["en"]
    differing = sum(1 for x, y, rgb in ch.sample(2) if rgb != en.pixel(x, y))
    expect(differing > 100, f"realname-{screen}: the languages differ in only {differing} sampled pixels")
    print(f"realname-{screen}: {differing} sampled pixels differ between the languages")

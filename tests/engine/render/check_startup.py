"""The start-up screens in Chinese and English: the privacy dialog, its user-policy panel, the logo
and the splash, each drawn with its own colours and texts, and each language's picture its own."""
import os
import sys

from png_check import Picture, expect, expect_not_blank, near

folder = sys.argv[1]
# The colour the middle of each screen shows, from its template.
centres = {
    "privacy": (250, 247, 240),  # the dialog's panel
    "privacy-policy": None,  # the user-policy panel's text runs over the middle
    "logo": (255, 140, 26),  # the logo picture
    "splash": (92, 178, 237),  # the splash background
}
ink = (41, 43, 51)  # the dark text of the dialog and the logo
for screen, centre in centres.items():
    pictures = {}
    for language in ("ch", "en"):
        path = os.path.join(folder, f"{screen}-{language}.png")
        expect(os.path.exists(path), f"{path} was not saved")
        picture = pictures[language] = Picture(path)
        expect_not_blank(picture, 4)
        middle = picture.pixel(picture.width // 2, picture.height // 2)
        if centre:
            expect(near(middle, centre), f"{path}: expected {centre} in the middle, got {middle}")
    if screen != "splash":
        text = pictures["ch"].count(lambda c: near(c, ink, 40))
        expect(text > 20, f"{screen}-ch: only {text} sampled pixels of text")
    ch, en = pictures["ch"], pictures["en"]
    differing = sum(1 for x, y, rgb in ch.sample(2) if rgb != en.pixel(x, y))
    expect(differing > 100, f"{screen}: the Chinese and English pictures differ in only {differing} pixels")
    print(f"{screen}: {differing} sampled pixels differ between the languages")
policy = Picture(os.path.join(folder, "privacy-policy-ch.png"))
shown = policy.count(lambda c: near(c, (237, 237, 230), 4))
expect(shown > 1000, f"privacy-policy-ch: the user-policy panel is not shown ({shown} pixels)")

"""The start scene on a first launch: the game has started itself up to the privacy consent, whose light
dialog stands at the centre over the dimmed screen with its green agree button."""
import sys

from png_check import Picture, expect, expect_not_blank

shot = Picture(sys.argv[1])
found = expect_not_blank(shot)
r, g, b = shot.pixel(shot.width // 2, shot.height // 2)
expect(min(r, g, b) > 220, f"expected the dialog's light panel at the centre, got {(r, g, b)}")
corner = shot.pixel(4, 4)
expect(max(corner) < 160, f"expected the dimmed screen around the dialog, got {corner}")
agree = shot.count(lambda c: c[1] > 140 and c[1] > c[0] + 60 and c[1] > c[2] + 40)
expect(agree > 200, f"expected the green agree button, found {agree} sampled pixels of it")
print(f"screenshot {shot.width}x{shot.height}: {found} colours, centre {(r, g, b)}, {agree} button pixels")

"""The start scene: the arena's green floor where the camera looks, and the test ragdolls in it."""
import sys

from png_check import Picture, expect, expect_not_blank

shot = Picture(sys.argv[1])
found = expect_not_blank(shot)
r, g, b = shot.pixel(shot.width // 2, shot.height // 2)
expect(g > r + 30 and g > b + 30, f"expected the green floor at the centre, got {(r, g, b)}")
# The fighter material is orange: red well over green, green well over blue, whatever the light.
fighter = shot.count(lambda c: c[0] > 120 and c[0] > c[1] + 40 and c[1] > c[2] + 30)
expect(fighter > 200, f"expected the orange ragdolls, found {fighter} sampled pixels of them")
print(f"screenshot {shot.width}x{shot.height}: {found} colours, centre {(r, g, b)}, {fighter} ragdoll pixels")

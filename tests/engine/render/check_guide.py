"""The home island with three guide markers shown: rows of orange chevrons on the grass, one running
down the screen from the landing to the jump, one to the left toward the shore and one to the right
toward the first weapon's stand. Each row is a string of separate arrows, not one smear."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

path = os.path.join(sys.argv[1], "home-guide.png")
expect(os.path.exists(path), f"{path} was not saved")
shot = Picture(path)
expect((shot.width, shot.height) == (540, 960), f"{path} is {shot.width}x{shot.height}")
expect_not_blank(shot)


def chevron(rgb):
    """The arrows' lit orange."""
    r, g, b = rgb
    return r > 225 and 95 < g < 145 and b < 45


def runs(hits):
    """How many separate stretches of True the sequence has."""
    count, inside = 0, False
    for hit in hits:
        if hit and not inside:
            count += 1
        inside = hit
    return count


def row_down(x0, x1, y0, y1):
    return [any(chevron(shot.pixel(x, y)) for x in range(x0, x1)) for y in range(y0, y1)]


def row_across(x0, x1, y0, y1):
    return [any(chevron(shot.pixel(x, y)) for y in range(y0, y1)) for x in range(x0, x1)]


# The rows, as the home camera shows them: (name, hits along the row, arrows at least).
rows = [
    ("down to the jump", row_down(245, 295, 600, 900), 6),
    ("left to the shore", row_across(0, 250, 550, 590), 5),
    ("right to the stand", row_across(290, 445, 565, 645), 3),
]
for name, hits, least in rows:
    found = runs(hits)
    expect(found >= least, f"the row {name} shows {found} separate arrows, fewer than {least}")

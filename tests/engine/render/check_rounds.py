"""Whole rounds drawn in a window: the arena battle with the user's white fighter on the green floor,
its win with the gold platform under the winner, and the coin round's gold coins."""
import os
import sys

from png_check import Picture, expect, expect_not_blank

folder = sys.argv[1]


def share(picture, test):
    return picture.count(test) / ((picture.width // 2) * (picture.height // 2))


def gold(rgb):
    return rgb[0] > 200 and rgb[1] > 170 and rgb[2] < 90


def white(rgb):
    return min(rgb) > 215


def grass(rgb):
    return rgb[1] > 180 and rgb[0] < 140 and rgb[2] < 140


pictures = {}
for name in ("arena-fight", "arena-win", "coin-round"):
    path = os.path.join(folder, name + ".png")
    expect(os.path.exists(path), f"{path} was not saved")
    picture = pictures[name] = Picture(path)
    expect((picture.width, picture.height) == (540, 960), f"{path} is {picture.width}x{picture.height}")
    expect_not_blank(picture)

fight, win, coins = pictures["arena-fight"], pictures["arena-win"], pictures["coin-round"]
expect(share(fight, grass) > 0.3, "the arena's floor does not fill the battle's picture")
# The camera follows the user's fighter: its white wool stands in the middle of the picture.
middle = sum(1 for y in range(300, 700, 4) for x in range(170, 370, 4) if white(fight.pixel(x, y)))
expect(middle > 300, f"only {middle} white pixels of the user's fighter in the middle of the battle")
expect(share(win, gold) > 3 * share(fight, gold), "no gold win platform under the winner")
expect(share(coins, gold) > 0.02, "hardly any gold coins in the coin round")
expect(share(coins, grass) < 0.01, "the coin round is drawn on an arena's floor")

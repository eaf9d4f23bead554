"""Writes the icons that fly to the top bar's counters when gold or diamonds are credited:
"Assets/ABData/Effects/texiao/Vemt/UI-jinbi" (a coin) and ".../UI-zuanshi" (a diamond). Each is one
canvas image, made beside the top bar's effect anchor and moved by the flight, with the coin and
diamond pictures of the coin-round atlas.
"""

from uikit import image, node, rect, sprite, write

ATLAS = "Assets/ABData/Textures/UI/CoinRound.png"
FOLDER = "content/Assets/ABData/Effects/texiao/Vemt/"
# Large enough to read as it flies over the 1080-wide canvas, small enough for forty at once.
SIZE = (78, 78)


def icon(name, picture):
    return node(name, [rect(size=SIZE), image([1, 1, 1, 1], raycast=False, sprite=sprite(ATLAS, picture))])


def main():
    write(FOLDER + "UI-jinbi.prefab", icon("UI-jinbi", "coin"))
    write(FOLDER + "UI-zuanshi.prefab", icon("UI-zuanshi", "diamond"))


if __name__ == "__main__":
    main()

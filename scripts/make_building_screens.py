#!/usr/bin/env python3
"""Writes the home island's two purchase dialogs: "UIBridgePanel" (screen 1013, one more plank of a
bridge) and "UIBuildingPanel" (screen 1014, a building for its plot). Both are a card in the middle of the
1080 x 1920 portrait canvas over a dimmed island: a title with the close button "Bottom/Title/Button", a
picture of what is bought, and the confirm button "Bottom/Finish/Confirm" with a coin and the price the
code writes at "Bottom/Finish/Confirm/Text"; the building dialog names the building at
"Bottom/Finish/Text". Texts are keys of the language table. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import (INK, UI_TEMPLATES, WHITE, button, canvas, image, label, node, rect, sprite, text,  # noqa: E402
                   write)

WIDTH, HEIGHT = 1080, 1920
RESULTS = "Assets/ABData/Textures/UI/Results.png"
SHADE = [0, 0, 0, 0.45]
CARD = [0.98, 0.97, 0.94, 1]
TITLE = [0.98, 0.62, 0.2, 1]
GREEN = [0.25, 0.7, 0.4, 1]
GREY = [0.55, 0.56, 0.6, 1]
WOOD = [0.78, 0.56, 0.32, 1]
WOOD_DARK = [0.58, 0.38, 0.2, 1]
SKY = [0.62, 0.82, 0.98, 1]
SEA = [0.3, 0.6, 0.9, 1]
GRASS = [0.45, 0.75, 0.35, 1]
ROOF = [0.85, 0.3, 0.25, 1]
WALL = [0.99, 0.95, 0.86, 1]
DOOR = [0.55, 0.36, 0.2, 1]
WINDOW = [0.6, 0.85, 1, 1]


def block(name, position, size, color):
    return node(name, [rect(position, size), image(color, raycast=False)])


def bridge_picture():
    """A plank bridge reaching over the sea from the island's shore to an islet."""
    planks = [block("Plank%d" % i, (-150 + 75 * i, -10), (64, 36), WOOD if i % 2 == 0 else WOOD_DARK)
              for i in range(5)]
    return node("Picture", [rect((0, 170), (720, 280)), image(SKY, raycast=False)], [
        block("Sea", (0, -85), (720, 110), SEA),
        block("Shore", (-290, -40), (140, 110), GRASS),
        block("Islet", (290, -40), (140, 110), GRASS),
        *planks,
        block("RopeTop", (0, 30), (380, 6), WOOD_DARK),
    ])


def building_picture():
    """A little house: walls, a stepped roof, a door and two windows."""
    return node("Picture", [rect((0, 170), (720, 280)), image(SKY, raycast=False)], [
        block("Ground", (0, -115), (720, 50), GRASS),
        block("Walls", (0, -20), (300, 140), WALL),
        block("RoofLow", (0, 65), (360, 40), ROOF),
        block("RoofMiddle", (0, 100), (260, 34), ROOF),
        block("RoofTop", (0, 122), (150, 30), ROOF),
        block("Door", (0, -45), (60, 90), DOOR),
        block("WindowLeft", (-95, -5), (60, 50), WINDOW),
        block("WindowRight", (95, -5), (60, 50), WINDOW),
    ])


def confirm():
    """The buy button: a coin and the price the code writes."""
    return node("Confirm", [rect((0, -250), (460, 150)), image(GREEN, sprite=sprite(RESULTS, "btn_green")),
                            {"type": "Button"}], [
        node("Icon", [rect((-80, 0), (80, 80)), image(WHITE, raycast=False, sprite=sprite(RESULTS, "coin"))]),
        label("Text", "0", 56, WHITE, (40, 0), (220, 90)),
    ])


def dialog(name, title_key, close_key, picture, finish):
    bottom = node("Bottom", [rect((0, 0), (860, 900)), image(CARD)], [
        node("Title", [rect((0, 390), (860, 120)), image(TITLE, raycast=False)], [
            text("Text", title_key, 54, WHITE, size=(640, 110)),
            button("Button", close_key, (370, 0), (90, 90), color=GREY, font_size=44),
        ]),
        picture,
        node("Finish", [rect(stretch=True)], finish + [confirm()]),
    ])
    shade = node("Shade", [rect(stretch=True), image(SHADE)])
    return canvas(name, WIDTH, HEIGHT, 20, [shade, bottom])


def bridge_panel():
    return dialog("UIBridgePanel", "UIBridgePanel_Title", "UIBridgePanel_Close", bridge_picture(),
                  [text("Label", "UIBridgePanel_Desc", 40, INK, (0, -50), (760, 110))])


def building_panel():
    return dialog("UIBuildingPanel", "UIBuildingPanel_Title", "UIBuildingPanel_Close", building_picture(),
                  [label("Text", "", 44, INK, (0, -50), (760, 110))])


def main():
    write(os.path.join(UI_TEMPLATES, "UIBridgePanel.prefab"), click_sounds(bridge_panel()))
    write(os.path.join(UI_TEMPLATES, "UIBuildingPanel.prefab"), click_sounds(building_panel()))


if __name__ == "__main__":
    main()

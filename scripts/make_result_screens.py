#!/usr/bin/env python3
"""Writes the result screens and their atlas: the win screen "UIWin", the speech bubble "UIDesc" and the
game-over screen "UIGameOver", under content/Assets/ABData/Prefabs/UI/, and the pictures they show at
content/Assets/ABData/Textures/UI/Results.png.

The win screen shows the battle's diamonds at "Text" with the buttons "Confirm" and "Double"; the
bubble is "Bg" with its text at "Bg/Text", placed by the code beside the user's head; the game-over
screen shows "Gold/Text" and "Diamond/Text" with "Confirm" and "Triple". Texts are keys of the
language table. Laid out on the 1080 x 1920 portrait canvas. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import result_sprites  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, LEFT, ROOT, WHITE, button, canvas, image, label, node, rect, sprite,  # noqa: E402
                   text, write)

ATLAS = "Assets/ABData/Textures/UI/Results.png"
UI = "content/Assets/ABData/Prefabs/UI/"
WIDTH, HEIGHT = 1080, 1920
SHADE = [0, 0, 0, 0.62]
TITLE_INK = [0.85, 0.45, 0.08, 1]
DIAMOND_INK = [0.1, 0.45, 0.78, 1]
GOLD_INK = [0.78, 0.5, 0.05, 1]
GREY_INK = [0.45, 0.46, 0.5, 1]


def picture(name, position, size):
    return node(name.capitalize() + "Icon", [rect(position, size), image(WHITE, raycast=False,
                                                                          sprite=sprite(ATLAS, name))])


def panel(title_key, height):
    return node("Panel", [rect((0, 120), (900, height)), image(WHITE, sprite=sprite(ATLAS, "panel"))], [
        text("Title", title_key, 76, TITLE_INK, (0, height / 2 - 110), (800, 110)),
    ])


def reward_button(name, key):
    """The green button that plays a rewarded video, its video mark at the left."""
    return button(name, key, (0, -400), (640, 170), WHITE, 54, sprite(ATLAS, "btn_green"),
                  [node("Video", [rect((-245, 6), (84, 84)),
                                  image(WHITE, raycast=False, sprite=sprite(ATLAS, "video"))])])


def confirm_button(key):
    return button("Confirm", key, (0, -600), (440, 140), WHITE, 46, sprite(ATLAS, "btn_orange"))


def win_screen():
    return canvas("UIWin", WIDTH, HEIGHT, 110, [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        panel("UIWin_Title", 760),
        picture("diamond", (-150, 150), (230, 230)),
        label("Text", "x0", 96, DIAMOND_INK, (120, 150), (320, 140), alignment=LEFT),
        text("Tips", "UIWin_Tips", 40, GREY_INK, (0, -50), (800, 70)),
        reward_button("Double", "UIWin_Double"),
        confirm_button("UIWin_Confirm"),
    ])


def desc_screen():
    # The bubble's tail points left at the spot beside the head that the code places it on.
    return canvas("UIDesc", WIDTH, HEIGHT, 20, [
        node("Bg", [rect((0, 0), (470, 230), pivot=(0, 0.22)),
                    image(WHITE, raycast=False, sprite=sprite(ATLAS, "bubble"))], [
            node("Text", [rect((28, 0), (-96, -40), stretch=True),
                          {"type": "Text", "text": "", "fontSize": 46, "color": INK, "alignment": CENTRE,
                           "raycastTarget": False}]),
        ]),
    ])


def amount_row(name, icon, ink, y):
    return node(name, [rect((0, y), (600, 150))], [
        picture(icon, (-150, 0), (140, 140)),
        label("Text", "x0", 84, ink, (110, 0), (320, 140), alignment=LEFT),
    ])


def game_over_screen():
    return canvas("UIGameOver", WIDTH, HEIGHT, 110, [
        node("Shade", [rect(stretch=True), image(SHADE)]),
        panel("UIGameOver_Title", 760),
        amount_row("Gold", "coin", GOLD_INK, 240),
        amount_row("Diamond", "diamond", DIAMOND_INK, 60),
        reward_button("Triple", "UIGameOver_Triple"),
        confirm_button("UIGameOver_Confirm"),
    ])


def main():
    result_sprites.write(os.path.join(ROOT, "content", ATLAS))
    write(UI + "UIWin.prefab", click_sounds(win_screen()))
    write(UI + "UIDesc.prefab", click_sounds(desc_screen()))
    write(UI + "UIGameOver.prefab", click_sounds(game_over_screen()))


if __name__ == "__main__":
    main()

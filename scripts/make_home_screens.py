#!/usr/bin/env python3
"""Writes the home island's heads-up screen "UIHomeItemPanel", its furniture buy pop-up "HomeItem" and
their pictures.

The screen (portrait, 1080 x 1920) holds, down its right edge, the diamond collect button
"CollectDiamond" (its ring "Fill", yield "Cnt", countdown "Time"), the new-weapon offer "FlashLight"
and the set-match button "Match"; at the top left the age-rating badge "AgeTipsBtn" opening the
notice "AgeTips" (closed by "AgeTips/CloseBtn"); the cup-gift marker "Gift" (its icon at
"Gift/Gift _IMAGE/Icon"), placed by the code over the cup podium; and the offers the game keeps hidden
("DoubleCup", "DoubleDiamond", "NoAds", the box "Confirm"). The pop-up shows the item's "Name", "Desc",
picture "IconBg/Icon" and the button "Buy" with its price "Buy/Price"; its pivot lies a little above its
bottom middle, so the spot over the character's head where the code puts it holds the pop-up between the
head and the top bar, above the hint bubble beside the head.

Pictures: the furniture icons (Textures/UI/ItemIcon.png), the costume icons (Textures/UI/ClosetItem.png)
and the screen's own icons (Textures/UI/Home.png); the award icons go in the battle cards' atlas, written
by make_matching_screens.py. Texts are keys of the language table. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import home_icons  # noqa: E402
from make_matching_screens import Picture, write_atlas  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, LEFT, WHITE, button, canvas, image, label, node, rect, sprite, text,  # noqa: E402
                   write)

UI = "content/Assets/ABData/Prefabs/UI/"
TEXTURES = "Assets/ABData/Textures/UI/"
HOME = TEXTURES + "Home.png"
ITEM_ICON = TEXTURES + "ItemIcon.png"
CLOSET_ITEM = TEXTURES + "ClosetItem.png"
WIDTH, HEIGHT = 1080, 1920

DIAMOND_INK = [0.1, 0.45, 0.78, 1]
GOLD_INK = [0.78, 0.5, 0.05, 1]
GREY_INK = [0.38, 0.39, 0.43, 1]
BUTTON_BLUE = [0.22, 0.55, 0.92, 1]
BUTTON_GREEN = [0.3, 0.74, 0.36, 1]
BUTTON_ORANGE = [0.98, 0.6, 0.16, 1]
PANEL = [0.98, 0.97, 0.94, 1]
SHADE = [0, 0, 0, 0.55]
RIGHT_EDGE = (1, 0.5)
TOP_LEFT = (0, 1)


def outline():
    return {"type": "Outline", "effectColor": [0, 0, 0, 0.85], "effectDistance": [3, -3]}


def outlined(widget):
    widget["components"].append(outline())
    return widget


def picture(name, sprite_name, position, size, color=WHITE, atlas=HOME):
    return node(name, [rect(position, size), image(color, raycast=False, sprite=sprite(atlas, sprite_name))])


def round_button(name, y, color, children):
    """A round button on the right edge: its disc takes the taps, its children draw on it."""
    return node(name, [rect((-120, y), (190, 190), anchor=RIGHT_EDGE),
                       image(color, sprite=sprite(HOME, "disc")), {"type": "Button"}], children)


def collect_button():
    fill = dict(image([1, 0.85, 0.25, 1], raycast=False, sprite=sprite(HOME, "ring")), imageType=3, fillMethod=4,
                fillOrigin=2, fillAmount=0.2)
    return round_button("CollectDiamond", 0, BUTTON_BLUE, [
        node("Fill", [rect(size=(30, 30), stretch=True), fill]),
        picture("Icon", "diamond", (0, 18), (100, 100)),
        outlined(label("Cnt", "1", 44, WHITE, (0, -52), (170, 56))),
        outlined(label("Time", "", 38, WHITE, (0, -130), (260, 56))),
    ])


def new_weapon_button():
    return round_button("FlashLight", -300, BUTTON_ORANGE, [
        picture("Icon", "flashlight", (0, 14), (120, 120)),
        outlined(text("Text", "UIHomeItem_NewWeapon", 34, WHITE, (0, -122), (260, 50))),
    ])


def match_button():
    return round_button("Match", -600, BUTTON_GREEN, [
        picture("Icon", "trophy", (0, 10), (116, 116)),
        outlined(text("Text", "UIHomeItem_Match", 34, WHITE, (0, -122), (260, 50))),
    ])


def age_tips():
    return [
        node("AgeTipsBtn", [rect((90, -330), (120, 120), anchor=TOP_LEFT),
                            image([0.27, 0.67, 0.36, 1], sprite=sprite(HOME, "disc")), {"type": "Button"}], [
            label("Text", "8+", 50, WHITE, stretch=True),
        ]),
        node("AgeTips", [rect(stretch=True), image(SHADE)], [
            node("Panel", [rect((0, 60), (860, 640)), image(PANEL)]),
            text("Title", "UIHomeItem_AgeTitle", 64, INK, (0, 290), (780, 90)),
            text("Content", "UIHomeItem_AgeContent", 40, GREY_INK, (0, 70), (760, 320)),
            button("CloseBtn", "UIHomeItem_AgeClose", (0, -170), (380, 120), BUTTON_GREEN, 46),
        ]),
    ]


def gift_marker():
    return node("Gift", [rect((0, 300), (170, 190)), image(WHITE, sprite=sprite(HOME, "bubble")), {"type": "Button"}], [
        node("Gift _IMAGE", [rect((0, 16), (120, 120))], [
            node("Icon", [rect(size=(120, 120)), image(WHITE, raycast=False)]),
        ]),
    ])


def double_offer(name, key, y):
    return node(name, [rect((110, y), (170, 170), anchor=(0, 0.5)), image(BUTTON_BLUE, sprite=sprite(HOME, "disc")),
                       {"type": "Button"}], [
        outlined(text("Label", key, 30, WHITE, (0, 10), (200, 50))),
        outlined(label("Time", "", 32, WHITE, (0, -110), (220, 50))),
        node("Bar", [rect((0, -60), (130, 16)), image([1, 1, 1, 0.6], raycast=False)]),
        node("Effect", [rect(size=(190, 190)), image([1, 0.9, 0.3, 0.5], raycast=False, sprite=sprite(HOME, "ring"))]),
    ])


def hidden_offers():
    return [
        double_offer("DoubleCup", "UIHomeItem_DoubleCup", 360),
        double_offer("DoubleDiamond", "UIHomeItem_DoubleDiamond", 140),
        node("NoAds", [rect((110, -80), (170, 170), anchor=(0, 0.5)), image(BUTTON_ORANGE, sprite=sprite(HOME, "disc")),
                       {"type": "Button"}], [outlined(label("Text", "0/0", 36, WHITE, stretch=True))]),
        node("Confirm", [rect(stretch=True), image(SHADE)], [
            node("Panel", [rect((0, 60), (860, 640)), image(PANEL)]),
            text("Title", "UIHomeItem_ConfirmTitle", 60, INK, (0, 290), (780, 90)),
            node("Content", [rect((0, 100), (760, 240))], [
                label("Text_01", "", 40, GREY_INK, (0, 50), (760, 80)),
                label("Text_02", "", 40, GREY_INK, (0, -50), (760, 80)),
            ]),
            button("Ok", "UIHomeItem_ConfirmOk", (0, -140), (400, 120), BUTTON_GREEN, 46, children=[
                picture("Diamond", "diamond", (-150, 0), (70, 70)),
            ]),
            button("Close", "UIHomeItem_ConfirmClose", (0, -400), (300, 100), BUTTON_ORANGE, 40),
        ]),
    ]


def home_screen():
    return canvas("UIHomeItemPanel", WIDTH, HEIGHT, 20, [
        gift_marker(),
        collect_button(),
        new_weapon_button(),
        match_button(),
        *hidden_offers(),
        *age_tips(),
    ])


def buy_popup():
    return node("HomeItem", [rect((0, 0), (640, 300), pivot=(0.5, 0.23)), image([0.98, 0.97, 0.94, 0.96])], [
        node("IconBg", [rect((-215, 40), (150, 150)), image([0.86, 0.9, 0.96, 1], raycast=False,
                                                            sprite=sprite(HOME, "disc"))], [
            node("Icon", [rect(size=(116, 116)), image(WHITE, raycast=False)]),
        ]),
        label("Name", "", 44, INK, (90, 100), (400, 56), alignment=LEFT),
        label("Desc", "", 28, GREY_INK, (90, 25), (400, 90), alignment=LEFT),
        node("Buy", [rect((0, -90), (460, 100)), image(BUTTON_GREEN), {"type": "Button"}], [
            text("Text", "UIHomeItem_Buy", 44, WHITE, (-90, 0), (200, 100)),
            picture("Coin", "coin", (40, 0), (64, 64)),
            outlined(label("Price", "0", 44, WHITE, (155, 0), (150, 100), alignment=LEFT)),
        ]),
    ])


def pictures():
    write_atlas(HOME, home_icons.hud(Picture), home_icons.SIZE)
    write_atlas(ITEM_ICON, home_icons.furniture(Picture), home_icons.SIZE)
    write_atlas(CLOSET_ITEM, home_icons.costumes(Picture), home_icons.SIZE)


def main():
    pictures()
    write(UI + "UIHomeItemPanel.prefab", click_sounds(home_screen()))
    write(UI + "HomeItem.prefab", click_sounds(buy_popup()))


if __name__ == "__main__":
    main()

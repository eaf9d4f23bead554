#!/usr/bin/env python3
"""Writes the settings screen, the new-grade popup and the English lettering atlas.

- "UISetting" (screen 1022): the panel "Bg" over a drifting star field (a UIStarBg over rows of stars)
  with its close button "Close", the nickname "Item_1/InputField" (a button; the name in its "Text"),
  the switches "Item_2/MusicBtn" and "Item_3/AudioBtn" (each lit by its "Select"), the grade ladder
  "Level" (the snapping list "SV" with "Viewport/Content" and the hidden cell "CellTemplate": "Icon",
  "BarBg" with "Bar", "Top" with "Text", "CurLvlBg", "NextLvl" with "Text"; under it "Cups/Text" and
  the title picture "Title") and the linked text "Privacy". The hidden rename panel "Panel" holds
  "InputField", "Confirm" and "Cancel"; the hidden pages "URLContent" ("Title", "Back"),
  "UserPolicyObj" and "PrivacyObj" (each closed by its own "Back") cover everything.
- "GetGrade" (screen 1025): the badge "Icon" with its plate "Icon/BarBg" and small badge
  "Icon/BarBg/Image", the title pictures "BaseTitle" and "Title", the text "Text", the close button
  "Button" and one hidden glow per tier, "eft_grade_1".."eft_grade_8", named by the grade rows.
- "Assets/ABData/Textures/UI/Language.png": the English grade titles of grade_titles.py and the slot
  machine's pressed button "lhj-btn2" with the word SPIN (360 x 120).

Badges and plates come from Textures/UI/UIGrade.png (make_top_screens.py), the stars and glows from
Textures/UI/Top.png. Laid out on the 1080 x 1920 portrait canvas. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from grade_titles import TIER_INK, WIDTH as TITLES_WIDTH, title_sprites  # noqa: E402
from text_sprites import rounded_plate, text_sprite  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, LEFT, RIGHT, UI_TEMPLATES, WHITE, button, canvas, image, input_field, label,  # noqa: E402
                   node, rect, sprite, text, write, write_atlas)

WIDTH, HEIGHT = 1080, 1920
LANGUAGE_ATLAS = "Assets/ABData/Textures/UI/Language.png"
GRADE_ATLAS = "Assets/ABData/Textures/UI/UIGrade.png"
TOP_ATLAS = "Assets/ABData/Textures/UI/Top.png"
SPIN_BUTTON = (360, 120)

NIGHT = [0.12, 0.15, 0.3, 1]
PANEL_EDGE = [0.33, 0.42, 0.78, 1]
FIELD = [0.2, 0.25, 0.45, 1]
GREEN = [0.22, 0.75, 0.35, 1]
GREY = [0.42, 0.44, 0.5, 1]
RED = [0.88, 0.3, 0.3, 1]
GOLD = [1.0, 0.83, 0.25, 1]
PALE = [0.8, 0.85, 1.0, 1]
SHADE = [0, 0, 0, 0.6]
STAR = [1, 1, 1, 0.22]  # faint, so the grade name and the links over them stay easy to read

CELL = (220, 290)
# The star field: rows a fixed step apart from the top of the field down, wrapping every ten rows.
STAR_ROWS, STAR_STEP, STAR_TOP = 10, 160, 100


def picture(name, atlas, sprite_name, position, size, color=WHITE, scale=None, children=()):
    result = node(name, [rect(position, size), image(list(color), raycast=False, sprite=sprite(atlas, sprite_name))],
                  children)
    if scale:
        result["scale"] = [scale, scale, 1]
    return result


def hidden(tree):
    tree["active"] = False
    return tree


def star_field(name, size):
    """A UIStarBg over rows of stars, anchored at its top so the rows' heights count from there."""
    rows = []
    for row in range(STAR_ROWS):
        offset = 60 if row % 2 else -60
        stars = [picture("Star", TOP_ATLAS, "star", (0, 0), (26 + 10 * ((row + k) % 3),) * 2, STAR)
                 for k in range(6)]
        rows.append(node("Row%d" % row, [
            rect((offset, STAR_TOP - row * STAR_STEP), (size[0], 60), anchor=(0.5, 1)),
            {"type": "HorizontalLayoutGroup", "spacing": 120, "childAlignment": 4,
             "childControlWidth": False, "childControlHeight": False,
             "childForceExpandWidth": False, "childForceExpandHeight": False},
        ], stars))
    return node(name, [rect((0, 0), size), {"type": "RectMask2D"}, {"type": "UIStarBg"}], rows)


def switch(name):
    """A switch: grey with "Off" when its "Select" is hidden, green with "On" when it shows."""
    on = node("Select", [rect(stretch=True), image(GREEN, raycast=False)],
              [text("Text", "UISetting_On", 34, WHITE, stretch=True)])
    return node(name, [rect((260, 0), (200, 84)), image(GREY), {"type": "Button"}],
                [text("Text", "UISetting_Off", 34, WHITE, stretch=True), on])


def setting_row(name, key, widget, y):
    return node(name, [rect((0, y), (900, 110)), image(FIELD, raycast=False)],
                [text("Label", key, 40, PALE, (-220, 0), (420, 90), alignment=LEFT), widget])


def ladder_cell():
    top = node("Top", [rect((0, -85), (200, 60)), image([0, 0, 0, 0.35], raycast=False)],
               [label("Text", "0", 40, GOLD, stretch=True)])
    return node("CellTemplate", [rect((0, 0), CELL), image([0, 0, 0, 0], raycast=False), {"type": "ScrollViewCell"}], [
        hidden(node("CurLvlBg", [rect(stretch=True), image([1.0, 0.83, 0.25, 0.35], raycast=False)],
                    [text("Text", "UISetting_Current", 30, GOLD, (0, 120), (220, 44))])),
        picture("Icon", GRADE_ATLAS, "grade_1", (0, 30), (100, 100), scale=1.5),
        node("BarBg", [rect((0, -85), (180, 64)), image(WHITE, raycast=False, sprite=sprite(GRADE_ATLAS, "bar_bg"))],
             [picture("Bar", GRADE_ATLAS, "grade_1_s", (0, 0), (50, 50))]),
        top,
        hidden(node("NextLvl", [rect(stretch=True), image([0.05, 0.06, 0.12, 0.45], raycast=False)],
                    [label("Text", "", 28, PALE, (0, -130), (220, 40))])),
    ])


def ladder():
    view = "Bg/Level/SV"
    scroll = node("SV", [
        rect((0, 90), (960, 340)), image([0, 0, 0, 0.25]),
        {"type": "ScrollRect", "content": {"ref": view + "/Viewport/Content"}, "viewport": {"ref": view + "/Viewport"},
         "horizontal": True, "vertical": False, "movementType": 2, "inertia": True},
        {"type": "ScrollViewHelper", "cellSize": list(CELL), "space": 30, "centerScale": [1.15, 1.15, 1],
         "allowCenterScale": True, "focusOnCenter": True, "cellTmplate": {"ref": view + "/CellTemplate"}},
    ], [
        node("Viewport", [rect(stretch=True), {"type": "RectMask2D"}],
             [node("Content", [rect(anchor=(0, 0.5), pivot=(0, 0.5))])]),
        ladder_cell(),
    ])
    cups = node("Cups", [rect((0, -120), (600, 70))], [
        text("Label", "UISetting_Cups", 36, PALE, (-120, 0), (340, 70), alignment=RIGHT),
        picture("Cup", TOP_ATLAS, "star", (80, 0), (48, 48), GOLD),
        label("Text", "0", 44, GOLD, (190, 0), (160, 70), alignment=LEFT),
    ])
    return node("Level", [rect((0, -140), (960, 560))], [
        text("Heading", "UISetting_Ladder", 40, PALE, (0, 300), (800, 60)),
        scroll,
        cups,
        picture("Title", LANGUAGE_ATLAS, "title_1", (0, -215), (360, 90)),
    ])



def page(name, title_key, text_key):
    return hidden(node(name, [rect(stretch=True), image(NIGHT)], [
        text("Title", title_key, 56, WHITE, (0, 760), (900, 100)),
        text("Text", text_key, 36, PALE, (0, 100), (900, 1100), alignment=LEFT),
        button("Back", "UISetting_Back", (0, -760), (360, 110), GREY, 40),
    ]))


def settings_screen():
    name_button = node("InputField", [rect((170, 0), (480, 84)), image([0.1, 0.12, 0.24, 1]), {"type": "Button"}],
                       [label("Text", "", 38, WHITE, size=(-30, 0), stretch=True)])
    privacy = node("Privacy", [rect((0, -690), (900, 120))], [
        node("Text", [rect(stretch=True),
                      {"type": "Text", "text": "UISetting_Privacy", "fontSize": 32, "color": PALE,
                       "alignment": CENTRE, "raycastTarget": True},
                      {"type": "LanguageConvert", "languageId": "UISetting_Privacy"},
                      {"type": "OpenHyperlinks"}]),
    ])
    bg = node("Bg", [rect((0, 0), (1000, 1600)), image(NIGHT)], [
        star_field("Stars", (1000, 1600)),
        node("Edge", [rect((0, 770), (1000, 60)), image(PANEL_EDGE, raycast=False)]),
        text("Title", "UISetting_Title", 60, WHITE, (0, 690), (700, 100)),
        button("Close", "UISetting_Close", (430, 690), (96, 96), RED, 48),
        setting_row("Item_1", "UISetting_Name", name_button, 540),
        setting_row("Item_2", "UISetting_Music", switch("MusicBtn"), 410),
        setting_row("Item_3", "UISetting_Sound", switch("AudioBtn"), 280),
        ladder(),
        privacy,
    ])
    rename = hidden(node("Panel", [rect((0, 0), (900, 620)), image(NIGHT)], [
        text("Title", "UISetting_RenameTitle", 52, WHITE, (0, 220), (800, 90)),
        input_field("InputField", "Panel/InputField", "UISetting_NameHint", 0, (0, 60), (720, 100),
                    field=(0.93, 0.94, 0.98, 1), font_size=40),
        button("Confirm", "UISetting_Confirm", (170, -170), (300, 110), GREEN, 42),
        button("Cancel", "UISetting_Cancel", (-170, -170), (300, 110), GREY, 42),
    ]))
    url = hidden(node("URLContent", [rect(stretch=True), image(NIGHT)], [
        label("Title", "", 48, WHITE, (0, 760), (900, 100)),
        button("Back", "UISetting_Back", (0, -760), (360, 110), GREY, 40),
    ]))
    return canvas("UISetting", WIDTH, HEIGHT, 50, [
        node("Mask", [rect(stretch=True), image(SHADE)]),
        bg,
        rename,
        url,
        page("UserPolicyObj", "UIPrivacy_UserPolicyObj_Title", "UIPrivacy_UserPolicyObj_Text"),
        page("PrivacyObj", "UIPrivacy_PrivacyObj_Title", "UIPrivacy_PrivacyObj_Text"),
    ])


def grade_screen():
    glows = [hidden(picture("eft_grade_%d" % (tier + 1), TOP_ATLAS, "ring", (0, 150), (560, 560),
                            [c / 255 for c in TIER_INK[tier]] + [0.8]))
             for tier in range(len(TIER_INK))]
    icon = node("Icon", [rect((0, 150), (100, 100)), image(WHITE, raycast=False, sprite=sprite(GRADE_ATLAS, "grade_1"))], [
        node("BarBg", [rect((0, -75), (180, 64)), image(WHITE, raycast=False, sprite=sprite(GRADE_ATLAS, "bar_bg"))],
             [picture("Image", GRADE_ATLAS, "grade_1_s", (0, 0), (50, 50))]),
    ])
    icon["scale"] = [3, 3, 1]
    icon["children"][0]["scale"] = [0.5, 0.5, 1]
    return canvas("GetGrade", WIDTH, HEIGHT, 60, [
        node("Mask", [rect(stretch=True), image([0.03, 0.04, 0.1, 0.88])]),
        star_field("Stars", (1080, 1600)),
        *glows,
        picture("BaseTitle", LANGUAGE_ATLAS, "title_1", (0, 560), (360, 90), scale=1.6),
        icon,
        picture("Title", LANGUAGE_ATLAS, "get_title_1", (0, -250), (560, 110), scale=1.4),
        label("Text", "", 72, GOLD, (0, -250), (900, 120)),
        button("Button", "GetGrade_Confirm", (0, -600), (420, 130), GREEN, 50),
    ])


def language_atlas():
    sprites, bottom = title_sprites("english", 0)
    plate = rounded_plate((196, 92, 20), aspect=SPIN_BUTTON[0] / SPIN_BUTTON[1])
    sprites.append(("lhj-btn2", (0, bottom, *SPIN_BUTTON),
                    text_sprite("SPIN", *SPIN_BUTTON, (255, 244, 214), outline=(110, 46, 6), back=plate, margin=22)))
    write_atlas("content/" + LANGUAGE_ATLAS, TITLES_WIDTH, bottom + SPIN_BUTTON[1], sprites)


def main():
    language_atlas()
    write(os.path.join(UI_TEMPLATES, "UISetting.prefab"), click_sounds(settings_screen()))
    write(os.path.join(UI_TEMPLATES, "GetGrade.prefab"), click_sounds(grade_screen()))


if __name__ == "__main__":
    main()

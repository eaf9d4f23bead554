#!/usr/bin/env python3
"""Writes the real-name verification screen, the built-in resource content/Resources/UlxAddictionUI.prefab.

The screen covers the start scene while the game asks the verification service about the player. It
has a turning bar ("laoding") while a request runs; the input panel "RealNameCheckPanel" with the
fields "input/InputName" and "input/InputCard" and the confirm button "Btn_define"; the minor's notice
"childTipPanel" whose only button, "Btn_quitGame", quits; and the short message "Dialog" with its
text at "BG/Text". Texts are keys of the language table, so the screen reads in Chinese and English.
Laid out on the 720 x 1280 portrait canvas of the other start-up dialogs. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import CENTRE, INK, ORANGE, WHITE, button, canvas, image, input_field, node, rect, text, write  # noqa: E402

OUT = "content/Resources/UlxAddictionUI.prefab"

WIDTH, HEIGHT = 720, 1280
BACKDROP = [0.13, 0.16, 0.24, 1]
PANEL = [0.98, 0.97, 0.94, 1]
GREY_INK = [0.38, 0.39, 0.43, 1]


def spinner():
    """A bar about its middle: it turns half a turn and starts again, which looks like one turning."""
    return node("laoding", [rect((0, 0), (140, 18)), image(ORANGE, raycast=False)],
                [node("Hub", [rect((0, 0), (30, 30)), image(WHITE, raycast=False)])])


def input_panel():
    fields = "RealNameCheckPanel/input"
    return node("RealNameCheckPanel", [rect((0, 40), (620, 760)), image(PANEL)], [
        text("Title", "UlxAddictionUI_Title", 42, INK, (0, 310), (560, 70)),
        text("Tips", "UlxAddictionUI_Tips", 26, GREY_INK, (0, 190), (540, 150)),
        node("input", [rect((0, -20), (520, 240))], [
            # An ID card number has 18 characters; two dozen are plenty for a real name.
            input_field("InputName", fields + "/InputName", "UlxAddictionUI_NameHint", 24, (0, 60)),
            input_field("InputCard", fields + "/InputCard", "UlxAddictionUI_CardHint", 18, (0, -60)),
        ]),
        button("Btn_define", "UlxAddictionUI_Define", (0, -280), (320, 96)),
    ])


def child_notice():
    return node("childTipPanel", [rect(stretch=True), image(BACKDROP)], [
        node("Panel", [rect((0, 40), (620, 560)), image(PANEL)], [
            text("Title", "UlxAddictionUI_ChildTitle", 42, INK, (0, 200), (560, 70)),
            text("Tips", "UlxAddictionUI_ChildTips", 28, GREY_INK, (0, 40), (540, 220)),
        ]),
        button("Btn_quitGame", "UlxAddictionUI_Quit", (0, -150), (320, 96)),
    ])


def dialog():
    return node("Dialog", [rect((0, -470), (600, 110))], [
        node("BG", [rect(stretch=True), image([0, 0, 0, 0.78], raycast=False)], [
            node("Text", [rect(size=(-40, 0), stretch=True),
                          {"type": "Text", "text": "", "fontSize": 28, "color": WHITE, "alignment": CENTRE,
                           "raycastTarget": False}]),
        ]),
    ])


def screen():
    # Above the start scene's own notices: nothing of the game shows until the player passes.
    return canvas("UlxAddictionUI", WIDTH, HEIGHT, 220, [
        node("Bg", [rect(stretch=True), image(BACKDROP)]),
        spinner(),
        input_panel(),
        child_notice(),
        dialog(),
    ])


def main():
    write(OUT, click_sounds(screen()))


if __name__ == "__main__":
    main()

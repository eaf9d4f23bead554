#!/usr/bin/env python3
"""Writes the real-name verification screen, the built-in resource content/Resources/UlxAddictionUI.prefab.

The screen covers the start scene while the game asks the verification service about the player. It
has a turning bar ("laoding") while a request runs; the input panel "RealNameCheckPanel" with the
fields "input/InputName" and "input/InputCard" and the confirm button "Btn_define"; the minor's notice
"childTipPanel" whose only button, "Btn_quitGame", quits; and the short message "Dialog" with its
text at "BG/Text". Texts are keys of the language table, so the screen reads in Chinese and English.
Laid out on the 720 x 1280 portrait canvas of the other start-up dialogs. Run it from anywhere.
"""

import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content/Resources/UlxAddictionUI.prefab")

WIDTH, HEIGHT = 720, 1280
BACKDROP = [0.13, 0.16, 0.24, 1]
PANEL = [0.98, 0.97, 0.94, 1]
FIELD = [0.91, 0.92, 0.95, 1]
ORANGE = [0.98, 0.62, 0.2, 1]
INK = [0.16, 0.17, 0.2, 1]
GREY_INK = [0.38, 0.39, 0.43, 1]
HINT_INK = [0.58, 0.59, 0.63, 1]
WHITE = [1, 1, 1, 1]
# Text alignments of the canvas: middle centre and middle left.
CENTRE, LEFT = 4, 3


def rect(position=(0, 0), size=(0, 0), anchor=(0.5, 0.5), stretch=False):
    low, high = ([0, 0], [1, 1]) if stretch else (list(anchor), list(anchor))
    return {"type": "RectTransform", "anchorMin": low, "anchorMax": high, "pivot": [0.5, 0.5],
            "anchoredPosition": list(position), "sizeDelta": list(size)}


def image(color, raycast=True):
    return {"type": "Image", "color": color, "raycastTarget": raycast}


def node(name, components, children=()):
    result = {"name": name, "components": components}
    if children:
        result["children"] = list(children)
    return result


def text(name, key, font_size, color, position=(0, 0), size=(0, 0), stretch=False, alignment=CENTRE):
    return node(name, [rect(position, size, stretch=stretch),
                       {"type": "Text", "text": key, "fontSize": font_size, "color": color,
                        "alignment": alignment, "raycastTarget": False},
                       {"type": "LanguageConvert", "languageId": key}])


def button(name, key, position, size):
    return node(name, [rect(position, size), image(ORANGE), {"type": "Button"}],
                [text("Text", key, 32, WHITE, stretch=True)])


def input_field(name, path, hint_key, limit, position):
    """A field whose typed text shows in its child "Text" and whose hint shows while it is empty."""
    return node(name, [rect(position, (520, 84)), image(FIELD),
                       {"type": "InputField", "textComponent": {"ref": path + "/Text"},
                        "placeholder": {"ref": path + "/Placeholder"}, "characterLimit": limit}],
                [text("Placeholder", hint_key, 28, HINT_INK, size=(-40, 0), stretch=True, alignment=LEFT),
                 node("Text", [rect(size=(-40, 0), stretch=True),
                               {"type": "Text", "text": "", "fontSize": 28, "color": INK, "alignment": LEFT,
                                "raycastTarget": False}])])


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
    return node("UlxAddictionUI", [
        rect(size=(WIDTH, HEIGHT)),
        # Above the start scene's own notices: nothing of the game shows until the player passes.
        {"type": "Canvas", "renderMode": 0, "sortingOrder": 220},
        {"type": "CanvasScaler", "uiScaleMode": 1, "referenceResolution": [WIDTH, HEIGHT], "matchWidthOrHeight": 1},
        {"type": "GraphicRaycaster"},
    ], [
        node("Bg", [rect(stretch=True), image(BACKDROP)]),
        spinner(),
        input_panel(),
        child_notice(),
        dialog(),
    ])


def main():
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "w") as out:
        json.dump(screen(), out, indent=1, ensure_ascii=False)
        out.write("\n")


if __name__ == "__main__":
    main()

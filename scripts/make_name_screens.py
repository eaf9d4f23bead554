#!/usr/bin/env python3
"""Writes the screens that stand over characters or over the touch point, and their atlas.

- "UINamePanel": the name labels. "NamePanel" covers the screen; its hidden child "Name" is the label
  every fighter's label is cloned from, with the defence ring "DefenseCDBG" (a dim ring) and its
  radial fill "DefenseCDBG/DefenseCD" under the name.
- "UIRoleTop": the role tops' screen, an empty view; the counters are the world-space template
  "RoleTopTemplate" (a diamond and the text "Count") cloned per player slot.
- "UIMoveInput": the joystick holder "InputParent" with its knob (an InputPoint) in the middle.
- "Assets/ABData/Textures/UI/Names.png": white ring, disc and diamond, tinted by each image's colour.
Laid out on the 1080 x 1920 portrait canvas. Run it from anywhere.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from uikit import click_sounds  # noqa: E402
from uikit import CENTRE, UI_TEMPLATES, WHITE, canvas, image, label, node, rect, write, write_mask_atlas  # noqa: E402

WIDTH, HEIGHT = 1080, 1920
ATLAS = "Assets/ABData/Textures/UI/Names.png"
SHIELD_BLUE = [0.35, 0.8, 1, 1]
RING_BACK = [0, 0, 0, 0.45]
DIAMOND = [0.45, 0.85, 1, 1]
# A world-space counter: canvas units per world unit.
WORLD_SCALE = 0.01


def ring(u, v):
    r = math.hypot(u, v)
    return 1.0 if 0.72 <= r <= 0.97 else 0.0


def disc(u, v):
    return 1.0 if math.hypot(u, v) <= 0.97 else 0.0


def diamond(u, v):
    # A cut gem: a wide crown over a pointed pavilion.
    if 0.25 <= v <= 0.7:
        return 1.0 if abs(u) <= 0.95 - (v - 0.25) * 0.9 else 0.0
    if -0.95 <= v < 0.25:
        return 1.0 if abs(u) <= 0.95 * (v + 0.95) / 1.2 else 0.0
    return 0.0


def sprite(name):
    return {"atlas": ATLAS, "name": name}


def outline():
    return {"type": "Outline", "effectColor": [0, 0, 0, 0.85], "effectDistance": [3, -3]}


def name_panel():
    fill = node("DefenseCD", [rect(stretch=True),
                              {"type": "Image", "color": SHIELD_BLUE, "raycastTarget": False,
                               "sprite": sprite("ring"), "imageType": 3, "fillMethod": 4, "fillOrigin": 2,
                               "fillAmount": 0}])
    back = node("DefenseCDBG", [rect((0, -78), (76, 76)), image(RING_BACK, raycast=False, sprite=sprite("ring"))],
                [fill])
    name = label("Name", "", 44, WHITE, size=(420, 72))
    name["components"].append(outline())
    name["children"] = [back]
    name["active"] = False
    # A name over one of the HUDs' counters is faded out by the panel's code, so no mask cuts the labels:
    # a near fighter's name stands high on the screen.
    return canvas("UINamePanel", WIDTH, HEIGHT, 20, [node("NamePanel", [rect(stretch=True)], [name])])


def role_top_template():
    """A plain root the counter's holder moves over a head, holding two small world-space canvases: a
    root rectangle would place its object by its anchored position and undo every move."""
    def world_canvas(name, position, size, widget):
        return {"name": name, "scale": [WORLD_SCALE] * 3,
                "components": [rect(position, size), {"type": "Canvas", "renderMode": 2}] + widget}

    count = world_canvas("Count", (0.45, 0), (220, 130),
                         [{"type": "Text", "text": "0", "fontSize": 96, "color": WHITE, "alignment": 3,
                           "raycastTarget": False}, outline()])
    icon = world_canvas("Icon", (-0.9, 0), (100, 100), [image(DIAMOND, raycast=False, sprite=sprite("diamond"))])
    return {"name": "RoleTopTemplate", "components": [], "children": [icon, count]}


def move_input():
    knob = node("Point", [rect(size=(130, 130)), image([1, 1, 1, 0.85], raycast=False, sprite=sprite("disc")),
                          {"type": "InputPoint", "circle": 110}])
    holder = node("InputParent", [rect(size=(320, 320), anchor=(0, 0)),
                                  image([1, 1, 1, 0.25], raycast=False, sprite=sprite("disc"))], [knob])
    return canvas("UIMoveInput", WIDTH, HEIGHT, 11, [holder])


def main():
    write_mask_atlas("content/" + ATLAS, 320, 128, [
        ("ring", (0, 0, 128, 128), ring),
        ("disc", (128, 0, 128, 128), disc),
        ("diamond", (256, 0, 64, 64), diamond),
    ])
    write(os.path.join(UI_TEMPLATES, "UINamePanel.prefab"), click_sounds(name_panel()))
    write(os.path.join(UI_TEMPLATES, "UIRoleTop.prefab"), canvas("UIRoleTop", WIDTH, HEIGHT, 1, []))
    write(os.path.join(UI_TEMPLATES, "RoleTopTemplate.prefab"), click_sounds(role_top_template()))
    write(os.path.join(UI_TEMPLATES, "UIMoveInput.prefab"), click_sounds(move_input()))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes what the home island's weapon stands show and open: the main-stage weapon panel
"UIWeaponItemPanel" (screen 1002) with its slide-away animation, the countdown label "UIWeaponTime" that
floats over the main stage, the stand template "Prefabs/Home/WeaponStation" (a pedestal with its trigger,
its weapon point, its three state effects and its label point), the display form "<id>_Display" of every
weapon a stand shows with the display animations, and the speed-up effect. The panel is laid out on the
1080 x 1920 portrait canvas with its texts as keys of the language table. Run it from anywhere.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402
from make_weapon_prefabs import MODELS  # noqa: E402
from uikit import click_sounds  # noqa: E402
from uikit import (CENTRE, INK, ROOT, UI_TEMPLATES, WHITE, button, canvas, image, label, node, rect,  # noqa: E402
                   sprite, text, write)

ABDATA = os.path.join(ROOT, "content/Assets/ABData")
WIDTH, HEIGHT = 1080, 1920
RESULTS = "Assets/ABData/Textures/UI/Results.png"
PANEL = [0.98, 0.97, 0.94, 1]
TRACK = [0.82, 0.83, 0.86, 1]
FILL = [0.33, 0.75, 0.4, 1]
DIAMOND_BLUE = [0.3, 0.55, 0.95, 1]
AD_GREEN = [0.25, 0.7, 0.4, 1]
GREY = [0.55, 0.56, 0.6, 1]
RED = [0.85, 0.25, 0.2, 1]
PANEL_CONTROLLER = "Assets/ABData/Prefabs/UI/UIWeaponItemPanel.controller"
DISPLAY_CONTROLLER = "Assets/ABData/Prefabs/Weapon/WeaponDisplay.controller"
MAT = "Assets/ABData/Materials/"
# The weapons a stand shows: the main stage's chain and the stands beside it.
DISPLAYED = ["Spear", "Hammer", "Bazooka", "FlashLight", "Vacuum", "Bat"]


def slider(name, path, position, size):
    """A progress bar the code fills; its time left shows on it at "Text"."""
    fill_path = path + "/Fill Area/Fill"
    return node(name, [rect(position, size), image(TRACK, raycast=False),
                       {"type": "Slider", "fillRect": {"ref": fill_path}, "interactable": False,
                        "minValue": 0, "maxValue": 1, "value": 0}], [
        node("Fill Area", [rect(stretch=True)],
             [node("Fill", [rect(stretch=True), image(FILL, raycast=False)])]),
        label("Text", "00:00:00", 40, WHITE, stretch=True),
    ])


def diamond_button(position, size):
    """The diamond speed-up: what it takes off the wait, and its price beside a diamond."""
    return node("GoldSpeedUp", [rect(position, size), image(DIAMOND_BLUE, sprite=sprite(RESULTS, "btn_orange")),
                                {"type": "Button"}], [
        label("TimeText", "", 34, WHITE, (0, 34), (size[0] - 30, 50)),
        node("Gold", [rect((0, -30), (220, 64))], [
            node("Icon", [rect((-60, 0), (56, 56)), image(WHITE, raycast=False, sprite=sprite(RESULTS, "diamond"))]),
            label("Text", "0", 40, WHITE, (30, 0), (120, 60)),
        ]),
    ])


def ads_button(position, size):
    return node("AdsSpeedUp", [rect(position, size), image(AD_GREEN, sprite=sprite(RESULTS, "btn_green")),
                               {"type": "Button"}], [
        node("Icon", [rect((0, 30), (64, 64)), image(WHITE, raycast=False, sprite=sprite(RESULTS, "video"))]),
        label("TimeText", "", 30, WHITE, (0, -34), (size[0] - 24, 50)),
    ])


def weapon_panel():
    """Screen 1002 at the bottom of the screen, so the main stage stays in view above it."""
    bottom = node("Bottom", [rect((0, 40), (1000, 700), anchor=(0.5, 0), pivot=(0.5, 0)), image(PANEL)], [
        node("Title", [rect((0, 290), (1000, 110)), image([0.98, 0.62, 0.2, 1], raycast=False)], [
            label("Text", "", 52, WHITE, size=(700, 100)),
            button("Button", "UIWeaponItemPanel_Close", (440, 0), (90, 90), color=GREY, font_size=44),
        ]),
        node("Unlocking", [rect(stretch=True)], [
            text("Label", "UIWeaponItemPanel_Unlocking", 38, INK, (0, 175), (800, 60)),
            slider("Time", "Bottom/Unlocking/Time", (0, 95), (820, 70)),
            node("OneBtn", [rect(stretch=True)], [diamond_button((0, -110), (440, 180))]),
            node("TwoBtns", [rect(stretch=True)], [
                diamond_button((-230, -110), (420, 180)),
                ads_button((230, -110), (420, 180)),
                text("AdsTips", "UIWeaponItemPanel_AdsTips", 32, RED, (0, -250), (900, 60)),
            ]),
        ]),
        node("Finish", [rect(stretch=True)], [
            text("Label", "UIWeaponItemPanel_Finish", 44, INK, (0, 120), (860, 120)),
            button("Confirm", "UIWeaponItemPanel_Confirm", (0, -120), (480, 150), color=AD_GREEN, font_size=52,
                   picture=sprite(RESULTS, "btn_green")),
        ]),
    ])
    panel = canvas("UIWeaponItemPanel", WIDTH, HEIGHT, 30, [bottom])
    panel["components"].append({"type": "Animator", "controller": PANEL_CONTROLLER})
    return panel


def panel_controller():
    """The panel sinks away while the claimed weapon flies to its own stand."""
    down = [[0, [1, 1, 1]], [0.4, [1, 0, 1]]]
    return {"defaultState": "Idle", "states": [
        {"name": "Idle", "length": 0.1, "curves": [{"path": "Bottom", "property": "scale", "keys": [[0, [1, 1, 1]]]}]},
        {"name": "UIWeaponDown", "length": 0.4, "curves": [{"path": "Bottom", "property": "scale", "keys": down}]},
    ]}


def world_canvas(name, position, size, children, color, active=True):
    """A flat world-space piece of the floating label, 100 canvas units to the metre."""
    result = node(name, [rect(position, size), {"type": "Canvas", "renderMode": 2},
                         image(color, raycast=False)], children)
    result["scale"] = [0.01, 0.01, 0.01]
    if not active:
        result["active"] = False
    return result


def weapon_time():
    bar = dict(image(FILL, raycast=False), imageType=3, fillMethod=0, fillOrigin=0, fillAmount=0)
    return {"name": "UIWeaponTime", "components": [], "children": [
        world_canvas("Unlocking", (0, 0), (300, 90), [
            node("Foreground", [rect(size=(-12, -12), stretch=True), bar]),
            label("Time", "00:00:00", 52, WHITE, stretch=True),
        ], [0.12, 0.13, 0.16, 0.85]),
        world_canvas("Finish", (0, 0), (300, 90), [
            text("Text", "UIWeaponTime_Finish", 50, WHITE, stretch=True),
        ], [0.95, 0.6, 0.15, 0.95], active=False),
    ]}


def sparkle(color, rate, speed, size):
    return {"type": "ParticleSystem", "loop": True, "startLifetime": 1.2, "startSpeed": speed, "startSize": size,
            "endSizeFactor": 0.3, "rateOverTime": rate, "maxParticles": int(rate * 1.5) + 4,
            "startColor": color + [0.9], "endColor": color + [0],
            "material": MAT + "Spark.mat"}


def state_effect(name, color, material, rate, active):
    """A glowing ring on the pedestal's top and sparks rising from it: blue while the weapon unlocks,
    gold when it can be claimed, green once owned."""
    result = {"name": name, "position": [0, 1.05, 0], "components": [sparkle(color, rate, 1.2, 0.25)],
              "children": [mesh("Ring", "Cylinder", (0, 0, 0), (2.3, 0.02, 2.3), material)]}
    if not active:
        result["active"] = False
    return result


def station():
    """The stand: a pedestal the character walks onto (its trigger reaches above a standing fighter's pick
    ring), the weapon above it and the label higher still."""
    return {"name": "WeaponStation", "layer": "Item", "components": [
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [3.2, 3, 3.2]}],
        "children": [
            mesh("Base", "Cylinder", (0, 0.25, 0), (2.6, 0.25, 2.6), "StationStone"),
            mesh("Top", "Cylinder", (0, 0.52, 0), (2.2, 0.05, 2.2), "StationTop"),
            {"name": "WeaponPoint", "position": [0, 1.9, 0]},
            state_effect("UnlockingEffect", [0.35, 0.6, 1], "StationUnlocking", 8, False),
            state_effect("NewWeaponEff", [1, 0.8, 0.2], "StationCanGet", 20, False),
            state_effect("FinishEffect", [0.4, 0.9, 0.45], "StationFinish", 4, False),
            {"name": "UIPos", "position": [0, 4.3, 0]},
        ]}


def display(wid):
    """A weapon as a stand shows it: the model upright, turning slowly, inside "GameObject" (which the stand
    scales) and "Model" (which the animations move)."""
    spec = MODELS[wid]()
    lo, hi = spec.span
    return {"name": wid + "_Display", "components": [{"type": "Animator", "controller": DISPLAY_CONTROLLER}],
            "children": [{"name": "GameObject", "children": [
                {"name": "Model", "children": [
                    {"name": "Upright", "euler": [-90, 0, 0], "position": [0, -(lo + hi) / 2 * 0.6, 0],
                     "scale": [0.6, 0.6, 0.6], "children": spec.parts}]}]}]}


def display_controller():
    """Idle turns the weapon; Obtainable bobs it and turns it faster; Appear grows it from nothing;
    Choose01 lifts and enlarges it toward the character; Choose02 puts it back."""
    model = "GameObject/Model"

    def curve(prop, keys):
        return {"path": model, "property": prop, "keys": keys}
    turn = curve("rotation", [[0, [0, 0, 0]], [6, [0, 360, 0]]])
    return {"defaultState": "Weapon_Display_Idle", "states": [
        {"name": "Weapon_Display_Idle", "length": 6, "loop": True,
         "curves": [turn, curve("position", [[0, [0, 0, 0]]]), curve("scale", [[0, [1, 1, 1]]])]},
        {"name": "Weapon_Display_Obtainable", "length": 2, "loop": True, "curves": [
            curve("rotation", [[0, [0, 0, 0]], [2, [0, 360, 0]]]),
            curve("position", [[0, [0, 0, 0]], [1, [0, 0.35, 0]], [2, [0, 0, 0]]]),
            curve("scale", [[0, [1, 1, 1]], [1, [1.1, 1.1, 1.1]], [2, [1, 1, 1]]])]},
        {"name": "Weapon_Display_Appear", "length": 0.8, "curves": [
            curve("scale", [[0, [0, 0, 0]], [0.6, [1.2, 1.2, 1.2]], [0.8, [1, 1, 1]]]),
            curve("rotation", [[0, [0, -180, 0]], [0.8, [0, 0, 0]]]), curve("position", [[0, [0, 0, 0]]])]},
        {"name": "Weapon_Display_Choose01", "length": 0.3, "curves": [
            curve("position", [[0, [0, 0, 0]], [0.3, [0, 0.5, 0]]]),
            curve("scale", [[0, [1, 1, 1]], [0.3, [1.25, 1.25, 1.25]]]), turn]},
        {"name": "Weapon_Display_Choose02", "length": 0.3, "curves": [
            curve("position", [[0, [0, 0.5, 0]], [0.3, [0, 0, 0]]]),
            curve("scale", [[0, [1.25, 1.25, 1.25]], [0.3, [1, 1, 1]]]), curve("rotation", [[0, [0, 0, 0]]])]},
    ], "transitions": [
        {"from": "Weapon_Display_Appear", "to": "Weapon_Display_Idle", "duration": 0.1, "exitTime": 1},
        {"from": "Weapon_Display_Choose02", "to": "Weapon_Display_Idle", "duration": 0.1, "exitTime": 1},
    ]}


def speed_up_effect():
    """Green sparks rushing up around the character's feet."""
    return {"name": "WQ_jiasu", "components": [
        {"type": "ParticleSystem", "duration": 0.6, "loop": False, "playOnAwake": True, "burstCount": 40,
         "startLifetime": 0.9, "startSpeed": 5, "startSize": 0.35, "endSizeFactor": 0.1, "gravityModifier": -0.4,
         "startColor": [0.45, 1, 0.5, 1], "endColor": [0.2, 0.9, 1, 0], "maxParticles": 40,
         "material": MAT + "Spark.mat"}],
        "children": [mesh("Ring", "Cylinder", (0, 0.05, 0), (2.4, 0.02, 2.4), "StationFinish")]}


def lit(color):
    return {"shader": "Lit", "color": color}


def glow(color):
    return {"shader": "Particles", "color": color, "mode": "Fade"}


MATERIALS = {
    "StationStone": lit([0.62, 0.6, 0.66, 1]),
    "StationTop": lit([0.86, 0.84, 0.8, 1]),
    "StationUnlocking": glow([0.35, 0.6, 1, 0.6]),
    "StationCanGet": glow([1, 0.8, 0.2, 0.75]),
    "StationFinish": glow([0.4, 0.9, 0.45, 0.5]),
}


def write_json(path, data):
    write(os.path.join(ABDATA, path), data)


def main():
    write(os.path.join(UI_TEMPLATES, "UIWeaponItemPanel.prefab"), click_sounds(weapon_panel()))
    write_json("Prefabs/UI/UIWeaponItemPanel.controller", panel_controller())
    write(os.path.join(UI_TEMPLATES, "UIWeaponTime.prefab"), click_sounds(weapon_time()))
    write_json("Prefabs/Home/WeaponStation.prefab", station())
    for wid in DISPLAYED:
        write_json("Prefabs/Weapon/" + wid + "_Display.prefab", display(wid))
    write_json("Prefabs/Weapon/WeaponDisplay.controller", display_controller())
    write_json("Effects/texiao/Vemt/WQ_jiasu.prefab", speed_up_effect())
    for name, material in MATERIALS.items():
        write_json("Materials/" + name + ".mat", material)


if __name__ == "__main__":
    main()

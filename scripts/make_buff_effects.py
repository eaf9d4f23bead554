#!/usr/bin/env python3
"""Writes the effects of the map-item buffs under content/Assets/ABData/Effects/ and their materials.

Each map item of SDRandomMapItem names, in pickedEftPath, the effect that follows the fighter that
took it: the lasting buffs (speed, knock-back) keep a glowing ring and a steady rise of sparks under the
fighter for as long as the buff holds; the one-off buffs (energy, transform) throw a short burst.

The user's fighter also gets a tip over its head, one per kind, under texiao/Vemt/. A tip is a flat
icon lying in its own XZ plane with its face up (+Y) and its top toward +Z; the fighter turns it so
that the face looks at the camera and the top points up the screen. Speed shows two chevrons, knock-back
a fist, energy a lightning bolt, each on a soft disc with a few sparkles.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
EFT_OUT = os.path.join(ABDATA, "Effects")
TIP_OUT = os.path.join(EFT_OUT, "texiao/Vemt")
MAT = "Assets/ABData/Materials/"

# The glow of each kind: (name, rgb) of a fading particle material.
GLOWS = {
    "BuffSpeedGlow": [0.35, 0.65, 1],
    "BuffPowerGlow": [1, 0.35, 0.2],
    "BuffEnergyGlow": [1, 0.9, 0.3],
    "BuffTransformGlow": [0.75, 0.4, 1],
}


def sparks(glow, loop, count, rate, speed, size, life, duration=1.5, gravity=-0.15):
    """Sparks in the glow's colour: a burst of count, then rate a second while looping."""
    color = GLOWS[glow]
    return {"type": "ParticleSystem", "duration": duration, "loop": loop, "playOnAwake": True,
            "burstCount": count, "rateOverTime": rate, "startLifetime": life, "startSpeed": speed,
            "startSize": size, "endSizeFactor": 0.1, "startColor": color + [1], "endColor": color + [0],
            "gravityModifier": gravity, "maxParticles": count + int(rate * life) + 4,
            "material": MAT + glow + ".mat"}


def disc(name, diameter, glow, y=0.0):
    """A flat glowing disc lying in the XZ plane (the Cylinder primitive is 2 tall)."""
    return mesh(name, "Cylinder", (0, y, 0), (diameter, 0.01, diameter), glow)


def lasting(name, glow):
    """A buff's effect for as long as it holds: a ring at the feet and a steady rise of sparks."""
    return {"name": name, "components": [sparks(glow, True, 6, 14, 1.2, 0.22, 0.7)],
            "children": [disc("Ring", 1.8, glow), disc("Core", 1.1, glow, y=0.01)]}


def burst(name, glow):
    """A one-off buff's effect: a burst of sparks thrown up around the fighter."""
    return {"name": name, "components": [sparks(glow, False, 24, 0, 3.5, 0.3, 0.8, gravity=0.3)],
            "children": [disc("Flash", 1.6, glow)]}


def bar(name, x, z, length, width, mat, turn=0.0):
    """A flat bar of the icon: length along z before turning by turn degrees about y."""
    return mesh(name, "Cube", (x, 0.02, z), (width, 0.05, length), mat, euler=(0, turn, 0))


def tip(name, glow, parts):
    return {"name": name, "components": [sparks(glow, True, 4, 6, 0.6, 0.18, 0.6, gravity=0)],
            "children": [disc("Disc", 1.5, glow, y=-0.03)] + parts}


def speed_icon():
    parts = []
    for i, z in enumerate((-0.2, 0.2)):
        parts.append(bar(f"Chevron{i}Left", -0.15, z, 0.45, 0.13, "MapItemSpeed", turn=45))
        parts.append(bar(f"Chevron{i}Right", 0.15, z, 0.45, 0.13, "MapItemSpeed", turn=-45))
    return parts


def power_icon():
    parts = [bar("Palm", 0, -0.12, 0.42, 0.6, "MapItemPower"),
             bar("Thumb", -0.36, -0.08, 0.3, 0.13, "MapItemPowerCuff", turn=20),
             bar("Cuff", 0, -0.42, 0.16, 0.52, "MapItemPowerCuff")]
    for i in range(4):
        parts.append(bar(f"Knuckle{i}", -0.22 + 0.148 * i, 0.16, 0.17, 0.13, "MapItemPower"))
    return parts


def energy_icon():
    return [bar("BoltTop", 0.1, 0.27, 0.36, 0.14, "MapItemBolt", turn=-25),
            bar("BoltMiddle", 0, 0.02, 0.34, 0.14, "MapItemBolt", turn=65),
            bar("BoltBottom", -0.1, -0.25, 0.38, 0.14, "MapItemBolt", turn=-25)]


# The follow effect of each kind, by the name its map item gives in pickedEftPath.
FOLLOW = {
    "Eft_Buff_Speed": lasting("Eft_Buff_Speed", "BuffSpeedGlow"),
    "Eft_Buff_Power": lasting("Eft_Buff_Power", "BuffPowerGlow"),
    "Eft_Buff_Energy": burst("Eft_Buff_Energy", "BuffEnergyGlow"),
    "Eft_Buff_Transform": burst("Eft_Buff_Transform", "BuffTransformGlow"),
}

TIPS = {
    "Buff_WZ_jusu": tip("Buff_WZ_jusu", "BuffSpeedGlow", speed_icon()),
    "Buff_WZ_zengqiang": tip("Buff_WZ_zengqiang", "BuffPowerGlow", power_icon()),
    "Buff_WZ_juqi": tip("Buff_WZ_juqi", "BuffEnergyGlow", energy_icon()),
}


def picked_effects():
    with open(os.path.join(ABDATA, "StaticData/SDRandomMapItem.tsv")) as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    head = lines[0]
    return [dict(zip(head, row))["pickedEftPath"] for row in lines[1:]]


def main():
    for name in picked_effects():
        if name and name not in FOLLOW:
            sys.exit(f"no buff effect {name}")
    for name, color in GLOWS.items():
        write(os.path.join(ABDATA, "Materials", name + ".mat"),
              {"shader": "Particles", "color": color + [0.55], "mode": "Fade"})
    for name, effect in FOLLOW.items():
        write(os.path.join(EFT_OUT, name + ".prefab"), effect)
    for name, effect in TIPS.items():
        write(os.path.join(TIP_OUT, name + ".prefab"), effect)
    return 0


if __name__ == "__main__":
    sys.exit(main())

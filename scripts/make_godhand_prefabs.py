#!/usr/bin/env python3
"""Writes the rescue hand and the scenery it sees through: the hand template
content/Assets/ABData/Prefabs/CommonItems/GodHand.prefab with its animation controller, the tree and
rock props under Prefabs/Props/, and their materials under Materials/GodHand/ and Materials/Props/.

The hand is a big white cartoon glove with a red cuff, built in its own frame: the fingers point along
+z, the back of the hand is up (+y) and the palm faces down, so a lift comes down over the character
and closes the fingers under it, and a bounce swats along +z. Everything that moves is below "Model",
so the animation never fights the code that places the hand's root. The hand has no collider: it
touches a character only through the kinematic body of "TouchObj", to which the character's root
joint is connected while it is held.

Every part of a prop is its own object on the "Wall" layer, with the "TreeOrigin" or "RockOrigin" tag,
a static collider and a mesh renderer, because the hand fades exactly the renderers on the objects
whose colliders it finds. The materials are plain lit ones: the renderer's own copy is switched to
fade rendering with half its alpha and back to opaque.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402
from make_weapon_prefabs import lit, write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
HAND_PATH = "Assets/ABData/Prefabs/CommonItems/GodHand"
CONTROLLER = HAND_PATH + ".controller"

GLOVE, CUFF, STITCH = "GodHand/Glove", "GodHand/Cuff", "GodHand/Stitch"
BARK, LEAVES, LEAVES_LIGHT, STONE, STONE_DARK = ("Props/Bark", "Props/Leaves", "Props/LeavesLight", "Props/Stone",
                                                 "Props/StoneDark")
MATERIALS = {
    GLOVE: {"shader": "Lit", "color": [0.98, 0.97, 0.94], "colors": {"_RimColor": [1, 1, 1, 0.6]},
            "floats": {"_RimPower": 2.5}},
    CUFF: lit([0.86, 0.16, 0.18]),
    STITCH: lit([0.62, 0.58, 0.55]),
    BARK: lit([0.45, 0.29, 0.17]),
    LEAVES: lit([0.27, 0.62, 0.26]),
    LEAVES_LIGHT: lit([0.4, 0.74, 0.3]),
    STONE: lit([0.58, 0.58, 0.61]),
    STONE_DARK: lit([0.45, 0.46, 0.5]),
}


def along_z(name, prim, z_from, z_to, width, mat, pos=(0, 0, 0)):
    """A capsule or cylinder lying along z from z_from to z_to (both primitives are 2 tall along y)."""
    return mesh(name, prim, (pos[0], pos[1], pos[2] + (z_from + z_to) / 2), (width, (z_to - z_from) / 2, width),
                mat, (90, 0, 0))


# The fingers from the thumb side (-x) out: knuckle x and length. Each bends at its knuckle ("FingerN")
# and halfway along ("FingerN/Tip").
FINGERS = [(-1.05, 2.1), (-0.35, 2.4), (0.35, 2.25), (1.05, 1.8)]
FINGER_WIDTH = 0.72
KNUCKLE_Z = 1.25
# How far the fingers and the thumb close around a held character.
CURL, TIP_CURL = 55, 70
THUMB_OPEN, THUMB_CLOSED = (0, -55, 0), (35, -20, 0)


def finger(i, x, length):
    base, tip = length * 0.55, length * 0.5
    return {"name": f"Finger{i}", "position": [x, 0.05, KNUCKLE_Z], "children": [
        along_z("Mesh", "Capsule", 0, base, FINGER_WIDTH, GLOVE),
        {"name": "Tip", "position": [0, 0, base * 0.92], "children": [
            along_z("Mesh", "Capsule", 0, tip, FINGER_WIDTH * 0.96, GLOVE)]},
    ]}


def model():
    """The glove: a puffy palm with three stitches on its back, four fingers, a thumb and a cuff."""
    parts = [
        mesh("Palm", "Sphere", (0, 0, 0), (3.3, 1.25, 3.2), GLOVE),
        mesh("Knuckles", "Capsule", (0, 0.05, 1.05), (0.95, 1.45, 0.95), GLOVE, (0, 0, 90)),
        along_z("Cuff", "Cylinder", -2.75, -1.55, 2.7, CUFF),
        along_z("CuffRim", "Cylinder", -2.85, -2.6, 2.95, CUFF),
        along_z("Wrist", "Cylinder", -1.9, -1.2, 2.1, GLOVE),
    ]
    parts += [mesh(f"Stitch{i}", "Cube", (x, 0.6, -0.35), (0.09, 0.06, 1.3), STITCH)
              for i, x in enumerate((-0.6, 0, 0.6))]
    parts += [finger(i + 1, x, length) for i, (x, length) in enumerate(FINGERS)]
    parts.append({"name": "Thumb", "position": [-1.45, -0.1, 0.1], "euler": list(THUMB_OPEN), "children": [
        along_z("Mesh", "Capsule", 0, 1.8, 0.8, GLOVE)]})
    return {"name": "Model", "children": parts}


def hand():
    """The hand template: the glove under "Model", the touch part and the two points."""
    return {
        "name": "GodHand",
        "components": [
            {"type": "GodHand", "touchObj": {"ref": "TouchObj"}, "grabCenter": {"ref": "GrabCenter"},
             "bounceCenter": {"ref": "BounceCenter"}, "anim": {"ref": ""}, "moveSpeed": 5, "initHeight": 10,
             "upTime": 1.5, "looseTime": 1.5, "isRandomDir": True},
            {"type": "Animator", "controller": CONTROLLER},
        ],
        "children": [
            model(),
            {"name": "TouchObj", "position": [0, -0.9, 1.0],
             "components": [{"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False}]},
            # Under the palm, where the closed fingers meet: the character's root is held here.
            {"name": "GrabCenter", "position": [0, -1.5, 1.2]},
            # Ahead of the fingertips' swing: the character's root stands here when the swat lands.
            {"name": "BounceCenter", "position": [0, 0, 3.8]},
        ],
    }


# ----------------------------------------------------------------------------------------------------
# The animation. "idle" holds the open hand (a lift comes down with the animation frozen in it);
# "bounce" winds up high and behind, swats forward through the bounce point at 0.8 s of its 1 s and
# stays there; "takeRole" closes the fingers around the character in the 1 s before it is held;
# "looseRole" opens them again and lifts the glove away.


def key_curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, list(v)] for t, v in keys]}


def fingers_curves(curl_keys):
    """The fingers and thumb along one closing profile: (time, share closed) pairs."""
    curves = []
    for i in range(1, len(FINGERS) + 1):
        curves.append(key_curve(f"Model/Finger{i}", "rotation", [(t, (CURL * c, 0, 0)) for t, c in curl_keys]))
        curves.append(key_curve(f"Model/Finger{i}/Tip", "rotation",
                                [(t, (TIP_CURL * c, 0, 0)) for t, c in curl_keys]))
    curves.append(key_curve("Model/Thumb", "rotation",
                            [(t, tuple(o + (k - o) * c for o, k in zip(THUMB_OPEN, THUMB_CLOSED)))
                             for t, c in curl_keys]))
    return curves


def controller():
    open_hand = fingers_curves([(0, 0)])
    model_rest = [key_curve("Model", "position", [(0, (0, 0, 0))]), key_curve("Model", "rotation", [(0, (0, 0, 0))])]
    bounce = [
        key_curve("Model", "position", [(0, (0, 2.6, -3.2)), (0.45, (0, 3.2, -3.8)), (0.8, (0, 0, 0.4)),
                                        (1.0, (0, 0.3, 0))]),
        key_curve("Model", "rotation", [(0, (-35, 0, 0)), (0.45, (-45, 0, 0)), (0.8, (15, 0, 0)),
                                        (1.0, (5, 0, 0))]),
    ] + open_hand
    take = model_rest + fingers_curves([(0, 0), (0.7, 1), (1.0, 1)])
    loose = [key_curve("Model", "position", [(0, (0, 0, 0)), (1.0, (0, 1.5, 0))]),
             key_curve("Model", "rotation", [(0, (0, 0, 0)), (1.0, (-20, 0, 0))])] + \
        fingers_curves([(0, 1), (0.4, 0), (1.0, 0)])
    return {
        "parameters": [{"name": "bounce", "type": "Trigger"}],
        "defaultState": "idle",
        "states": [
            {"name": "idle", "speed": 1, "length": 1, "loop": True, "curves": model_rest + open_hand},
            {"name": "bounce", "speed": 1, "length": 1, "curves": bounce},
            {"name": "takeRole", "speed": 1, "length": 1, "curves": take},
            {"name": "looseRole", "speed": 1, "length": 1, "curves": loose},
        ],
        "transitions": [{"from": "Any", "to": "bounce", "duration": 0,
                         "conditions": [{"parameter": "bounce", "mode": "If"}]}],
    }


# ----------------------------------------------------------------------------------------------------
# The props: a round-crowned cartoon tree and a boulder with a smaller stone beside it.


def piece(name, prim, pos, scale, mat, tag, collider, euler=None):
    """A prop part: looks and a static collider on one object of the wall layer, tagged."""
    obj = mesh(name, prim, pos, scale, mat, euler)
    obj["layer"] = "Wall"
    obj["tag"] = tag
    obj["components"].append(collider)
    return obj


def box(size):
    return {"type": "BoxCollider", "size": list(size)}


def ball(radius=0.5):
    return {"type": "SphereCollider", "radius": radius}


def tree():
    tag = "TreeOrigin"
    return {"name": "Tree", "children": [
        piece("Trunk", "Cylinder", (0, 1.6, 0), (0.8, 1.6, 0.8), BARK, tag, box((1, 2, 1))),
        piece("Crown", "Sphere", (0, 4.4, 0), (3.6, 3.0, 3.6), LEAVES, tag, ball(0.45)),
        piece("CrownTop", "Sphere", (0.3, 5.9, 0.2), (2.3, 2.1, 2.3), LEAVES_LIGHT, tag, ball(0.45)),
        piece("CrownSide", "Sphere", (-1.3, 4.9, -0.5), (2.0, 1.8, 2.0), LEAVES_LIGHT, tag, ball(0.45)),
    ]}


def rock():
    tag = "RockOrigin"
    return {"name": "Rock", "children": [
        piece("Boulder", "Sphere", (0, 0.9, 0), (3.0, 2.1, 2.6), STONE, tag, box((0.8, 0.85, 0.8)), (0, 20, 8)),
        piece("Stone", "Sphere", (1.8, 0.45, 0.9), (1.4, 1.0, 1.2), STONE_DARK, tag, box((0.8, 0.85, 0.8)),
              (0, -30, 0)),
    ]}


def main():
    for name, material in MATERIALS.items():
        write(os.path.join(ABDATA, "Materials", name + ".mat"), material)
    write(os.path.join(ABDATA, "Prefabs/CommonItems/GodHand.prefab"), hand())
    write(os.path.join(ABDATA, "Prefabs/CommonItems/GodHand.controller"), controller())
    write(os.path.join(ABDATA, "Prefabs/Props/Tree.prefab"), tree())
    write(os.path.join(ABDATA, "Prefabs/Props/Rock.prefab"), rock())
    return 0


if __name__ == "__main__":
    sys.exit(main())

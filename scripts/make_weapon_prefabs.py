#!/usr/bin/env python3
"""Writes the weapons of the weapon table: for every row a ground and a hand template under
content/Assets/ABData/Prefabs/Weapon/, the skin materials under Materials/Weapon/, the hit, shoot and
aim-line effects under Effects/, and the wolf's jaw animation.

A weapon model is built in its hand frame: the grip at the origin, the business end along +z (the
holder's forward), up +y. The hand template hangs that model on a locked joint from the holder's attach
point; its contact colliders are triggers on the "Item" layer, relayed to the weapon by an
ItemCollisionHolder each. The ground template is the same model lying centred on its spinning root,
with a tall pick-up trigger that reaches a standing fighter's pick-up ring and a glow under it.

A held weapon shows one skin material on every mesh (the holder swaps "_01" for "_02"), so each model
reads by its shape alone; details that must stay their own colour (the flashlight's beam) are lines.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
OUT = os.path.join(ABDATA, "Prefabs/Weapon")
MAT_OUT = os.path.join(ABDATA, "Materials/Weapon")
EFT_OUT = os.path.join(ABDATA, "Effects")
EFT = "Assets/ABData/Effects/"

# The rows whose held form never changes its skin; every other row has its two skins.
NO_SKIN = {"Saliva", "Saliva1", "CoinPusher", "WolfMouse"}


def m(name, prim, pos, scale, mat, euler=None):
    """A model part; mat is a skin ("Weapon/Bat_01") or a plain material name ("Spark")."""
    return mesh(name, prim, pos, scale, mat, euler)


def along_z(name, prim, z_from, z_to, width, mat, y=0.0, x=0.0):
    """A Cylinder or Capsule lying along z from z_from to z_to (both primitives are 2 tall along y)."""
    length = z_to - z_from
    return m(name, prim, (x, y, (z_from + z_to) / 2), (width, length / 2, width), mat, (90, 0, 0))


class Spec:
    """One weapon's model and the objects its code looks up.

    parts: the model. hit: the contact box (centre, size) of the hand form. muzzle: local position of
    "BulletInitPos" or None. block: whether the weapon blocks (a "BlockDir" facing forward and a block
    point). skill: local positions of the super-skill glow "Eff_Skill" or None. enabled: name of the part
    hidden while the weapon is shot as a bullet. ground_y: the resting height of the ground form's root.
    """

    def __init__(self, parts, hit, ground_y, muzzle=None, block=False, skill=None, enabled=None,
                 muzzle_body=False, beam=None, jaws=False, ground_scale=1.0, span=None, push=None):
        self.parts = parts
        # The model's extent along z, to centre the ground form on its spinning root.
        self.span = span or (hit[0][2] - hit[1][2] / 2, hit[0][2] + hit[1][2] / 2)
        self.hit = hit
        self.ground_y = ground_y
        self.muzzle = muzzle
        self.block = block
        self.skill = skill
        self.enabled = enabled
        self.muzzle_body = muzzle_body
        self.beam = beam
        self.jaws = jaws
        self.ground_scale = ground_scale
        # The coin pusher's pushing box (centre, size) in the hand frame, or None.
        self.push = push


def skin(wid):
    return "Weapon/" + wid + "_01"


def bat(s):
    return Spec([
        m("Knob", "Sphere", (0, 0, -0.3), (0.2, 0.2, 0.2), s),
        along_z("Handle", "Cylinder", -0.3, 0.5, 0.12, s),
        along_z("Taper", "Capsule", 0.3, 1.0, 0.2, s),
        along_z("Barrel", "Capsule", 0.8, 2.0, 0.32, s),
    ], ((0, 0, 1.3), (0.4, 0.4, 1.5)), 0.2, block=True, skill=[(0, 0, 1.4)], span=(-0.4, 2.1))


def spear(s):
    return Spec([
        along_z("Shaft", "Cylinder", -0.8, 2.6, 0.15, s),
        m("Butt", "Sphere", (0, 0, -0.8), (0.16, 0.16, 0.16), s),
        m("Collar", "Sphere", (0, 0, 2.6), (0.2, 0.2, 0.24), s),
        {"name": "Tip", "children": [
            m("Blade", "Sphere", (0, 0, 3.05), (0.45, 0.1, 1.0), s),
            m("Point", "Cube", (0, 0, 3.35), (0.16, 0.05, 0.16), s, (0, 45, 0)),
        ]},
    ], ((0, 0, 2.9), (0.4, 0.3, 1.0)), 0.15, muzzle=(0, 0, 3.4), block=True, skill=[(0, 0, 3.0)], span=(-0.9, 3.45),
        enabled="Tip")


def hammer(s):
    return Spec([
        along_z("Handle", "Cylinder", -0.2, 1.5, 0.14, s),
        m("Head", "Cube", (0, 0, 1.6), (0.6, 1.1, 0.6), s),
        m("FaceTop", "Cylinder", (0, 0.58, 1.6), (0.5, 0.06, 0.5), s),
        m("FaceBottom", "Cylinder", (0, -0.58, 1.6), (0.5, 0.06, 0.5), s),
    ], ((0, 0, 1.6), (0.7, 1.2, 0.7)), 0.62, skill=[(0, 0.7, 1.6), (0, -0.7, 1.6)], span=(-0.2, 1.9))


def bazooka(s):
    return Spec([
        along_z("Tube", "Cylinder", -0.9, 1.3, 0.42, s, y=0.35),
        along_z("Muzzle", "Cylinder", 1.2, 1.45, 0.56, s, y=0.35),
        along_z("Back", "Cylinder", -1.05, -0.8, 0.52, s, y=0.35),
        m("Warhead", "Sphere", (0, 0.35, 1.55), (0.3, 0.3, 0.5), s),
        m("Grip", "Cube", (0, 0.05, 0.0), (0.12, 0.4, 0.16), s, (-15, 0, 0)),
        m("Trigger", "Cube", (0, 0.05, 0.45), (0.1, 0.3, 0.12), s),
        m("Sight", "Cube", (0.18, 0.62, 0.4), (0.08, 0.2, 0.24), s),
    ], ((0, 0.35, 0.2), (0.5, 0.5, 2.4)), 0.6, muzzle=(0, 0.35, 1.6), skill=[(0, 0.35, 1.5)], span=(-1.05, 1.8))


def flashlight(s):
    return Spec([
        along_z("Body", "Cylinder", -0.25, 0.7, 0.22, s),
        along_z("Neck", "Cylinder", 0.65, 0.8, 0.3, s),
        along_z("Head", "Cylinder", 0.8, 1.0, 0.4, s),
        along_z("Lens", "Cylinder", 0.99, 1.02, 0.34, "Spark"),
        m("Switch", "Cube", (0, 0.12, 0.2), (0.08, 0.06, 0.14), s),
    ], ((0, 0, 0.4), (0.4, 0.4, 1.3)), 0.25, muzzle=(0, 0, 1.05), skill=[(0, 0, 1.0)], beam=5.0)


def vacuum(s):
    return Spec([
        m("Handle", "Cube", (0, 0.08, -0.05), (0.12, 0.12, 0.4), s),
        along_z("Canister", "Capsule", 0.0, 0.9, 0.46, s, y=-0.05),
        along_z("Tube", "Cylinder", 0.85, 2.2, 0.12, s, y=-0.05),
        m("Nozzle", "Cube", (0, -0.12, 2.3), (1.0, 0.18, 0.3), s),
        m("Bin", "Sphere", (0, 0.18, 0.45), (0.3, 0.22, 0.4), s),
    ], ((0, -0.1, 2.2), (1.0, 0.4, 0.5)), 0.3, muzzle=(0, -0.1, 2.4), muzzle_body=True,
        skill=[(0, 0, 2.3)], span=(-0.25, 2.45))


def shield(s):
    return Spec([
        m("Disc", "Cylinder", (0, 0, 0.06), (1.5, 0.05, 1.5), s, (90, 0, 0)),
        m("Rim", "Cylinder", (0, 0, 0.02), (1.62, 0.04, 1.62), s, (90, 0, 0)),
        m("Boss", "Sphere", (0, 0, 0.14), (0.4, 0.4, 0.22), s),
        m("Strap", "Cube", (0, 0, -0.04), (0.9, 0.12, 0.05), s),
    ], ((0, 0, 0.1), (1.5, 1.5, 0.3)), 0.82)


# The held pusher's box reaches this far down (its centre) and is this tall, so it holds the coins on
# the floor in front of the plank as well as the plank's own height.
PUSH_DROP = -1.5
PUSH_HEIGHT = 1.8


def pusher(s, width, wings):
    parts = [
        along_z("Handle", "Cylinder", -0.3, 1.7, 0.12, s),
        m("Grip", "Cube", (0, 0, -0.35), (0.5, 0.1, 0.1), s),
        m("Plank", "Cube", (0, -0.1, 1.8), (width, 0.55, 0.12), s),
        m("Brace", "Cube", (0, 0.1, 1.7), (width * 0.5, 0.1, 0.1), s),
    ]
    if wings:
        for side in (1, -1):
            parts.append(m("Wing" + ("Right" if side > 0 else "Left"), "Cube",
                           (side * (width / 2 + 0.25), -0.1, 1.62), (0.12, 0.55, 0.6), s, (0, side * 35, 0)))
    reach = width + (0.8 if wings else 0)
    # The coins the plank is shoving lie in front of it, down to the floor below the held plank.
    push = ((0, PUSH_DROP, 2.3), (reach + 0.4, PUSH_HEIGHT, 1.2))
    return Spec(parts, ((0, -0.1, 1.75), (reach, 0.6, 0.4)), 0.4, span=(-0.4, 1.9), push=push)


def saliva(s):
    return Spec([
        m("Body", "Cube", (0, 0, 0.05), (0.14, 0.18, 0.36), s),
        along_z("Nozzle", "Cylinder", 0.2, 0.42, 0.06, s),
        m("Tank", "Sphere", (0, 0.14, 0.0), (0.2, 0.16, 0.26), s),
        m("Grip", "Cube", (0, -0.15, -0.08), (0.1, 0.22, 0.1), s, (-20, 0, 0)),
    ], ((0, 0, 0.1), (0.2, 0.3, 0.5)), 0.2, muzzle=(0, 0, 0.45), ground_scale=2.5, span=(-0.15, 0.45))


def wolf_mouth(s):
    teeth = []
    for i, x in enumerate((-0.09, -0.03, 0.03, 0.09)):
        teeth.append(m(f"UpperTooth{i}", "Cube", (x, -0.04, 0.12), (0.03, 0.06, 0.03), "Tooth"))
    lower = [m(f"LowerTooth{i}", "Cube", (x, 0.04, 0.12), (0.03, 0.05, 0.03), "Tooth")
             for i, x in enumerate((-0.07, 0.0, 0.07))]
    return Spec([
        {"name": "UpperJaw", "position": [0, 0.04, 0], "children":
            [m("Gum", "Cube", (0, -0.01, 0.08), (0.22, 0.02, 0.22), s)] + teeth},
        {"name": "LowerJaw", "position": [0, -0.08, 0], "children":
            [m("Gum", "Cube", (0, 0.01, 0.08), (0.2, 0.02, 0.2), s)] + lower},
    ], ((0, -0.02, 0.25), (0.6, 0.5, 0.7)), 0.5, muzzle=(0, -0.02, 0.3), muzzle_body=True, jaws=True,
        ground_scale=3.0)


MODELS = {
    "Saliva": lambda: saliva("SpitGunBlue"),
    "Saliva1": lambda: saliva("SpitGunGreen"),
    "Spear": lambda: spear(skin("Spear")),
    "Hammer": lambda: hammer(skin("Hammer")),
    "Bat": lambda: bat(skin("Bat")),
    "Bazooka": lambda: bazooka(skin("Bazooka")),
    "FlashLight": lambda: flashlight(skin("FlashLight")),
    "Vacuum": lambda: vacuum(skin("Vacuum")),
    "Shield": lambda: shield(skin("Shield")),
    "CoinPusher": lambda: pusher("PusherWood", 2.4, False),
    "CoinPusher2": lambda: pusher(skin("CoinPusher2"), 3.0, True),
    "WolfMouse": lambda: wolf_mouth("Gum"),
}

# The two skins of each skinnable weapon: its own colour and an alternate one.
SKINS = {
    "Spear": ([0.55, 0.6, 0.68], [0.85, 0.2, 0.2]),
    "Hammer": ([0.45, 0.45, 0.5], [0.95, 0.75, 0.2]),
    "Bat": ([0.8, 0.6, 0.35], [0.2, 0.25, 0.3]),
    "Bazooka": ([0.3, 0.45, 0.25], [0.2, 0.3, 0.7]),
    "FlashLight": ([0.85, 0.7, 0.15], [0.15, 0.15, 0.18]),
    "Vacuum": ([0.85, 0.25, 0.3], [0.35, 0.7, 0.85]),
    "Shield": ([0.7, 0.55, 0.3], [0.6, 0.65, 0.75]),
    "CoinPusher2": ([0.95, 0.8, 0.25], [0.6, 0.3, 0.75]),
}

# Plain materials the unskinned weapons and the details use.
PLAIN = {
    "SpitGunBlue": [0.25, 0.55, 0.95],
    "SpitGunGreen": [0.3, 0.8, 0.35],
    "PusherWood": [0.7, 0.5, 0.3],
    "Gum": [0.55, 0.15, 0.18],
    "Tooth": [0.96, 0.95, 0.9],
}


def lit(color):
    return {"shader": "Lit", "color": color, "colors": {"_RimColor": [0, 0, 0, 1]}, "floats": {"_RimPower": 2.5}}


def relay_box(center, size):
    """The weapon's contact trigger and its relay. They sit on the weapon's own object: the item
    gathers its relays when it is made, before the objects below it are."""
    return [{"type": "BoxCollider", "isTrigger": True, "center": list(center), "size": list(size)},
            {"type": "ItemCollisionHolder"}]


def skill_glow(points):
    """The super-skill glow of the model, off until the skill is unlocked."""
    return {"name": "Eff_Skill", "active": False, "children": [
        {"name": f"Glow{i}", "position": list(p),
         "components": [{"type": "ParticleSystem", "loop": True, "startLifetime": 0.6, "startSpeed": 0.4,
                         "startSize": 0.25, "endSizeFactor": 0.2, "rateOverTime": 12, "maxParticles": 20,
                         "startColor": [1, 0.9, 0.3, 0.9], "endColor": [1, 0.5, 0.1, 0],
                         "material": "Assets/ABData/Materials/Spark.mat"}]}
        for i, p in enumerate(points)]}


def hand(wid, spec):
    weapon = {"type": "Weapon", "itemID": wid, "rigid": {"ref": ""}, "joint": {"ref": ""}}
    children = [{"name": "Model", "children": spec.parts}]
    center, size = spec.hit
    if spec.muzzle is not None:
        muzzle = {"name": "BulletInitPos", "position": list(spec.muzzle), "components": [], "children": []}
        if spec.muzzle_body:
            muzzle["components"].append({"type": "Rigidbody", "mass": 0.1, "isKinematic": True})
        if spec.beam:
            # A light cone the wall shortens: the stretching muzzle effect and its far end.
            muzzle["children"] += [
                {"name": "Beam", "components": [
                    {"type": "LineEftHolder"},
                    {"type": "LineRenderer", "useWorldSpace": False, "positions": [[0, 0, 0], [0, 0, spec.beam]],
                     "startWidth": 0.3, "endWidth": 1.0, "startColor": [1, 0.95, 0.6, 0.55],
                     "endColor": [1, 0.95, 0.6, 0], "material": "Assets/ABData/Materials/Spark.mat"}]},
                {"name": "LineEndPoint", "position": [0, 0, spec.beam]},
            ]
            weapon["lineEftHolder"] = {"ref": "BulletInitPos/Beam"}
            weapon["lineEndPoint"] = {"ref": "BulletInitPos/LineEndPoint"}
        children.append(muzzle)
        weapon["bulletInitPos"] = {"ref": "BulletInitPos"}
    if spec.block:
        children.append({"name": "BlockDir", "position": [0, 0, center[2]]})
        children.append({"name": "BlockPoint", "layer": "Block", "components": [
            {"type": "BoxCollider", "isTrigger": True, "center": list(center), "size": list(size)},
            {"type": "WeaponBlockPoint", "weapon": {"ref": ""}}]})
        weapon["blockDir"] = {"ref": "BlockDir"}
    if spec.enabled:
        weapon["enabledPart"] = {"ref": "Model/" + spec.enabled}
    if spec.skill:
        children.append(skill_glow(spec.skill))
    coin_pusher = []
    if spec.push:
        # The box only says where the pushed coins are: its collider is switched off and never collides.
        push_center, push_size = spec.push
        children.append({"name": "PushBox", "position": list(push_center), "scale": list(push_size),
                         "components": [{"type": "BoxCollider", "enabled": False, "isTrigger": True}]})
        coin_pusher = [{"type": "CoinPusherPlus", "weapon": {"ref": ""}, "col": {"ref": "PushBox"}}]
    components = [weapon,
                  {"type": "Rigidbody", "mass": 0.3, "angularDrag": 0.5, "isKinematic": True},
                  {"type": "ConfigurableJoint", "xMotion": 0, "yMotion": 0, "zMotion": 0,
                   "angularXMotion": 0, "angularYMotion": 0, "angularZMotion": 0}] + relay_box(center, size) + coin_pusher
    if spec.jaws:
        components.append({"type": "Animator", "controller": "Assets/ABData/Prefabs/Weapon/WolfMouse.controller"})
        weapon["atkAnim"] = {"ref": ""}
    return {"name": wid + "_Hand", "layer": "Item", "components": components, "children": children}


def ground(wid, spec):
    lo, hi = spec.span
    k = spec.ground_scale
    shift = -(lo + hi) / 2
    # The glow under a free weapon: about its length across, within a fighter's stride.
    glow = min(2.4, max(1.6, (hi - lo) * k * 0.7))
    weapon = {"type": "Weapon", "itemID": wid, "initRootPosY": spec.ground_y * k, "rigid": {"ref": ""},
              "noHolderEftParent": {"ref": "NoHolderEft"}}
    children = [
        {"name": "Model", "position": [0, 0, shift * k], "scale": [k, k, k], "children": spec.parts},
        {"name": "NoHolderEft", "position": [0, -spec.ground_y * k + 0.03, 0],
         "scale": [glow, 0.02, glow],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder",
                         "material": "Assets/ABData/Materials/WeaponGlow.mat"}]},
    ]
    if spec.skill:
        children.append(skill_glow([(p[0] * k, p[1] * k, (p[2] + shift) * k) for p in spec.skill]))
    return {"name": wid + "_Ground", "layer": "Item", "position": [0, spec.ground_y * k, 0],
            "components": [weapon, {"type": "Rigidbody", "mass": 1, "isKinematic": True, "useGravity": False},
                           {"type": "WeaponRotation", "speed": 90}]
            # Tall enough to reach the pick-up ring about a standing fighter's hips.
            + relay_box((0, 1.2, 0), (1.8, 3.2, max(1.8, (hi - lo) * k))),
            "children": children}


def jaw_controller():
    """The wolf's mouth: shut while idle, snapping open and shut while it bites."""
    def jaw(path, angle):
        return {"path": path, "property": "rotation",
                "keys": [[0, [0, 0, 0]], [0.12, [angle, 0, 0]], [0.24, [0, 0, 0]]]}
    return {"defaultState": "Normal", "states": [
        {"name": "Normal", "length": 0.1, "curves": [
            {"path": "Model/UpperJaw", "property": "rotation", "keys": [[0, [0, 0, 0]]]},
            {"path": "Model/LowerJaw", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]},
        {"name": "Attack", "length": 0.24, "loop": True,
         "curves": [jaw("Model/UpperJaw", -30), jaw("Model/LowerJaw", 25)]},
    ]}


def burst(name, color, count, speed, size, life=0.4, gravity=0.0, extra=()):
    """An effect: a burst of particles, and any primitive flashes, all gone within a second."""
    return {"name": name, "components": [
        {"type": "ParticleSystem", "duration": 0.5, "loop": False, "playOnAwake": True, "burstCount": count,
         "startLifetime": life, "startSpeed": speed, "startSize": size, "endSizeFactor": 0.2,
         "startColor": color + [1], "endColor": color + [0], "gravityModifier": gravity, "maxParticles": count,
         "material": "Assets/ABData/Materials/Spark.mat"}],
        "children": list(extra)}


def flash(scale, mat):
    return {"name": "Flash", "scale": [scale] * 3,
            "components": [{"type": "MeshRenderer", "mesh": "Sphere", "material": "Assets/ABData/Materials/" + mat}]}


EFFECTS = {
    "Eft_Hit": burst("Eft_Hit", [1, 0.9, 0.4], 14, 5, 0.35, extra=[flash(0.6, "Spark.mat")]),
    "Eft_Dust": burst("Eft_Dust", [0.75, 0.68, 0.55], 10, 2, 0.6, life=0.7, gravity=-0.1),
    "Eft_Boom": burst("Eft_Boom", [1, 0.5, 0.15], 24, 7, 0.6, life=0.5, extra=[flash(1.6, "Spark.mat")]),
    "Eft_SpitHit": burst("Eft_SpitHit", [0.6, 0.85, 1], 12, 3, 0.3, gravity=0.5),
    "Eft_SpitMuzzle": burst("Eft_SpitMuzzle", [0.6, 0.85, 1], 6, 2, 0.2, life=0.25),
    "Eft_Muzzle": burst("Eft_Muzzle", [1, 0.6, 0.2], 12, 4, 0.45, life=0.3, extra=[flash(0.8, "Spark.mat")]),
    "Eft_Flash": burst("Eft_Flash", [1, 1, 0.7], 8, 3, 0.5, life=0.2, extra=[flash(0.7, "Spark.mat")]),
    "Eft_Suck": burst("Eft_Suck", [0.8, 0.9, 1], 12, -3, 0.3, life=0.5),
    "Eft_ShieldHit": burst("Eft_ShieldHit", [0.7, 0.85, 1], 16, 4, 0.3, extra=[flash(0.9, "Spark.mat")]),
    "Eft_Bite": burst("Eft_Bite", [0.9, 0.2, 0.2], 10, 3, 0.3),
}


def aim_line():
    """The gun's aim line: a two-point line the weapon places from the muzzle each frame."""
    return {"name": "Eft_AimLine", "components": [
        {"type": "LineRenderer", "useWorldSpace": True, "positions": [[0, 0, 0], [0, 0, 1]],
         "startWidth": 0.12, "endWidth": 0.12, "startColor": [1, 0.25, 0.2, 0.8], "endColor": [1, 0.25, 0.2, 0.3],
         "material": "Assets/ABData/Materials/AimLine.mat"}]}


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def table_rows():
    with open(os.path.join(ABDATA, "StaticData/SDWeapon.tsv")) as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    head = lines[0]
    return [dict(zip(head, row)) for row in lines[1:]]


def main():
    rows = table_rows()
    for row in rows:
        wid = row["id"]
        if wid not in MODELS:
            sys.exit(f"no model for weapon row {wid}")
        spec = MODELS[wid]()
        write(os.path.join(OUT, row["handPrefab"] + ".prefab"), hand(wid, spec))
        spec = MODELS[wid]()
        write(os.path.join(OUT, row["groundPrefab"] + ".prefab"), ground(wid, spec))
        for name in [row["shootEft"]] + row["hitEftsList"].split("|") + [row["shootlinePrefab"]]:
            if name and name not in EFFECTS and name != "Eft_AimLine":
                sys.exit(f"{wid}: no effect {name}")
    for wid, (first, second) in SKINS.items():
        write(os.path.join(MAT_OUT, wid + "_01.mat"), lit(first))
        write(os.path.join(MAT_OUT, wid + "_02.mat"), lit(second))
    for name, color in PLAIN.items():
        write(os.path.join(ABDATA, "Materials", name + ".mat"), lit(color))
    write(os.path.join(ABDATA, "Materials/WeaponGlow.mat"),
          {"shader": "Particles", "color": [1, 0.9, 0.35, 0.45], "mode": "Fade"})
    write(os.path.join(ABDATA, "Materials/AimLine.mat"),
          {"shader": "Particles", "color": [1, 1, 1, 1], "mode": "Fade"})
    for name, effect in EFFECTS.items():
        write(os.path.join(EFT_OUT, name + ".prefab"), effect)
    write(os.path.join(EFT_OUT, "Eft_AimLine.prefab"), aim_line())
    write(os.path.join(OUT, "WolfMouse.controller"), jaw_controller())
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Writes the coin round's push objects under content/Assets/ABData/Prefabs/BattleCoin/ with their
materials under content/Assets/ABData/Materials/BattleCoin/: a gold coin (a thick disc with a raised
face and rim) and a blue diamond (a cut gem standing on its point), both loose bodies on the
"BattleCoin" layer that the fighters shove off the arena.

Each carries a BonusPushObj whose itemID says what it pays as and count how much. The coin's
collider is a flat box, so it slides rather than rolls; the diamond's is a small box around the gem.

Run it from anywhere; it rewrites both templates and their materials.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh as part  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
OUT = os.path.join(ABDATA, "Prefabs/BattleCoin")
MAT_OUT = os.path.join(ABDATA, "Materials/BattleCoin")

MATERIALS = {
    "CoinGold": [1.0, 0.78, 0.12],
    "CoinFace": [1.0, 0.9, 0.45],
    "CoinRim": [0.85, 0.55, 0.05],
    "DiamondBlue": [0.25, 0.6, 1.0],
    "DiamondLight": [0.7, 0.9, 1.0],
}


def mesh(name, prim, pos, scale, mat, euler=None):
    """A looks-only part in one of the coin materials."""
    return part(name, prim, pos, scale, "BattleCoin/" + mat, euler)


def push_object(name, item_id, count, mass, collider, model):
    return {"name": name, "layer": "BattleCoin", "components": [
        {"type": "BonusPushObj", "itemID": item_id, "count": count},
        {"type": "Rigidbody", "mass": mass, "drag": 0.4, "angularDrag": 2.0},
        dict({"type": "BoxCollider"}, **collider),
    ], "children": [{"name": "Model", "children": model}]}


def coin():
    # Cylinder is 1 across and 2 tall: a disc 0.9 across and 0.16 thick, a rim and a face on both sides.
    return push_object("Coin", "BonusCoin", 1, 0.3, {"size": [0.9, 0.16, 0.9]}, [
        mesh("Disc", "Cylinder", (0, 0, 0), (0.9, 0.08, 0.9), "CoinGold"),
        mesh("Rim", "Cylinder", (0, 0, 0), (0.94, 0.06, 0.94), "CoinRim"),
        mesh("FaceTop", "Cylinder", (0, 0.085, 0), (0.6, 0.01, 0.6), "CoinFace"),
        mesh("FaceBottom", "Cylinder", (0, -0.085, 0), (0.6, 0.01, 0.6), "CoinFace"),
        mesh("Mark", "Cube", (0, 0.1, 0), (0.12, 0.02, 0.36), "CoinRim"),
    ])


def diamond():
    # A cube on its corner reads as a cut gem; a flat table on top and a bright core catch the light.
    return push_object("Diamond", "BonusDiamond", 1, 0.4, {"center": [0, 0.35, 0], "size": [0.7, 0.7, 0.7]}, [
        mesh("Gem", "Cube", (0, 0.35, 0), (0.5, 0.5, 0.5), "DiamondBlue", (45, 0, 45)),
        mesh("Table", "Cube", (0, 0.72, 0), (0.42, 0.06, 0.42), "DiamondBlue", (0, 45, 0)),
        mesh("Core", "Sphere", (0, 0.42, 0), (0.34, 0.34, 0.34), "DiamondLight"),
    ])


def main():
    for name, color in MATERIALS.items():
        write(os.path.join(MAT_OUT, name + ".mat"),
              {"shader": "Lit", "color": color, "colors": {"_RimColor": [1, 1, 1, 0.35]}, "floats": {"_RimPower": 3}})
    write(os.path.join(OUT, "Coin.prefab"), coin())
    write(os.path.join(OUT, "Diamond.prefab"), diamond())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the home coin rain's templates: the hanging coin and the x2 gate under
content/Assets/ABData/Prefabs/CommonItems/ ("HomeCoin", "CoinMultiGate"), and the coin drops a fight's
finishing rank places above the home landing spot under content/Assets/ABData/Prefabs/DropCoin/ (the
prefabPath values of SDDropCoin: "CoinPileBig", "CoinPileSmall").

A coin is a gold disc standing up to face the camera, with a wide trigger on the "Item" layer that a
falling fighter's body meets and a chink when it is taken; a gate is a gold frame lying flat, a trigger
the fighter falls through, with an "x2" sign standing on its far edge and a rising chime as it is
passed. Its first child is the point its burst of gold is measured from. A drop is one column of coins
and gates: the fighter falls straight down it from the drop height
of its row, so each coin sits on the column, and the coins below a gate count double.

coin_rain() is shared: the home scene's own column (scripts/make_road_scenes.py) is built with it.

Run it from anywhere; it rewrites the four templates. The materials are the coin round's
(scripts/make_coin_prefabs.py).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh as part  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402
from sound_player import ON_ROOT, sound_player  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFABS = os.path.join(ROOT, "content/Assets/ABData/Prefabs")
COIN_PATH = "Assets/ABData/Prefabs/CommonItems/HomeCoin"
GATE_PATH = "Assets/ABData/Prefabs/CommonItems/CoinMultiGate"
# The coin's row in SDItem: a common item the picker's GetItem accepts.
COIN_ITEM_ID = "HomeCoin"
# How far below the gate its burst shows: where the fighter is a moment after passing it.
GATE_EFFECT_DROP = 3

# Drop layouts, top down: ("coin" | "gate", height above the landing spot). The top coin hangs a few
# units under the row's drop height (SDDropCoin.birthY) and the last well above the ground.
DROPS = {
    # birthY 60: two gates, so the last coins count four.
    "CoinPileBig": [("coin", 56), ("coin", 53), ("coin", 50), ("coin", 47), ("gate", 44),
                    ("coin", 40), ("coin", 37), ("coin", 34), ("coin", 31), ("gate", 27),
                    ("coin", 23), ("coin", 20), ("coin", 17), ("coin", 14), ("coin", 11)],
    # birthY 50: one gate.
    "CoinPileSmall": [("coin", 46), ("coin", 43), ("coin", 40), ("gate", 36),
                      ("coin", 32), ("coin", 28), ("coin", 24), ("coin", 20), ("coin", 16), ("coin", 12)],
}
# The home scene's own column, under the lowest drop height (40): three coins, a gate, four coins.
HOME_RAIN = [("coin", 35), ("coin", 32), ("coin", 29), ("gate", 25),
             ("coin", 21), ("coin", 17), ("coin", 13), ("coin", 9)]


def mesh(name, prim, pos, scale, mat, euler=None):
    """A looks-only part in one of the coin round's coin materials."""
    return part(name, prim, pos, scale, "BattleCoin/" + mat, euler)


def home_coin():
    # Cylinder is 1 across and 2 tall; turned 90 degrees about x its faces look along z, at the camera.
    return {"name": "HomeCoin", "layer": "Item", "components": [
        {"type": "Coin", "itemID": COIN_ITEM_ID, "pickedSoundPlayer": ON_ROOT},
        sound_player("sfx_coin.ogg", 0.6),
        {"type": "BoxCollider", "isTrigger": True, "size": [2.4, 1.4, 2.4]},
        {"type": "ItemCollisionHolder"},
    ], "children": [{"name": "Model", "children": [
        mesh("Disc", "Cylinder", (0, 0, 0), (1.1, 0.08, 1.1), "CoinGold", (90, 0, 0)),
        mesh("Rim", "Cylinder", (0, 0, 0), (1.16, 0.06, 1.16), "CoinRim", (90, 0, 0)),
        mesh("FaceFront", "Cylinder", (0, 0, -0.09), (0.72, 0.01, 0.72), "CoinFace", (90, 0, 0)),
        mesh("FaceBack", "Cylinder", (0, 0, 0.09), (0.72, 0.01, 0.72), "CoinFace", (90, 0, 0)),
        mesh("Mark", "Cube", (0, 0, -0.11), (0.14, 0.44, 0.02), "CoinRim"),
    ]}]}


def gate_sign():
    """"x2" in bars, standing up and facing the camera: a cross, then a seven-segment two."""
    bar = 0.18
    cross = [mesh("Cross%d" % i, "Cube", (-0.7, 0, 0), (bar, 1.1, bar), "CoinRim", (0, 0, angle))
             for i, angle in enumerate((45, -45))]
    # The two's segments: top, upper right, middle, lower left, bottom.
    two = [
        mesh("TwoTop", "Cube", (0.6, 0.6, 0), (0.7, bar, bar), "CoinGold"),
        mesh("TwoUpper", "Cube", (0.95, 0.3, 0), (bar, 0.6, bar), "CoinGold"),
        mesh("TwoMiddle", "Cube", (0.6, 0, 0), (0.7, bar, bar), "CoinGold"),
        mesh("TwoLower", "Cube", (0.25, -0.3, 0), (bar, 0.6, bar), "CoinGold"),
        mesh("TwoBottom", "Cube", (0.6, -0.6, 0), (0.7, bar, bar), "CoinGold"),
    ]
    return {"name": "Sign", "position": [0, 1.4, 1.9], "children": cross + two}


def coin_multi_gate():
    side, bar = 3.8, 0.3
    frame = [
        mesh("Near", "Cube", (0, 0, -side / 2), (side + bar, bar, bar), "CoinGold"),
        mesh("Far", "Cube", (0, 0, side / 2), (side + bar, bar, bar), "CoinGold"),
        mesh("Left", "Cube", (-side / 2, 0, 0), (bar, bar, side), "CoinGold"),
        mesh("Right", "Cube", (side / 2, 0, 0), (bar, bar, side), "CoinGold"),
    ]
    return {"name": "CoinMultiGate", "layer": "Item", "components": [
        {"type": "EatCoinMultiObj", "multi": 2, "yOffset": GATE_EFFECT_DROP, "soundPlayer": ON_ROOT},
        sound_player("sfx_coin_multi.ogg"),
        {"type": "BoxCollider", "isTrigger": True, "size": [side, 0.8, side]},
    ], "children": [{"name": "EftPoint"}, {"name": "Frame", "children": frame}, gate_sign()]}


def coin_rain(name, pos, layout):
    """A column of coins and gates above pos, as nested templates."""
    children = []
    counts = {"coin": 0, "gate": 0}
    for kind, height in layout:
        path = COIN_PATH if kind == "coin" else GATE_PATH
        children.append({"prefab": path, "name": "%s%d" % (kind.capitalize(), counts[kind]),
                         "position": [0, height, 0]})
        counts[kind] += 1
    return {"name": name, "position": list(pos), "children": children}


def main():
    write(os.path.join(PREFABS, "CommonItems/HomeCoin.prefab"), home_coin())
    write(os.path.join(PREFABS, "CommonItems/CoinMultiGate.prefab"), coin_multi_gate())
    for name, layout in DROPS.items():
        write(os.path.join(PREFABS, "DropCoin", name + ".prefab"), coin_rain(name, (0, 0, 0), layout))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the home island's furniture: the home table (StaticData/SDHome.tsv, one item per furniture
spot, in spot order), a template per item under Prefabs/Home/, their materials under Materials/Home/,
the dashed outline of an empty spot (Prefabs/Home/QuadGroup), the smoke a bought item lands in
(Effects/texiao/Vemt/JiangBeiyanwu) and the items' names and descriptions at the end of the language
table.

An item's root stands on the floor at its origin (the spot places it at the spot's origin) and carries
one body and box colliders around its looks, so that with movable furniture the character can shove it.
Sizes are in metres of the island, the character being about 2 tall.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
OUT = os.path.join(ABDATA, "Prefabs/Home")
MAT_OUT = os.path.join(ABDATA, "Materials/Home")
MAT = "Assets/ABData/Materials/Home/"
TABLE = os.path.join(ABDATA, "StaticData/SDHome.tsv")
LANGUAGE = os.path.join(ABDATA, "StaticData/SDLaguage.tsv")
SMOKE = os.path.join(ABDATA, "Effects/texiao/Vemt/JiangBeiyanwu.prefab")
# The language rows this script owns run from this key to the end of the table.
LANGUAGE_FIRST_KEY = "Home_Table"

MATERIALS = {
    "Wood": {"shader": "Lit", "color": [0.7, 0.48, 0.27, 1]},
    "DarkWood": {"shader": "Lit", "color": [0.45, 0.29, 0.16, 1]},
    "Fabric": {"shader": "Lit", "color": [0.86, 0.33, 0.3, 1]},
    "Cushion": {"shader": "Lit", "color": [0.96, 0.8, 0.45, 1]},
    "White": {"shader": "Lit", "color": [0.94, 0.94, 0.92, 1]},
    "Steel": {"shader": "Lit", "color": [0.62, 0.65, 0.7, 1]},
    "Black": {"shader": "Lit", "color": [0.12, 0.12, 0.14, 1]},
    "Screen": {"shader": "Lit", "color": [0.2, 0.45, 0.85, 1]},
    "Water": {"shader": "Lit", "mode": "Transparent", "color": [0.35, 0.7, 1, 0.45]},
    "Fish": {"shader": "Lit", "color": [1, 0.55, 0.1, 1]},
    "LampLight": {"shader": "Lit", "color": [1, 0.93, 0.6, 1]},
    "Blanket": {"shader": "Lit", "color": [0.35, 0.6, 0.9, 1]},
    "Pillow": {"shader": "Lit", "color": [1, 1, 1, 1]},
    "Vent": {"shader": "Lit", "color": [0.55, 0.58, 0.62, 1]},
    "Rug": {"shader": "Lit", "color": [0.55, 0.8, 0.5, 1]},
    "Dash": {"shader": "Unlit", "color": [1, 1, 1, 1]},
    "Plate": {"shader": "Unlit", "mode": "Transparent", "color": [0.3, 0.95, 0.5, 0.45]},
    "Smoke": {"shader": "Particles", "mode": "Fade", "color": [0.92, 0.9, 0.86, 1]},
}


def part(name, prim, pos, scale, mat, euler=None):
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": prim, "material": MAT + mat + ".mat"}]}
    if euler:
        obj["euler"] = list(euler)
    return obj


def box(w, h, d, y0=0.0, x=0.0, z=0.0):
    """A box collider w by h by d standing on y0."""
    return {"type": "BoxCollider", "center": [x, y0 + h / 2, z], "size": [w, h, d]}


def legs(w, d, h, mat, thick=0.12):
    """Four legs under a top w by d, h tall."""
    x, z = w / 2 - thick, d / 2 - thick
    return [part("Leg%d" % i, "Cube", (sx * x, h / 2, sz * z), (thick, h, thick), mat)
            for i, (sx, sz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])]


def table():
    return [box(2.2, 1.0, 1.4)], [part("Top", "Cube", (0, 0.95, 0), (2.2, 0.1, 1.4), "Wood")] + \
        legs(2.2, 1.4, 0.9, "DarkWood")


def sofa():
    looks = [part("Seat", "Cube", (0, 0.35, 0.1), (2.6, 0.5, 1.0), "Fabric"),
             part("Back", "Cube", (0, 0.9, -0.45), (2.6, 1.0, 0.3), "Fabric"),
             part("ArmL", "Cube", (-1.2, 0.6, 0.05), (0.3, 0.6, 1.1), "Fabric"),
             part("ArmR", "Cube", (1.2, 0.6, 0.05), (0.3, 0.6, 1.1), "Fabric"),
             part("CushionL", "Cube", (-0.55, 0.65, 0.15), (1.0, 0.12, 0.8), "Cushion"),
             part("CushionR", "Cube", (0.55, 0.65, 0.15), (1.0, 0.12, 0.8), "Cushion")]
    return [box(2.7, 0.7, 1.1), box(2.7, 0.7, 0.3, 0.7, z=-0.45)], looks


def water_dispenser():
    looks = [part("Body", "Cube", (0, 0.6, 0), (0.6, 1.2, 0.6), "White"),
             part("Bottle", "Cylinder", (0, 1.6, 0), (0.45, 0.4, 0.45), "Water"),
             part("TapHot", "Cube", (-0.12, 0.85, 0.32), (0.08, 0.1, 0.08), "Fabric"),
             part("TapCold", "Cube", (0.12, 0.85, 0.32), (0.08, 0.1, 0.08), "Screen")]
    return [box(0.6, 2.0, 0.6)], looks


def tv():
    looks = [part("Frame", "Cube", (0, 0.9, 0), (2.0, 1.15, 0.12), "Black"),
             part("Screen", "Cube", (0, 0.9, 0.065), (1.85, 1.0, 0.02), "Screen"),
             part("Stand", "Cube", (0, 0.15, 0), (0.7, 0.06, 0.35), "Black"),
             part("Neck", "Cube", (0, 0.25, 0), (0.12, 0.2, 0.08), "Black")]
    return [box(2.0, 1.5, 0.4)], looks


def tv_cabinet():
    looks = [part("Body", "Cube", (0, 0.35, 0), (2.6, 0.6, 0.6), "Wood"),
             part("DoorL", "Cube", (-0.65, 0.35, 0.31), (1.2, 0.5, 0.02), "DarkWood"),
             part("DoorR", "Cube", (0.65, 0.35, 0.31), (1.2, 0.5, 0.02), "DarkWood")] + \
        legs(2.6, 0.6, 0.05, "DarkWood", 0.1)
    return [box(2.6, 0.65, 0.6)], looks


def fridge():
    looks = [part("Body", "Cube", (0, 1.1, 0), (1.0, 2.2, 0.9), "White"),
             part("Split", "Cube", (0, 1.45, 0.455), (0.98, 0.03, 0.02), "Steel"),
             part("HandleTop", "Cube", (0.4, 1.8, 0.48), (0.05, 0.4, 0.05), "Steel"),
             part("HandleBottom", "Cube", (0.4, 1.0, 0.48), (0.05, 0.5, 0.05), "Steel")]
    return [box(1.0, 2.2, 0.9)], looks


def lamp():
    looks = [part("Base", "Cylinder", (0, 0.03, 0), (0.5, 0.03, 0.5), "Steel"),
             part("Pole", "Cylinder", (0, 0.8, 0), (0.06, 0.78, 0.06), "Steel"),
             part("Shade", "Cylinder", (0, 1.7, 0), (0.7, 0.2, 0.7), "LampLight")]
    return [box(0.6, 1.9, 0.6)], looks


def shoe_cabinet():
    looks = [part("Body", "Cube", (0, 0.5, 0), (1.4, 1.0, 0.45), "Wood")] + \
        [part("Shelf%d" % i, "Cube", (0, 0.25 + 0.3 * i, 0.23), (1.3, 0.04, 0.02), "DarkWood") for i in range(3)] + \
        [part("Shoe%d" % i, "Capsule", (-0.4 + 0.4 * i, 1.07, 0), (0.15, 0.12, 0.15), "Fabric", (90, 0, 0))
         for i in range(3)]
    return [box(1.4, 1.1, 0.45)], looks


def bed():
    looks = [part("Frame", "Cube", (0, 0.25, 0), (2.0, 0.4, 3.0), "Wood"),
             part("Mattress", "Cube", (0, 0.55, 0), (1.9, 0.25, 2.9), "White"),
             part("Blanket", "Cube", (0, 0.7, 0.35), (1.95, 0.08, 2.1), "Blanket"),
             part("Pillow", "Cube", (0, 0.75, -1.15), (1.2, 0.18, 0.45), "Pillow"),
             part("Headboard", "Cube", (0, 0.75, -1.45), (2.0, 1.5, 0.12), "DarkWood")]
    return [box(2.0, 0.8, 3.0), box(2.0, 1.5, 0.15, z=-1.45)], looks


def coffee_table():
    looks = [part("Top", "Cube", (0, 0.5, 0), (1.6, 0.08, 0.9), "Wood"),
             part("Shelf", "Cube", (0, 0.15, 0), (1.4, 0.04, 0.7), "DarkWood")] + legs(1.6, 0.9, 0.46, "DarkWood", 0.08)
    return [box(1.6, 0.55, 0.9)], looks


def air_conditioner():
    looks = [part("Body", "Cube", (0, 1.0, 0), (0.7, 2.0, 0.5), "White"),
             part("Vent", "Cube", (0, 1.55, 0.255), (0.55, 0.4, 0.02), "Vent"),
             part("Panel", "Cube", (0, 1.05, 0.255), (0.3, 0.15, 0.02), "Screen")]
    return [box(0.7, 2.0, 0.5)], looks


def bedside_table():
    looks = [part("Body", "Cube", (0, 0.3, 0), (0.6, 0.6, 0.5), "Wood"),
             part("Drawer", "Cube", (0, 0.4, 0.255), (0.5, 0.18, 0.02), "DarkWood"),
             part("Knob", "Sphere", (0, 0.4, 0.28), (0.06, 0.06, 0.06), "Steel"),
             part("Lamp", "Sphere", (0.1, 0.72, 0), (0.24, 0.24, 0.24), "LampLight")]
    return [box(0.6, 0.85, 0.5)], looks


def footstool():
    looks = [part("Seat", "Cylinder", (0, 0.3, 0), (0.7, 0.12, 0.7), "Cushion"),
             part("Base", "Cylinder", (0, 0.1, 0), (0.6, 0.1, 0.6), "Fabric")]
    return [box(0.7, 0.42, 0.7)], looks


def aquarium():
    looks = [part("Cabinet", "Cube", (0, 0.4, 0), (1.8, 0.8, 0.7), "DarkWood"),
             part("Tank", "Cube", (0, 1.25, 0), (1.7, 0.9, 0.6), "Water"),
             part("Lid", "Cube", (0, 1.73, 0), (1.75, 0.06, 0.65), "Black"),
             part("Sand", "Cube", (0, 0.84, 0), (1.66, 0.06, 0.56), "Cushion"),
             part("Fish1", "Sphere", (-0.35, 1.2, 0), (0.3, 0.16, 0.08), "Fish"),
             part("Fish2", "Sphere", (0.4, 1.4, 0.1), (0.24, 0.13, 0.07), "Fish"),
             part("Weed", "Capsule", (0.1, 1.05, -0.1), (0.06, 0.18, 0.06), "Rug")]
    return [box(1.8, 1.76, 0.7)], looks


def air_conditioner_wall():
    """The second cooler: a split unit on a stand, its fan box beside it."""
    looks = [part("Stand", "Cube", (0, 0.6, 0), (0.15, 1.2, 0.15), "Steel"),
             part("Body", "Cube", (0, 1.45, 0), (1.3, 0.45, 0.35), "White"),
             part("Vent", "Cube", (0, 1.32, 0.18), (1.1, 0.08, 0.02), "Vent"),
             part("Foot", "Cube", (0, 0.03, 0), (0.8, 0.06, 0.5), "Steel")]
    return [box(1.3, 1.7, 0.5)], looks


# id, spot (the spot's enum name), yield, price, adverts, Chinese name, English name, Chinese line,
# English line, builder. The order is the spots' order.
ITEMS = [
    ("Table", "LivingRoomZhuozi", 2, 150, 0, "餐桌", "Table", "结实的餐桌", "A sturdy dining table.", table),
    ("Sofa", "LivingRoomShafa", 2, 200, 0, None, None, None, None, sofa),
    ("WaterDispenser", "LivingRoomYinshuiji", 1, 100, 0, "饮水机", "Water Cooler", "随时来杯清水",
     "Fresh water any time.", water_dispenser),
    ("TV", "LivingRoomDianshi", 3, 300, 0, "电视", "TV", "超大屏幕看比赛", "A big screen for the matches.", tv),
    ("TVCabinet", "LivingRoomDianshigui", 1, 120, 0, "电视柜", "TV Stand", "放电视的柜子",
     "A low cabinet for the TV.", tv_cabinet),
    ("Fridge", "LivingRoomBingxiang", 3, 350, 0, "冰箱", "Fridge", "装满零食的冰箱", "Full of snacks.", fridge),
    ("Lamp", "LivingRoomDeng", 1, 120, 0, None, None, None, None, lamp),
    ("ShoeCabinet", "LivingRoomXiegui", 1, 100, 0, "鞋柜", "Shoe Rack", "摆好每一双鞋",
     "A place for every pair of shoes.", shoe_cabinet),
    ("Bed", "LivingRoomChuang", 4, 450, 0, "床", "Bed", "美美睡一觉", "For a good night's sleep.", bed),
    ("CoffeeTable", "LivingRoomChaji", 1, 120, 0, "茶几", "Coffee Table", "放茶杯的小桌",
     "A low table for your tea.", coffee_table),
    ("AirConditioner", "LivingRoomKongtiao", 2, 250, 0, "空调", "Air Conditioner", "夏天也凉快",
     "Cool even in summer.", air_conditioner),
    ("BedsideTable", "LivingRoomChuangtougui1", 1, 100, 0, "床头柜", "Bedside Table", "床边的小柜子",
     "A little cabinet by the bed.", bedside_table),
    ("Footstool", "LivingRoomJiaota", 1, 80, 0, "脚踏", "Footstool", "歇歇脚", "Put your feet up.", footstool),
    ("Aquarium", "LivingRoomYugang", 4, 500, 0, None, None, None, None, aquarium),
    ("AirConditioner2", "LivingRoomKongtiao1", 2, 250, 0, "挂式空调", "Split Air Conditioner", "卧室也凉快",
     "Keeps the bedroom cool.", air_conditioner_wall),
]

HEADER = ["id", "pos", "collectDiamond", "price", "prefabName", "adsCnt", "name", "desc", "icon"]


def mass_of(colliders):
    volume = sum(c["size"][0] * c["size"][1] * c["size"][2] for c in colliders)
    return round(max(5.0, 40 * volume), 1)


def item_prefab(item_id, build):
    colliders, looks = build()
    return {"name": item_id,
            "components": colliders + [{"type": "Rigidbody", "mass": mass_of(colliders), "drag": 0.5,
                                        "angularDrag": 2}],
            "children": looks}


def dash(name, pos, scale):
    """A dash template, hidden until the outline copies it; its mesh runs from its origin."""
    return {"name": name, "active": False,
            "children": [part("Mesh", "Cube", pos, scale, "Dash")]}


def quad_group():
    """The outline of an empty spot: a horizontal dash reaches 0.4 along +x, a vertical one 0.5 along
    -z, and the floor plate is a thin box laid flat (the outline scales it to the spot)."""
    plate = part("Bottom", "Cube", (0, 0.05, 0), (1, 1, 0.1), "Plate", (90, 0, 0))
    plate["active"] = False
    return {"name": "QuadGroup",
            "components": [{"type": "QuadGroup", "interval": 1,
                            "_lineVertical": {"ref": "LineVertical"},
                            "_lineHorizontal": {"ref": "LineHorizontal"},
                            "_bottom": {"ref": "Bottom"}}],
            "children": [dash("LineVertical", (0, 0, -0.25), (0.1, 0.02, 0.5)),
                         dash("LineHorizontal", (0.2, 0, 0), (0.4, 0.02, 0.1)),
                         plate]}


def smoke():
    return {"name": "JiangBeiyanwu",
            "components": [{"type": "ParticleSystem", "duration": 1.0, "loop": False, "playOnAwake": True,
                            "burstCount": 24, "startLifetime": 1.2, "startSpeed": 2.5, "startSize": 0.9,
                            "endSizeFactor": 2.2, "startColor": [0.95, 0.93, 0.88, 0.9],
                            "endColor": [0.95, 0.93, 0.88, 0], "gravityModifier": -0.05, "maxParticles": 24,
                            "material": MAT + "Smoke.mat"}]}


def write_table():
    lines = ["\t".join(HEADER)]
    for item_id, pos, gain, price, ads, *_ in ITEMS:
        lines.append("\t".join([item_id, pos, str(gain), str(price), item_id, str(ads), "Home_" + item_id,
                                "Home_%s_Desc" % item_id, "icon_" + item_id.lower()]))
    with open(TABLE, "w") as f:
        f.write("\n".join(lines) + "\n")


def write_language():
    with open(LANGUAGE) as f:
        rows = f.read().splitlines()
    keys = [row.split("\t")[0] for row in rows]
    if LANGUAGE_FIRST_KEY in keys:
        rows = rows[:keys.index(LANGUAGE_FIRST_KEY)]
        keys = keys[:len(rows)]
    block = []
    for item_id, _pos, gain, _price, _ads, zh, en, zh_line, en_line, _build in ITEMS:
        if zh is None:
            # Rows an earlier table already names keep theirs.
            for key in ("Home_" + item_id, "Home_%s_Desc" % item_id):
                if key not in keys:
                    sys.exit("language table lacks " + key)
            continue
        block.append("\t".join(["Home_" + item_id, zh, en]))
        block.append("\t".join(["Home_%s_Desc" % item_id, "%s，每次收集产出%d颗钻石。" % (zh_line, gain),
                                "%s Gives %d diamond%s per collection." % (en_line, gain, "" if gain == 1 else "s")]))
    assert block[0].startswith(LANGUAGE_FIRST_KEY + "\t")
    with open(LANGUAGE, "w") as f:
        f.write("\n".join(rows + block) + "\n")


def main():
    os.makedirs(MAT_OUT, exist_ok=True)
    for name, mat in MATERIALS.items():
        with open(os.path.join(MAT_OUT, name + ".mat"), "w") as f:
            json.dump(mat, f)
            f.write("\n")
    for item in ITEMS:
        write(os.path.join(OUT, item[0] + ".prefab"), item_prefab(item[0], item[-1]))
    write(os.path.join(OUT, "QuadGroup.prefab"), quad_group())
    write(SMOKE, smoke())
    write_table()
    write_language()


if __name__ == "__main__":
    main()

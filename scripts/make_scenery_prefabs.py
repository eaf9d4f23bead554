#!/usr/bin/env python3
"""Writes the arena scenery under content/Assets/ABData/Prefabs/Env/ and its materials under
Materials/Env/: three breakable walls, the empty parent a slice hangs its cut-off part on, a bumper post
and a launcher pad.

A breakable wall is a root with a WallBoom whose direct children are its pre-cut pieces, each on the
"Wall" layer with a WallBoomChild, a primitive mesh and a convex mesh collider taken from that mesh
(the wall gives every piece a kinematic body when it is made). The tag of a piece decides which melee
weapons break it: the weapon table names "Wood", "Glass" or "All". A slice cuts off the pieces at least
as far from the wall's pivot as the piece hit, so each wall's pivot is where its cut should start from:
the fence's at its left foot (a blow cuts off the far end), the window's and the rock pile's at the
middle of their base (a blow takes the top off).
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import mesh  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
OUT = os.path.join(ABDATA, "Prefabs/Env")
MAT_OUT = os.path.join(ABDATA, "Materials/Env")

# The tags the weapon table's torranBrokenTags name, one per kind of wall.
WALL_TAGS = {"Wood", "Glass", "Rock"}

MATERIALS = {
    "WoodLight": {"shader": "Lit", "color": [0.72, 0.5, 0.28, 1]},
    "WoodDark": {"shader": "Lit", "color": [0.55, 0.35, 0.18, 1]},
    "Glass": {"shader": "Lit", "mode": "Transparent", "color": [0.62, 0.86, 1, 0.45]},
    "GlassShard": {"shader": "Lit", "mode": "Transparent", "color": [0.7, 0.9, 1, 0.6]},
    "WindowFrame": {"shader": "Lit", "color": [0.35, 0.37, 0.42, 1]},
    "Rock": {"shader": "Lit", "color": [0.5, 0.47, 0.44, 1]},
    "RockDark": {"shader": "Lit", "color": [0.36, 0.34, 0.33, 1]},
    "BumperRed": {"shader": "Lit", "color": [0.9, 0.15, 0.12, 1]},
    "BumperWhite": {"shader": "Lit", "color": [0.95, 0.95, 0.95, 1]},
    "BumperTop": {"shader": "Lit", "color": [1, 0.85, 0.2, 1]},
    "PadBase": {"shader": "Lit", "color": [0.25, 0.27, 0.32, 1]},
    "PadTop": {"shader": "Lit", "color": [0.15, 0.8, 0.45, 1]},
    "PadArrow": {"shader": "Lit", "color": [1, 1, 0.85, 1]},
}


def looks(name, prim, pos, scale, mat, euler=None):
    """A looks-only part in one of the scenery materials."""
    return mesh(name, prim, pos, scale, "Env/" + mat, euler)


# Mass of a piece by its tag: heavy enough that a weapon's burst impulse (hundreds of N·s in the weapon
# table) throws it a few metres, not out of the arena.
PIECE_MASS = {"Wood": 30, "Glass": 20, "Rock": 60}


def piece(name, tag, pos, scale, mat, euler=None, prim="Cube"):
    """A pre-cut piece: its collider is the hull of its own mesh; it stands still until its wall breaks.
    Pieces never overlap, so a burst does not shove them apart by itself."""
    obj = looks(name, prim, pos, scale, mat, euler)
    obj["tag"] = tag
    obj["layer"] = "Wall"
    obj["components"] += [{"type": "MeshCollider", "convex": True},
                          {"type": "Rigidbody", "mass": PIECE_MASS[tag], "isKinematic": True},
                          {"type": "WallBoomChild"}]
    return obj


def wall(name, max_hit, pieces, extra=(), not_boom=None):
    boom = {"type": "WallBoom", "maxHitTime": max_hit, "upForceOffset": 1,
            "waitStartDownTime": 2, "waitDestroyTime": 1.5}
    if not_boom:
        boom["notBoomObj"] = {"ref": not_boom}
    return {"name": name, "layer": "Wall", "components": [boom], "children": list(pieces) + list(extra)}


def wood_fence():
    """Five planks, each cut in a lower and an upper half, on two rails; the pivot is the left foot,
    the fence runs along +x."""
    parts = []
    for i in range(5):
        x = 0.3 + i * 0.56
        mat = "WoodLight" if i % 2 == 0 else "WoodDark"
        parts.append(piece(f"Plank{i}Low", "Wood", (x, 0.4, 0), (0.5, 0.8, 0.14), mat))
        parts.append(piece(f"Plank{i}High", "Wood", (x, 1.05, 0), (0.5, 0.48, 0.14), mat))
        parts.append(piece(f"Plank{i}Tip", "Wood", (x, 1.55, 0), (0.33, 0.33, 0.14), mat, (0, 0, 45)))
    for i, y in enumerate((0.45, 1.15)):
        parts.append(piece(f"Rail{i}", "Wood", (1.42, y, -0.13), (2.9, 0.16, 0.1), "WoodDark"))
    return wall("WallBoom_Wood", 3, parts)


def glass_window():
    """A window of six panes between two posts, shown whole until it bursts; the pivot is the middle of
    its base, the window faces -z."""
    panes = []
    for row in range(2):
        for col in range(3):
            x = -0.63 + col * 0.63
            y = 0.6 + row * 0.73
            panes.append(piece(f"Pane{row}{col}", "Glass", (x, y, 0), (0.6, 0.7, 0.06), "GlassShard"))
    frame = [
        looks("PostLeft", "Cube", (-1.05, 0.95, 0), (0.16, 1.9, 0.2), "WindowFrame"),
        looks("PostRight", "Cube", (1.05, 0.95, 0), (0.16, 1.9, 0.2), "WindowFrame"),
        looks("Sill", "Cube", (0, 0.12, 0), (2.26, 0.24, 0.24), "WindowFrame"),
    ]
    intact = {"name": "Intact", "children": [
        looks("Glass", "Cube", (0, 0.96, 0), (1.9, 1.45, 0.05), "Glass"),
        looks("MullionV1", "Cube", (-0.315, 0.96, -0.04), (0.04, 1.45, 0.02), "WindowFrame"),
        looks("MullionV2", "Cube", (0.315, 0.96, -0.04), (0.04, 1.45, 0.02), "WindowFrame"),
        looks("MullionH", "Cube", (0, 0.965, -0.04), (1.9, 0.04, 0.02), "WindowFrame"),
    ]}
    return wall("WallBoom_Glass", 1, panes, frame + [intact], not_boom="Intact")


def rock_pile():
    """Round boulders stacked three, two and one high, each resting on the ones below; the pivot is the
    middle of its base."""
    parts = []
    rows = [((-0.9, 0.0, 0.9), (0.85, 0.6, 0.8), 0.3),
            ((-0.45, 0.45), (0.8, 0.56, 0.75), 0.88),
            ((0.0,), (0.7, 0.5, 0.65), 1.41)]
    for level, (xs, size, y) in enumerate(rows):
        for i, x in enumerate(xs):
            mat = "Rock" if (level + i) % 2 == 0 else "RockDark"
            parts.append(piece(f"Boulder{level}{i}", "Rock", (x, y, 0), size, mat, (0, 20 * i - 10, 0),
                               prim="Sphere"))
    return wall("WallBoom_Rock", 2, parts)


def wall_boom_parent():
    """The free part of a sliced wall: the slice fills in its pieces and body."""
    return {"name": "WallBoomParent", "layer": "Wall", "components": [{"type": "WallBoom"}]}


def bumper_post():
    """A striped post that bounces away whoever touches it."""
    stripes = [looks(f"Stripe{i}", "Cylinder", (0, 0.2 + i * 0.4, 0), (0.9, 0.2, 0.9),
                     "BumperRed" if i % 2 == 0 else "BumperWhite") for i in range(4)]
    return {"name": "BumperPost", "layer": "Wall",
            "components": [
                {"type": "CapsuleCollider", "center": [0, 0.85, 0], "radius": 0.45, "height": 1.7},
                {"type": "CommonHitItem", "force": 30, "mode": 1, "forwardRatio": 0.5}],
            "children": stripes + [
                looks("Cap", "Sphere", (0, 1.6, 0), (0.95, 0.5, 0.95), "BumperTop"),
                looks("Foot", "Cylinder", (0, 0.04, 0), (1.2, 0.04, 1.2), "BumperTop")]}


def launch_pad():
    """A pad that throws whoever steps on it up and along their facing; chevrons on it point up."""
    arrows = []
    for i, z in enumerate((-0.45, 0.15)):
        arrows.append(looks(f"Arrow{i}L", "Cube", (-0.22, 0.2, z), (0.6, 0.04, 0.14), "PadArrow", (0, -45, 0)))
        arrows.append(looks(f"Arrow{i}R", "Cube", (0.22, 0.2, z), (0.6, 0.04, 0.14), "PadArrow", (0, 45, 0)))
    return {"name": "LaunchPad",
            "components": [
                {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0], "size": [1.8, 1, 1.8]},
                {"type": "RolePushObj", "force": 30, "forwardRatio": 0.5}],
            "children": [
                looks("Base", "Cube", (0, 0.07, 0), (2, 0.14, 2), "PadBase"),
                looks("Top", "Cylinder", (0, 0.16, 0), (1.6, 0.03, 1.6), "PadTop"),
            ] + arrows}


def weapon_tags():
    with open(os.path.join(ABDATA, "StaticData/SDWeapon.tsv")) as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    column = lines[0].index("torranBrokenTags")
    return {tag for row in lines[1:] for tag in row[column].split("|") if tag}


def main():
    unknown = weapon_tags() - WALL_TAGS - {"Null", "All"}
    if unknown:
        sys.exit(f"the weapon table breaks walls tagged {sorted(unknown)}, which no wall here carries")
    for prefab in (wood_fence(), glass_window(), rock_pile(), wall_boom_parent(), bumper_post(), launch_pad()):
        write(os.path.join(OUT, prefab["name"] + ".prefab"), prefab)
    for name, material in MATERIALS.items():
        write(os.path.join(MAT_OUT, name + ".mat"), material)
    return 0


if __name__ == "__main__":
    sys.exit(main())

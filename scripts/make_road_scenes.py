#!/usr/bin/env python3
"""Writes the scenes a game's road loads under content/Scenes/: the home island, the two arena battle
scenes (one whose edge is a circle, one whose edge is a hexagon) and the coin-round arena, with the
materials they need under content/Assets/ABData/Materials/Scenes/.

Every scene has the root object "SceneCfg" with the round's arena (MapManager, its centre and edge
points as children), spawning manager and rule manager, and "RebirthPoints", the places where the
characters drop in. The ground is one static convex collider on the "Ground" layer under a top of
primitive meshes; a sea far below and a collider under it catch whatever falls off. The scene names
are the ones the game configurations and the battle cards name.

Run it from anywhere; it rewrites the four scenes and the materials.
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content/Scenes")
MATERIALS = os.path.join(ROOT, "content/Assets/ABData/Materials/Scenes")
MAT = "Assets/ABData/Materials/"
PROPS = "Assets/ABData/Prefabs/Props/"
ENV = "Assets/ABData/Prefabs/Env/"

# The scenes' own colours: lit, with the soft rim light the shipped materials use.
SCENE_MATERIALS = {
    "Sand": [0.93, 0.84, 0.6],
    "Grass": [0.42, 0.76, 0.34],
    "GrassDark": [0.3, 0.6, 0.27],
    "Cliff": [0.62, 0.52, 0.4],
    "HouseWall": [0.97, 0.92, 0.8],
    "Roof": [0.82, 0.28, 0.22],
    "Door": [0.45, 0.28, 0.15],
    "Window": [0.55, 0.8, 0.95],
    "Dock": [0.7, 0.52, 0.32],
    "Flag": [0.95, 0.8, 0.15],
    "ArenaStone": [0.58, 0.6, 0.68],
    "ArenaRing": [0.95, 0.95, 0.97],
    "DesertFloor": [0.93, 0.68, 0.38],
    "DesertSide": [0.7, 0.45, 0.28],
    "Crate": [0.78, 0.56, 0.3],
    "Gold": [1.0, 0.8, 0.2],
    "GoldDark": [0.8, 0.55, 0.1],
    "CoinFloor": [0.55, 0.32, 0.7],
}


def material(name):
    return MAT + "Scenes/" + name + ".mat"


def write_materials():
    os.makedirs(MATERIALS, exist_ok=True)
    for name, color in SCENE_MATERIALS.items():
        text = {"shader": "Lit", "color": color, "colors": {"_RimColor": [1, 1, 1, 0.18]},
                "floats": {"_RimPower": 4}}
        with open(os.path.join(MATERIALS, name + ".mat"), "w") as out:
            json.dump(text, out)
            out.write("\n")


def mesh(name, prim, pos, scale, mat, euler=None):
    """A looks-only object: Cube and Sphere are 1 across, Cylinder is 1 across and 2 tall."""
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": prim, "material": mat}]}
    if euler:
        obj["euler"] = list(euler)
    return obj


def prefab(path, name, pos, yaw=0):
    obj = {"prefab": path, "name": name, "position": list(pos)}
    if yaw:
        obj["euler"] = [0, yaw, 0]
    return obj


def ring(count, radius, y=0.0, phase=0.0):
    """Points evenly around the vertical axis, the first at angle phase (degrees) from +x."""
    points = []
    for i in range(count):
        angle = math.radians(phase + 360.0 * i / count)
        points.append([round(radius * math.cos(angle), 3), y, round(radius * math.sin(angle), 3)])
    return points


def prism_collider(name, outline, top, depth):
    """A static convex ground collider: the outline (x, z points) from top down by depth."""
    vertices = [[x, top, z] for x, _, z in outline] + [[x, top - depth, z] for x, _, z in outline]
    return {"name": name, "layer": "Ground",
            "components": [{"type": "MeshCollider", "convex": True, "vertices": vertices}]}


def sea():
    return [mesh("Sea", "Cube", (0, -8, 0), (400, 0.2, 400), MAT + "Sea.mat"),
            {"name": "SeaBed", "position": [0, -60, 0],
             "components": [{"type": "BoxCollider", "size": [400, 2, 400]}]}]


def camera(pos, euler):
    return {"name": "Main Camera", "tag": "MainCamera", "position": list(pos), "euler": list(euler),
            "components": [{"type": "Camera", "clearFlags": 2, "backgroundColor": [0.55, 0.75, 0.95, 1],
                            "fieldOfView": 60}]}


def sun():
    return {"name": "Sun", "euler": [50, -30, 0], "components": [{"type": "Light", "intensity": 1}]}


def points(name, positions):
    return {"name": name, "children": [{"name": "Point%d" % i, "position": p} for i, p in enumerate(positions)]}


def scene_config_circle(radius, rebirth):
    """The round's managers over a circle arena of that radius about the origin."""
    return {"name": "SceneCfg",
            "components": [{"type": "MapManager", "edgeType": 0, "centerPoint": {"ref": "SceneCfg/Center"},
                            "radiusPoint": {"ref": "SceneCfg/RadiusPoint"}},
                           {"type": "GameResMng"}, {"type": "GameRuleMng"}],
            "children": [{"name": "Center", "position": [0, 0, 0]},
                         {"name": "RadiusPoint", "position": [radius, 0, 0]},
                         points("RebirthPoints", rebirth)]}


def scene_config_polygon(corners, rebirth):
    """The round's managers over a polygon arena with those corners in order around it."""
    names = ["Corner%d" % i for i in range(len(corners))]
    return {"name": "SceneCfg",
            "components": [{"type": "MapManager", "edgeType": 1, "centerPoint": {"ref": "SceneCfg/Center"},
                            "edgePointsList": [{"ref": "SceneCfg/" + n} for n in names]},
                           {"type": "GameResMng"}, {"type": "GameRuleMng"}],
            "children": [{"name": "Center", "position": [0, 0, 0]}]
            + [{"name": n, "position": c} for n, c in zip(names, corners)]
            + [points("RebirthPoints", rebirth)]}


def disc(name, radius, top, thickness, mat):
    """A round slab whose top face is at height top."""
    return mesh(name, "Cylinder", (0, top - thickness / 2, 0), (2 * radius, thickness / 2, 2 * radius), mat)


def house(pos, yaw):
    """A small cottage: walls, a pitched roof of two slabs, a door, two windows and a chimney."""
    walls = {"name": "Walls", "layer": "Wall", "position": [0, 1.6, 0],
             "components": [{"type": "BoxCollider", "size": [6, 3.2, 4.6]}],
             "children": [mesh("Mesh", "Cube", (0, 0, 0), (6, 3.2, 4.6), material("HouseWall"))]}
    return {"name": "House", "position": list(pos), "euler": [0, yaw, 0], "children": [
        walls,
        mesh("RoofLeft", "Cube", (0, 3.95, -1.2), (6.8, 0.3, 3.2), material("Roof"), (-35, 0, 0)),
        mesh("RoofRight", "Cube", (0, 3.95, 1.2), (6.8, 0.3, 3.2), material("Roof"), (35, 0, 0)),
        mesh("Gable", "Cube", (0, 3.6, 0), (5.8, 1.3, 2.4), material("HouseWall"), (0, 0, 0)),
        mesh("Door", "Cube", (0, 1.0, -2.32), (1.2, 2.0, 0.1), material("Door")),
        mesh("WindowLeft", "Cube", (-1.9, 1.9, -2.32), (1.0, 0.9, 0.1), material("Window")),
        mesh("WindowRight", "Cube", (1.9, 1.9, -2.32), (1.0, 0.9, 0.1), material("Window")),
        mesh("Chimney", "Cube", (1.8, 4.6, 1.0), (0.7, 1.6, 0.7), material("Cliff")),
    ]}


def dock(pos, yaw, planks):
    """A wooden pier reaching out to sea: planks on posts."""
    children = []
    for i in range(planks):
        children.append(mesh("Plank%d" % i, "Cube", (0, 0, 1.1 * i), (2.6, 0.2, 1.0), material("Dock")))
    for i in range(0, planks, 2):
        for side in (-1.1, 1.1):
            children.append(mesh("Post%d_%s" % (i, "L" if side < 0 else "R"), "Cylinder",
                                 (side, -1.2, 1.1 * i), (0.3, 1.2, 0.3), material("Door")))
    return {"name": "Dock", "position": list(pos), "euler": [0, yaw, 0], "children": children}


def flag(pos):
    """The pole with the yellow flag that marks where the flight to the arena starts."""
    return {"name": "ArenaFlag", "position": list(pos), "children": [
        mesh("Pole", "Cylinder", (0, 2.5, 0), (0.2, 2.5, 0.2), material("ArenaRing")),
        mesh("Cloth", "Cube", (0.9, 4.3, 0), (1.6, 1.0, 0.08), material("Flag")),
    ]}


def home_scene():
    radius = 17.0
    island = ring(32, radius)
    world = {"name": "World", "children": [
        prism_collider("Ground", island, 0, 3),
        disc("Beach", radius + 1.2, -0.25, 2.6, material("Sand")),
        disc("Meadow", radius - 1.0, 0.0, 0.4, material("Grass")),
        disc("Lawn", 6.0, 0.02, 0.1, material("GrassDark")),
        disc("Cliff", radius + 0.6, -2.6, 3.0, material("Cliff")),
        house((0, 0, 8.5), 0),
        dock((0, -0.2, -radius - 0.6), 180, 8),
        flag((5.5, 0, -10)),
        prefab(PROPS + "Tree", "TreeWest", (-11, 0, 5)),
        prefab(PROPS + "Tree", "TreeEast", (11.5, 0, 3)),
        prefab(PROPS + "Tree", "TreeNorth", (-6.5, 0, 12.5)),
        prefab(PROPS + "Tree", "TreeSouth", (-10, 0, -8)),
        prefab(PROPS + "Rock", "RockEast", (12, 0, -6.5)),
        prefab(PROPS + "Rock", "RockWest", (-14, 0, -1)),
    ] + [mesh("Stone%d" % i, "Cylinder", (0.4 * math.sin(i), 0.03, -4.5 - 1.6 * i), (1.1, 0.05, 1.1),
              material("Cliff")) for i in range(6)] + sea()}
    return {"objects": [
        camera((0, 23, -28), (38, 0, 0)),
        sun(),
        scene_config_circle(radius, [[0, 0, -3]] + ring(5, 6, 0, 90)),
        world,
    ]}


def circle_arena_scene():
    radius = 14.0
    walls = []
    for i, (x, z, yaw) in enumerate([(-6, 5, 30), (6.5, -4, -20), (0, 9.5, 90)]):
        walls.append({"name": "Wall%d" % i, "layer": "Wall", "position": [x, 0.75, z], "euler": [0, yaw, 0],
                      "components": [{"type": "BoxCollider", "size": [4, 1.5, 1]}],
                      "children": [mesh("Mesh", "Cube", (0, 0, 0), (4, 1.5, 1), MAT + "Wall.mat")]})
    world = {"name": "World", "children": [
        prism_collider("Ground", ring(40, radius), 0, 3),
        disc("Platform", radius, 0.0, 3.0, material("ArenaStone")),
        disc("Edge", radius - 0.3, 0.02, 0.1, material("ArenaRing")),
        disc("Floor", radius - 0.9, 0.04, 0.1, MAT + "Floor.mat"),
        disc("Centre", 2.2, 0.06, 0.1, material("ArenaRing")),
        prefab(ENV + "BumperPost", "BumperPost", (-7.5, 0, -5)),
        prefab(PROPS + "Tree", "TreeNorth", (8, 0, 8)),
        prefab(PROPS + "Rock", "RockWest", (-9.5, 0, 1)),
    ] + walls + sea()}
    return {"objects": [
        camera((0, 20, -24), (40, 0, 0)),
        sun(),
        scene_config_circle(radius, ring(6, 8.5, 0, 270)),
        world,
    ]}


def hexagon_arena_scene():
    circumradius = 15.0
    apothem = circumradius * math.sqrt(3) / 2
    corners = ring(6, circumradius)
    # A regular hexagon is the union of three bands as long as its side, each as wide as its height.
    slabs = [mesh("Slab%d" % i, "Cube", (0, -1.5, 0), (circumradius, 3.0, 2 * apothem), material("DesertSide"),
                  (0, 60 * i, 0)) for i in range(3)]
    tops = [mesh("Top%d" % i, "Cube", (0, 0.0, 0), (circumradius - 1.0, 0.1, 2 * apothem - 1.7),
                 material("DesertFloor"), (0, 60 * i, 0)) for i in range(3)]
    crates = []
    for i, (x, z, yaw) in enumerate([(-5, 6, 15), (6, 5, -10), (1, -7, 40), (-8.5, -2, 0)]):
        crates.append({"name": "Crate%d" % i, "layer": "Wall", "position": [x, 0.8, z], "euler": [0, yaw, 0],
                       "components": [{"type": "BoxCollider", "size": [1.6, 1.6, 1.6]}],
                       "children": [mesh("Mesh", "Cube", (0, 0, 0), (1.6, 1.6, 1.6), material("Crate"))]})
    world = {"name": "World", "children": [
        prism_collider("Ground", corners, 0, 3),
        prefab(ENV + "LaunchPad", "LaunchPad", (8, 0, -3)),
        prefab(PROPS + "Rock", "RockNorth", (-2, 0, 10)),
        prefab(PROPS + "Tree", "TreeSouth", (-9, 0, -7)),
    ] + slabs + tops + crates + sea()}
    return {"objects": [
        camera((0, 21, -25), (40, 0, 0)),
        sun(),
        scene_config_polygon(corners, ring(6, 9, 0, 270)),
        world,
    ]}


def coin_arena_scene():
    radius = 11.0
    world = {"name": "World", "children": [
        prism_collider("Ground", ring(36, radius), 0, 3),
        disc("Platform", radius, 0.0, 3.0, material("GoldDark")),
        disc("Floor", radius - 0.6, 0.02, 0.1, material("CoinFloor")),
        disc("CoinMark", 3.0, 0.04, 0.1, material("Gold")),
        disc("CoinMarkInner", 2.2, 0.06, 0.1, material("GoldDark")),
        mesh("SignPostLeft", "Cylinder", (-1.6, 1.5, 10), (0.3, 1.5, 0.3), material("GoldDark")),
        mesh("SignPostRight", "Cylinder", (1.6, 1.5, 10), (0.3, 1.5, 0.3), material("GoldDark")),
        mesh("CoinSign", "Cylinder", (0, 4.6, 10), (4.4, 0.2, 4.4), material("Gold"), (90, 0, 0)),
        mesh("CoinSignFace", "Cylinder", (0, 4.6, 9.75), (3.2, 0.1, 3.2), material("GoldDark"), (90, 0, 0)),
    ] + sea()}
    return {"objects": [
        camera((0, 17, -20), (40, 0, 0)),
        sun(),
        scene_config_circle(radius, ring(4, 6, 0, 270)),
        world,
    ]}


def write_scene(name, scene):
    with open(os.path.join(SCENES, name + ".json"), "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


def main():
    write_materials()
    write_scene("Home", home_scene())
    write_scene("01 - Worlds 1", circle_arena_scene())
    write_scene("02 - Worlds 2", hexagon_arena_scene())
    write_scene("03 - Bonus Coin", coin_arena_scene())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the scenes of the two arena battles under content/Scenes/ (the circle arena "01 - Worlds 1"
and the hexagon arena "02 - Worlds 2"), with the scene materials under
content/Assets/ABData/Materials/Scenes/. Its helpers are shared: the home island's and the coin round's
scene scripts build on them.

Every scene has the root object "SceneCfg" with the round's arena (MapManager, its centre and edge
points as children), spawning manager and rule manager, and "RebirthPoints", the places where the
characters drop in; and a "NavMeshSettings" object, so the content build bakes its navigation mesh from
the static colliders on the "Ground" layer. A sea far below and a collider under it catch whatever
falls off.

An arena's floor is one static convex collider, "World/Arena/Ground", turned so that its own x-y plane
is the ground plane and its own z points down: the shrinking circle moves it to the new centre and
scales its x and y by the change of radius, and its looks ("Ground/Looks", in world axes again) follow.
After a win the floor goes to the "Block" layer, which fighters fall through: the winner stands on the
win platform until its edges go. The round wall rings the arena during the tutorial's first battle.
The breakable walls carry the tags the AI hides behind, a "PathPoint" centre with four points around
the wall and a "NavObstacle" box the AI's wall paths read.

Run it from anywhere; it rewrites the two scenes and the materials.
"""

import json
import math
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENES = os.path.join(ROOT, "content/Scenes")
MATERIALS = os.path.join(ROOT, "content/Assets/ABData/Materials/Scenes")
STATIC_DATA = os.path.join(ROOT, "content/Assets/ABData/StaticData")
MAT = "Assets/ABData/Materials/"
PROPS = "Assets/ABData/Prefabs/Props/"
ENV = "Assets/ABData/Prefabs/Env/"

# The win object's template under "Assets/ABData/Prefabs/UI/" (scripts/make_win_prefabs.py).
WIN_OBJ_NAME = "WinPlatform"
# Height above the floor from which the fighters of an arena battle drop in.
DROP_HEIGHT = 12.0
# Height above the floor at which map items appear.
MAP_ITEM_HEIGHT = 1.0

# The scenes' own colours: lit, with the soft rim light the shipped materials use.
SCENE_MATERIALS = {
    "Sand": [0.93, 0.84, 0.6],
    "Grass": [0.42, 0.76, 0.34],
    "GrassDark": [0.3, 0.6, 0.27],
    "Cliff": [0.62, 0.52, 0.4],
    "Door": [0.45, 0.28, 0.15],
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
# See-through colours (red, green, blue, alpha).
CLEAR_MATERIALS = {
    "RoundWall": [0.6, 0.85, 1.0, 0.4],
}

# The circle arena's shrink stages, the scene data of its ShrinkCircleHandler: each waits `interval`
# seconds, then moves the circle within [circleMinOffset, circleMaxOffset] of its centre and shrinks it
# to `finalRadius` over `shrinkTime` seconds. The offsets keep every coming circle on the first one.
SHRINK_STAGES = [
    {"interval": 35, "shrinkTime": 5, "finalRadius": 10.5, "circleMinOffset": 0, "circleMaxOffset": 2.5},
    {"interval": 25, "shrinkTime": 5, "finalRadius": 7.5, "circleMinOffset": 0, "circleMaxOffset": 2},
]

# The breakable walls by kind: template, the tag the AI hides behind (none for glass), and the wall's
# box in its own frame (centre on the ground, length along x, height, width along z).
WALL_KINDS = {
    "Wood": ("WallBoom_Wood", "TreeOrigin", (1.42, 0.0), (2.9, 1.75, 0.3)),
    "Rock": ("WallBoom_Rock", "RockOrigin", (0.0, 0.0), (2.7, 1.7, 0.85)),
    "Glass": ("WallBoom_Glass", None, (0.0, 0.0), (2.3, 1.9, 0.25)),
}
# How far beyond a wall's box its four path points lie.
PATH_POINT_MARGIN = 1.2


def material(name):
    return MAT + "Scenes/" + name + ".mat"


def lit_material(color):
    """A lit colour with the soft rim light the shipped materials use."""
    return {"shader": "Lit", "color": color, "colors": {"_RimColor": [1, 1, 1, 0.18]}, "floats": {"_RimPower": 4}}


def write_materials():
    os.makedirs(MATERIALS, exist_ok=True)
    texts = {name: lit_material(color) for name, color in SCENE_MATERIALS.items()}
    texts.update({name: {"shader": "Lit", "mode": "Transparent", "color": color}
                  for name, color in CLEAR_MATERIALS.items()})
    for name, text in texts.items():
        with open(os.path.join(MATERIALS, name + ".mat"), "w") as out:
            json.dump(text, out)
            out.write("\n")


def ref(path):
    return {"ref": path}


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


def group(name, children, active=True):
    obj = {"name": name, "children": list(children)}
    if not active:
        obj["active"] = False
    return obj


def ring(count, radius, y=0.0, phase=0.0):
    """Points evenly around the vertical axis, the first at angle phase (degrees) from +x."""
    points = []
    for i in range(count):
        angle = math.radians(phase + 360.0 * i / count)
        points.append([round(radius * math.cos(angle), 3), y, round(radius * math.sin(angle), 3)])
    return points


def prism_triangles(count):
    """The faces of a prism whose first count vertices are its top outline, going round from +x towards
    +z, and whose next count are the bottom one below them: the top faces up, as the navigation bake
    needs to find it walkable."""
    triangles = []
    for i in range(1, count - 1):
        triangles += [0, i + 1, i, count, count + i, count + i + 1]
    for i in range(count):
        j = (i + 1) % count
        triangles += [i, j, count + j, i, count + j, count + i]
    return triangles


def prism_collider(name, outline, top, depth):
    """A static convex ground collider: the outline (x, z points) from top down by depth."""
    vertices = [[x, top, z] for x, _, z in outline] + [[x, top - depth, z] for x, _, z in outline]
    return {"name": name, "layer": "Ground",
            "components": [{"type": "MeshCollider", "convex": True, "vertices": vertices,
                            "triangles": prism_triangles(len(outline))}]}


def scalable_ground(outline, looks, depth=3.0):
    """An arena floor about the origin with its top at height 0: a static convex collider on the Ground
    layer whose own x-y plane is the ground plane (own z points down), so scaling its x and y scales the
    floor about the arena's centre. The looks are in world axes below "Looks" and scale with it."""
    vertices = [[x, z, 0] for x, _, z in outline] + [[x, z, depth] for x, _, z in outline]
    return {"name": "Ground", "layer": "Ground", "euler": [90, 0, 0],
            "components": [{"type": "MeshCollider", "convex": True, "vertices": vertices,
                            "triangles": prism_triangles(len(outline))}],
            "children": [{"name": "Looks", "euler": [-90, 0, 0], "children": list(looks)}]}


def wall_ring(name, corners, height, thickness, mat, layer="Wall", active=True):
    """A closed wall of boxes, one along each side of the corners in order, standing on height 0."""
    sides = []
    for i, (x0, _, z0) in enumerate(corners):
        x1, _, z1 = corners[(i + 1) % len(corners)]
        length = math.hypot(x1 - x0, z1 - z0) + thickness
        yaw = round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 3)
        sides.append({"name": "Side%d" % i, "layer": layer, "position": [(x0 + x1) / 2, height / 2, (z0 + z1) / 2],
                      "euler": [0, yaw, 0],
                      "components": [{"type": "BoxCollider", "size": [thickness, height, length]}],
                      "children": [mesh("Mesh", "Cube", (0, 0, 0), (thickness, height, length), mat)]})
    obj = {"name": name, "layer": layer, "children": sides}
    if not active:
        obj["active"] = False
    return obj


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


def nav_mesh_settings():
    """Asks the content build to bake the scene's navigation mesh from its Ground-layer floors."""
    return {"name": "NavMeshSettings", "components": [{"type": "NavMeshSettings", "walkableLayers": ["Ground"]}]}


def points(name, positions):
    return {"name": name, "children": [{"name": "Point%d" % i, "position": p} for i, p in enumerate(positions)]}


def max_opponents():
    """The most opponents one row of the arena-battle opponent table spawns."""
    with open(os.path.join(STATIC_DATA, "SDNormalFightGener.tsv")) as f:
        lines = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    column = lines[0].index("generateCount")
    return max(int(row[column]) for row in lines[1:])


def managers(rebirth, res=None, rule=None, extra=()):
    """The spawning and rule managers over the "RebirthPoints" child, with their scene fields."""
    return ([dict({"type": "GameResMng"}, **(res or {})),
             dict({"type": "GameRuleMng", "rebirthPointsParent": ref("SceneCfg/RebirthPoints")}, **(rule or {}))]
            + list(extra)), points("RebirthPoints", rebirth)


def scene_config_circle(radius, rebirth, res=None, rule=None, extra=(), children=()):
    """The round's managers over a circle arena of that radius about the origin."""
    components, spawns = managers(rebirth, res, rule, extra)
    return {"name": "SceneCfg",
            "components": [{"type": "MapManager", "edgeType": 0, "centerPoint": ref("SceneCfg/Center"),
                            "radiusPoint": ref("SceneCfg/RadiusPoint")}] + components,
            "children": [{"name": "Center", "position": [0, 0, 0]},
                         {"name": "RadiusPoint", "position": [radius, 0, 0]},
                         spawns] + list(children)}


def scene_config_polygon(corners, rebirth, res=None, rule=None, extra=(), children=()):
    """The round's managers over a polygon arena with those corners in order around it."""
    names = ["Corner%d" % i for i in range(len(corners))]
    components, spawns = managers(rebirth, res, rule, extra)
    return {"name": "SceneCfg",
            "components": [{"type": "MapManager", "edgeType": 1, "centerPoint": ref("SceneCfg/Center"),
                            "edgePointsList": [ref("SceneCfg/" + n) for n in names]}] + components,
            "children": [{"name": "Center", "position": [0, 0, 0]}]
            + [{"name": n, "position": c} for n, c in zip(names, corners)]
            + [spawns] + list(children)}


def arena_rebirth_points(radius):
    """One drop-in point more than the most opponents, the user's first, evenly around the centre."""
    count = max_opponents() + 2
    return ring(count, radius, DROP_HEIGHT, 270)


def arena_fields(start_hiding, end_hiding):
    """The arena battle's scene fields of the spawning and rule managers: the floor that moves to the
    Block layer after a win, the win object, what hides at the win and when the win edges go, the
    map-item points and the round wall."""
    res = {"groundCollider": ref("World/Arena/Ground"), "winObjName": WIN_OBJ_NAME,
           "roleStartWinHiding": [ref(p) for p in start_hiding], "roleEndWinHiding": [ref(p) for p in end_hiding],
           "mapItemGenerParent": ref("SceneCfg/MapItemPoints")}
    rule = {"fixedEnemyGenerCount": 0, "roundWall": ref("World/RoundWall")}
    return res, rule


# The folders of the game's own code, where its components are registered.
GAME_CODE_FOLDERS = ("framework", "data", "fighters", "game", "ai", "screens", "services")


def game_registers(component):
    """Whether the game's code registers a component of that name, so that a scene may carry one."""
    line = "ENGINE_REGISTER_COMPONENT(Zor::%s)" % component
    for code in GAME_CODE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(ROOT, code)):
            for name in files:
                if name.endswith(".cpp"):
                    with open(os.path.join(folder, name)) as f:
                        if line in f.read():
                            return True
    return False


def along_ring(radius, angle, centre_x=0.0):
    """Where an object stands whose own x runs along the circle of that radius about the arena's centre,
    its own point (centre_x, 0) on the circle at angle (degrees from +x towards +z): its position and
    yaw, away from the drop-in points and the map-item points."""
    a = math.radians(angle)
    tangent = (-math.sin(a), math.cos(a))
    position = (round(radius * math.cos(a) - centre_x * tangent[0], 3), 0,
                round(radius * math.sin(a) - centre_x * tangent[1], 3))
    return position, round(math.degrees(math.atan2(-tangent[1], tangent[0])), 3)


def breakable_wall(name, kind, radius, angle, parent="World/Arena/Scenery"):
    """A breakable wall of that kind along the circle of that radius, below the object at the path
    parent, with the AI's hiding data: "PathPoint" at the wall's centre on the ground with four points
    around the wall, and "NavObstacle", the wall's box, which the wall's WallPathHolder names once the
    game has that component."""
    template, tag, (cx, cz), (length, height, width) = WALL_KINDS[kind]
    pos, yaw = along_ring(radius, angle, cx)
    obj = prefab(ENV + template, name, pos, yaw)
    if game_registers("WallPathHolder"):
        path = parent + "/" + name
        obj["components"] = [{"type": "WallPathHolder", "pathPointParent": ref(path + "/PathPoint"),
                              "navObstalce": ref(path + "/NavObstacle"), "lengthAxis": "x", "widthAxis": "z"}]
    if tag:
        obj["tag"] = tag
    reach_x = length / 2 + PATH_POINT_MARGIN
    reach_z = width / 2 + PATH_POINT_MARGIN
    path = points("PathPoint", [[-reach_x, 0, 0], [0, 0, reach_z], [reach_x, 0, 0], [0, 0, -reach_z]])
    path["position"] = [cx, 0, cz]
    obstacle = {"name": "NavObstacle", "position": [cx, height / 2, cz],
                "components": [{"type": "NavMeshObstacle", "shape": 1, "size": [length, height, width]}]}
    obj["children"] = [path, obstacle]
    return obj


def disc(name, radius, top, thickness, mat):
    """A round slab whose top face is at height top."""
    return mesh(name, "Cylinder", (0, top - thickness / 2, 0), (2 * radius, thickness / 2, 2 * radius), mat)


def shrink_handler():
    """The circle arena's shrink stages; they run only with the developer switch useShrinkCircle."""
    return [{"type": "ShrinkCircleHandler", "shrinkCircleList": SHRINK_STAGES}]


def circle_arena_scene():
    radius = 14.0
    looks = [
        disc("Platform", radius, 0.0, 3.0, material("ArenaStone")),
        disc("Edge", radius - 0.3, 0.02, 0.1, material("ArenaRing")),
        disc("Floor", radius - 0.9, 0.04, 0.1, MAT + "Floor.mat"),
        disc("Centre", 2.2, 0.06, 0.1, material("ArenaRing")),
    ]
    (x, _, z), yaw = along_ring(11.5, 60)
    wall = {"name": "Wall0", "layer": "Wall", "position": [x, 0.75, z], "euler": [0, yaw, 0],
            "components": [{"type": "BoxCollider", "size": [4, 1.5, 1]}],
            "children": [mesh("Mesh", "Cube", (0, 0, 0), (4, 1.5, 1), MAT + "Wall.mat")]}
    scenery = group("Scenery", [
        breakable_wall("WoodFence", "Wood", 11.5, 120),
        breakable_wall("RockPile", "Rock", 11.5, 0),
        breakable_wall("GlassWindow", "Glass", 11.5, 240),
        wall,
        prefab(PROPS + "Tree", "TreeNorth", (5.75, 0, -9.96)),
        prefab(PROPS + "Rock", "RockWest", (-9.5, 0, 0)),
    ])
    hazards = group("Hazards", [prefab(ENV + "BumperPost", "BumperPost", (-3, 0, -1.75))])
    world = {"name": "World", "children": [
        group("Arena", [scalable_ground(ring(40, radius), looks), scenery, hazards]),
        wall_ring("RoundWall", ring(28, radius + 0.35), 2.0, 0.3, material("RoundWall"), active=False),
    ] + sea()}
    res, rule = arena_fields(["World/RoundWall", "World/Arena/Hazards"],
                             ["World/Arena/Ground/Looks", "World/Arena/Scenery"])
    return {"objects": [
        camera((0, 20, -24), (40, 0, 0)),
        sun(),
        nav_mesh_settings(),
        scene_config_circle(radius, arena_rebirth_points(8.5), res, rule, shrink_handler(),
                            [points("MapItemPoints", ring(6, 5, MAP_ITEM_HEIGHT, 0))]),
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
    for i, (x, z, yaw) in enumerate([(-2.5, 7, 15), (3.5, 6.5, -10), (-8.5, -2, 0)]):
        crates.append({"name": "Crate%d" % i, "layer": "Wall", "position": [x, 0.8, z], "euler": [0, yaw, 0],
                       "components": [{"type": "BoxCollider", "size": [1.6, 1.6, 1.6]}],
                       "children": [mesh("Mesh", "Cube", (0, 0, 0), (1.6, 1.6, 1.6), material("Crate"))]})
    scenery = group("Scenery", [
        breakable_wall("WoodFence", "Wood", 10.5, 0),
        breakable_wall("RockPile", "Rock", 10.5, 120),
        breakable_wall("GlassWindow", "Glass", 10.5, 240),
        prefab(PROPS + "Rock", "RockNorth", (5.5, 0, 9.5)),
        prefab(PROPS + "Tree", "TreeSouth", (-11, 0, 0)),
    ] + crates)
    hazards = group("Hazards", [prefab(ENV + "LaunchPad", "LaunchPad", (2.5, 0, -1))])
    world = {"name": "World", "children": [
        group("Arena", [scalable_ground(corners, slabs + tops), scenery, hazards]),
        wall_ring("RoundWall", ring(6, circumradius + 0.4), 2.0, 0.3, material("RoundWall"), active=False),
    ] + sea()}
    res, rule = arena_fields(["World/RoundWall", "World/Arena/Hazards"],
                             ["World/Arena/Ground/Looks", "World/Arena/Scenery"])
    return {"objects": [
        camera((0, 21, -25), (40, 0, 0)),
        sun(),
        nav_mesh_settings(),
        scene_config_polygon(corners, arena_rebirth_points(9), res, rule,
                             children=[points("MapItemPoints", ring(6, 5.5, MAP_ITEM_HEIGHT, 30))]),
        world,
    ]}


def write_scene(name, scene):
    with open(os.path.join(SCENES, name + ".json"), "w") as out:
        json.dump(scene, out, indent=1)
        out.write("\n")


def main():
    write_materials()
    write_scene("01 - Worlds 1", circle_arena_scene())
    write_scene("02 - Worlds 2", hexagon_arena_scene())


if __name__ == "__main__":
    main()

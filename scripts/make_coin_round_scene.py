#!/usr/bin/env python3
"""Writes the coin round's arena, content/Scenes/03 - Bonus Coin.json, with its materials under
content/Assets/ABData/Materials/CoinRound/.

A round purple floor with a gold rim at height 0 over a sea. "SceneCfg" carries the round's arena
(a circle), spawning manager, rule manager and the coin-round plug-in GRBattleCoinPlus with its
spouts (GenerCoinObj, golden funnels above the floor that drop coins from a few points each), its
coin kinds (the hidden coin and diamond templates under "CoinTemplates"), and the air wall: a ring of
glassy panels on the rim that keeps the coins on the floor until it goes, 5 s before the end. The
spawn points are one more than the coin round's opponents. The spawning manager's floor collider is
the one that lets everyone through when the clock runs out, so the user falls and the round ends. A
NavMeshSettings object has the floor's navigation mesh baked beside the scene.

Uses the road scenes' helpers (make_road_scenes.py). Run it from anywhere; it rewrites the scene and
its materials. Run make_coin_prefabs.py for the coin templates.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_road_scenes as road  # noqa: E402
from make_weapon_prefabs import write  # noqa: E402

ROOT = road.ROOT
STATIC = os.path.join(ROOT, "content/Assets/ABData/StaticData")
MATERIALS = os.path.join(ROOT, "content/Assets/ABData/Materials/CoinRound")
MAT = "Assets/ABData/Materials/CoinRound/"
COINS = "Assets/ABData/Prefabs/BattleCoin/"
SCENE = "03 - Bonus Coin"

RADIUS = 11.0
# Seconds, coins and pushes of every spout.
SPOUT_INTERVAL = 0.6
SPOUT_COUNT = 2
SPOUT_FORCE = 5.0
SPOUT_FORCE_FACTOR = 0.9
SPOUT_HEIGHT = 4.5
# How often each kind comes, by weight.
KINDS = [("Coin", 85), ("Diamond", 15)]
# The air wall: panels on the rim, taller than a fighter.
WALL_PANELS = 24
WALL_HEIGHT = 2.5

LIT = {
    "Floor": [0.55, 0.32, 0.72],
    "FloorInner": [0.64, 0.42, 0.8],
    "Rim": [1.0, 0.78, 0.2],
    "Side": [0.8, 0.55, 0.12],
    "Funnel": [1.0, 0.82, 0.3],
    "FunnelDark": [0.7, 0.45, 0.08],
}
# The air wall's panels: faintly visible glass.
GLASS = {"shader": "Particles", "color": [0.7, 0.9, 1.0, 0.18], "mode": "Fade"}


def material(name):
    return MAT + name + ".mat"


def write_materials():
    for name, color in LIT.items():
        write(os.path.join(MATERIALS, name + ".mat"), road.lit_material(color))
    write(os.path.join(MATERIALS, "AirWall.mat"), GLASS)


def opponents():
    """The opponents of the coin round's first generation row."""
    with open(os.path.join(STATIC, "SDBonusGameGener.tsv")) as table:
        rows = [line.rstrip("\n").split("\t") for line in table if line.strip()]
    return int(dict(zip(rows[0], rows[1]))["generateCount"])


def spout(index, position):
    """A golden funnel above the floor that drops coins from three points under its mouth."""
    drops = road.ring(3, 0.6, -1.0, 90 + 120 * index)
    return {"name": "Spout%d" % index, "position": position,
            "components": [{"type": "GenerCoinObj", "totalGenerTime": 20, "interval": SPOUT_INTERVAL,
                            "singleGenerCount": SPOUT_COUNT, "forceValue": SPOUT_FORCE,
                            "forceInterpol": SPOUT_FORCE_FACTOR,
                            "generPos": [{"ref": "SceneCfg/Spouts/Spout%d/Drop%d" % (index, i)}
                                         for i in range(len(drops))]}],
            "children": [road.mesh("Funnel", "Cylinder", (0, 0.4, 0), (1.8, 0.35, 1.8), material("Funnel")),
                         road.mesh("Mouth", "Cylinder", (0, -0.1, 0), (1.0, 0.2, 1.0), material("FunnelDark")),
                         road.mesh("Cap", "Sphere", (0, 0.8, 0), (1.2, 0.6, 1.2), material("Funnel"))]
            + [{"name": "Drop%d" % i, "position": p} for i, p in enumerate(drops)]}


def air_wall():
    panels = []
    width = 2 * math.pi * RADIUS / WALL_PANELS + 0.2
    for i, (x, _, z) in enumerate(road.ring(WALL_PANELS, RADIUS + 0.15)):
        yaw = -math.degrees(math.atan2(z, x)) + 90
        panels.append({"name": "Panel%d" % i, "position": [x, WALL_HEIGHT / 2, z], "euler": [0, round(yaw, 3), 0],
                       "components": [{"type": "BoxCollider", "size": [width, WALL_HEIGHT, 0.3]}],
                       "children": [road.mesh("Glass", "Cube", (0, 0, 0), (width, WALL_HEIGHT, 0.05),
                                              material("AirWall"))]})
    return {"name": "AirWall", "children": panels}


def scene_config(spawn_points, spouts):
    # The floor moves to the Block layer when the clock ends, so the fighters fall and the round ends.
    config = road.scene_config_circle(RADIUS, spawn_points, res={"groundCollider": road.ref("World/Ground")})
    config["components"].append({
        "type": "GRBattleCoinPlus", "maxCoinCount": 100, "singlePreloadCount": 10, "totalBatteCD": 20,
        "generCoinStopCD": 5,
        "coinGenerPointsList": [{"ref": "SceneCfg/Spouts/Spout%d" % i} for i in range(len(spouts))],
        "generCoinDatasList": [{"prefab": {"ref": "SceneCfg/CoinTemplates/" + name}, "priority": priority}
                               for name, priority in KINDS],
        "airwall": {"ref": "SceneCfg/AirWall"}})
    config["children"] += [
        {"name": "Spouts", "children": [spout(i, p) for i, p in enumerate(spouts)]},
        {"name": "CoinTemplates", "active": False,
         "children": [road.prefab(COINS + name, name, (0, 0, 0)) for name, _ in KINDS]},
        air_wall(),
    ]
    return config


def coin_round_scene():
    outline = road.ring(36, RADIUS)
    world = {"name": "World", "children": [
        road.prism_collider("Ground", outline, 0, 3),
        road.disc("Platform", RADIUS, 0.0, 3.0, material("Side")),
        road.disc("Rim", RADIUS, 0.01, 0.1, material("Rim")),
        road.disc("Floor", RADIUS - 0.6, 0.02, 0.1, material("Floor")),
        road.disc("Inner", 4.0, 0.04, 0.1, material("FloorInner")),
        road.disc("CoinMark", 1.6, 0.06, 0.1, material("Rim")),
    ] + road.sea()}
    spawn_points = road.ring(opponents() + 1, 6.5, 0, 270)
    spouts = [[p[0], SPOUT_HEIGHT, p[2]] for p in road.ring(4, 4.5, 0, 45)]
    return {"objects": [
        road.camera((0, 19, -21), (42, 0, 0)),
        road.sun(),
        {"name": "Navigation", "components": [{"type": "NavMeshSettings", "agentRadius": 0.5,
                                                "walkableLayers": ["Ground"]}]},
        scene_config(spawn_points, spouts),
        world,
    ]}


def main():
    write_materials()
    road.write_scene(SCENE, coin_round_scene())


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the home island scene, content/Scenes/Home.json, with the materials and animator controllers
only it uses (content/Assets/ABData/Materials/Scenes/Home*.mat, content/Assets/ABData/Prefabs/Env/Home/*).

The island is an oval seen from the south, where the fighters land under the coin rain. Around the
landing: the coin-round pad and the flag by the dock; west, the cup podium with the five points its
small cups drop onto and the battle-card pad; east, the weapon gallery, one stand per weapon of the
unlock chain round the main stage; north, the house, open to the sky so that the camera sees into its
three rooms (kitchen, living room, bedroom) and the fifteen furniture spots; behind it the statue islet
and the closet islet, each shown by the game once the cup track awards it. The living room and the bedroom
are bought on building plots (BuildingTrigger) and show their bare foundation until then; on the west
shore a bridge plot (BridgeTrigger) lays its planks out to the court islet, where the basketball court's
plot waits.

Every furniture spot is a HomeTrigger with a box trigger; its child "StandPos" is where the fighter is
put when the bought item drops in, in front of the spot. A spot's own +z faces into its room, so an item
built facing +z, as the furniture templates are, faces the room. The stand zones are CommonTriggers; the "Home" zone covers the house.
Walls stand on the "Wall" layer, low enough to see over; the doorways are gaps in them, framed by the
Door objects (looks only, so nothing blocks the way).

The home island's components are written only as far as the game's code reads them: a component the
code does not register, or a field its Fields() does not visit, would be an error line at every load.
What is left out is listed when the script runs; run it again once the code reads it.

Run it from anywhere; it rewrites the scene, its materials and controllers.
"""

import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_road_scenes as road  # noqa: E402
from make_home_coin_prefabs import HOME_RAIN, coin_rain  # noqa: E402

ROOT = road.ROOT
MATERIALS = road.MATERIALS
HOME_PREFABS = "Assets/ABData/Prefabs/Env/Home/"
HOME_PREFAB_DIR = os.path.join(ROOT, "content", HOME_PREFABS)
PROPS = road.PROPS
ref = road.ref
mesh = road.mesh
group = road.group
disc = road.disc
material = road.material

# Where the user lands at home: the first drop-in point, under the coin rain.
HOME_LANDING = (0, 0, -3)
# The island's outline: an oval, longer from the landing northward than it is wide, as the upright
# screen shows it best; its middle lies north of the landing.
ISLAND_HALF_WIDTH = 19.0
ISLAND_HALF_LENGTH = 30.0
ISLAND_CENTRE_Z = 6.0
ISLAND_CORNERS = 40

# The home island's own colours (lit) and see-through glows (red, green, blue, alpha).
HOME_MATERIALS = {
    "HomeWoodFloor": [0.86, 0.66, 0.44],
    "HomeTileFloor": [0.88, 0.9, 0.92],
    "HomeCarpet": [0.55, 0.72, 0.9],
    "HomeInnerWall": [0.99, 0.97, 0.9],
    "HomeWallTop": [0.62, 0.4, 0.25],
    "HomeClockFace": [1.0, 1.0, 0.97],
    "HomeClockRim": [0.3, 0.3, 0.36],
    "HomeHand": [0.12, 0.12, 0.15],
    "HomeStand": [0.36, 0.4, 0.5],
    "HomeStandTop": [0.82, 0.86, 0.95],
    "HomeMainStage": [0.95, 0.72, 0.2],
    "HomePodium": [0.3, 0.35, 0.62],
    "HomePodiumStep": [0.92, 0.92, 0.98],
    "HomeSilver": [0.8, 0.82, 0.86],
    "HomeStatueStone": [0.6, 0.6, 0.58],
    "HomeCloset": [0.62, 0.36, 0.5],
    "HomeClosetDoor": [0.78, 0.5, 0.64],
    "HomeResetButton": [0.9, 0.25, 0.25],
    "HomeCardPad": [0.3, 0.6, 0.95],
    "HomeGuide": [1.0, 0.55, 0.1],
    "HomeBuildPad": [1.0, 0.78, 0.2],
    "HomeFoundation": [0.7, 0.7, 0.68],
    "HomeFoundationEdge": [0.5, 0.5, 0.5],
    "HomeSignBoard": [0.98, 0.86, 0.3],
    "HomeSignInk": [0.2, 0.2, 0.24],
    "HomePlankPile": [0.78, 0.56, 0.32],
}
HOME_GLOWS = {
    "HomeUnlockingGlow": [0.35, 0.7, 1.0, 0.45],
    "HomeNewWeaponGlow": [1.0, 0.85, 0.2, 0.55],
    "HomeFinishGlow": [0.4, 0.95, 0.45, 0.4],
    "HomeZoneGlow": [1.0, 1.0, 1.0, 0.35],
}

# The furniture spots in place order (the spot key is the index): home-table id, position on the floor,
# yaw (a spot's own +z faces into its room, as the furniture templates face +z), and the zone's size
# across and deep. Kitchen east, living
# room in the middle, bedroom west.
SPOTS = [
    ("Table", (9.0, 16.5), 180, (3.0, 2.4)),
    ("Sofa", (0.0, 16.2), 0, (3.4, 1.8)),
    ("WaterDispenser", (11.0, 24.8), 180, (1.6, 1.6)),
    ("TV", (-1.6, 24.9), 180, (2.6, 1.2)),
    ("TVCabinet", (1.3, 24.8), 180, (2.6, 1.4)),
    ("Fridge", (7.6, 24.8), 180, (2.0, 1.6)),
    ("Lamp", (-4.0, 24.9), 180, (1.2, 1.2)),
    ("ShoeCabinet", (11.1, 13.0), -90, (1.8, 1.2)),
    ("Bed", (-8.0, 23.0), 180, (3.2, 4.0)),
    ("CoffeeTable", (0.0, 20.4), 180, (2.2, 1.4)),
    ("AirConditioner", (3.8, 24.9), 180, (1.6, 1.2)),
    ("BedsideTable", (-10.8, 24.6), 180, (1.4, 1.4)),
    ("Footstool", (-3.3, 16.2), 180, (1.2, 1.2)),
    ("Aquarium", (4.1, 14.0), -90, (2.4, 1.2)),
    ("AirConditioner2", (-10.6, 14.0), 90, (2.0, 1.2)),
]
# How far in front of its spot the fighter stands while the bought item drops in.
STAND_DISTANCE = 1.6

# The house: outer walls on these x and z, the rooms' partitions on the x of ROOM_SPLITS, walls this
# high (low enough for the camera to see over) and thick.
HOUSE_X = (-12.0, 12.0)
HOUSE_Z = (12.0, 26.0)
ROOM_SPLITS = (-5.0, 5.0)
ROOMS = {"Bedroom": (-12.0, -5.0, "HomeCarpet"), "LivingRoom": (-5.0, 5.0, "HomeWoodFloor"),
         "Kitchen": (5.0, 12.0, "HomeTileFloor")}
WALL_HEIGHT = 1.4
WALL_THICKNESS = 0.3
DOOR_WIDTH = 2.6
# The doorways: (name, wall, centre along the wall). The front wall faces the landing.
DOORWAYS = [("FrontDoor", "front", 0.0), ("KitchenDoor", "front", 9.0),
            ("BedroomDoor", "west_split", 16.0), ("KitchenInnerDoor", "east_split", 20.0)]
# The wall clocks: name, position on the inner side of a back wall.
CLOCKS = [("LivingRoomClock", (-1.6, 1.1, 25.8)), ("BedroomClock", (-8.0, 1.1, 25.8))]

# The rooms bought on a building plot (their building-type number, where in the room the plot's zone lies,
# x and z on the island, and its sign's place beside the zone, clear of the furniture spots' stand places):
# until then the room shows its bare foundation. The built room brings its own floor
# (scripts/make_home_buildings.py).
LIVING_ROOM, BEDROOM, BASKETBALL_COURT = 0, 1, 2
ROOM_PLOTS = {"LivingRoom": (LIVING_ROOM, (0.0, 13.7), (-1.9, 0.4)), "Bedroom": (BEDROOM, (-8.0, 17.5), (1.9, 0.4))}
PLOT_ZONE = (2.4, 2.0, 2.4)

# The bridge: its plot on the west shore, where the planks start out to sea westward, the number of
# planks and their spacing; the islet it reaches, where the basketball court is built.
BRIDGE_ID = "Bridge_1"
BRIDGE_PLOT = (-15.6, 0.0, -6.0)
BRIDGE_START = -17.0
BRIDGE_PLANKS = 5
PLANK_OFFSET = 1.1
# The last plank reaches this far past its span onto the islet (scripts/make_home_buildings.py).
BRIDGE_LANDING = 0.6
# Wide enough to hold the whole court (scripts/make_basketball_content.py) at its middle.
COURT_SIZE = (12.0, 18.0)
COURT_ISLET_RADIUS = 11.0
COURT_ISLET = (round(BRIDGE_START - BRIDGE_PLANKS * PLANK_OFFSET - COURT_ISLET_RADIUS + 0.3, 3), 0.0, BRIDGE_PLOT[2])
# The court's plot's zone, between the court's side and the bridge's end.
COURT_ZONE = (8.0, 0.0)

# The weapon gallery: the stands of the unlock chain from its first weapon, east of the landing, and
# the main stage before them.
FIRST_CHAIN_WEAPON = "Spear"
MAIN_STAGE = (8.5, 0.0, 0.0)
STAND_ROW_X = 14.2
STAND_ROW_Z = (-8.0, 8.0)
# Where the camera looks at a stand's weapon from (its offset from the weapon point and its pitch).
STAND_VIEW = ((0, 3.2, -5.5), 26)
MAIN_STAGE_VIEW = ((0, 4.0, -6.5), 28)

# The cup podium west of the landing, and the battle-card pad before it.
PODIUM = (-10.0, 0.0, 1.0)
CARD_PAD = (-9.5, 0.0, -6.0)
# The islets behind the house.
STATUE_ISLET = (-11.0, 0.0, 32.0)
CLOSET_ISLET = (11.0, 0.0, 32.0)
ISLET_RADIUS = 4.5

# The dresses of the closet's two mannequins (dress-table ids).
MODEL_DRESSES = [
    {"skinId": "Skin_Pink", "headId": "Head_Cap", "backId": "", "neckId": "Neck_Bell"},
    {"skinId": "Skin_Cream", "headId": "", "backId": "Body_Vest", "neckId": ""},
]
# The layer of every zone: the user's fighter carries its "Player" collider on a layer that meets only
# characters and items.
ZONE_LAYER = "Item"
# The zones' trigger type numbers.
CLOSET, RESET, TO_BONUS_COIN, HOME, BATTLE_CARD = 1, 2, 5, 7, 8

CUP_POINT_CONTROLLER = HOME_PREFABS + "CupPoint.controller"
TROPHY_CONTROLLER = HOME_PREFABS + "Trophy.controller"
RESET_CONTROLLER = HOME_PREFABS + "ResetButton.controller"
STATUE_CONTROLLER = HOME_PREFABS + "StatueIslet.controller"
CLOSET_CONTROLLER = HOME_PREFABS + "ClosetIslet.controller"
GUIDE_CONTROLLER = HOME_PREFABS + "GuideArrow.controller"

# The home island's own components: each is written only as far as the game's code reads it.
HOME_COMPONENTS = ("HomeMgr", "HomeTrigger", "CommonTrigger", "Door", "Clock", "WeaponStation",
                   "WeaponViewTrigger", "CupHelper", "CupIsland", "ClosetIsland", "Closet", "BridgeTrigger",
                   "BuildingTrigger")


def write_json(path, value, indent=None):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(value, out, indent=indent)
        out.write("\n")


def write_materials():
    for name, color in HOME_MATERIALS.items():
        write_json(os.path.join(MATERIALS, name + ".mat"), road.lit_material(color))
    for name, color in HOME_GLOWS.items():
        write_json(os.path.join(MATERIALS, name + ".mat"), {"shader": "Lit", "mode": "Transparent", "color": color})


def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[t, v] for t, v in keys]}


def state(name, length, curves, loop=False):
    entry = {"name": name, "length": length, "curves": curves}
    if loop:
        entry["loop"] = True
    return entry


def controllers():
    """The animator controllers of the scene's pieces, by asset path."""
    cup = "xiaojiangbei"
    trophy = "Model"
    return {
        # A small cup drops onto its point when shown, then spins and shrinks as it flies into the trophy.
        CUP_POINT_CONTROLLER: {"defaultState": "Animation_xiaojiangbeidiaoluo", "states": [
            state("Animation_xiaojiangbeidiaoluo", 0.35, [
                curve(cup, "position", [(0, [0, 4, 0]), (0.25, [0, 0, 0]), (0.3, [0, 0.25, 0]), (0.35, [0, 0, 0])]),
                curve(cup, "scale", [(0, [1, 1, 1])]), curve(cup, "rotation", [(0, [0, 0, 0])])]),
            state("Animation_xiaojiangbeifeiru", 0.6, [
                curve(cup, "position", [(0, [0, 0, 0]), (0.6, [0, 0.5, 0])]),
                curve(cup, "scale", [(0, [1, 1, 1]), (0.3, [1.2, 1.2, 1.2]), (0.6, [0.3, 0.3, 0.3])]),
                curve(cup, "rotation", [(0, [0, 0, 0]), (0.6, [0, 360, 0])])]),
        ]},
        # The trophy rests, swells as each cup arrives, and sinks into the podium when the coin round opens.
        TROPHY_CONTROLLER: {"defaultState": "Idle", "states": [
            state("Idle", 0.1, [curve(trophy, "position", [(0, [0, 0, 0])]),
                                curve(trophy, "scale", [(0, [1, 1, 1])])]),
            state("Cup", 0.3, [curve(trophy, "position", [(0, [0, 0, 0])]),
                               curve(trophy, "scale", [(0, [1, 1, 1]), (0.12, [1.18, 1.18, 1.18]), (0.3, [1, 1, 1])])]),
            state("Animation_jiangbeixiachen", 1.2, [
                curve(trophy, "position", [(0, [0, 0, 0]), (1.2, [0, -2.2, 0])]),
                curve(trophy, "scale", [(0, [1, 1, 1])])]),
        ]},
        # The reset button goes down under a foot and springs back.
        RESET_CONTROLLER: {"defaultState": "up", "states": [
            state("up", 0.15, [curve("Button", "position", [(0, [0, 0.05, 0]), (0.15, [0, 0.2, 0])])]),
            state("down", 0.15, [curve("Button", "position", [(0, [0, 0.2, 0]), (0.15, [0, 0.05, 0])])]),
        ]},
        # The statue rises and swells when the cup track awards it.
        STATUE_CONTROLLER: {"defaultState": "Idle", "states": [
            state("Idle", 0.1, [curve("zhanliyang", "scale", [(0, [1, 1, 1])])]),
            state("Animation_yangdiaoxiangfangda", 1.0, [
                curve("zhanliyang", "scale", [(0, [0.2, 0.2, 0.2]), (0.7, [1.25, 1.25, 1.25]), (1.0, [1, 1, 1])])]),
        ]},
        # The wardrobe pops out of the islet when the closet is awarded.
        CLOSET_CONTROLLER: {"defaultState": "Idle", "states": [
            state("Idle", 0.1, [curve("Display", "position", [(0, [0, 0, 0])])]),
            state("Animation_yiguichuxiandonghua", 1.0, [
                curve("Display", "position", [(0, [0, -3, 0]), (0.7, [0, 0.3, 0]), (1.0, [0, 0, 0])])]),
        ]},
        # A guide arrow bobs over what to do next.
        GUIDE_CONTROLLER: {"defaultState": "Bob", "states": [
            state("Bob", 1.0, [curve("Arrow", "position", [(0, [0, 0, 0]), (0.5, [0, 0.6, 0]), (1.0, [0, 0, 0])])],
                  loop=True),
        ]},
    }


def write_controllers():
    for path, controller in controllers().items():
        write_json(os.path.join(ROOT, "content", path), controller, indent=1)


# --- the game's code: which home components it registers and which fields it reads -----------------

def game_sources():
    """The text of every source and header of the game's code, by path."""
    texts = {}
    for code in road.GAME_CODE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(ROOT, code)):
            for name in files:
                if name.endswith((".cpp", ".h")):
                    with open(os.path.join(folder, name)) as f:
                        texts[os.path.join(folder, name)] = f.read()
    return texts


def visited_fields(text):
    """The field names a Fields(FieldVisitor& name) body in the text visits."""
    visitors = set(re.findall(r"Fields\(\s*(?:engine::)?FieldVisitor&\s*(\w+)\s*\)", text))
    return {field for name in visitors for field in re.findall(r"\b%s\(\"(\w+)\"" % name, text)}


def registered_fields():
    """Component name -> the field names its Fields() and its base classes' visit, for every component
    the game's code registers."""
    own = {}
    bases = {}
    registered = set()
    for path, text in game_sources().items():
        registered.update(re.findall(r"ENGINE_REGISTER_COMPONENT\(Zor::(\w+)\)", text))
        fields = visited_fields(text)
        if path.endswith(".cpp"):
            owners = re.findall(r"\b(\w+)::Fields\(", text)
        else:
            owners = re.findall(r"^(?:class|struct) (\w+)", text, re.MULTILINE)[:1]
        for owner in owners:
            own.setdefault(owner, set()).update(fields)
        for name, base_list in re.findall(r"^(?:class|struct) (\w+)(?: final)?\s*:\s*([^{]+)\{", text, re.MULTILINE):
            bases[name] = re.findall(r"public\s+(?:\w+::)*(\w+)", base_list)

    def all_fields(name, seen=()):
        if name in seen:
            return set()
        found = set(own.get(name, set()))
        for base in bases.get(name, []):
            found |= all_fields(base, seen + (name,))
        return found

    return {name: all_fields(name) for name in registered}


def keep_what_the_code_reads(scene):
    """Drops the home components the code does not register and the fields it does not read; returns
    what was left out, as sorted lines."""
    known = registered_fields()
    left_out = {}

    def walk(obj):
        kept = []
        for component in obj.get("components", []):
            kind = component.get("type")
            if kind not in HOME_COMPONENTS:
                kept.append(component)
            elif kind not in known:
                left_out[kind] = left_out.get(kind, 0) + 1
            else:
                for field in [f for f in component if f != "type" and f not in known[kind]]:
                    del component[field]
                    key = kind + "." + field
                    left_out[key] = left_out.get(key, 0) + 1
                kept.append(component)
        if "components" in obj:
            obj["components"] = kept
        for child in obj.get("children", []):
            walk(child)

    for root in scene["objects"]:
        walk(root)
    return sorted("%s (%d)" % (name, count) for name, count in left_out.items())


# --- pieces ---------------------------------------------------------------------------------------

def trigger_box(size):
    """A box trigger standing on the floor."""
    return {"type": "BoxCollider", "isTrigger": True, "size": list(size), "center": [0, size[1] / 2, 0]}


def wall(name, start, end, height=WALL_HEIGHT):
    """A straight wall from start to end (x, z) with a dark cap, on the Wall layer."""
    (x0, z0), (x1, z1) = start, end
    length = math.hypot(x1 - x0, z1 - z0)
    yaw = round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 3)
    size = [WALL_THICKNESS, height, length + WALL_THICKNESS]
    return {"name": name, "layer": "Wall", "position": [(x0 + x1) / 2, height / 2, (z0 + z1) / 2],
            "euler": [0, yaw, 0], "components": [{"type": "BoxCollider", "size": size}],
            "children": [mesh("Mesh", "Cube", (0, 0, 0), size, material("HomeInnerWall")),
                         mesh("Cap", "Cube", (0, height / 2 + 0.04, 0), (WALL_THICKNESS + 0.06, 0.08, size[2]),
                              material("HomeWallTop"))]}


def wall_with_gaps(name, fixed, span, gaps, along_x):
    """The pieces of a wall on the line fixed (x or z), over span, broken by the doorways at gaps."""
    pieces = []
    start = span[0]
    cuts = sorted(gaps) + [None]
    for i, gap in enumerate(cuts):
        end = span[1] if gap is None else gap - DOOR_WIDTH / 2
        if end - start > 0.05:
            a, b = ((start, fixed), (end, fixed)) if along_x else ((fixed, start), (fixed, end))
            pieces.append(wall("%s%d" % (name, i), a, b))
        if gap is not None:
            start = gap + DOOR_WIDTH / 2
    return pieces


def door(name, centre, along_x):
    """A door frame round a doorway with its leaf swung open against the wall; looks only."""
    x, z = centre
    yaw = 0 if along_x else 90
    half = DOOR_WIDTH / 2
    frame = material("Door")
    return {"name": name, "position": [x, 0, z], "euler": [0, yaw, 0],
            "components": [{"type": "Door"}],
            "children": [
                mesh("PostLeft", "Cube", (-half, 1.1, 0), (0.22, 2.2, 0.42), frame),
                mesh("PostRight", "Cube", (half, 1.1, 0), (0.22, 2.2, 0.42), frame),
                mesh("Lintel", "Cube", (0, 2.28, 0), (DOOR_WIDTH + 0.44, 0.22, 0.42), frame),
                mesh("Leaf", "Cube", (half - 0.05, 1.0, 1.05), (0.08, 2.0, DOOR_WIDTH - 0.5), frame),
                mesh("Knob", "Sphere", (half - 0.14, 1.0, 1.9), (0.12, 0.12, 0.12), material("Gold")),
            ]}


def clock(name, pos):
    """A wall clock facing the room (its own y toward the viewer); the hands turn about their own y,
    each drawn along its own +z, which points up at noon."""
    def hand(hand_name, length, width, lift):
        return {"name": hand_name, "position": [0, lift, 0], "children": [
            mesh("Mesh", "Cube", (0, 0, length / 2 - 0.05), (width, 0.03, length), material("HomeHand"))]}
    return {"name": name, "position": list(pos), "euler": [-90, 0, 0],
            "components": [{"type": "Clock", "hourTran": ref(
                "World/House/Clocks/%s/HourHand" % name), "minuteTran": ref("World/House/Clocks/%s/MinuteHand" % name)}],
            "children": [
                mesh("Rim", "Cylinder", (0, 0, 0), (1.0, 0.03, 1.0), material("HomeClockRim")),
                mesh("Face", "Cylinder", (0, 0.035, 0), (0.86, 0.01, 0.86), material("HomeClockFace")),
            ] + [mesh("Mark%d" % i, "Cube", (0.36 * math.sin(math.radians(30 * i)), 0.05,
                                              0.36 * math.cos(math.radians(30 * i))), (0.05, 0.01, 0.05),
                      material("HomeHand")) for i in range(12)] + [
                hand("HourHand", 0.24, 0.06, 0.06),
                hand("MinuteHand", 0.36, 0.04, 0.07),
                mesh("Pin", "Cylinder", (0, 0.08, 0), (0.06, 0.02, 0.06), material("Gold")),
            ]}


def spot(index, home_id, pos, yaw, size):
    """A furniture spot: its zone and the place the fighter stands; the game draws its outline."""
    x, z = pos
    name = "Spot_" + home_id
    path = "World/House/Spots/" + name
    return {"name": name, "layer": ZONE_LAYER, "position": [x, 0, z], "euler": [0, yaw, 0],
            "components": [trigger_box((size[0], 2.0, size[1])),
                           {"type": "HomeTrigger", "homePos": index, "defaultId": home_id,
                            "roleStandPos": ref(path + "/StandPos")}],
            "children": [{"name": "StandPos", "position": [0, 0, size[1] / 2 + STAND_DISTANCE]}]}


def house():
    x0, x1 = HOUSE_X
    z0, z1 = HOUSE_Z
    splits = {"west_split": ROOM_SPLITS[0], "east_split": ROOM_SPLITS[1]}
    front_gaps = [c for _, w, c in DOORWAYS if w == "front"]
    walls = wall_with_gaps("Front", z0, (x0, x1), front_gaps, True)
    walls.append(wall("Back", (x0, z1), (x1, z1)))
    walls.append(wall("West", (x0, z0), (x0, z1)))
    walls.append(wall("East", (x1, z0), (x1, z1)))
    for key, x in splits.items():
        gaps = [c for _, w, c in DOORWAYS if w == key]
        walls += wall_with_gaps("Split" + key.split("_")[0].capitalize(), x, (z0, z1), gaps, False)
    doors = [door(name, (c, z0) if w == "front" else (splits[w], c), w == "front") for name, w, c in DOORWAYS]
    floors = [mesh(room + "Floor", "Cube", ((a + b) / 2, 0.015, (z0 + z1) / 2), (b - a, 0.03, z1 - z0),
                   material(mat)) for room, (a, b, mat) in ROOMS.items() if room not in ROOM_PLOTS]
    spots = [spot(i, *row) for i, row in enumerate(SPOTS)]
    inside = (x1 - x0 - 0.6, 3.0, z1 - z0 - 0.6)
    home_zone = {"name": "HomeZone", "layer": ZONE_LAYER, "position": [(x0 + x1) / 2, 0, (z0 + z1) / 2],
                 "components": [trigger_box(inside), {"type": "CommonTrigger", "triggerType": HOME}]}
    view_zone = {"name": "HouseView", "layer": ZONE_LAYER, "position": [(x0 + x1) / 2, 0, (z0 + z1) / 2],
                 "components": [trigger_box(inside),
                                {"type": "WeaponViewTrigger", "offset": [0, 11, -7.5], "angle": 52}]}
    # The reset pad waits by the front door, outside, where nobody steps on it by the way.
    reset = zone_pad("ResetZone", (-4.0, 0, 9.3), RESET, "HomeResetButton", button=True)
    return group("House", [
        {"name": "Floors", "children": floors},
        {"name": "Walls", "children": walls},
        {"name": "Doors", "children": doors},
        {"name": "Clocks", "children": [clock(n, p) for n, p in CLOCKS]},
        {"name": "Spots", "children": spots},
        {"name": "Buildings", "children": [room_plot(room, *plot) for room, plot in ROOM_PLOTS.items()]},
        home_zone, view_zone, reset,
    ])


def zone_pad(name, pos, trigger_type, mat, button=False):
    """A stand zone: a round pad on the floor with its trigger; the reset pad has a button that goes
    down under the fighter."""
    trigger = {"type": "CommonTrigger", "triggerType": trigger_type, "totalTime": 1.0}
    children = [disc("Pad", 1.1, 0.05, 0.05, material(mat)), disc("Glow", 1.25, 0.03, 0.02, material("HomeZoneGlow"))]
    if button:
        children.append({"name": "Press", "components": [{"type": "Animator", "controller": RESET_CONTROLLER}],
                         "children": [{"name": "Button", "position": [0, 0.2, 0], "children": [
                             mesh("Mesh", "Cylinder", (0, 0, 0), (1.0, 0.1, 1.0), material("HomeResetButton")),
                             mesh("Arrow", "Cube", (0, 0.11, 0), (0.5, 0.02, 0.16), material("ArenaRing"))]}]})
    return {"name": name, "layer": ZONE_LAYER, "position": list(pos),
            "components": [trigger_box((2.4, 2.0, 2.4)), trigger], "children": children}


def chain_weapons():
    """The weapons of the unlock chain, from its first weapon along each row's next weapon."""
    with open(os.path.join(road.STATIC_DATA, "SDWeapon.tsv")) as f:
        rows = [line.rstrip("\n").split("\t") for line in f if line.strip()]
    head = rows[0]
    table = {row[0]: dict(zip(head, row)) for row in rows[1:]}
    chain = []
    weapon = FIRST_CHAIN_WEAPON
    while weapon and weapon in table and weapon not in chain:
        chain.append(weapon)
        weapon = table[weapon].get("nextWeapon", "")
    return chain


def stand_effects(radius, height):
    """The three state effects of a stand, off until the stand's state switches one on."""
    def effect(name, mat, rings):
        children = [mesh("Ring%d" % i, "Cylinder", (0, 0.1 + 0.5 * i, 0), (2 * radius * (1 - 0.12 * i), 0.02,
                                                                       2 * radius * (1 - 0.12 * i)), material(mat))
                    for i in range(rings)]
        children.append(mesh("Column", "Cylinder", (0, height / 2, 0), (2 * radius * 0.8, height / 2, 2 * radius * 0.8),
                             material(mat)))
        return {"name": name, "active": False, "children": children}
    return [effect("UnlockingEffect", "HomeUnlockingGlow", 3), effect("NewWeaponEff", "HomeNewWeaponGlow", 4),
            effect("FinishEffect", "HomeFinishGlow", 1)]


def stand(name, pos, weapon_id, main_stage, view):
    """A weapon stand: a plinth, the weapon point above it, the label anchor higher still, the state
    effects and the zone that starts the ring."""
    radius = 1.5 if main_stage else 0.9
    offset, angle = view
    top = material("HomeMainStage" if main_stage else "HomeStandTop")
    station = {"type": "WeaponStation", "mainStage": main_stage, "weaponScale": [1, 1, 1],
               "offset": list(offset), "angle": angle}
    if weapon_id:
        station["weaponId"] = weapon_id
    return {"name": name, "layer": ZONE_LAYER, "position": list(pos),
            "components": [trigger_box((2 * radius + 0.6, 2.5, 2 * radius + 0.6)), station],
            "children": [
                disc("Plinth", radius, 0.12, 0.12, material("HomeStand")),
                disc("PlinthTop", radius * 0.86, 0.14, 0.03, top),
                {"name": "WeaponPoint", "position": [0, 1.3 if main_stage else 1.1, 0]},
                {"name": "UIPos", "position": [0, 3.4 if main_stage else 2.6, 0]},
            ] + stand_effects(radius, 2.4 if main_stage else 1.8)}


def stand_positions():
    """Where the chain's stands stand, in chain order: a row that bows round the main stage."""
    count = len(chain_weapons())
    z0, z1 = STAND_ROW_Z
    positions = []
    for i in range(count):
        z = z0 + (z1 - z0) * i / max(1, count - 1)
        x = STAND_ROW_X - 0.06 * (z - MAIN_STAGE[2]) ** 2
        positions.append((round(x, 3), 0, round(z, 3)))
    return positions


def weapon_gallery():
    z0, z1 = STAND_ROW_Z
    stands = [stand("MainStage", MAIN_STAGE, "", True, MAIN_STAGE_VIEW)]
    for weapon, pos in zip(chain_weapons(), stand_positions()):
        stands.append(stand("Stand_" + weapon, pos, weapon, False, STAND_VIEW))
    centre = (STAND_ROW_X - 2.5, 0, (z0 + z1) / 2)
    view = {"name": "GalleryView", "layer": ZONE_LAYER, "position": [centre[0], 0, centre[2]],
            "components": [trigger_box((9.0, 3.0, z1 - z0 + 4.0)),
                           {"type": "WeaponViewTrigger", "offset": [0, 9, -12], "angle": 34,
                            "target": ref("World/WeaponGallery/ViewTarget")}]}
    return group("WeaponGallery", stands + [view, {"name": "ViewTarget", "position": [centre[0] + 0.5, 0, centre[2]]}])


def small_cup(name, mat, x=0.0):
    """A small cup of the award: a cup on a stem and foot, about 0.9 tall."""
    return [mesh(name + "Foot", "Cylinder", (x, 0.05, 0), (0.4, 0.05, 0.4), material(mat)),
            mesh(name + "Stem", "Cylinder", (x, 0.25, 0), (0.12, 0.17, 0.12), material(mat)),
            mesh(name + "Bowl", "Cylinder", (x, 0.62, 0), (0.5, 0.22, 0.5), material(mat)),
            mesh(name + "HandleL", "Sphere", (x - 0.3, 0.66, 0), (0.16, 0.26, 0.08), material(mat)),
            mesh(name + "HandleR", "Sphere", (x + 0.3, 0.66, 0), (0.16, 0.26, 0.08), material(mat))]


def cup_point(index, pos):
    """A point where a small cup drops in; its second cup shows only for a doubled award."""
    second = {"name": "xiaojangbei", "position": [0.55, 0, 0], "children": small_cup("Cup", "GoldDark")}
    first = {"name": "xiaojangbei", "children": small_cup("Cup", "Gold") + [second]}
    return {"name": "CupPont_%d" % index, "position": list(pos),
            "components": [{"type": "Animator", "controller": CUP_POINT_CONTROLLER}],
            "children": [{"name": "xiaojiangbei", "children": [first]}]}


def podium():
    """The cup podium: steps, the trophy on top, the score over it, the five cup points before it and
    the two points the award's cups and meter ring use."""
    gold = material("Gold")
    trophy = {"name": "jangbei", "position": [0, 2.0, 0],
              "components": [{"type": "Animator", "controller": TROPHY_CONTROLLER}],
              "children": [{"name": "Model", "children": [
                  mesh("Foot", "Cylinder", (0, 0.15, 0), (1.3, 0.15, 1.3), material("GoldDark")),
                  mesh("Stem", "Cylinder", (0, 0.65, 0), (0.35, 0.4, 0.35), gold),
                  mesh("Bowl", "Cylinder", (0, 1.6, 0), (1.5, 0.6, 1.5), gold),
                  mesh("Rim", "Cylinder", (0, 2.2, 0), (1.65, 0.05, 1.65), material("GoldDark")),
                  mesh("HandleL", "Sphere", (-0.95, 1.65, 0), (0.45, 0.8, 0.18), gold),
                  mesh("HandleR", "Sphere", (0.95, 1.65, 0), (0.45, 0.8, 0.18), gold),
                  mesh("Star", "Sphere", (0, 1.6, -0.76), (0.45, 0.45, 0.08), material("HomeSilver")),
              ]}]}
    points = [cup_point(i + 1, (round(-3.2 + 1.6 * i, 3), 0.05, -3.2 + 0.25 * abs(i - 2) ** 2)) for i in range(5)]
    fields = {"type": "CupHelper", "numInterval": 1.0, "fontScale": 1.0, "cupDropInterval": 0.1, "cupWaitTime": 0.5,
              "cameraOffset": [0, 9, -7], "cameraSpeed": 0.04,
              "uiTop": ref("World/CupPodium/UITop"), "uiBottom": ref("World/CupPodium/UIBottom")}
    return {"name": "CupPodium", "position": list(PODIUM), "layer": "Wall",
            "components": [{"type": "BoxCollider", "size": [4.2, 2.0, 4.2], "center": [0, 1.0, 0]}, fields],
            "children": [
                disc("StepLow", 2.6, 0.6, 0.6, material("HomePodium")),
                disc("StepLowTop", 2.45, 0.62, 0.04, material("HomePodiumStep")),
                disc("StepHigh", 1.8, 2.0, 1.4, material("HomePodium")),
                disc("StepHighTop", 1.65, 2.02, 0.04, material("HomePodiumStep")),
                trophy,
                {"name": "ScoreParent", "position": [0, 5.6, 0]},
                {"name": "UITop", "position": [0, 7.2, 0]},
                {"name": "UIBottom", "position": [0, 3.2, -1.0]},
            ] + points}


def battle_card_pad():
    return zone_pad("BattleCardZone", CARD_PAD, BATTLE_CARD, "HomeCardPad")


def alpaca_statue():
    """The alpaca statue as one renderer (its material tells stone, silver or gold), on a plinth."""
    return [mesh("Plinth", "Cube", (0, 0.4, 0), (2.4, 0.8, 2.4), material("Cliff")),
            {"name": "zhanliyang", "position": [0, 0.8, 0], "euler": [0, 35, 0],
             "components": [{"type": "MeshRenderer", "mesh": HOME_PREFABS + "AlpacaStatue.mesh",
                             "material": material("HomeStatueStone")}]}]


def box_faces(centre, size):
    """The six faces of a box as (normal, four corners)."""
    cx, cy, cz = centre
    hx, hy, hz = (s / 2 for s in size)
    faces = []
    for axis in range(3):
        for sign in (-1, 1):
            normal = [0, 0, 0]
            normal[axis] = sign
            u, v = [a for a in range(3) if a != axis]
            corners = []
            for du, dv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0.0, 0.0, 0.0]
                p[axis] = sign
                p[u], p[v] = du, dv
                corners.append((cx + p[0] * hx, cy + p[1] * hy, cz + p[2] * hz))
            faces.append((normal, corners))
    return faces


def alpaca_statue_mesh():
    """An alpaca standing, facing -z, built of boxes: body, four legs, the long neck, head, snout and ears."""
    parts = [((0, 1.2, 0.2), (1.0, 0.8, 1.7)),
             ((-0.32, 0.4, -0.4), (0.26, 0.8, 0.26)), ((0.32, 0.4, -0.4), (0.26, 0.8, 0.26)),
             ((-0.32, 0.4, 0.8), (0.26, 0.8, 0.26)), ((0.32, 0.4, 0.8), (0.26, 0.8, 0.26)),
             ((0, 2.0, -0.5), (0.42, 1.3, 0.42)), ((0, 2.75, -0.62), (0.55, 0.5, 0.7)),
             ((0, 2.65, -1.05), (0.36, 0.3, 0.3)),
             ((-0.18, 3.15, -0.5), (0.12, 0.35, 0.12)), ((0.18, 3.15, -0.5), (0.12, 0.35, 0.12)),
             ((0, 1.45, 1.1), (0.25, 0.35, 0.25))]
    lines = ["# An alpaca statue, standing on its plinth and facing -z"]
    normals = []
    faces = []
    count = 0
    for centre, size in parts:
        for normal, corners in box_faces(centre, size):
            if normal not in normals:
                normals.append(normal)
            for corner in corners:
                lines.append("v %.3f %.3f %.3f" % corner)
            n = normals.index(normal) + 1
            faces.append("f " + " ".join("%d//%d" % (count + i + 1, n) for i in range(4)))
            count += 4
    lines += ["vn %d %d %d" % tuple(n) for n in normals] + faces
    return "\n".join(lines) + "\n"


def islet(name, centre, components, children, radius=ISLET_RADIUS):
    """A small islet with its own floor; the statue and closet islets are hidden and shown by the game."""
    outline = road.ring(20, radius)
    return {"name": name, "position": list(centre), "components": components, "children": [
        road.prism_collider("Ground", outline, 0, 3),
        disc("Beach", radius + 0.6, -0.25, 2.6, material("Sand")),
        disc("Meadow", radius - 0.4, 0.0, 0.4, material("Grass")),
        disc("Cliff", radius + 0.3, -2.6, 3.0, material("Cliff")),
    ] + children}


def statue_islet():
    path = "World/StatueIslet"
    camera = {"name": "CameraPos", "position": [0, 7, -11], "euler": [28, 0, 0]}
    return islet("StatueIslet", STATUE_ISLET,
                 [{"type": "Animator", "controller": STATUE_CONTROLLER},
                  {"type": "CupIsland", "cameraPos": ref(path + "/CameraPos"), "cameraMoveSpeed": 0.1}],
                 alpaca_statue() + [camera])


def plinth(name, x, z):
    base = disc(name, 0.6, 0.1, 0.1, material("HomeStand"))
    base["position"][0], base["position"][2] = x, z
    return base


def closet_display():
    wardrobe = material("HomeCloset")
    return {"name": "Display", "children": [
        mesh("Wardrobe", "Cube", (0, 1.6, 1.2), (3.6, 3.2, 1.2), wardrobe),
        mesh("DoorLeft", "Cube", (-0.9, 1.6, 0.58), (1.7, 2.9, 0.06), material("HomeClosetDoor")),
        mesh("DoorRight", "Cube", (0.9, 1.6, 0.58), (1.7, 2.9, 0.06), material("HomeClosetDoor")),
        mesh("Crown", "Cube", (0, 3.3, 1.2), (3.9, 0.25, 1.4), material("Gold")),
        {"name": "Closet", "components": [{"type": "Closet", "modelDresses": MODEL_DRESSES}], "children": [
            plinth("BaseLeft", -1.3, -0.6),
            plinth("BaseRight", 1.3, -0.6),
            {"name": "ModelPos_1", "position": [-1.3, 0.1, -0.6], "euler": [0, 180, 0]},
            {"name": "ModelPos_2", "position": [1.3, 0.1, -0.6], "euler": [0, 180, 0]},
        ]},
    ]}


def closet_islet():
    path = "World/ClosetIslet"
    camera = {"name": "CameraPos", "position": [0, 6.5, -10], "euler": [26, 0, 0]}
    display = closet_display()
    zone = zone_pad("ClosetZone", (0, 0, -2.6), CLOSET, "HomeClosetDoor")
    return islet("ClosetIslet", CLOSET_ISLET,
                 [{"type": "Animator", "controller": CLOSET_CONTROLLER},
                  {"type": "ClosetIsland", "cameraPos": ref(path + "/CameraPos"), "cameraMoveSpeed": 0.1}],
                 [display, zone, camera])


# --- the bridge and building plots -----------------------------------------------------------------

def plot_pad(pos):
    """The yellow pad of a purchase plot with its glow, at pos from the plot."""
    pad = disc("Pad", 1.1, 0.06, 0.06, material("HomeBuildPad"))
    glow = disc("Glow", 1.25, 0.04, 0.02, material("HomeZoneGlow"))
    for piece in (pad, glow):
        piece["position"][0] += pos[0]
        piece["position"][2] += pos[1]
    return [pad, glow]


def plot_sign(pos, icon):
    """A yellow signboard on a post beside a plot, facing the camera (-z), with a hammer or planks drawn on;
    placed behind its pad as the camera sees it, so that the pad stays in view."""
    x, z = pos
    ink = material("HomeSignInk")
    drawn = ([mesh("Handle", "Cube", (0, 0, -0.08), (0.18, 1.05, 0.02), ink, (0, 0, 35)),
              mesh("Head", "Cube", (0.26, 0.37, -0.08), (0.63, 0.27, 0.02), ink, (0, 0, 35))] if icon == "hammer" else
             [mesh("Plank%d" % i, "Cube", (0, -0.3 + 0.3 * i, -0.08), (1.2, 0.18, 0.02), ink) for i in range(3)])
    # Leaning back, so that its face looks up at the camera, which looks down from the south.
    return {"name": "Sign", "position": [x, 0, z], "children": [
        mesh("Post", "Cylinder", (0, 1.1, 0), (0.18, 1.1, 0.18), material("Door")),
        {"name": "Board", "position": [0, 2.5, 0], "euler": [30, 0, 0], "children": [
            mesh("Face", "Cube", (0, 0, 0), (1.8, 1.35, 0.12), material("HomeSignBoard"))] + drawn},
    ]}


def foundation(centre, size):
    """The bare slab of an unbuilt building, with a darker rim."""
    x, z = centre
    w, d = size
    return [mesh("FoundationEdge", "Cube", (x, 0.02, z), (w, 0.04, d), material("HomeFoundationEdge")),
            mesh("Foundation", "Cube", (x, 0.03, z), (w - 0.3, 0.04, d - 0.3), material("HomeFoundation"))]


def building_plot(name, building_type, zone, foundation_size, sign_at, sign_icon="hammer"):
    """A building plot standing at its building's middle: the foundation there, its zone, pad and sign at
    zone (x, z from the plot). The building replaces all of it, placed by its own position."""
    trigger = {"type": "BoxCollider", "isTrigger": True, "size": list(PLOT_ZONE),
               "center": [zone[0], PLOT_ZONE[1] / 2, zone[1]]}
    return {"name": name, "layer": ZONE_LAYER,
            "components": [trigger, {"type": "BuildingTrigger", "buildingType": building_type}],
            "children": foundation((0, 0), foundation_size) + plot_pad(zone) + [plot_sign(sign_at, sign_icon)]}


def room_plot(room, building_type, zone_at, sign_from_zone):
    """A room of the house waiting to be built: the plot stands at the room's middle."""
    a, b, _ = ROOMS[room]
    z0, z1 = HOUSE_Z
    centre = ((a + b) / 2, (z0 + z1) / 2)
    zone = (round(zone_at[0] - centre[0], 3), round(zone_at[1] - centre[1], 3))
    sign = (zone[0] + sign_from_zone[0], zone[1] + sign_from_zone[1])
    plot = building_plot(room + "Plot", building_type, zone, (b - a, z1 - z0), sign)
    plot["position"] = [centre[0], 0, centre[1]]
    return plot


def bridge_plot():
    """The bridge's plot on the west shore: its zone and pad, a pile of planks, and the start point the
    planks are laid from, westward over the sea."""
    start = BRIDGE_START - BRIDGE_PLOT[0]
    pile = [mesh("Pile%d" % i, "Cube", (0.6, 0.12 + 0.16 * i, -1.9), (1.6 - 0.1 * i, 0.14, 0.5), material("HomePlankPile"),
                 (0, 8 * (i % 2), 0)) for i in range(4)]
    trigger = {"type": "BridgeTrigger", "bridgeId": BRIDGE_ID, "maxBridge": BRIDGE_PLANKS, "Offset": PLANK_OFFSET}
    return {"name": "BridgePlot", "layer": ZONE_LAYER, "position": list(BRIDGE_PLOT),
            "components": [trigger_box(PLOT_ZONE), trigger],
            "children": plot_pad((0, 0)) + pile + [
                plot_sign((0.9, 1.9), "plank"),
                {"name": "StartPoint", "position": [round(start, 3), 0, 0], "euler": [0, -90, 0]},
            ]}


def court_islet():
    """The islet the bridge reaches, where the basketball court is bought: the court's plot stands at the
    islet's middle, so the court stands there too."""
    plot = building_plot("BasketballCourtPlot", BASKETBALL_COURT, COURT_ZONE, COURT_SIZE,
                         (COURT_ZONE[0] - 0.4, COURT_ZONE[1] + 2.0))
    return islet("CourtIslet", COURT_ISLET, [], [plot], radius=COURT_ISLET_RADIUS)


def guide_arrow(name, pos, path=()):
    """A bobbing arrow pointing down at what the tutorial asks for next; the task panel shows it. path
    is a walk on the ground toward it (world x, z corners, from near the landing): a row of flat guide
    arrows about two metres apart, each turned along the walk and numbered from its start, so that
    their lights run toward the goal."""
    head = material("HomeGuide")
    steps = []
    for (x0, z0), (x1, z1) in zip(path, path[1:]):
        length = math.hypot(x1 - x0, z1 - z0)
        yaw = round(math.degrees(math.atan2(x1 - x0, z1 - z0)), 1)
        count = max(1, round(length / 2.0))
        # A corner's arrow belongs to the leg it starts; the last leg also gets its end.
        last = (x1, z1) == tuple(path[-1])
        for i in range(count + 1 if last else count):
            t = i / count
            at = [round(x0 + (x1 - x0) * t - pos[0], 3), round(0.03 - pos[1], 3),
                  round(z0 + (z1 - z0) * t - pos[2], 3)]
            steps.append({"name": "Step%d" % len(steps), "position": at, "euler": [0, yaw, 0],
                          "components": [{"type": "GuideEffect", "index": len(steps)}]})
    children = [{"name": "Arrow", "children": [
        mesh("Shaft", "Cube", (0, 1.1, 0), (0.35, 1.2, 0.35), head),
        mesh("HeadLeft", "Cube", (-0.22, 0.42, 0), (0.3, 0.9, 0.32), head, (0, 0, 40)),
        mesh("HeadRight", "Cube", (0.22, 0.42, 0), (0.3, 0.9, 0.32), head, (0, 0, -40)),
    ]}]
    if steps:
        children.append({"name": "Path", "children": steps})
    return {"name": name, "position": list(pos), "active": False,
            "components": [{"type": "Animator", "controller": GUIDE_CONTROLLER}], "children": children}


def guide_markers():
    """The task panel's markers: the jump to battle, furniture, the main stage, the first weapon's
    stand, the coin-round pad, a bridge's place on the shore and the closet. Each but the closet's
    (out on its islet) has a walk of arrows from beside the landing, round the pads and stands between."""
    stand = stand_positions()[0]
    return {"name": "Guide", "children": [
        guide_arrow("Guide_Battle", (0, 2.5, -21.5), [(0, -5.5), (0, -19.5)]),
        guide_arrow("Guide_Furniture", (0, 3.2, 16.0), [(0, -0.5), (0, 13.5)]),
        guide_arrow("Guide_WeaponStation", (MAIN_STAGE[0], 4.5, MAIN_STAGE[2]), [(1.8, -2.6), (6.4, -0.6)]),
        guide_arrow("Guide_Upgrade", (stand[0], 3.8, stand[2]), [(1.6, -3.8), (8.6, -7.3)]),
        guide_arrow("Guide_CoinLift", (-5.5, 4.2, -10), [(-1.4, -4.4), (-4.2, -8.3)]),
        guide_arrow("Guide_Bridge", (-17.0, 2.5, -6.0), [(-1.8, -3.0), (-12.0, -3.2), (-15.2, -5.4)]),
        guide_arrow("Guide_Closet", (CLOSET_ISLET[0], 5.0, CLOSET_ISLET[2] - 2.6)),
    ]}


def home_manager():
    return {"name": "HomeMgr",
            "components": [{"type": "HomeMgr", "DiamondCamera": ref("HomeMgr/DiamondCamera"),
                            "DiamondCameraSpeed": 0.1}],
            "children": [{"name": "DiamondCamera", "position": [0, 34, -0.5], "euler": [60, 0, 0]}]}


def island_outline():
    points = []
    for i in range(ISLAND_CORNERS):
        a = 2 * math.pi * i / ISLAND_CORNERS
        points.append([round(ISLAND_HALF_WIDTH * math.cos(a), 3), 0,
                       round(ISLAND_CENTRE_Z + ISLAND_HALF_LENGTH * math.sin(a), 3)])
    return points


def oval(name, grow, top, thickness, mat):
    """An oval slab following the island's outline, grown by grow, its top face at height top."""
    return mesh(name, "Cylinder", (0, top - thickness / 2, ISLAND_CENTRE_Z),
                (2 * (ISLAND_HALF_WIDTH + grow), thickness / 2, 2 * (ISLAND_HALF_LENGTH + grow)), mat)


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


def to_bonus_coin(pos):
    """The coin-round entry: a gold pad with a coin standing on it and its zone, hidden until the cup
    meter is full."""
    return {"name": "ToBonusCoin", "position": list(pos), "active": False,
            "components": [{"type": "ToBonusCoinObj"}],
            "children": [
                disc("Pad", 1.6, 0.08, 0.16, material("GoldDark")),
                disc("PadTop", 1.3, 0.1, 0.04, material("Gold")),
                mesh("Coin", "Cylinder", (0, 1.6, 0), (1.8, 0.1, 1.8), material("Gold"), (90, 0, 0)),
                mesh("CoinFace", "Cylinder", (0, 1.6, -0.08), (1.2, 0.04, 1.2), material("GoldDark"), (90, 0, 0)),
                {"name": "Zone", "layer": ZONE_LAYER, "components": [trigger_box((3.0, 2.0, 3.0)),
                                                {"type": "CommonTrigger", "triggerType": TO_BONUS_COIN}]},
            ]}


def scenery():
    return [
        dock((0, -0.2, ISLAND_CENTRE_Z - ISLAND_HALF_LENGTH - 0.6), 180, 8),
        flag((5.5, 0, -10)),
        road.prefab(PROPS + "Tree", "TreeWest", (-15.5, 0, 12)),
        road.prefab(PROPS + "Tree", "TreeEast", (16, 0, 18)),
        road.prefab(PROPS + "Tree", "TreeNorth", (0, 0, 31)),
        road.prefab(PROPS + "Tree", "TreeSouth", (-11, 0, -15)),
        road.prefab(PROPS + "Tree", "TreeSouthEast", (11, 0, -16)),
        road.prefab(PROPS + "Rock", "RockEast", (16.5, 0, -3)),
        road.prefab(PROPS + "Rock", "RockWest", (-16.5, 0, 2)),
    ] + [mesh("Stone%d" % i, "Cylinder", (0.4 * math.sin(i), 0.03, -5.5 - 1.8 * i), (1.1, 0.05, 1.1),
              material("Cliff")) for i in range(9)] + [
        mesh("PathStone%d" % i, "Cylinder", (0.3 * math.cos(i), 0.03, 1.0 + 1.8 * i), (1.1, 0.05, 1.1),
             material("Cliff")) for i in range(6)]


def home_scene():
    world = {"name": "World", "children": [
        road.prism_collider("Ground", island_outline(), 0, 3),
        oval("Beach", 1.2, -0.25, 2.6, material("Sand")),
        oval("Meadow", -1.0, 0.0, 0.4, material("Grass")),
        disc("Lawn", 6.0, 0.02, 0.1, material("GrassDark")),
        oval("Cliff", 0.6, -2.6, 3.0, material("Cliff")),
        house(),
        weapon_gallery(),
        podium(),
        battle_card_pad(),
        statue_islet(),
        closet_islet(),
        bridge_plot(),
        court_islet(),
        to_bonus_coin((-5.5, 0, -10)),
        coin_rain("CoinRain", HOME_LANDING, HOME_RAIN),
    ] + scenery() + road.sea()}
    home_plus = {"type": "GRHomePlus", "toBattleCoinObj": ref("World/ToBonusCoin")}
    return {"objects": [
        road.camera((0, 40, -30), (50, 0, 0)),
        road.sun(),
        road.nav_mesh_settings(),
        road.scene_config_circle(ISLAND_HALF_WIDTH, [list(HOME_LANDING)] + road.ring(5, 6, 0, 90), extra=[home_plus]),
        home_manager(),
        guide_markers(),
        world,
    ]}


def main():
    write_materials()
    write_controllers()
    with open(os.path.join(HOME_PREFAB_DIR, "AlpacaStatue.mesh"), "w") as out:
        out.write(alpaca_statue_mesh())
    scene = home_scene()
    left_out = keep_what_the_code_reads(scene)
    road.write_scene("Home", scene)
    if left_out:
        print("Home: left out until the game's code reads them: " + ", ".join(left_out))


if __name__ == "__main__":
    main()

"""The display parts of a fighter template and the super-skill bar every character wears at its feet.

    view = fighter_view("VuroVir", pitch)
    root["components"].append(view["component"])      # RoleView with its references
    root_bone_json["children"] += view["root_children"]  # the two trails, carried by the Root bone
    comp["children"] += view["comp_children"]           # the star row's world-space canvas
    write_big_move_bar()                                 # Jindutiao: prefab, ring mesh, texture, material

The trails hang from the Root bone: the gold one streams behind the character while it drops in, the
walking one is a dusty streak at its feet. The star row is a world-space canvas under COMP (which
follows the centre of mass without tumbling), turned to face the rig's camera; the character keeps the
row over its head. The super-skill bar is a flat ring round the feet whose picture slides round it as
energy fills: the slid-in part shows the picture's first column, a dim empty track, the rest gold.
"""

import json
import math
import os
import struct

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ABDATA = os.path.join(ROOT, "content/Assets/ABData")
MAT = "Assets/ABData/Materials/"

TRAIL_MAT = "Trail"
RING_MAT = "JinduRing"
RING_TEXTURE = "Textures/Effects/JinduRing.tga"
BAR_PREFAB = "Effects/texiao/Vemt/Jindutiao.prefab"
RING_MESH = "Effects/texiao/Vemt/JinduRing.mesh"

# Per template: the Root bone's height over the soles and the star row's height over the Root bone
# (a little above the top of the head).
HEIGHTS = {
    "VuroVir": {"root": 2.2, "stars": 3.8},
    "Rooster": {"root": 0.96, "stars": 1.9},
    "Wolf": {"root": 1.29, "stars": 1.7},
}

# The star row's canvas: canvas units per world unit, the row's size, one star's size.
CANVAS_SCALE = 0.01
ROW_SIZE = [600, 100]
STAR_SIZE = 80
STAR_ATLAS = "Assets/ABData/Textures/UI/Common.png"

# The ring round the feet: radii, segments, and the share of the picture kept off its empty first
# column so a full bar shows no dim notch where the ring closes.
RING_INNER, RING_OUTER, RING_SEGMENTS = 1.2, 1.6, 64
RING_EDGE_SHARE = 2 / 64
RING_TEXTURE_SIZE = (64, 16)


def rect(size, anchored=(0, 0)):
    return {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
            "anchoredPosition": list(anchored), "sizeDelta": list(size)}


def trail(name, position, time, widths, colors):
    return {"name": name, "position": list(position),
            "components": [{"type": "TrailRenderer", "time": time, "startWidth": widths[0], "endWidth": widths[1],
                            "startColor": colors[0], "endColor": colors[1], "minVertexDistance": 0.15,
                            "material": MAT + TRAIL_MAT + ".mat"}]}


def blood_bar(height, pitch):
    """The world-space canvas of the star row, turned to face a camera pitched down by `pitch`; the
    hidden star every shown one is copied from lies in the row, which lays them out side by side."""
    star = {"name": "StarTemplate",
            "components": [rect((STAR_SIZE, STAR_SIZE)),
                           {"type": "Image", "color": [1, 1, 1, 1], "raycastTarget": False,
                            "sprite": {"atlas": STAR_ATLAS, "name": "star_icon"},
                            "imageType": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 1}]}
    row = {"name": "StarParent",
           "components": [rect(ROW_SIZE),
                          {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": 4,
                           "childForceExpandWidth": False, "childForceExpandHeight": False}],
           "children": [star]}
    # A root rectangle places its object by its anchored position; the rest of the pose is the transform's.
    return {"name": "BloodBar", "euler": [pitch, 0, 0], "scale": [CANVAS_SCALE] * 3,
            "components": [rect(ROW_SIZE, (0, height)), {"type": "Canvas", "renderMode": 2}],
            "children": [row]}


def fighter_view(kind, pitch):
    """For a template name: the RoleView component, the trails for the Root bone and the star row's
    canvas for COMP. `pitch` is the rig camera's downward pitch in degrees."""
    h = HEIGHTS[kind]
    gold = trail("GoldTrail", (0, 0.2, -0.2), 1.0, (h["root"] * 0.7, 0.1),
                 ([1, 0.78, 0.08, 1], [1, 0.45, 0.02, 0]))
    move = trail("MoveTrail", (0, 0.12 - h["root"], -0.25), 0.35, (h["root"] * 0.25, 0),
                 ([0.95, 0.92, 0.85, 0.55], [0.95, 0.92, 0.85, 0]))
    # COMP sits about the hips at the centre of mass; the row's plane only needs to pass near the head.
    return {
        "component": {"type": "RoleView", "bloodBar": {"ref": "COMP/BloodBar"},
                      "moveTrail": {"ref": "Root/MoveTrail"}, "goldTrail": {"ref": "Root/GoldTrail"},
                      "bloodOffset": h["stars"]},
        "root_children": [gold, move],
        "comp_children": [blood_bar(h["stars"], pitch)],
    }


def write(path, text, mode="w"):
    full = os.path.join(ABDATA, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, mode) as out:
        out.write(text)


def ring_mesh():
    """A flat ring facing up, its picture's u running from 1 at the front clockwise (seen from above)
    down to the edge share, v from the inner to the outer rim."""
    lines = ["# The super-skill ring round a character's feet", "vn 0 1 0"]
    for i in range(RING_SEGMENTS + 1):
        angle = 2 * math.pi * i / RING_SEGMENTS
        u = 1 - (1 - RING_EDGE_SHARE) * i / RING_SEGMENTS
        for radius, v in ((RING_INNER, 0), (RING_OUTER, 1)):
            lines.append(f"v {radius * math.sin(angle):.5f} 0 {radius * math.cos(angle):.5f}")
            lines.append(f"vt {u:.5f} {v}")
    for i in range(RING_SEGMENTS):
        a, b, c, d = (2 * i + 1, 2 * i + 2, 2 * i + 4, 2 * i + 3)  # inner, outer, next outer, next inner
        lines.append(f"f {a}/{a}/1 {d}/{d}/1 {c}/{c}/1 {b}/{b}/1")
    return "\n".join(lines) + "\n"


def ring_texture():
    """A raw 32-bit TGA, top row first: column 0 the dim empty track, the others the gold fill with a
    bright middle line, both fading out at the rims."""
    width, height = RING_TEXTURE_SIZE
    header = struct.pack("<BBBHHBHHHHBB", 0, 0, 2, 0, 0, 0, 0, 0, width, height, 32, 0x28)
    pixels = bytearray()
    for y in range(height):
        across = (y + 0.5) / height
        edge = min(1.0, min(across, 1 - across) * 6)
        glow = 1 - abs(across - 0.5) * 2
        for x in range(width):
            if x == 0:
                r, g, b, a = 0.12, 0.1, 0.15, 0.5 * edge
            else:
                r, g, b, a = 1.0, 0.62 + 0.3 * glow, 0.1 + 0.5 * glow ** 3, 0.95 * edge
            pixels += bytes(round(c * 255) for c in (b, g, r, a))
    return header + bytes(pixels)


def write_big_move_bar():
    write(RING_MESH, ring_mesh())
    write(RING_TEXTURE, ring_texture(), "wb")
    material = {"shader": "Particles", "color": [1, 1, 1, 1], "mode": "Fade",
                "mainTexture": "Assets/ABData/" + RING_TEXTURE}
    write("Materials/" + RING_MAT + ".mat", json.dumps(material, indent=1) + "\n")
    write("Materials/" + TRAIL_MAT + ".mat",
          json.dumps({"shader": "Particles", "color": [1, 1, 1, 1], "mode": "Fade"}, indent=1) + "\n")
    bar = {"name": "Jindutiao",
           "children": [{"name": "jindu", "components": [
               {"type": "MeshRenderer", "mesh": "Assets/ABData/" + RING_MESH, "material": MAT + RING_MAT + ".mat"}]}]}
    write(BAR_PREFAB, json.dumps(bar, indent=1) + "\n")

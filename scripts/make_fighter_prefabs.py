#!/usr/bin/env python3
"""Writes the three fighter templates (alpaca, rooster, wolf) under content/Assets/ABData/Prefabs/Roles/.

Every template is the same 17-bone active ragdoll the test ragdoll proved standing: nested bone objects
with a rigid body, one collider on the "Role" layer, a configurable joint whose slerp drive holds the
bone's pose, and an APRPartHolder. The root bone's joint has no connected body, so its drive holds the
whole figure upright against the world. The looks are primitive meshes on child objects of the bones
(no colliders), so they never change the physics.

Run it from anywhere; it rewrites the three .prefab files and checks that no two bones that are not
joined start with overlapping colliders (they would collide and kick the figure apart at spawn).
"""

import importlib
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fighter_state_anims import state_anim  # noqa: E402
from fighter_view import fighter_view, write_big_move_bar  # noqa: E402


def optional(module, function):
    """A template part that another script provides, or None while that script is not there."""
    try:
        return getattr(importlib.import_module(module), function)
    except ImportError:
        return None


# The camera rig (RoleCamera, the rig under COMP and any fields it sets on Role), when its script is
# present.
camera_rig = optional("fighter_camera_rig", "camera_rig")
camera_poses = optional("fighter_camera_rig", "POSES")
# The rig camera's downward pitch when the rig script does not say.
DEFAULT_CAMERA_PITCH = 35

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "content/Assets/ABData/Prefabs/Roles")
MAT = "Assets/ABData/Materials/"

BONES = ["Root", "Body", "Head", "UpperRightArm", "LowerRightArm", "UpperLeftArm", "LowerLeftArm",
         "UpperRightLeg", "LowerRightLeg", "UpperLeftLeg", "LowerLeftLeg", "RightFoot", "LeftFoot",
         "RightHand", "LeftHand", "Neck1", "Neck2"]


def mesh(name, prim, pos, scale, mat, euler=None):
    """A looks-only child: a primitive mesh (Cube and Sphere are 1 across, Capsule and Cylinder 2 tall)."""
    obj = {"name": name, "position": list(pos), "scale": list(scale),
           "components": [{"type": "MeshRenderer", "mesh": prim, "material": MAT + mat + ".mat"}]}
    if euler:
        obj["euler"] = list(euler)
    return obj


def box_mesh(size, mat, name="Mesh", pos=(0, 0, 0)):
    return mesh(name, "Cube", pos, size, mat)


def ball_mesh(radius, mat, name="Mesh", pos=(0, 0, 0)):
    return mesh(name, "Sphere", pos, (2 * radius,) * 3, mat)


class Bone:
    """One bone: its place relative to its parent bone, its collider, mass, drive and looks."""

    def __init__(self, name, pos, collider, mass, spring, damper, anchor, looks=(), children=()):
        self.name = name
        self.pos = pos
        self.collider = collider  # ("box", (x, y, z)) or ("sphere", r)
        self.mass = mass
        self.spring = spring
        self.damper = damper
        self.anchor = anchor
        self.looks = list(looks)
        self.children = list(children)

    def to_json(self, parent_path):
        path = self.name if parent_path is None else parent_path + "/" + self.name
        kind, dims = self.collider
        collider = ({"type": "BoxCollider", "size": list(dims)} if kind == "box"
                    else {"type": "SphereCollider", "radius": dims})
        joint = {"type": "ConfigurableJoint", "anchor": list(self.anchor),
                 "angularXMotion": 2, "angularYMotion": 2, "angularZMotion": 2, "rotationDriveMode": 1,
                 "slerpDrive": {"positionSpring": self.spring, "positionDamper": self.damper,
                                "maximumForce": 1000000}}
        if parent_path is not None:
            joint["connectedBody"] = {"ref": parent_path}
            joint.update({"xMotion": 0, "yMotion": 0, "zMotion": 0})
        obj = {"name": self.name, "layer": "Role", "position": list(self.pos),
               "components": [{"type": "Rigidbody", "mass": self.mass, "angularDrag": 0.05,
                               "sleepThreshold": 0},
                              collider, joint, {"type": "APRPartHolder"}],
               "children": list(self.looks) + [c.to_json(path) for c in self.children]}
        return obj


def leg_chain(x, top_y, upper, lower, mats, thick, foot_size, spring=2000, damper=60,
              names=("UpperRightLeg", "LowerRightLeg", "RightFoot"), foot_looks=None, limb_looks=None):
    """A hanging limb of three bones: upper and lower segments of the given lengths and a foot box whose
    sole ends at the bottom. `top_y` is the limb's top relative to the parent bone's centre."""
    up_name, low_name, foot_name = names
    up_mat, low_mat, foot_mat = mats
    foot_w, foot_h, foot_d, foot_z = foot_size
    up_look = limb_looks(upper, thick, up_mat) if limb_looks else [box_mesh((thick, upper, thick), up_mat)]
    low_look = (limb_looks(lower, thick * 0.9, low_mat) if limb_looks
                else [box_mesh((thick * 0.9, lower, thick * 0.9), low_mat)])
    f_look = foot_looks if foot_looks is not None else [box_mesh((foot_w, foot_h, foot_d), foot_mat)]
    foot_bone = Bone(foot_name, (0, -lower / 2 - foot_h / 2, foot_z), ("box", (foot_w, foot_h, foot_d)), 1,
                     1000, 40, (0, foot_h / 2, -foot_z), f_look)
    low_bone = Bone(low_name, (0, -upper / 2 - lower / 2, 0), ("box", (thick * 0.9, lower, thick * 0.9)), 2,
                    spring, damper, (0, lower / 2, 0), low_look, [foot_bone])
    return Bone(up_name, (x, top_y - upper / 2, 0), ("box", (thick, upper, thick)), 2, spring, damper,
                (0, upper / 2, 0), up_look, [low_bone])


def mirror_names(names):
    return tuple(n.replace("Right", "Left") for n in names)


def weigh(bone, factor):
    """Scales a bone tree's masses, and its drives with them, so the pose holds just as well while an
    impulse on the root moves the heavier body less."""
    bone.mass = round(bone.mass * factor, 3)
    bone.spring = round(bone.spring * factor, 3)
    bone.damper = round(bone.damper * factor, 3)
    for child in bone.children:
        weigh(child, factor)


# The attach points of each kind: (bone index, bone name, point name, local position, euler). A held
# weapon becomes the point's child with its grip at the point and its business end along the point's
# forward, so the hand points face the character's forward and the head points sit at the mouth.
WEAPON_ROOTS = {
    "VuroVir": [
        (13, "RightHand", "WeaponPoint", (0, -0.05, 0.05), (0, 0, 0)),
        (14, "LeftHand", "WeaponPoint", (0, -0.05, 0.05), (0, 0, 0)),
        (1, "Body", "ShieldPoint", (0, 0, 0.62), (0, 0, 0)),
        (2, "Head", "MouthPoint", (0, -0.1, 0.6), (0, 0, 0)),
    ],
    "Rooster": [(2, "Head", "MouthPoint", (0, -0.03, 0.3), (0, 0, 0))],
    "Wolf": [(2, "Head", "MouthPoint", (0, -0.05, 0.5), (0, 0, 0))],
}


def weapon_holder(name, root_json, refs):
    """The RoleWeapon component with its attach points, whose objects are added to their bones."""
    roots = []
    for part_idx, bone, point, pos, euler in WEAPON_ROOTS[name]:
        node = root_json
        for step in refs[bone].split("/")[1:]:
            node = next(c for c in node["children"] if c["name"] == step)
        node["children"].append({"name": point, "position": list(pos), "euler": list(euler)})
        roots.append({"partIdx": part_idx, "root": {"ref": refs[bone] + "/" + point}, "posOffsetConfigsList": []})
    return {"type": "RoleWeapon", "weaponRootsList": roots}


def bone_paths(root_bone, name):
    """The path of every bone below root_bone by its name; stops the script when a controller bone is missing."""
    refs = {}

    def collect(b, path):
        p = b.name if path is None else path + "/" + b.name
        refs[b.name] = p
        for c in b.children:
            collect(c, p)

    collect(root_bone, None)
    missing = [b for b in BONES if b not in refs]
    if missing:
        sys.exit(f"{name}: bones missing {missing}")
    return refs


def template(name, root_bone, weight):
    """The template root: the character's parts with the controller's settings and bone references,
    then the bone tree, whose root carries the character's audio listener (switched by the character).
    `weight` scales the bodies so the landing kick of 200 on the root is a hop of about a metre."""
    weigh(root_bone, weight)
    refs = bone_paths(root_bone, name)
    apr = {"type": "APRController"}
    for bone in BONES:
        apr[bone] = {"ref": refs[bone]}
    apr["COMP"] = {"ref": "COMP"}
    apr.update(SETTINGS)
    role = {"type": "Role", "hitCameraTrans": {"ref": "Root/HitCameraPoint"}}
    root_json = root_bone.to_json(None)
    root_json["components"].append({"type": "AudioListener"})
    view = fighter_view(name, camera_poses[name]["pitch"] if camera_poses else DEFAULT_CAMERA_PITCH)
    root_json["children"] += view["root_children"]
    # The AI's tree runs only when its controller thinks; roosters and wolves keep one without an asset,
    # as their controllers' think timers go through it.
    tree = {"type": "BehaviorTree", "startWhenEnabled": True}
    components = [role, {"type": "RoleInput"}, {"type": "RoleAI"}, tree, apr, state_anim(name),
                  weapon_holder(name, root_json, refs), view["component"]]
    comp = {"name": "COMP", "children": []}
    if camera_rig:
        rig = camera_rig(name)
        components.append(rig["component"])
        role.update(rig.get("role_fields", {}))
        comp["children"] = rig["comp_children"]
    comp["children"] += view["comp_children"]
    return {"name": name, "components": components, "children": [root_json, comp]}


def root_parts(pick_radius, pick_center, camera_point):
    """What every Root bone carries besides its own looks: the pick-up ring and the camera anchor.
    The ring is part of the root's body and overlaps the character's own bones; every moving bone
    inside its bounds costs the broadphase a pair each step, so it is kept about the hips."""
    return [
        {"name": "PickTrigger", "layer": "RolePick", "tag": "Player", "position": list(pick_center),
         "components": [{"type": "SphereCollider", "isTrigger": True, "radius": pick_radius}]},
        {"name": "HitCameraPoint", "position": list(camera_point), "euler": [20, 180, 0]},
    ]


def body_collider(size):
    """The hit box the character switches with SetBodyCollider; a trigger, so it adds no contacts."""
    return {"name": "BodyCollider", "layer": "Role",
            "components": [{"type": "BoxCollider", "isTrigger": True, "size": list(size)}]}


# The ragdoll controller's settings, the same for the three kinds: their gaits tell them apart.
SETTINGS = {"useControls": True, "moveSpeed": 10, "turnSpeed": 6, "balanceHeight": 2.5, "StepDuration": 0.2,
            "StepHeight": 1.7, "FeetMountForce": 25, "isCameraFollowingMode": True}


# ----------------------------------------------------------------------------------------------------
# The alpaca fighter: a woolly cream body, a long neck, a head with snout and upright ears, two legs and
# two arms. About 5.3 tall; the root (hips) stands 2.2 above the ground like the test ragdoll.


def alpaca():
    wool, skin, dark = "Wool", "AlpacaSkin", "Black"

    def woolly_limb(length, thick, mat):
        return [mesh("Mesh", "Capsule", (0, 0, 0), (thick * 1.25, length / 2, thick * 1.25), mat)]

    head_looks = [
        ball_mesh(0.36, wool, "Skull"),
        mesh("Snout", "Capsule", (0, -0.08, 0.36), (0.34, 0.22, 0.42), skin, (90, 0, 0)),
        ball_mesh(0.07, dark, "Nose", (0, -0.02, 0.6)),
        ball_mesh(0.075, dark, "RightEye", (0.2, 0.1, 0.27)),
        ball_mesh(0.075, dark, "LeftEye", (-0.2, 0.1, 0.27)),
        mesh("RightEar", "Capsule", (0.21, 0.46, -0.04), (0.13, 0.24, 0.09), skin, (0, 0, -14)),
        mesh("LeftEar", "Capsule", (-0.21, 0.46, -0.04), (0.13, 0.24, 0.09), skin, (0, 0, 14)),
        ball_mesh(0.2, wool, "Tuft", (0, 0.3, 0.05)),
    ]
    head = Bone("Head", (0, 0.55, 0.08), ("sphere", 0.33), 1.5, 1500, 40, (0, -0.33, -0.08), head_looks)
    neck_look = lambda: [mesh("Mesh", "Capsule", (0, 0.02, 0), (0.4, 0.38, 0.4), wool),
                         ball_mesh(0.23, wool, "Fluff", (0, -0.12, 0.04)),
                         ball_mesh(0.22, wool, "FluffTop", (0, 0.16, 0.03))]
    neck2 = Bone("Neck2", (0, 0.58, 0.06), ("box", (0.28, 0.5, 0.28)), 0.6, 2500, 60, (0, -0.29, -0.06),
                 neck_look(), [head])
    neck1 = Bone("Neck1", (0, 0.78, 0.12), ("box", (0.3, 0.5, 0.3)), 0.8, 3000, 80, (0, -0.29, -0.12),
                 neck_look(), [neck2])
    body_looks = [
        ball_mesh(0.62, wool, "Wool"),
        ball_mesh(0.42, wool, "WoolRight", (0.35, 0.15, 0.05)),
        ball_mesh(0.42, wool, "WoolLeft", (-0.35, 0.15, 0.05)),
        ball_mesh(0.4, wool, "WoolChest", (0, 0.25, 0.28)),
        ball_mesh(0.38, wool, "WoolBack", (0, 0.1, -0.3)),
        body_collider((1.1, 1.0, 0.8)),
    ]
    arm_names = ("UpperRightArm", "LowerRightArm", "RightHand")

    def arm(names, x):
        up, low, hand = names
        hand_bone = Bone(hand, (0, -0.5, 0), ("sphere", 0.15), 0.5, 300, 10, (0, 0.15, 0),
                         [ball_mesh(0.16, skin)])
        low_bone = Bone(low, (0, -0.7, 0), ("box", (0.25, 0.7, 0.25)), 1, 500, 20, (0, 0.35, 0),
                        woolly_limb(0.7, 0.25, wool), [hand_bone])
        return Bone(up, (x, 0.1, 0), ("box", (0.25, 0.7, 0.25)), 1, 500, 20, (0, 0.35, 0),
                    woolly_limb(0.7, 0.25, wool), [low_bone])

    body = Bone("Body", (0, 0.7, 0), ("box", (1.0, 0.9, 0.7)), 6, 2000, 60, (0, -0.45, 0), body_looks,
                [neck1, arm(arm_names, 0.72), arm(mirror_names(arm_names), -0.72)])
    leg_names = ("UpperRightLeg", "LowerRightLeg", "RightFoot")
    hoof = lambda: [box_mesh((0.4, 0.2, 0.7), dark)]

    def leg(names, x):
        return leg_chain(x, -0.25, 0.9, 0.85, (wool, skin, dark), 0.35, (0.4, 0.2, 0.7, 0.1),
                         names=names, foot_looks=hoof(), limb_looks=woolly_limb)

    root_looks = [
        ball_mesh(0.55, wool, "Wool"),
        ball_mesh(0.3, wool, "Tail", (0, 0.1, -0.45)),
    ] + root_parts(1.0, (0, 0.2, 0), (0, 2.5, 5))
    root = Bone("Root", (0, 2.2, 0), ("box", (1.0, 0.5, 0.7)), 6, 3000, 100, (0, 0, 0), root_looks,
                [body, leg(leg_names, 0.3), leg(mirror_names(leg_names), -0.3)])
    return template("VuroVir", root, 1.5)


# ----------------------------------------------------------------------------------------------------
# The rooster: small (about 1.9 tall), white with a red comb and wattle, a yellow beak and legs, a dark
# fan of tail feathers, wings on the arm bones. Heavy for its size so a landing kick stays a hop.


def rooster():
    plume, hackle, comb, beak, tail, dark = "RoosterFeather", "Hackle", "Comb", "Beak", "TailFeather", "Black"
    head_looks = [
        ball_mesh(0.22, plume, "Skull"),
        mesh("Beak", "Capsule", (0, -0.03, 0.24), (0.11, 0.1, 0.11), beak, (80, 0, 0)),
        ball_mesh(0.05, dark, "RightEye", (0.15, 0.06, 0.13)),
        ball_mesh(0.05, dark, "LeftEye", (-0.15, 0.06, 0.13)),
        box_mesh((0.07, 0.2, 0.14), comb, "CombFront", (0, 0.27, 0.1)),
        box_mesh((0.07, 0.26, 0.14), comb, "CombMiddle", (0, 0.3, -0.02)),
        box_mesh((0.07, 0.2, 0.13), comb, "CombBack", (0, 0.26, -0.14)),
        mesh("Wattle", "Sphere", (0, -0.22, 0.17), (0.1, 0.2, 0.09), comb),
    ]
    head = Bone("Head", (0, 0.28, 0.06), ("sphere", 0.2), 0.8, 800, 30, (0, -0.2, -0.06), head_looks)
    neck2 = Bone("Neck2", (0, 0.2, 0.04), ("sphere", 0.1), 0.4, 1200, 40, (0, -0.1, -0.04),
                 [mesh("Mesh", "Sphere", (0, 0, -0.02), (0.3, 0.34, 0.3), hackle)], [head])
    neck1 = Bone("Neck1", (0, 0.45, 0.16), ("sphere", 0.11), 0.5, 1500, 50, (0, -0.12, -0.16),
                 [mesh("Mesh", "Sphere", (0, -0.02, -0.04), (0.38, 0.4, 0.38), hackle)], [neck2])

    def wing(names, x):
        # The arm bones fold a wing against the side: a long flat covert, a shorter flight feather
        # below it and a small tip.
        up, low, tip = names
        tip_bone = Bone(tip, (0, -0.22, -0.05), ("sphere", 0.06), 0.3, 300, 10, (0, 0.06, 0.05),
                        [mesh("Mesh", "Sphere", (0, 0.02, -0.1), (0.07, 0.14, 0.3), hackle)])
        low_bone = Bone(low, (0, -0.24, -0.02), ("box", (0.08, 0.22, 0.3)), 0.4, 500, 20, (0, 0.11, 0.02),
                        [mesh("Mesh", "Sphere", (0, 0.02, -0.08), (0.09, 0.32, 0.5), plume)], [tip_bone])
        return Bone(up, (x, 0.1, 0), ("box", (0.1, 0.26, 0.36)), 0.6, 500, 20, (0, 0.13, 0),
                    [mesh("Mesh", "Sphere", (0, -0.04, -0.04), (0.12, 0.42, 0.62), plume)], [low_bone])

    wing_names = ("UpperRightArm", "LowerRightArm", "RightHand")
    body_looks = [
        mesh("Breast", "Sphere", (0, -0.02, 0.1), (0.64, 0.64, 0.7), plume),
        body_collider((0.64, 0.56, 0.66)),
    ]
    body = Bone("Body", (0, 0.42, 0.08), ("box", (0.5, 0.42, 0.5)), 5, 2000, 60, (0, -0.21, -0.08), body_looks,
                [neck1, wing(wing_names, 0.33), wing(mirror_names(wing_names), -0.33)])
    # A fan of sickle feathers rising from the rump and arching back, the middle ones longest.
    tail_looks = []
    for i, x in enumerate((-0.14, -0.07, 0, 0.07, 0.14)):
        rise = 0.8 - abs(x) * 1.5
        tail_looks.append(mesh(f"Tail{i}", "Capsule", (x * 1.3, 0.22 + rise * 0.5, -0.42 - rise * 0.2),
                               (0.1, 0.32 + rise * 0.3, 0.22), tail, (-30 - abs(x) * 120, 0, -x * 200)))
    tail_looks.append(mesh("TailRoot", "Sphere", (0, 0.16, -0.3), (0.36, 0.36, 0.3), tail))
    root_looks = [mesh("Rump", "Sphere", (0, 0.05, -0.08), (0.62, 0.5, 0.66), plume)] + tail_looks + \
        root_parts(0.6, (0, 0.15, 0), (0, 1.5, 3.5))
    leg_names = ("UpperRightLeg", "LowerRightLeg", "RightFoot")

    def thin_leg(length, thick, mat):
        return [mesh("Mesh", "Cylinder", (0, 0, 0), (thick * 0.9, length / 2, thick * 0.9), mat)]

    def leg(names, x):
        # Three toes forward and one back over the foot bone's flat box.
        toes = [mesh(f"Toe{i}", "Cube", (dx, 0, 0.06), (0.06, 0.06, 0.34), beak, (0, yaw, 0))
                for i, (dx, yaw) in enumerate(((-0.07, -25), (0, 0), (0.07, 25)))]
        toes.append(box_mesh((0.05, 0.05, 0.16), beak, "BackToe", (0, 0, -0.12)))
        bone = leg_chain(x, -0.12, 0.36, 0.4, (plume, beak, beak), 0.14, (0.28, 0.08, 0.36, 0.06),
                         names=names, foot_looks=toes, limb_looks=thin_leg)
        # A feathered thigh over the upper leg.
        bone.looks = [mesh("Mesh", "Sphere", (0, 0.02, 0), (0.26, 0.44, 0.3), plume)]
        return bone

    root = Bone("Root", (0, 0.96, 0), ("box", (0.5, 0.3, 0.5)), 6, 3000, 100, (0, 0, 0), root_looks,
                [body, leg(leg_names, 0.15), leg(mirror_names(leg_names), -0.15)])
    return template("Rooster", root, 2.0)


# ----------------------------------------------------------------------------------------------------
# The wolf: grey, on four legs. The root is the hind quarters with the hind legs, the body the chest
# ahead of it with the arm bones as front legs; the neck leans forward to a head with a long snout and
# pointed ears, and a bushy tail rises behind.


def wolf():
    fur, pale, dark, eye = "WolfFur", "WolfPale", "Black", "Beak"

    def ear(side):
        # A cube turned 45 degrees about its depth, half sunk into the skull: a pointed triangle.
        x = 0.15 * side
        return [mesh(("Right" if side > 0 else "Left") + "Ear", "Cube", (x, 0.25, -0.06), (0.2, 0.2, 0.07), fur,
                     (0, 0, 45 - 12 * side)),
                mesh(("Right" if side > 0 else "Left") + "EarInside", "Cube", (x, 0.25, -0.02), (0.12, 0.12, 0.02),
                     dark, (0, 0, 45 - 12 * side))]

    head_looks = [
        mesh("Skull", "Sphere", (0, 0, 0), (0.58, 0.5, 0.6), fur),
        mesh("Muzzle", "Cube", (0, -0.02, 0.4), (0.24, 0.17, 0.48), fur),
        mesh("Jaw", "Cube", (0, -0.12, 0.36), (0.21, 0.08, 0.42), pale),
        mesh("Cheeks", "Sphere", (0, -0.08, 0.1), (0.48, 0.3, 0.36), pale),
        box_mesh((0.1, 0.09, 0.06), dark, "Nose", (0, 0.03, 0.64)),
        ball_mesh(0.05, eye, "RightEye", (0.13, 0.07, 0.22)),
        ball_mesh(0.05, eye, "LeftEye", (-0.13, 0.07, 0.22)),
        ball_mesh(0.025, dark, "RightPupil", (0.14, 0.07, 0.265)),
        ball_mesh(0.025, dark, "LeftPupil", (-0.14, 0.07, 0.265)),
    ] + ear(1) + ear(-1)
    head = Bone("Head", (0, 0.14, 0.3), ("sphere", 0.26), 1.5, 1500, 40, (0, -0.1, -0.24), head_looks)
    neck2 = Bone("Neck2", (0, 0.2, 0.22), ("sphere", 0.17), 0.6, 2000, 60, (0, -0.1, -0.12),
                 [mesh("Mesh", "Sphere", (0, -0.04, -0.08), (0.5, 0.56, 0.66), fur)], [head])
    neck1 = Bone("Neck1", (0, 0.32, 0.4), ("sphere", 0.19), 0.8, 2500, 70, (0, -0.1, -0.16),
                 [mesh("Mesh", "Sphere", (0, -0.08, -0.1), (0.6, 0.66, 0.74), fur),
                  mesh("Ruff", "Sphere", (0, -0.14, 0.06), (0.44, 0.44, 0.36), pale)], [neck2])

    def furry_leg(length, thick, mat):
        return [box_mesh((thick, length + 0.04, thick), mat)]

    paw = lambda: [box_mesh((0.2, 0.14, 0.3), dark)]
    front_names = ("UpperRightArm", "LowerRightArm", "RightHand")
    hind_names = ("UpperRightLeg", "LowerRightLeg", "RightFoot")

    def front_leg(names, x):
        # A hand bone is held by its rigid body, so the front paw is a box bone like the hind feet.
        return leg_chain(x, -0.3, 0.45, 0.42, (fur, fur, dark), 0.2, (0.2, 0.14, 0.3, 0.04),
                         names=names, foot_looks=paw(), limb_looks=furry_leg, spring=1500, damper=50)

    def hind_leg(names, x):
        bone = leg_chain(x, -0.25, 0.48, 0.42, (fur, fur, dark), 0.22, (0.2, 0.14, 0.3, 0.04),
                         names=names, foot_looks=paw(), limb_looks=furry_leg)
        bone.looks.append(mesh("Thigh", "Sphere", (0, 0.12, -0.02), (0.28, 0.5, 0.42), fur))
        return bone

    body_looks = [
        mesh("Chest", "Sphere", (0, 0.02, 0.0), (0.74, 0.76, 1.1), fur),
        mesh("Belly", "Sphere", (0, -0.16, -0.1), (0.6, 0.5, 0.9), pale),
        body_collider((0.7, 0.7, 0.9)),
    ]
    body = Bone("Body", (0, 0.05, 0.78), ("box", (0.6, 0.6, 0.7)), 6, 2500, 70, (0, 0, -0.38), body_looks,
                [neck1, front_leg(front_names, 0.2), front_leg(mirror_names(front_names), -0.2)])
    # A bushy tail hanging back and down from the rump, with a dark tip.
    tail = [
        mesh("Tail", "Sphere", (0, -0.05, -0.72), (0.28, 0.3, 0.72), fur, (-35, 0, 0)),
        mesh("TailTip", "Sphere", (0, -0.24, -0.98), (0.2, 0.2, 0.3), dark, (-45, 0, 0)),
    ]
    root_looks = [mesh("Haunch", "Sphere", (0, 0.02, 0.05), (0.68, 0.66, 1.1), fur)] + tail + \
        root_parts(0.9, (0, 0, 0.4), (0, 2, 4.5))
    root = Bone("Root", (0, 1.29, -0.4), ("box", (0.56, 0.5, 0.8)), 7, 3000, 100, (0, 0, 0), root_looks,
                [body, hind_leg(hind_names, 0.19), hind_leg(mirror_names(hind_names), -0.19)])
    return template("Wolf", root, 1.3)


# ----------------------------------------------------------------------------------------------------
# Checks: bones that are not joined must not start overlapping, and the soles must touch y = 0.


def world_boxes(bone_json, origin, parent, out):
    pos = [origin[i] + bone_json["position"][i] for i in range(3)]
    for comp in bone_json["components"]:
        if comp["type"] == "BoxCollider":
            half = [s / 2 for s in comp["size"]]
        elif comp["type"] == "SphereCollider":
            half = [comp["radius"]] * 3
        else:
            continue
        out.append((bone_json["name"], parent, [pos[i] - half[i] for i in range(3)],
                    [pos[i] + half[i] for i in range(3)]))
    for child in bone_json.get("children", []):
        if child.get("layer") == "Role" and any(c["type"] == "Rigidbody" for c in child["components"]):
            world_boxes(child, pos, bone_json["name"], out)


def check(prefab):
    boxes = []
    world_boxes(prefab["children"][0], (0, 0, 0), None, boxes)
    ok = True
    for i, (a, pa, lo_a, hi_a) in enumerate(boxes):
        for b, pb, lo_b, hi_b in boxes[i + 1:]:
            if pa == b or pb == a:
                continue
            if all(lo_a[k] < hi_b[k] and lo_b[k] < hi_a[k] for k in range(3)):
                print(f"{prefab['name']}: {a} and {b} start overlapping", file=sys.stderr)
                ok = False
    lowest = min(lo[1] for _, _, lo, _ in boxes)
    if abs(lowest) > 1e-6:
        print(f"{prefab['name']}: the lowest collider ends at {lowest:.3f}, not on the ground", file=sys.stderr)
        ok = False
    return ok


def main():
    os.makedirs(OUT, exist_ok=True)
    write_big_move_bar()
    ok = True
    for prefab in (alpaca(), rooster(), wolf()):
        ok = check(prefab) and ok
        with open(os.path.join(OUT, prefab["name"] + ".prefab"), "w") as f:
            json.dump(prefab, f, indent=1)
            f.write("\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

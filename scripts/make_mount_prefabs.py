#!/usr/bin/env python3
"""Writes the mount template, a giant tortoise, to content/Assets/ABData/Prefabs/Roles/Tortoise.prefab.

The tortoise is the fighters' 17-bone active ragdoll laid out on four legs like the wolf: the root is
the high domed shell with the hind legs, the body the front rim of the shell with the arm bones as front
legs, and the neck reaches forward out of the shell to a beaked head. A fighter climbs on through the
trigger "RiderTrigger" around the shell and stands on the dome at the seat "ridePoint", a child of the
root bone: the seat is as high above the shell's collider as a fighter's hips are above its soles, so
the rider's feet rest just clear of the shell.

Otherwise it carries what every character template carries (move input, pick-up ring, audio listener,
bones on the "Role" layer): a mount is a character of its own. The climb-on trigger is on the "Item"
layer, which meets the fighters' pick-up rings but not the "Rider" layer a mount's bones keep after
its first ride.

Run it from anywhere; it rewrites the .prefab file and checks, as the fighter script does, that no two
bones that are not joined start overlapping and that the soles stand on y = 0.
"""

import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_fighter_prefabs import (BONES, OUT, SETTINGS, Bone, ball_mesh, bone_paths, body_collider, box_mesh,  # noqa: E402
                                  check, leg_chain, mesh, mirror_names, root_parts, weigh)

NAME = "Tortoise"
# The fighter's Root (hips) stands this high above its soles, and its feet keep this gap to the shell.
FIGHTER_HIP_HEIGHT = 2.2
SEAT_GAP = 0.15
# The mount's Root: its collider's half height, and its centre's height when the soles touch the ground.
SHELL_HALF_HEIGHT = 0.5
MAT_DIR = os.path.join(os.path.dirname(OUT), "..", "Materials")
# The tortoise's own materials: an olive dome with darker raised plates, grey-green skin, a pale belly.
MATERIALS = {
    "TortoiseShell": [0.42, 0.45, 0.22],
    "TortoiseScute": [0.36, 0.26, 0.12],
    "TortoiseSkin": [0.52, 0.58, 0.45],
    "TortoisePlastron": [0.86, 0.78, 0.52],
}


def tortoise():
    skin, shell, scute, plastron, dark = "TortoiseSkin", "TortoiseShell", "TortoiseScute", "TortoisePlastron", "Black"

    head_looks = [
        mesh("Skull", "Sphere", (0, 0, 0.05), (0.56, 0.46, 0.66), skin),
        mesh("Beak", "Sphere", (0, -0.06, 0.34), (0.34, 0.26, 0.3), dark),
        ball_mesh(0.06, dark, "RightEye", (0.22, 0.08, 0.2)),
        ball_mesh(0.06, dark, "LeftEye", (-0.22, 0.08, 0.2)),
    ]
    head = Bone("Head", (0, 0.05, 0.42), ("sphere", 0.27), 1.5, 1500, 40, (0, -0.05, -0.3), head_looks)
    neck_look = lambda: [mesh("Mesh", "Sphere", (0, 0, 0), (0.42, 0.42, 0.5), skin)]
    neck2 = Bone("Neck2", (0, 0.06, 0.4), ("sphere", 0.18), 0.8, 2500, 70, (0, -0.03, -0.2), neck_look(), [head])
    neck1 = Bone("Neck1", (0, 0.08, 0.62), ("sphere", 0.2), 1, 3000, 80, (0, -0.04, -0.22), neck_look(), [neck2])

    def stumpy(length, thick, mat):
        return [mesh("Mesh", "Capsule", (0, 0, 0), (thick * 1.2, length / 2 + 0.08, thick * 1.2), mat)]

    # Broad elephant feet with three pale claws at the front.
    def foot():
        claws = [ball_mesh(0.06, plastron, f"Claw{i}", (dx, -0.02, 0.22)) for i, dx in enumerate((-0.12, 0, 0.12))]
        return [mesh("Mesh", "Cylinder", (0, 0, 0), (0.5, 0.08, 0.5), skin)] + claws

    def front_leg(names, x):
        return leg_chain(x, -0.45, 0.45, 0.35, (skin, skin, skin), 0.34, (0.46, 0.15, 0.46, 0.04),
                         names=names, foot_looks=foot(), limb_looks=stumpy, spring=2500, damper=70)

    def hind_leg(names, x):
        return leg_chain(x, -SHELL_HALF_HEIGHT, 0.4, 0.35, (skin, skin, skin), 0.36, (0.46, 0.15, 0.46, 0.04),
                         names=names, foot_looks=foot(), limb_looks=stumpy, spring=2500, damper=70)

    body_looks = [
        # The front rim of the shell over the shoulders, and the pale belly plate below it.
        mesh("ShellFront", "Sphere", (0, 0.22, -0.1), (2.3, 0.9, 1.1), shell),
        mesh("Plastron", "Cube", (0, -0.3, 0), (1.7, 0.2, 0.8), plastron),
        body_collider((1.9, 0.9, 0.8)),
    ]
    front_names = ("UpperRightArm", "LowerRightArm", "RightHand")
    body = Bone("Body", (0, 0, 1.5), ("box", (1.9, 0.8, 0.8)), 8, 3000, 90, (0, 0, -0.4), body_looks,
                [neck1, front_leg(front_names, 0.72), front_leg(mirror_names(front_names), -0.72)])

    # The dome: a flattened sphere whose top meets the collider's, a row of raised scutes along the spine
    # and two beside it, a rim of marginal plates, and a short pointed tail at the back.
    dome_top = SHELL_HALF_HEIGHT
    root_looks = [
        mesh("Dome", "Sphere", (0, dome_top - 0.75, 0.3), (2.6, 1.5, 3.3), shell),
        mesh("Rim", "Cylinder", (0, -0.42, 0.3), (2.7, 0.06, 3.4), scute),
        mesh("Underside", "Cube", (0, -0.45, 0.2), (1.9, 0.15, 2.2), plastron),
        mesh("Tail", "Capsule", (0, -0.3, -1.35), (0.2, 0.25, 0.2), skin, (-60, 0, 0)),
    ]
    for i, z in enumerate((-0.55, 0.3, 1.15)):
        root_looks.append(mesh(f"Scute{i}", "Sphere", (0, dome_top - 0.04, z), (0.7, 0.14, 0.7), scute))
    for i, (x, z) in enumerate(((0.75, -0.2), (-0.75, -0.2), (0.75, 0.8), (-0.75, 0.8))):
        root_looks.append(mesh(f"SideScute{i}", "Sphere", (x, dome_top - 0.22, z), (0.6, 0.12, 0.6), scute,
                               (0, 0, -25 if x > 0 else 25)))
    seat = (0, SHELL_HALF_HEIGHT + SEAT_GAP + FIGHTER_HIP_HEIGHT, 0.3)
    root_looks += [
        {"name": "ridePoint", "position": list(seat)},
        {"name": "RiderTrigger", "layer": "Item", "position": [0, 0.5, 0.5],
         "components": [{"type": "BoxCollider", "isTrigger": True, "size": [3.0, 1.6, 3.6]},
                        {"type": "RiderCollider"}]},
    ] + root_parts(1.2, (0, 0, 0.3), (0, 3, 6))
    hind_names = ("UpperRightLeg", "LowerRightLeg", "RightFoot")
    root_y = SHELL_HALF_HEIGHT + 0.4 + 0.35 + 0.15
    root = Bone("Root", (0, root_y, -0.3), ("box", (2.2, 2 * SHELL_HALF_HEIGHT, 2.2)), 14, 6000, 200, (0, 0, 0),
                root_looks, [body, hind_leg(hind_names, 0.72), hind_leg(mirror_names(hind_names), -0.72)])
    for leg in root.children[1:]:
        leg.pos = (leg.pos[0], leg.pos[1], -0.55)
    return template(root, 2.0)


def template(root_bone, weight):
    """The template root: the mount, its ragdoll controller with its bone references, and the bone tree."""
    weigh(root_bone, weight)
    refs = bone_paths(root_bone, NAME)
    apr = {"type": "APRController"}
    for bone in BONES:
        apr[bone] = {"ref": refs[bone]}
    apr["COMP"] = {"ref": "COMP"}
    apr.update(SETTINGS)
    rider = {"type": "Rider", "ridePoint": {"ref": "Root/ridePoint"}, "hitCameraTrans": {"ref": "Root/HitCameraPoint"}}
    root_json = root_bone.to_json(None)
    root_json["components"].append({"type": "AudioListener"})
    return {"name": NAME, "components": [rider, {"type": "RoleInput"}, apr], "children": [root_json, {"name": "COMP"}]}


def write_materials():
    for name, color in MATERIALS.items():
        with open(os.path.normpath(os.path.join(MAT_DIR, name + ".mat")), "w") as f:
            f.write(json.dumps({"shader": "Lit", "color": color}) + "\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    write_materials()
    prefab = tortoise()
    ok = check(prefab)
    with open(os.path.join(OUT, NAME + ".prefab"), "w") as f:
        json.dump(prefab, f, indent=1)
        f.write("\n")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

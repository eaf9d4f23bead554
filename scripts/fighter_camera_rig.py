"""The camera parts of a fighter template: the RoleCamera component for the template root and the
objects that go under the template's "COMP" marker (the ragdoll moves it to the centre of mass every
frame, so whatever hangs below it follows the character without tumbling with its bones).

    rig = camera_rig("VuroVir")
    root["components"].append(rig["component"])
    role_component.update(rig["role_fields"])        # Role.mainCamera
    comp["children"] = rig["comp_children"]

The rig eases toward its initial pose under COMP; its child carries the camera, switched
off in the template: the control hand-over switches on the user's own. It draws at a higher depth
than a scene's fixed camera and clears the whole picture, so it covers that one once it is on.

The rig's animator plays the super skill's lead-in on the camera child: "BigMove" swoops in on the
fighter and back out while game time runs slowed, so it steps in real time; "Default" holds the child
at rest. Run this script to rewrite that controller (MainCamera.controller beside the templates).
"""

import json
import os
import sys

COMP = "COMP"
RIG = "MainCamera"
LEAFING = "LeafingCameraPos"

CONTROLLER = "Assets/ABData/Prefabs/Roles/MainCamera.controller"
# The animator steps in real time (AnimatorUpdateMode.UnscaledTime).
UNSCALED_TIME = 2
# Seconds of the lead-in swoop: the designer constant "BigMoveSlowTime" at animator speed 1.
BIG_MOVE_TIME = 1.2
# How far the camera swoops toward the fighter along its view, and the tilt it takes on the way.
BIG_MOVE_ZOOM = 5.0
BIG_MOVE_ROLL = 6.0

# The sky colour the cameras clear to.
BACKGROUND = [0.55, 0.75, 0.95, 1]

# Per template: the rig's local place under COMP, its pitch (looking down at COMP), and the drop-in
# pose (higher and steeper while the fighter falls toward the arena).
POSES = {
    "VuroVir": {"position": [0, 7, -10], "pitch": 35, "leafing": [0, 11, -9], "leafing_pitch": 50},
    "Rooster": {"position": [0, 6, -9], "pitch": 33, "leafing": [0, 10, -8], "leafing_pitch": 50},
    "Wolf": {"position": [0, 7, -10], "pitch": 35, "leafing": [0, 11, -9], "leafing_pitch": 50},
}


def camera_rig(kind):
    """For a template name ("VuroVir", "Rooster", "Wolf"): a dict with
    "component": the RoleCamera component JSON for the template root,
    "role_fields": the fields to merge into the root's Role component (its mainCamera reference),
    "comp_children": the objects to put under the COMP marker (the rig and the drop-in marker)."""
    pose = POSES[kind]
    camera = {"type": "Camera", "enabled": False, "clearFlags": 2, "backgroundColor": BACKGROUND,
              "fieldOfView": 60, "depth": 1}
    rig = {"name": RIG, "position": pose["position"], "euler": [pose["pitch"], 0, 0],
           "components": [{"type": "MainCamera", "moveRate": 0.2, "rotationRate": 0.2, "anim": {"ref": COMP + "/" + RIG}},
                          {"type": "Animator", "controller": CONTROLLER, "updateMode": UNSCALED_TIME}],
           "children": [{"name": "Camera", "components": [camera]}]}
    leafing = {"name": LEAFING, "position": pose["leafing"], "euler": [pose["leafing_pitch"], 0, 0]}
    return {
        "component": {"type": "RoleCamera", "leafingCameraPos": {"ref": COMP + "/" + LEAFING}},
        "role_fields": {"mainCamera": {"ref": COMP + "/" + RIG}},
        "comp_children": [rig, leafing],
    }


def camera_controller():
    """The rig's animator controller: the camera child at rest, and the lead-in swoop."""
    t = BIG_MOVE_TIME
    z = BIG_MOVE_ZOOM
    rest = [{"path": "Camera", "property": "position", "keys": [[0, [0, 0, 0]]]},
            {"path": "Camera", "property": "rotation", "keys": [[0, [0, 0, 0]]]}]
    swoop = [{"path": "Camera", "property": "position",
              "keys": [[0, [0, 0, 0]], [0.2 * t, [0, 0, z]], [0.8 * t, [0, 0, 1.1 * z]], [t, [0, 0, 0]]]},
             {"path": "Camera", "property": "rotation",
              "keys": [[0, [0, 0, 0]], [0.5 * t, [0, 0, BIG_MOVE_ROLL]], [t, [0, 0, 0]]]}]
    return {"defaultState": "Default", "states": [
        {"name": "Default", "length": 0.1, "curves": rest},
        {"name": "BigMove", "length": t, "curves": swoop},
    ]}


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = os.path.join(root, "content", CONTROLLER)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(camera_controller(), f, indent=1)
        f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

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
"""

COMP = "COMP"
RIG = "MainCamera"
LEAFING = "LeafingCameraPos"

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
           "components": [{"type": "MainCamera", "moveRate": 0.2, "rotationRate": 0.2}],
           "children": [{"name": "Camera", "components": [camera]}]}
    leafing = {"name": LEAFING, "position": pose["leafing"], "euler": [pose["leafing_pitch"], 0, 0]}
    return {
        "component": {"type": "RoleCamera", "leafingCameraPos": {"ref": COMP + "/" + LEAFING}},
        "role_fields": {"mainCamera": {"ref": COMP + "/" + RIG}},
        "comp_children": [rig, leafing],
    }

"""The physics animations of the fighter templates: the RoleStateAnim component each template carries.

A frame gives some bones a joint target rotation (x, y, z, 1); the quaternion goes to the joint as it
is, so a component of 0.1 turns the bone about 11 degrees, 0.3 about 33. Each bone's joint frame is its
own local frame (x right, y up, z forward), relative to its parent bone, and the drive turns the bone
to the inverse of the target: x above 0 swings a hanging limb forward and tips an upright bone (body,
neck, head) back; z above 0 tips an upright bone to the right and swings a hanging limb inward from the
right; y above 0 turns the bone's front to the left.

The gait (the code's walking type) already steps the legs and swings the arm bones of the alpaca and the
wolf, and relaxes them toward the pose, so the walking animations move what the gait leaves alone:
body, neck and head, and the rooster's wings. Ending an animation gives every bone its pose back, so a
walk loops over several steps to break the gait's stride seldom. The Air state plays nothing; the flail
is the Sorption state's, a fighter held aloft by a suction weapon, whose gait is stopped.
"""

BONES = ["Root", "Body", "Head", "UpperRightArm", "LowerRightArm", "UpperLeftArm", "LowerLeftArm",
         "UpperRightLeg", "LowerRightLeg", "UpperLeftLeg", "LowerLeftLeg", "RightFoot", "LeftFoot",
         "RightHand", "LeftHand", "Neck1", "Neck2"]

# RoleState values.
WALKING = 2
SORPTION = 4


def turn(bone, x=0.0, y=0.0, z=0.0):
    """A bone setting that turns the bone; the flag named notUseRotation turns it when set."""
    return {"posIndex": BONES.index(bone), "notUseRotation": True, "rotation": [x, y, z]}


def mirrored(cfgs):
    """The same settings on the other side: right and left swap, turns about y and z change sign."""
    out = []
    for cfg in cfgs:
        name = BONES[cfg["posIndex"]]
        other = name.replace("Right", "#").replace("Left", "Right").replace("#", "Left")
        x, y, z = cfg["rotation"]
        out.append(turn(other, x, -y or 0.0, -z or 0.0))
    return out


def swing(seconds, cfgs, steps, bob=()):
    """A looping animation that alternates the settings and their mirror image, `steps` times each;
    the `bob` settings turn the other way in the mirrored frames (a nod forward, then back)."""
    bob = list(bob)
    back = [turn(BONES[c["posIndex"]], *[-v or 0.0 for v in c["rotation"]]) for c in bob]
    frames = []
    for _ in range(steps):
        frames.append({"frameTime": seconds, "aprPartCfgs": cfgs + bob})
        frames.append({"frameTime": seconds, "aprPartCfgs": mirrored(cfgs) + back})
    return {"loop": True, "frameConfigs": frames}


def flail(seconds, arm_up, arm_in, leg_kick, knee):
    """Held aloft: one arm thrown up and out while the other drops in, legs kicking against each other."""
    return swing(seconds, [
        turn("UpperRightArm", arm_up, 0, -arm_up),
        turn("LowerRightArm", arm_up * 0.5),
        turn("UpperLeftArm", -arm_in * 0.5, 0, arm_in),
        turn("UpperRightLeg", leg_kick),
        turn("LowerRightLeg", -knee),
        turn("UpperLeftLeg", -leg_kick * 0.6),
        turn("LowerLeftLeg", -knee * 0.3),
        turn("Body", 0, 0.08, 0.06),
        turn("Head", 0.1, -0.1, -0.08),
    ], 4)


def alpaca_walk():
    """The body leans into the stride and rolls over the stepping leg, the long neck counters it and
    the head bobs."""
    return swing(0.2, [
        turn("Body", -0.07, 0.06, 0.05),
        turn("Neck1", 0.04, -0.03, -0.04),
        turn("Neck2", 0.03, -0.02, -0.02),
    ], 4, bob=[turn("Head", -0.07)])


def rooster_walk():
    """The strut: the breast forward, the head jerking forward and back, the wings lifting a little
    from the side in turn."""
    return swing(0.15, [
        turn("Body", -0.05, 0.04, 0.03),
        turn("UpperRightArm", 0, 0, -0.18),
        turn("UpperLeftArm", 0, 0, 0.06),
    ], 5, bob=[turn("Neck1", -0.12), turn("Head", 0.1)])


def wolf_walk():
    """The chest rolls with the front legs' steps and the head swings low and back up."""
    return swing(0.2, [
        turn("Body", 0.02, 0.05, 0.04),
        turn("Neck1", 0, -0.04, -0.03),
    ], 4, bob=[turn("Head", 0.06)])


def frames(loop, *timed):
    """An animation of (seconds, settings) frames."""
    return {"loop": loop, "frameConfigs": [{"frameTime": t, "aprPartCfgs": cfgs} for t, cfgs in timed]}


def swing_attack(windup, strike, seconds):
    """A melee swing that loops while the attack runs: the right arm winds up, then sweeps through
    with the body turning into it."""
    return frames(True,
                  (seconds, windup + [turn("Body", 0.05, -0.15)]),
                  (seconds, strike + [turn("Body", -0.08, 0.2)]))


def alpaca_attacks():
    """The fighter's attack for each weapon: melee weapons loop their swing for as long as the attack
    runs; guns lift the arm that carries the muzzle and hold it for the volley."""
    bat = swing_attack([turn("UpperRightArm", 0.6, 0, -0.7), turn("LowerRightArm", 0.3)],
                       [turn("UpperRightArm", 0.7, 0, 0.6), turn("LowerRightArm", 0.1)], 0.22)
    spear = frames(True,
                   (0.2, [turn("UpperRightArm", 0.1, 0, -0.1), turn("LowerRightArm", -0.2),
                          turn("Body", 0.06)]),
                   (0.18, [turn("UpperRightArm", 0.9), turn("LowerRightArm", 0.1), turn("Body", -0.12)]))
    hammer = frames(True,
                    (0.3, [turn("UpperRightArm", 1.4), turn("LowerRightArm", 0.4), turn("Body", 0.1)]),
                    (0.2, [turn("UpperRightArm", 0.3), turn("LowerRightArm", 0.05), turn("Body", -0.25),
                           turn("Head", 0.1)]))
    pusher = frames(True,
                    (0.3, [turn("UpperRightArm", 0.5), turn("UpperLeftArm", 0.5), turn("Body", 0.03)]),
                    (0.3, [turn("UpperRightArm", 0.9), turn("UpperLeftArm", 0.9), turn("Body", -0.15)]))
    vacuum = frames(True,
                    (0.3, [turn("UpperRightArm", 0.6, 0.1), turn("Body", -0.06, 0.08)]),
                    (0.3, [turn("UpperRightArm", 0.6, -0.1), turn("Body", -0.06, -0.08)]))
    shove = frames(True,
                   (0.25, [turn("Body", 0.1), turn("Neck1", 0.05)]),
                   (0.2, [turn("Body", -0.22), turn("Neck1", -0.1)]))
    # The muzzle rides on the hand with the hand's facing and a bullet flies level along it, so the
    # arm lifts the gun a little, never to pointing up.
    aim = frames(False, (0, [turn("UpperRightArm", 0.3), turn("LowerRightArm", 0.05), turn("Body", 0.03)]))
    spit = frames(False,
                  (0.1, [turn("Neck1", 0.08), turn("Neck2", 0.06), turn("Head", 0.1)]),
                  (0, [turn("Neck1", -0.1), turn("Neck2", -0.08), turn("Head", -0.12)]))
    return {"Bat": bat, "Spear": spear, "Hammer": hammer, "CoinPusher": pusher, "CoinPusher2": pusher,
            "Vacuum": vacuum, "Shield": shove, "Bazooka": aim, "FlashLight": aim, "Saliva": spit,
            "Saliva1": spit}


def wolf_bite():
    """The wolf lunges its head forward and snaps back while it bites."""
    return frames(True,
                  (0.15, [turn("Neck1", -0.15), turn("Neck2", -0.1), turn("Head", -0.12), turn("Body", -0.05)]),
                  (0.15, [turn("Neck1", 0.05), turn("Head", 0.08)]))


ATTACKS = {"VuroVir": alpaca_attacks(), "Rooster": {}, "Wolf": {"WolfMouse": wolf_bite()}}

ANIMS = {
    "VuroVir": {WALKING: alpaca_walk(), SORPTION: flail(0.12, 0.7, 0.3, 0.45, 0.5)},
    "Rooster": {WALKING: rooster_walk(), SORPTION: flail(0.1, 0.8, 0.4, 0.4, 0.4)},
    "Wolf": {WALKING: wolf_walk(), SORPTION: flail(0.12, 0.5, 0.25, 0.4, 0.4)},
}


def state_anim(kind):
    """The RoleStateAnim component JSON for a template name ("VuroVir", "Rooster", "Wolf")."""
    return {"type": "RoleStateAnim",
            "statePhyAnimCfgs": [{"stateID": state, "anim": anim} for state, anim in ANIMS[kind].items()],
            "weaponAtkPhyAnimCfgs": [{"itemID": wid, "anim": anim} for wid, anim in ATTACKS[kind].items()]}

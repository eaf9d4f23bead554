"""The positional sound a template plays on demand: a SoundPlayer component, and the reference to it
that the component which plays it holds.

Pick-ups and gates are seen from a camera some tens of metres off, so the sounds fade out only far
beyond it and are half flat, half positional: always heard, a little to the side they happen on.
"""

# Units from the listener at which a world sound has faded out.
MAX_DISTANCE = 150
# Blend of flat (0) and positional (1).
SPATIAL_BLEND = 0.5


def sound_player(audio, volume=0.8):
    """A SoundPlayer playing audio (a path under Assets/ABData/Audios/)."""
    return {"type": "SoundPlayer", "audioPath": audio, "volume": volume, "maxDistance": MAX_DISTANCE,
            "spatialBlend": SPATIAL_BLEND}


# The reference to a SoundPlayer on the template's own root.
ON_ROOT = {"ref": ""}

#!/usr/bin/env python3
"""Synthesises the game's small sound set (tones, chirps and noise bursts) into content/Assets/ABData.

Effects are OGG Vorbis under Audios/, music is MP3 under Music/, both written through the system's
libsndfile so no extra Python packages are needed. Re-running rewrites the same files.
"""
import ctypes
import math
import random
import sys
from pathlib import Path

RATE = 22050
SF_FORMAT_OGG_VORBIS = 0x200000 | 0x0060
SF_FORMAT_MPEG_LAYER_III = 0x230000 | 0x0082
SFM_WRITE = 0x20
SFC_SET_VBR_ENCODING_QUALITY = 0x1300


class SfInfo(ctypes.Structure):
    _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]


sndfile = ctypes.CDLL("libsndfile.so.1")
sndfile.sf_open.restype = ctypes.c_void_p
sndfile.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(SfInfo)]
sndfile.sf_writef_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float), ctypes.c_int64]
sndfile.sf_command.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
sndfile.sf_close.argtypes = [ctypes.c_void_p]
sndfile.sf_strerror.restype = ctypes.c_char_p


def write(path, samples, file_format, quality):
    info = SfInfo(0, RATE, 1, file_format, 0, 0)
    handle = sndfile.sf_open(str(path).encode(), SFM_WRITE, ctypes.byref(info))
    if not handle:
        sys.exit(f"{path}: {sndfile.sf_strerror(None).decode()}")
    level = ctypes.c_double(quality)
    sndfile.sf_command(handle, SFC_SET_VBR_ENCODING_QUALITY, ctypes.byref(level), ctypes.sizeof(level))
    data = (ctypes.c_float * len(samples))(*samples)
    sndfile.sf_writef_float(handle, data, len(samples))
    sndfile.sf_close(handle)


def envelope(i, count, attack=0.005, release=0.6):
    t = i / RATE
    length = count / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = max(0.0, 1.0 - max(0.0, t - (length - release * length)) / (release * length))
    return rise * fall


def tone(freq_start, freq_end, seconds, shape="sine", noise=0.0, volume=0.6, release=0.6):
    count = int(seconds * RATE)
    phase = 0.0
    out = []
    rng = random.Random(int(freq_start * 1000 + seconds * 10))
    for i in range(count):
        freq = freq_start + (freq_end - freq_start) * i / count
        phase += 2 * math.pi * freq / RATE
        if shape == "square":
            wave = 1.0 if math.sin(phase) >= 0 else -1.0
        elif shape == "saw":
            wave = (phase / math.pi) % 2.0 - 1.0
        else:
            wave = math.sin(phase)
        value = wave * (1 - noise) + rng.uniform(-1, 1) * noise
        out.append(value * volume * envelope(i, count, release=release))
    return out


def notes(sequence, beat, shape, volume):
    out = []
    for freq in sequence:
        out += tone(freq, freq, beat, shape, 0.0, volume, release=0.5) if freq else [0.0] * int(beat * RATE)
    return out


def mix(*parts):
    length = max(len(p) for p in parts)
    return [sum(p[i] for p in parts if i < len(p)) for i in range(length)]


C4, D4, E4, F4, G4, A4, B4, C5 = 261.6, 293.7, 329.6, 349.2, 392.0, 440.0, 493.9, 523.3

EFFECTS = {
    "click": tone(1800, 1200, 0.04, volume=0.5),
    "sfx_hit_bat": tone(220, 90, 0.18, noise=0.5),
    "sfx_hit_hammer": tone(140, 60, 0.25, noise=0.4),
    "sfx_hit_spear": tone(700, 300, 0.15, "saw", noise=0.3),
    "sfx_pop": tone(600, 1200, 0.08),
    "sfx_push": tone(180, 120, 0.2, noise=0.6),
    "sfx_bite": tone(400, 200, 0.1, "square", noise=0.3, volume=0.4),
    "sfx_shield": tone(900, 900, 0.2, "saw", volume=0.3),
    "sfx_splat": tone(300, 80, 0.2, noise=0.8),
    "sfx_zap": tone(1500, 400, 0.15, "square", volume=0.3),
    "sfx_boom": tone(90, 30, 0.5, noise=0.7, volume=0.8),
    "sfx_rocket": tone(200, 600, 0.3, noise=0.6),
    "sfx_flash": tone(2000, 3000, 0.12, volume=0.3),
    "sfx_spit": tone(500, 250, 0.12, noise=0.7),
    "sfx_throw": tone(300, 700, 0.15, noise=0.4),
    "sfx_vacuum": tone(150, 150, 0.6, noise=0.8, volume=0.4, release=0.1),
    "sfx_weapon_unlock": notes([C5, E4 * 2, G4 * 2], 0.08, "square", 0.3),
    "sfx_pickup": notes([E4 * 2, B4 * 2], 0.06, "square", 0.3),
    "sfx_coin": notes([B4 * 2, E4 * 4], 0.07, "square", 0.3),
    "sfx_coin_multi": notes([E4 * 2, G4 * 2, B4 * 2, E4 * 4], 0.05, "square", 0.3),
    "sfx_win": notes([C5, E4 * 2, G4 * 2, C5 * 2], 0.12, "square", 0.3),
    "sfx_fall": tone(900, 150, 0.6, volume=0.5),
    "jisha": notes([G4 * 2, C5 * 2], 0.1, "saw", 0.3),
    "slide": tone(800, 1000, 0.05, volume=0.4),
    "pipei": notes([C5, G4, C5], 0.1, "sine", 0.4),
    "daojishi": tone(1000, 1000, 0.1, volume=0.4),
    "bisaikaishi": notes([G4, C5, G4 * 2], 0.12, "square", 0.3),
    "buff": notes([E4, G4, B4, E4 * 2], 0.06, "sine", 0.35),
    "audio_zuanshi": notes([E4 * 4, B4 * 2], 0.05, "sine", 0.3),
    "sfx_bounce": tone(150, 900, 0.45, "sine", noise=0.1, volume=0.5),
}

MUSIC = {
    "home_1": mix(notes([C4, E4, G4, E4, F4, A4, G4, E4] * 2, 0.25, "sine", 0.35),
                  notes([C4 / 2, 0, G4 / 2, 0, F4 / 2, 0, G4 / 2, 0] * 2, 0.25, "square", 0.12)),
    "battle_1": mix(notes([A4, A4, C5, A4, G4, G4, E4, G4] * 2, 0.15, "square", 0.25),
                    notes([A4 / 4, 0] * 16, 0.15, "saw", 0.25)),
    "battle_2": mix(notes([E4, G4, A4, B4, A4, G4, E4, D4] * 2, 0.15, "saw", 0.2),
                    notes([E4 / 4, 0, E4 / 4, E4 / 4] * 8, 0.15, "square", 0.2)),
}


def main():
    root = Path(__file__).resolve().parent.parent / "content" / "Assets" / "ABData"
    (root / "Audios").mkdir(parents=True, exist_ok=True)
    (root / "Music").mkdir(parents=True, exist_ok=True)
    for name, samples in EFFECTS.items():
        write(root / "Audios" / f"{name}.ogg", samples, SF_FORMAT_OGG_VORBIS, 0.1)
    write(root / "Audios" / "Audio_Skill.mp3", tone(300, 1200, 0.6, "saw", volume=0.4), SF_FORMAT_MPEG_LAYER_III, 0.2)
    for name, samples in MUSIC.items():
        write(root / "Music" / f"{name}.mp3", samples, SF_FORMAT_MPEG_LAYER_III, 0.2)


if __name__ == "__main__":
    main()

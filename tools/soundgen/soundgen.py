#!/usr/bin/env python3
"""Writes the game's short placeholder sounds: every effect as "sound/<name>.aif" (AIFF, 16-bit PCM) and the music
tracks and the match ambience as "sound/<name>.m4a" holding PCM in a RIFF/WAVE container, which the mixer
recognises by its content. Each sound is a small synthesised tone, the same bytes on every run. Standard library
only."""

import argparse
import math
import os
import random
import struct
import sys

RATE = 22050

EFFECTS = [
    "FX_CONSTRUCTION", "FX_DEMOLITION", "FX_STADIUM", "FX_IN", "FX_OUT", "FX_BUTTON_001", "FX_TAB", "FX_DIAMONDS_001",
    "FX_DIAMONDS_002", "FX_PAG", "FX_BOOSTER_IN", "FX_OPENCARDS", "FX_OPENCARDS_END", "FX_BOOSTER_OUT",
    "FX_CARDFLOW", "FX_CARDTHROW", "FX_BUY_CARD", "Player_change", "FX_TUTO_GREEN_BOX", "FX_MATCH_AMBIENTLOOP",
    "FX_MATCH_GOAL", "FX_MATCH_NEARGOAL", "FX_MATCH_ANGRY", "FX_BOO", "FX_APPLAUSE", "FX_MATCH_MEG",
    "FX_MATCH_GENWHISTLE", "FX_MATCH_ENDWHISTLE", "FX_MATCH_GOOFF", "FX_MATCH_GODEF", "FX_MATCH_GONORMAL",
    "FX_MATCH_CARDBATTLE_001", "FX_MATCH_CARDBATTLE_002", "FX_MATCH_CARDBATTLE_003", "FX_MATCH_CARDSKILLS",
    "FX_MATCH_COUNTER", "FX_MATCH_CARDBATTLE_WIN", "FX_MATCH_CARDBATTLE_LOSE", "FX_MATCH_TIMEOUT_1",
    "FX_MATCH_TIMEOUT_2", "FX_QUEST_COLLECT", "FX_BALL_KICK", "FX_DING", "FX_LEVELUP", "FX_REWARD",
    "FX_ENERGYDRINK", "FX_SUITCASE", "FX_SUITCASE_PRIZE", "FX_SUITCASE_OTHERS", "FX_LEAGUE_END_GOOD",
    "FX_LEAGUE_END_BAD", "FX_LEAGUE_PRIZE", "FX_LEAGUE_POINTS_NEG", "FX_LEAGUE_POINTS_POS", "FX_OPENCARDS_IDLE",
    "FX_OPENCARDS_FALL", "FX_OPENCARDS_FLASH", "FX_STAR_1", "FX_STAR_2", "FX_STAR_3",
]
# Played as background tracks (".m4a"); the ambience loop is an effect by name but a track by file.
TRACKS = ["MUS_001", "MUS_002", "MUS_003", "MUS_004", "FX_MATCH_AMBIENTLOOP"]
NOISY = ("FX_APPLAUSE", "FX_BOO", "FX_MATCH_ANGRY", "FX_MATCH_AMBIENTLOOP", "FX_DEMOLITION", "FX_CONSTRUCTION")


def seed_of(name):
    return sum((i + 1) * ord(c) for i, c in enumerate(name))


def effect_samples(name):
    """A decaying tone (or a noise burst for crowd-like names), 0.12 to 0.4 seconds."""
    seed = seed_of(name)
    length = int(RATE * (0.12 + (seed % 29) / 100.0))
    noise = random.Random(seed)
    freq = 330.0 + (seed % 37) * 25.0
    samples = []
    for i in range(length):
        t = i / RATE
        envelope = math.exp(-6.0 * t / (length / RATE))
        if name in NOISY:
            value = noise.uniform(-1.0, 1.0) * 0.5
        else:
            value = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(2 * math.pi * freq * 2 * t)
        samples.append(int(max(-1.0, min(1.0, value * envelope * 0.6)) * 32767))
    return samples


def track_samples(name):
    """A few seconds of a simple melody (or soft crowd noise for the ambience), looping without a click."""
    seed = seed_of(name)
    noise = random.Random(seed)
    length = RATE * 2
    notes = [262, 294, 330, 349, 392, 440, 494, 523]
    step = RATE // 4
    samples = []
    level = 0.0
    for i in range(length):
        t = i / RATE
        if name == "FX_MATCH_AMBIENTLOOP":
            level = 0.97 * level + 0.03 * noise.uniform(-1.0, 1.0)
            value = level * 3.0
        else:
            freq = notes[(seed // 7 + i // step * 3) % len(notes)]
            phase = (i % step) / step
            value = math.sin(2 * math.pi * freq * t) * math.sin(math.pi * phase) * 0.4
        samples.append(int(max(-1.0, min(1.0, value)) * 32767))
    return samples


def extended80(value):
    """An IEEE 754 80-bit extended number, as AIFF writes its sample rate."""
    exponent = 16383 + int(math.floor(math.log2(value)))
    mantissa = int(value * (1 << 63) / (1 << (exponent - 16383)))
    return struct.pack(">HQ", exponent, mantissa)


def aiff_bytes(samples):
    data = struct.pack(">%dh" % len(samples), *samples)
    comm = struct.pack(">hLh", 1, len(samples), 16) + extended80(RATE)
    ssnd = struct.pack(">LL", 0, 0) + data
    body = b"AIFF" + b"COMM" + struct.pack(">L", len(comm)) + comm + b"SSND" + struct.pack(">L", len(ssnd)) + ssnd
    return b"FORM" + struct.pack(">L", len(body)) + body


def wave_bytes(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    fmt = struct.pack("<HHLLHH", 1, 1, RATE, RATE * 2, 2, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<L", len(fmt)) + fmt + b"data" + struct.pack("<L", len(data)) + data
    return b"RIFF" + struct.pack("<L", len(body)) + body


def write(path, payload):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as handle:
        handle.write(payload)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, help="the bundle folder; the sounds go into its sound/ folder")
    parser.add_argument("--stamp", help="a file touched when every sound is written")
    args = parser.parse_args()
    folder = os.path.join(args.out, "sound")
    for name in EFFECTS:
        if name not in TRACKS:
            write(os.path.join(folder, name + ".aif"), aiff_bytes(effect_samples(name)))
    for name in TRACKS:
        write(os.path.join(folder, name + ".m4a"), wave_bytes(track_samples(name)))
    # The engine's buttons click with a WAV of their own.
    write(os.path.join(folder, "FX_BUTTON_001.wav"), wave_bytes(effect_samples("FX_BUTTON_001")))
    if args.stamp:
        with open(args.stamp, "w") as handle:
            handle.write("%d effects, %d tracks\n" % (len(EFFECTS) - 1, len(TRACKS)))
    return 0


if __name__ == "__main__":
    sys.exit(main())

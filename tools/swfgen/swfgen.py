#!/usr/bin/env python3
"""Generates the game's vector animations: for each resolution folder, a JSON description under
<out>/common/effects/<res>/<name> and its sprite sheet <out>/<res>/<name>.plist (with <name>.png), drawn by the
sheet generator. The output depends only on this file.

    swfgen.py --out build/test/bundle [--resolutions sd,hd,uhd] [--stamp FILE]

Animations:
    Construction_crane_size.json  a crane at three sizes, labels "size01", "size02", "size03", its hook swinging
    birds.json                    three birds flapping their wings out of step
    swf_test.json                 every key and character kind, for the player's tests

Translations are written in the player's units: two per point at sd and hd, four per point at uhd (the player
halves them, and halves them again on a content scale above 2).
"""
import argparse
import json
import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sheetgen"))

import sheetgen  # noqa: E402

UNITS_PER_POINT = {"sd": 2, "hd": 2, "uhd": 4}
IDENTITY_TINT = 0xFFFFFFFF
IDENTITY = [1, 0, 0, 0, 1, 0]


def number(value):
    """Whole numbers as integers, others rounded to four decimals, so that the text never varies."""
    value = round(value, 4)
    return int(value) if value == int(value) else value


def matrix(units, x=0.0, y=0.0, scale=1.0):
    """The six-number matrix placing a character at (x, y) points, y downwards, scaled."""
    return [number(v) for v in (scale, 0, x * units, 0, scale, y * units)]


def entry(depth, character, placement, tint=IDENTITY_TINT, baseframe=None, flags=0):
    placed = {"depth": depth, "id": character, "flags": flags, "matrix": placement, "tint": str(tint)}
    if baseframe is not None:
        placed["baseframe"] = baseframe
    return placed


def shape(bitmap):
    return {"type": "Shape", "bitmap": bitmap, "matrix": list(IDENTITY)}


def description(fps, size, frames, bitmaps, characters, timeline, labels):
    return {"background": 0xFFFFFF, "fps": fps, "rect": [0, 0, size[0], size[1]], "frames": frames,
            "bitmaps": [name for name, _ in bitmaps], "characters": characters, "timeline": timeline,
            "labels": labels}


def crane(units):
    """A tower, a jib and a cabin, with a hook that swings below the jib; the same 24 frames at three sizes."""
    bitmaps = [("crane_tower.png", (12, 60)), ("crane_jib.png", (64, 8)), ("crane_cabin.png", (14, 10)),
               ("crane_hook.png", (8, 12))]
    steps = 24
    swing = [[entry(1, 3, matrix(units, 44 + 6 * math.sin(2 * math.pi * i / steps), 12))] for i in range(steps)]
    characters = [shape(0), shape(1), shape(2), shape(3), {"type": "Sprite", "timeline": swing}]
    timeline, labels = [], {}
    for size, scale in enumerate((0.6, 0.8, 1.0)):
        start = size * steps
        labels[f"size0{size + 1}"] = [start, start + steps]
        for _ in range(steps):
            timeline.append([entry(1, 0, matrix(units, 12 * scale, 12 * scale, scale)),
                             entry(2, 1, matrix(units, 0, 4 * scale, scale)),
                             entry(3, 2, matrix(units, 11 * scale, 0, scale)),
                             entry(4, 4, matrix(units, 0, 0, scale), baseframe=start)])
    return bitmaps, description(24, (72, 72), len(timeline), bitmaps, characters, timeline, labels)


def birds(units):
    """Three birds flapping out of step, bobbing a little; the last one half seen through."""
    bitmaps = [("bird_up.png", (24, 12)), ("bird_mid.png", (24, 12)), ("bird_down.png", (24, 12))]
    flap = [[entry(1, wing, matrix(units))] for wing in (0, 1, 2, 2, 1, 0)]
    characters = [shape(0), shape(1), shape(2), {"type": "Sprite", "timeline": flap}]
    places = [(0, 0, IDENTITY_TINT), (30, 12, IDENTITY_TINT), (12, 28, 0xB0FFFFFF)]
    frames = 12
    timeline = []
    for f in range(frames):
        bob = 2 * math.sin(2 * math.pi * f / frames)
        timeline.append([entry(i + 1, 3, matrix(units, x, y + bob), tint, baseframe=2 * i)
                         for i, (x, y, tint) in enumerate(places)])
    return bitmaps, description(12, (56, 44), frames, bitmaps, characters, timeline, {"fly": [0, frames]})


def swf_test(units):
    """Every key and every character kind. Main frame i places: the square (id 0, depth 100 + i) at (8, 8) points
    tinted red; the button (id 1) at (20, 8) in frames 0 to 9; the text (id 2) at (44, 56); from frame 5 on the
    four-frame sprite (id 3, baseframe 5), whose frame j puts the square 4 j points to the right, half seen
    through; and the character of an unknown kind (id 4), which draws nothing."""
    bitmaps = [("swf_test_square.png", (8, 8)), ("swf_test_button.png", (8, 8)), ("swf_test_button_on.png", (8, 8)),
               ("swf_test_button_off.png", (8, 8))]
    nested = [[entry(1, 0, matrix(units, 4 * j, 0), 0x80FFFFFF)] for j in range(4)]
    characters = [
        shape(0),
        {"type": "Button", "bitmap": 1, "selected": 2, "disabled": 3, "matrix": list(IDENTITY)},
        {"type": "Text", "text": "SWF", "font": "Arial", "size": 12, "colour": str(0xFF0000FF), "align": 2,
         "rect": [0, 0, 40, 12]},
        {"type": "Sprite", "timeline": nested},
        {"type": "MorphShape"},
    ]
    frames = 30
    timeline = []
    for i in range(frames):
        placed = [entry(100 + i, 0, matrix(units, 8, 8), 0xFFFF0000)]
        if i < 10:
            placed.append(entry(1, 1, matrix(units, 20, 8)))
        placed.append(entry(2, 2, matrix(units, 44, 56)))
        if i >= 5:
            placed.append(entry(3, 3, matrix(units, 0, 40), baseframe=5))
        placed.append(entry(4, 4, matrix(units), flags=1))
        timeline.append(placed)
    labels = {"first": [0, 10], "loop": [10, 20], "last": [20, 30]}
    return bitmaps, description(30, (64, 64), frames, bitmaps, characters, timeline, labels)


ANIMATIONS = {"Construction_crane_size.json": crane, "birds.json": birds, "swf_test.json": swf_test}


def sheet_of(name, bitmaps):
    sheet = sheetgen.Sheet(name=name, source="swfgen")
    for frame, (width, height) in bitmaps:
        sheet.frames[frame] = sheetgen.Frame(frame, width, height)
    return sheet


def write(out_dir, resolutions):
    """Writes every animation for each (folder, scale); returns the written paths relative to out_dir."""
    written = []
    for name, build in ANIMATIONS.items():
        for folder, _ in resolutions:
            bitmaps, document = build(UNITS_PER_POINT[folder])
            rel = f"common/effects/{folder}/{name}"
            text = json.dumps(document, separators=(",", ":")) + "\n"
            sheetgen._write_atomically(os.path.join(out_dir, rel), text.encode("utf-8"))
            written.append(rel)
        written += sheetgen.write_sheet(sheet_of(name, bitmaps), out_dir, resolutions)
    return written


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, help="bundle folder")
    parser.add_argument("--resolutions", default="sd,hd,uhd", help="comma-separated resolution folders")
    parser.add_argument("--stamp", help="file touched after a successful run (for the build)")
    args = parser.parse_args(argv)
    try:
        resolutions = sheetgen.parse_resolutions(args.resolutions)
        written = write(args.out, resolutions)
    except sheetgen.SheetError as e:
        print(f"swfgen: {e}", file=sys.stderr)
        return 1
    print(f"swfgen: {len(ANIMATIONS)} animations in {', '.join(f for f, _ in resolutions)}")
    if args.stamp:
        sheetgen._write_atomically(args.stamp, b"")
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Tests of the sprite-sheet generator, its art table and the design-frame collector."""
import dataclasses
import glob
import io
import json
import os
import plistlib
import re
import shutil
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree
from contextlib import redirect_stderr, redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool
sys.path.insert(0, HERE)

import art  # noqa: E402
import canvas  # noqa: E402
import collect_content_frames  # noqa: E402
import draw  # noqa: E402
import inventory  # noqa: E402
import render  # noqa: E402
import sheetgen  # noqa: E402

TRANSPARENT = (0, 0, 0, 0)

# The keys the sheet cache reads from a frame, by format.
FORMAT_KEYS = {
    0: {"x", "y", "width", "height", "offsetX", "offsetY", "originalWidth", "originalHeight"},
    1: {"frame", "offset", "sourceSize"},
    2: {"frame", "offset", "sourceSize", "rotated"},
    3: {"spriteSize", "spriteOffset", "spriteSourceSize", "textureRect", "textureRotated", "aliases"},
}

FIXTURE_LIST = """\
# a comment line
@size 20x10
btn_ok.png            # the default size
btn_long_name_to_wrap.png 64x32
tall.png 16x40 rotated
hidden.png 8x8 transparent
ok=btn_ok.png
accept=btn_ok.png
"""

NUMBERS = re.compile(r"-?\d+(?:\.\d+)?")


def parse_rect(text):
    """'{{x,y},{w,h}}' -> (x, y, w, h)."""
    return tuple(int(float(n)) for n in NUMBERS.findall(text))


def texture_rect(entry, fmt):
    """(x, y, w, h, rotated) in texture pixels as the sheet cache reads the entry; w, h are the upright size."""
    if fmt == 0:
        return (int(entry["x"]), int(entry["y"]), int(entry["width"]), int(entry["height"]), False)
    if fmt == 3:
        x, y, _, _ = parse_rect(entry["textureRect"])
        w, h = parse_rect(entry["spriteSize"])
        return (x, y, w, h, entry["textureRotated"])
    return parse_rect(entry["frame"]) + (entry.get("rotated", False),)


def footprint(rect):
    """The pixels a frame covers in the texture: (x0, y0, x1, y1), rotated frames turned."""
    x, y, w, h, rotated = rect
    if rotated:
        w, h = h, w
    return (x, y, x + w, y + h)


class TempDirTest(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp(prefix="sheetgen-test-")
        self.addCleanup(shutil.rmtree, self.tmp)

    def write(self, rel, text):
        path = os.path.join(self.tmp, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def generate(self, lists, resolutions="sd,hd", design=None, expect=0, layout_frames=None):
        """Runs the generator's command line over list files {sheet name: text}; returns the output folder."""
        for name, text in lists.items():
            self.write(f"lists/{name}.txt", text)
        out = os.path.join(self.tmp, "out")
        argv = ["--lists", os.path.join(self.tmp, "lists"), "--out", out, "--resolutions", resolutions]
        if design:
            argv += ["--design", design]
        if layout_frames is not None:
            texts = [layout_frames] if isinstance(layout_frames, str) else layout_frames
            for i, text in enumerate(texts):
                argv += ["--layout-frames", self.write(f"layout_frames{i}.txt", text)]
        err = io.StringIO()
        with redirect_stdout(io.StringIO()), redirect_stderr(err):
            self.assertEqual(sheetgen.main(argv), expect, err.getvalue())
        self.stderr = err.getvalue()
        return out

    def load(self, out, res, sheet):
        with open(os.path.join(out, res, sheet + ".plist"), "rb") as f:
            blob = f.read()
        ElementTree.fromstring(blob)  # well-formed XML, not only something plistlib accepts
        with open(os.path.join(out, res, sheet + ".png"), "rb") as f:
            width, height, image = canvas.read_png(f.read())
        return plistlib.loads(blob), width, height, image


class GeneratedSheetTest(TempDirTest):
    def test_every_format_writes_the_keys_the_sheet_cache_reads_with_rects_inside_and_apart(self):
        for fmt in range(4):
            with self.subTest(format=fmt):
                out = self.generate({"ui/sheet": f"@format {fmt}\n" + FIXTURE_LIST})
                for res, scale in (("sd", 1), ("hd", 2)):
                    plist, width, height, image = self.load(out, res, "ui/sheet")
                    meta = plist["metadata"]
                    self.assertEqual(meta["format"], fmt)
                    self.assertEqual(meta["textureFileName"], "sheet.png")
                    self.assertEqual(meta["size"], f"{{{width},{height}}}")
                    self.assertEqual((width % sheetgen.SIDE_STEP, height % sheetgen.SIDE_STEP), (0, 0))
                    names = {"btn_ok.png", "btn_long_name_to_wrap.png", "tall.png", "hidden.png"}
                    if fmt != 3:
                        names |= {"ok", "accept"}
                    self.assertEqual(set(plist["frames"]), names)
                    boxes = []
                    for name, entry in plist["frames"].items():
                        self.assertEqual(set(entry), FORMAT_KEYS[fmt], name)
                        rect = texture_rect(entry, fmt)
                        box = footprint(rect)
                        self.assertTrue(0 <= box[0] < box[2] <= width and 0 <= box[1] < box[3] <= height,
                                        f"{name} {box} lies inside {width}x{height}")
                        if name not in ("ok", "accept"):
                            boxes.append((name, box))
                    for i, (a, ra) in enumerate(boxes):
                        for b, rb in boxes[i + 1:]:
                            apart = ra[2] <= rb[0] or rb[2] <= ra[0] or ra[3] <= rb[1] or rb[3] <= ra[1]
                            self.assertTrue(apart, f"{a} {ra} overlaps {b} {rb}")
                    btn = texture_rect(plist["frames"]["btn_ok.png"], fmt)
                    self.assertEqual(btn[2:4], (20 * scale, 10 * scale), "default size in pixels")

    def test_every_pixel_of_a_drawn_frame_stays_inside_it_and_the_padding_stays_clear(self):
        out = self.generate({"sheet": FIXTURE_LIST})
        plist, width, height, image = self.load(out, "hd", "sheet")
        inside = set()
        covered = set()
        for name, entry in plist["frames"].items():
            x0, y0, x1, y1 = footprint(texture_rect(entry, 3))
            covered |= {(px, py) for px in range(x0, x1) for py in range(y0, y1)}
            if name != "hidden.png":
                inside |= {image.pixel(px, py) for px in range(x0, x1) for py in range(y0, y1)}
        self.assertGreater(len(inside), 8, "the frames show pictures, not flat fills")
        outside = {image.pixel(px, py) for px in range(width) for py in range(height) if (px, py) not in covered}
        self.assertEqual(outside, {TRANSPARENT}, "nothing is drawn in the padding or the free texture")
        hx, hy, hw, hh, _ = texture_rect(plist["frames"]["hidden.png"], 3)
        self.assertEqual({image.pixel(px, py) for px in range(hx, hx + hw) for py in range(hy, hy + hh)},
                         {TRANSPARENT})

    def test_a_white_frame_is_opaque_white_with_a_white_pixel_round_it_and_its_neighbours_untouched(self):
        out = self.generate({"sheet": "@size 20x10\nbar.png 6x3 white\nside.png 40x4 rotated white\nbtn_ok.png\n"})
        for res, scale in (("sd", 1), ("hd", 2)):
            with self.subTest(res=res):
                plist, _, _, image = self.load(out, res, "sheet")
                for name, rotated in (("bar.png", False), ("side.png", True)):
                    x, y, w, h, stored_rotated = texture_rect(plist["frames"][name], 3)
                    self.assertEqual(stored_rotated, rotated, name)
                    tw, th = (h, w) if rotated else (w, h)
                    inside = {image.pixel(px, py) for px in range(max(x - 1, 0), x + tw + 1)
                              for py in range(max(y - 1, 0), y + th + 1)}
                    self.assertEqual(inside, {sheetgen.WHITE}, name)
                    self.assertEqual(image.pixel(x + tw + 1, y), TRANSPARENT, f"{name}: the padding's far pixel")
                bx, by, bw, bh, _ = texture_rect(plist["frames"]["btn_ok.png"], 3)
                self.assertEqual((bw, bh), (20 * scale, 10 * scale))
                drawn = {image.pixel(px, py) for px in range(bx, bx + bw) for py in range(by, by + bh)}
                self.assertGreater(len(drawn - {sheetgen.WHITE}), 4, "a drawn neighbour keeps its picture")

    def test_a_rotated_frame_is_its_upright_picture_turned_clockwise(self):
        # Format 1 stores frames upright, format 3 turned: pixel (c, r) of the upright picture is stored at
        # (height - 1 - r, c).
        upright = self.load(self.generate({"sheet": "@format 1\n" + FIXTURE_LIST}), "hd", "sheet")
        turned = self.load(self.generate({"sheet": "@format 3\n" + FIXTURE_LIST}), "hd", "sheet")
        ux, uy, w, h, u_rot = texture_rect(upright[0]["frames"]["tall.png"], 1)
        tx, ty, tw, th, t_rot = texture_rect(turned[0]["frames"]["tall.png"], 3)
        self.assertEqual((u_rot, t_rot, (w, h), (tw, th)), (False, True, (32, 80), (32, 80)))
        def differing(stored_at):
            """The share of the upright pixels the stored picture, read through the mapping, does not match (edges
            are smoothed a little differently once turned, so a channel may be off by a few steps)."""
            far = sum(1 for r in range(h) for c in range(w)
                      if max(abs(a - b) for a, b in zip(upright[3].pixel(ux + c, uy + r),
                                                        turned[3].pixel(tx + stored_at(c, r)[0],
                                                                        ty + stored_at(c, r)[1]))) > 40)
            return far / (w * h)
        self.assertLess(differing(lambda c, r: (h - 1 - r, c)), 0.03, "turned clockwise")
        self.assertGreater(differing(lambda c, r: (r, w - 1 - c)), 0.1, "not anticlockwise")

    def test_a_frame_has_the_same_pixels_wherever_it_is_packed_and_however_large_its_sheet(self):
        # Shaded pictures (gradients) whose steps the renderer rounds by the place on its surface, packed alone and
        # after large frames that move them and widen the texture; upright and turned.
        shaded = ["episode_1.png", "envelope_basic_shop.png 96x96", "GrpEsp_iconachievement_base_01@2x.png 80x80",
                  "pack_prize10.png 80x80 rotated"]
        lists = {"alone": "\n".join(shaded) + "\n",
                 "moved": "big.png 480x300 transparent\nwide.png 900x8 transparent\n" + "\n".join(shaded) + "\n"}
        out = self.generate(lists, resolutions="hd")
        sheets = {name: self.load(out, "hd", name) for name in lists}
        for line in shaded:
            name = line.split()[0]
            with self.subTest(frame=name):
                pictures = []
                for plist, _, _, image in sheets.values():
                    x, y, w, h, rotated = texture_rect(plist["frames"][name], 3)
                    tw, th = (h, w) if rotated else (w, h)
                    pictures.append([image.pixel(px, py) for py in range(y, y + th) for px in range(x, x + tw)])
                self.assertEqual(pictures[0], pictures[1])

    def test_a_sheet_on_another_shares_its_texture_and_lists_only_its_own_frames(self):
        lists = {"ui/host": FIXTURE_LIST, "ui/guest": "@on ui/host\nguest_a.png 20x10\nguest_b.png 12x12\n",
                 "ui/alone": "guest_a.png 20x10\n"}
        out = self.generate(lists, resolutions="hd")
        host, width, height, image = self.load(out, "hd", "ui/host")
        with open(os.path.join(out, "hd", "ui", "guest.plist"), "rb") as f:
            guest = plistlib.load(f)
        self.assertFalse(os.path.exists(os.path.join(out, "hd", "ui", "guest.png")), "no texture of its own")
        self.assertEqual(guest["metadata"], host["metadata"])
        self.assertEqual(set(guest["frames"]), {"guest_a.png", "guest_b.png"})
        self.assertNotIn("guest_a.png", host["frames"])
        boxes = [footprint(texture_rect(e, 3)) for e in list(host["frames"].values()) + list(guest["frames"].values())]
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                self.assertTrue(a[2] <= b[0] or b[2] <= a[0] or a[3] <= b[1] or b[3] <= a[1], f"{a} overlaps {b}")
        # The guest's frame on the host's texture is the picture its own sheet would hold.
        alone, _, _, alone_image = self.load(out, "hd", "ui/alone")
        x, y, w, h, _ = texture_rect(guest["frames"]["guest_a.png"], 3)
        ax, ay, _, _, _ = texture_rect(alone["frames"]["guest_a.png"], 3)
        self.assertEqual([image.pixel(x + i, y + j) for j in range(h) for i in range(w)],
                         [alone_image.pixel(ax + i, ay + j) for j in range(h) for i in range(w)])

    def test_a_sheet_on_no_sheet_of_its_folder_and_format_is_refused(self):
        cases = [("unknown", {"ui/guest": "@on ui/none\na.png\n"}, "which is not a sheet with a texture"),
                 ("itself", {"ui/guest": "@on ui/guest\na.png\n"}, "which is not a sheet with a texture"),
                 ("a guest", {"ui/host": "a.png\n", "ui/mid": "@on ui/host\nb.png\n", "ui/guest": "@on ui/mid\nc.png\n"},
                  "which is not a sheet with a texture"),
                 ("another folder", {"ui/host": "a.png\n", "other/guest": "@on ui/host\nb.png\n"}, "same folder"),
                 ("another format", {"ui/host": "a.png\n", "ui/guest": "@format 1\n@on ui/host\nb.png\n"},
                  "same folder, format")]
        for name, lists, message in cases:
            with self.subTest(name):
                shutil.rmtree(os.path.join(self.tmp, "lists"), ignore_errors=True)
                self.generate(lists, resolutions="sd", expect=1)
                self.assertIn(message, self.stderr)

    def test_a_depth_of_4_draws_every_channel_a_multiple_of_17_and_keeps_the_pictures(self):
        out = self.generate({"sheet": "@depth 4\n" + FIXTURE_LIST})
        _, width, height, image = self.load(out, "hd", "sheet")
        pixels = {image.pixel(x, y) for y in range(height) for x in range(width)}
        self.assertEqual(sorted({c for p in pixels for c in p if c % 17}), [])
        self.assertEqual({p[3] for p in pixels} - {0, 255}, set(), "edges are clear or opaque")
        self.assertGreater(len(pixels), 8, "the pictures are still drawn")

    def test_a_missing_renderer_fails_the_run_with_what_to_install(self):
        stamp = os.path.join(self.tmp, "stamp")
        self.write("lists/s.txt", "a.png\n")
        saved = render.RENDERER
        render.RENDERER = "no-such-rsvg-convert"
        self.addCleanup(setattr, render, "RENDERER", saved)
        with redirect_stdout(io.StringIO()), redirect_stderr(io.StringIO()) as err:
            code = sheetgen.main(["--lists", os.path.join(self.tmp, "lists"), "--out", self.tmp, "--stamp", stamp])
        self.assertEqual(code, 1)
        self.assertIn("librsvg2-bin", err.getvalue())
        self.assertFalse(os.path.exists(stamp))

    def test_format_3_keeps_aliases_in_the_frame(self):
        out = self.generate({"sheet": FIXTURE_LIST})
        plist, _, _, _ = self.load(out, "sd", "sheet")
        self.assertEqual(plist["frames"]["btn_ok.png"]["aliases"], ["ok", "accept"])
        self.assertEqual(plist["frames"]["tall.png"]["aliases"], [])

    def test_aliases_before_format_3_are_entries_with_the_same_rect(self):
        out = self.generate({"sheet": "@format 1\n" + FIXTURE_LIST})
        frames = self.load(out, "sd", "sheet")[0]["frames"]
        self.assertEqual(frames["ok"], frames["btn_ok.png"])
        self.assertEqual(frames["accept"], frames["btn_ok.png"])

    def test_a_sheet_without_metadata_has_only_frames(self):
        out = self.generate({"bare": "@format 0\n@metadata off\nbare.png\n"})
        plist = self.load(out, "sd", "bare")[0]
        self.assertEqual(set(plist), {"frames"})

    def test_each_resolution_folder_scales_the_sizes(self):
        out = self.generate({"GUI/s": "one.png 10x20\n"}, resolutions="sd,hd,uhd")
        for res, scale in sheetgen.RESOLUTIONS.items():
            entry = self.load(out, res, "GUI/s")[0]["frames"]["one.png"]
            self.assertEqual(texture_rect(entry, 3)[2:4], (10 * scale, 20 * scale), res)

    def test_files_of_a_removed_sheet_are_removed_on_the_next_run(self):
        out = self.generate({"a": "a.png\n", "b": "b.png\n"}, resolutions="sd")
        os.remove(os.path.join(self.tmp, "lists", "b.txt"))
        self.generate({}, resolutions="sd")
        self.assertTrue(os.path.exists(os.path.join(out, "sd", "a.plist")))
        self.assertFalse(os.path.exists(os.path.join(out, "sd", "b.plist")))
        self.assertFalse(os.path.exists(os.path.join(out, "sd", "b.png")))

    def test_a_frame_in_two_sheets_is_warned_about(self):
        self.generate({"a": "same.png\n", "b": "same.png\n"}, resolutions="sd")
        self.assertIn("warning: frame 'same.png' is in both a and b", self.stderr)

    def test_a_failed_run_writes_no_stamp(self):
        stamp = os.path.join(self.tmp, "stamp")
        self.write("lists/bad.txt", "@format 7\n")
        with redirect_stdout(io.StringIO()), redirect_stderr(io.StringIO()) as err:
            code = sheetgen.main(["--lists", os.path.join(self.tmp, "lists"), "--out", self.tmp, "--stamp", stamp])
        self.assertEqual(code, 1)
        self.assertIn("bad.txt:1: @format takes one of 0, 1, 2, 3", err.getvalue())
        self.assertFalse(os.path.exists(stamp))


class LayoutFramesTest(TempDirTest):
    def test_frames_layouts_take_join_their_sheet_and_images_are_drawn_whole(self):
        out = self.generate({"GUI/game": "a.png\n"},
                            layout_frames="GUI/game.plist\tb.png\nGUI/game.plist\ta.png\n\tGUI/bg.png\n")
        plist, _, _, _ = self.load(out, "hd", "GUI/game")
        self.assertEqual(set(plist["frames"]), {"a.png", "b.png"})
        for res, side in (("sd", 48), ("hd", 96)):
            with open(os.path.join(out, res, "GUI/bg.png"), "rb") as f:
                width, height, _ = canvas.read_png(f.read())
            self.assertEqual((width, height), (side, side))

    def test_every_list_of_frames_given_is_taken(self):
        out = self.generate({"GUI/game": "a.png\n"}, layout_frames=["GUI/game.plist\tb.png\n", "\tcity/bg.JPG\n"])
        plist, _, _, _ = self.load(out, "hd", "GUI/game")
        self.assertEqual(set(plist["frames"]), {"a.png", "b.png"})
        self.assertTrue(os.path.exists(os.path.join(out, "sd", "city/bg.JPG")))

    def test_a_size_after_the_name_sets_an_image_or_frame_size_in_points(self):
        out = self.generate({"GUI/game": "a.png\n"},
                            layout_frames="\tcity/bg.JPG 40x30\nGUI/game.plist\tc.png 20x10\n")
        for res, scale in (("sd", 1), ("hd", 2)):
            with open(os.path.join(out, res, "city/bg.JPG"), "rb") as f:
                width, height, _ = canvas.read_png(f.read())
            self.assertEqual((width, height), (40 * scale, 30 * scale))
        plist, _, _, _ = self.load(out, "hd", "GUI/game")
        self.assertEqual(plist["frames"]["c.png"]["spriteSize"], "{40,20}")

    def test_an_image_named_again_without_a_size_is_drawn_once_in_its_given_size(self):
        for name, lines in (("size last", "\tcity/bg.JPG\n\tcity/bg.JPG\n\tcity/bg.JPG 40x30\n"),
                            ("size first", "\tcity/bg.JPG 40x30\n\tcity/bg.JPG\n")):
            with self.subTest(name):
                out = self.generate({"GUI/game": "a.png\n"}, layout_frames=[lines, "\tcity/bg.JPG\n"])
                with open(os.path.join(out, "hd", "city/bg.JPG"), "rb") as f:
                    width, height, _ = canvas.read_png(f.read())
                self.assertEqual((width, height), (80, 60))

    def test_a_bad_size_after_the_name_is_refused(self):
        self.generate({"GUI/game": "a.png\n"}, layout_frames="\tcity/bg.JPG 0x30\n", expect=1)
        self.assertIn("bad size '0x30'", self.stderr)

    def test_a_frame_from_a_sheet_no_list_makes_is_refused(self):
        self.generate({"GUI/game": "a.png\n"}, layout_frames="GUI/other.plist\tb.png\n", expect=1)
        self.assertIn("which no list file makes", self.stderr)


class ListFileErrorTest(unittest.TestCase):
    CASES = [
        # (name, list text, message)
        ("unknown directive", "@colour red\n", "s.txt:1: unknown directive @colour"),
        ("bad format", "@format 4\n", "s.txt:1: @format takes one of 0, 1, 2, 3"),
        ("bad depth", "@depth 5\n", "s.txt:1: @depth takes 8 or 4"),
        ("zero size", "a.png 0x10\n", "s.txt:1: bad size '0x10'"),
        ("bad size word", "a.png big\n", "s.txt:1: bad size 'big'"),
        ("frame twice", "a.png\n\na.png 4x4\n", "s.txt:3: frame 'a.png' listed twice"),
        ("alias to nothing", "a.png\nb=c.png\n", "s.txt:2: alias 'b' names the unknown frame 'c.png'"),
        ("alias is a frame", "a.png\nb.png\nb.png=a.png\n", "s.txt:3: alias 'b.png' is also a frame name"),
        ("alias twice", "a.png\nb=a.png\nb=a.png\n", "s.txt:3: alias 'b' given twice"),
        ("white and transparent", "a.png 4x4 white transparent\n", "s.txt:1: frame 'a.png' cannot be both"),
        ("alias with words", "a.png\nb=a.png 4x4\n", "s.txt:2: an alias line is 'alias=frame' alone"),
        ("empty alias", "a.png\n=a.png\n", "s.txt:2: bad alias ''"),
        ("no metadata needs format 0", "@metadata off\na.png\n", "without metadata is read as format 0"),
        ("no frames", "# nothing\n", "s.txt: the sheet has no frames"),
        ("design without folder", "@design\n", "s.txt:1: @design needs the design folder"),
        ("template without slot", "@design country=flag.png\n", "template 'flag.png' has no '{}'"),
    ]

    def test_bad_lines_are_reported_with_file_and_line(self):
        for name, text, message in self.CASES:
            with self.subTest(name):
                with self.assertRaises(sheetgen.SheetError) as caught:
                    sheet = sheetgen.parse_sheet("s", text.splitlines(), "s.txt")
                    sheetgen.add_design_frames(sheet, None)
                    sheetgen.finish_sheet(sheet)
                self.assertIn(message, str(caught.exception))

    def test_the_texture_is_only_as_large_as_its_shelves(self):
        cases = [
            # (frame lines, scale, texture width, texture height)
            (["a.png 100x60"], 1, 104, 64),
            (["a.png 100x60"], 2, 208, 128),
            # Just over a power of two: the texture is not doubled.
            (["a.png 520x300"], 2, 1048, 608),
            # Equal areas either way: the narrower texture.
            (["a.png 60x60", "b.png 60x60"], 1, 64, 128),
            # A wide and a tall frame share a shelf when that is smaller.
            (["a.png 200x20", "b.png 20x100"], 1, 224, 104),
        ]
        for lines, scale, width, height in cases:
            with self.subTest(lines=lines, scale=scale):
                sheet = sheetgen.finish_sheet(sheetgen.parse_sheet("s", lines, "s.txt"))
                self.assertEqual(sheetgen.pack(sheet, scale)[:2], (width, height))

    def test_frames_too_big_for_one_texture_are_refused(self):
        sheet = sheetgen.finish_sheet(sheetgen.parse_sheet("big", ["a.png 1100x1100"], "big.txt"))
        sheetgen.pack(sheet, 2)
        with self.assertRaises(sheetgen.SheetError) as caught:
            sheetgen.pack(sheet, 4)
        self.assertIn("big.txt: the frames do not fit a 4096x4096 texture at 4 pixels per point", str(caught.exception))


class ArtTableTest(unittest.TestCase):
    """The art table over every frame and image the bundle ships."""

    @classmethod
    def setUpClass(cls):
        cls.frames = inventory.every_frame(ROOT)
        cls.drawn = [(sheet, name, w, h) for sheet, name, w, h, drawn in cls.frames if drawn]

    def test_no_frame_shows_its_file_name(self):
        shown = []
        for sheet, name, w, h in self.drawn:
            pic = art.picture(name, w, h)
            stem = re.sub(r"(@2x)?\.(png|jpe?g)$", "", name.rsplit("/", 1)[-1], flags=re.I)
            texts = re.findall(r"<text\b[^>]*>([^<]*)</text>", pic.svg)
            for text in texts + ([pic.caption] if pic.caption else []):
                if (re.search(r"\.(png|jpe?g)|@2x|/", text, re.I) or text.strip().lower() == stem.lower()
                        or name in text):
                    shown.append(f"{sheet} {name}: '{text}'")
        self.assertEqual(shown, [])

    def test_every_frame_a_layout_or_design_file_names_has_an_entry_or_its_familys_panel(self):
        documents = collect_content_frames.load_design(os.path.join(ROOT, "common", "content", "design"))
        named = {n for n, _ in collect_content_frames.collect(documents)}
        named |= {n for n, _ in collect_content_frames.collect(documents, ["BuildingDefs.json:visualID"])}
        named |= {n for _, n, _ in inventory.layout_frames_from_sources(ROOT)}
        sizes = {name: (w, h) for _, name, w, h in self.drawn}
        missing = []
        for name in sorted(named & set(sizes)):
            pic = art.picture(name, *sizes[name])
            if not pic.listed and pic.family == "other":
                missing.append(name)
        self.assertEqual(missing, [])
        self.assertLessEqual(named - set(sizes) - {"GrpEsp_pixelTransparente@2x.png", "GrpEsp_playerSlotBar@2x.png",
                                                   "GrpEsp_eventRowBack@2x.png", "GrpEsp_eventRankedBadge@2x.png"},
                             set(), "every named frame is in a sheet")

    def test_each_resource_and_currency_has_a_picture_of_its_own(self):
        names = ["itm_coins.png", "itm_gems.png", "itm_tickets.png", "itm_fans.png", "itm_members.png",
                 "itm_xp.png", "itm_prestige.png", "itm_leaguepts.png", "itm_key.png", "itm_premiumkey.png",
                 "GrpEsp_iconFooterShop@2x.png", "GrpEsp_iconFooterMail@2x.png", "GrpEsp_iconFooterPlay@2x.png",
                 "res_yellow.png", "res_red.png", "res_goal.png", "res_injury.png", "res_change.png",
                 "evt_kickoff.png", "pu_accel5m.png", "pu_accel1h.png"]
        pictures = {}
        for name in names:
            pic = art.picture(name, 40, 40)
            self.assertTrue(pic.listed, name)
            self.assertIsNone(pic.caption, name)
            pictures.setdefault(pic.svg, []).append(name)
        self.assertEqual([n for n in pictures.values() if len(n) > 1], [])

    def test_families_draw_their_own_compositions(self):
        cases = [
            # (frame, size, what its SVG must hold)
            ("bld_research_03.png", (56, 56), "game-icons-microscope"),
            ("bld_stadium_02.png", (180, 110), "<ellipse"),
            ("emptyplotstadium.png", (216, 108), "game-icons-soccer-field"),
            ("grpEsp_cardsFlagESP@2x.png", (32, 20), "twemoji-1f1ea-1f1f8"),
            ("grpEsp_cardsFlagNED@2x.png", (32, 20), "#ae1c28"),
            ("loading_ball.png", (32, 32), "twemoji-26bd"),
            ("GrpEsp_cardGoldBaseSp@2x.png", (100, 44), 'stop-color="#e6b428"'),
            ("envelope_diamond_open.png", (40, 40), "game-icons-soccer-ball"),
            ("GrpEsp_matchPitchStrip@2x.png", (234, 40), "#3e8e3a"),
            ("shirt_2_pattern.png", (40, 40), "clip-path"),
        ]
        for name, (w, h), needle in cases:
            with self.subTest(name):
                pic = art.picture(name, w, h)
                self.assertTrue(pic.listed)
                self.assertIn(needle, pic.svg + "".join(pic.ink.defs.values()) +
                              "".join(sorted(pic.ink.icons)).replace("/", "-"))

    def test_a_special_cards_plates_carry_a_mark_of_their_own_over_the_panel(self):
        # A card with no value for its second modifier still shows one of these plates: a bare panel reads as empty.
        marks = {}
        for name in ("GrpEsp_cardPlateNegative@2x.png", "GrpEsp_cardPlateNeutral@2x.png"):
            with self.subTest(name):
                pic = art.picture(name, 34, 14)
                self.assertTrue(pic.listed)
                back, _, mark = pic.svg.partition("<g ")
                self.assertIn("<rect", back)
                self.assertIn('"#ffffff"', mark, "a white mark over the panel")
                marks[name] = mark
        self.assertNotEqual(*marks.values())

    def test_a_cards_corner_mark_is_grey_for_its_tint_with_a_star_on_it(self):
        # The card tints the mark orange for copies and blue for a new card, whose mark carries no text.
        svg = art.picture("GrpEsp_cardMark@2x.png", 24, 16).svg
        back = re.match(r'<rect [^>]*fill="#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})"', svg)
        self.assertIsNotNone(back)
        self.assertEqual(len(set(back.groups())), 1, "a grey tag keeps the tint's hue")
        self.assertGreater(int(back.group(1), 16), 160)
        self.assertIn('<path d="M', svg[back.end():], "a star over the tag")

    def test_pictures_under_a_language_s_word_hold_no_word_of_their_own(self):
        # The new-card badge carries the language table's word in a label over it: an English word drawn into the
        # picture would show under every language.
        for name, w, h in [("GrpEsp_cardNewBadge@2x.png", 40, 12)]:
            with self.subTest(name=name):
                self.assertNotIn("<text", art.picture(name, w, h).svg)

    def test_a_bar_s_fixed_end_is_drawn_as_its_track_so_an_empty_bar_shows_no_progress(self):
        # The achievements' category bar keeps its end piece shown at the track's right end at any progress.
        self.assertEqual(art.picture("logros_barEnd@2x.png", 4, 12).svg,
                         art.picture("logros_barBack@2x.png", 4, 12).svg)

    def test_a_frame_the_table_does_not_name_is_its_familys_panel_with_a_short_caption(self):
        cases = [
            # (name, family, caption)
            ("GrpEsp_matchNewThing@2x.png", "match", "Match new thing"),
            ("GrpEsp_btnSomething@2x.png", "buttons", "Btn something"),
            ("quest_newPanel@2x.png", "quests", "Quest new panel"),
            ("GUI/someFolder/mystery_picture_07.jpg", "other", "Picture 07"),
            ("x.png", "other", "X"),
        ]
        for name, family, text in cases:
            with self.subTest(name):
                pic = art.picture(name, 60, 30)
                self.assertFalse(pic.listed)
                self.assertEqual((pic.family, pic.caption), (family, text))
                self.assertIn(f">{text}</text>", pic.svg)
        self.assertNotIn("<text", art.picture("GrpEsp_btnOther@2x.png", 6, 6).svg, "no caption on a nine-slice")

    def test_the_build_lists_the_frames_the_table_does_not_name(self):
        sheet = sheetgen.finish_sheet(sheetgen.parse_sheet("GUI/s", ["itm_coins.png", "GrpEsp_unknownWidget@2x.png",
                                                                     "hole.png 4x4 transparent"], "s.txt"))
        lines = sheetgen.unlisted_frames([sheet], [("", "GUI/strange.jpg", None), ("GUI/s.plist", "a.png", None)])
        self.assertEqual(lines, ["no art for 'GrpEsp_unknownWidget@2x.png' (GUI/s): a other panel reading "
                                 "'Unknown widget'",
                                 "no art for 'GUI/strange.jpg' (an image): a other panel reading 'Strange'"])

    def test_every_icon_the_table_uses_is_kept_with_the_licences_and_none_other(self):
        used = set()
        for sheet, name, w, h in self.drawn:
            used |= art.picture(name, w, h).ink.icons
        kept = {f"{s}/{f[:-4]}" for s in os.listdir(draw.ICONS_DIR) if os.path.isdir(os.path.join(draw.ICONS_DIR, s))
                for f in os.listdir(os.path.join(draw.ICONS_DIR, s)) if f.endswith(".svg")}
        self.assertEqual(sorted(used - kept), [], "icons the table uses but art/icons lacks")
        self.assertEqual(sorted(kept - used), [], "icons kept that no frame uses")
        with open(sheetgen.LICENCES, encoding="utf-8") as f:
            licences = f.read()
        for icon_set, licence in (("game-icons", "CC BY 3.0"), ("twemoji", "CC BY 4.0")):
            self.assertIn(f"art/icons/{icon_set}", licences)
            self.assertIn(licence, licences)

    def test_the_credits_name_each_icon_set_with_its_licence_in_every_language(self):
        for language in sorted(os.listdir(os.path.join(ROOT, "common", "resources", "texts"))):
            path = os.path.join(ROOT, "common", "resources", "texts", language, language + ".xml")
            with self.subTest(language):
                with open(path, encoding="utf-8") as f:
                    credits = re.search(r'<tag id="##IDS_CREDITS##"><label>(.*?)</label>', f.read(), re.S).group(1)
                for needle in ("Game Icons", "game-icons.net", "CC BY 3.0", "Twemoji", "CC BY 4.0"):
                    self.assertIn(needle, credits)


class CollectorTest(TempDirTest):
    def make_design(self):
        self.write("design/ItemDefs.json", json.dumps([
            {"ID": 1, "grafic": "itm_coins.png", "graficReq": "", "name": "##IDS_COINS##"},
            {"ID": 2, "grafic": "itm_gems.png", "nested": {"icon": "pu_attack.png", "levels": [{"icon": "mod_x.png"}]}},
            {"ID": 3, "grafic": "itm_coins.png", "icon": 7, "shopGrafic": None},
        ]))
        self.write("design/BuildingDefs.json", json.dumps([
            {"ID": 400, "menuVisualID": "bld_stadium_menu.png",
             "levels": [{"visualID": "bld_stadium_00.png"}, {"visualID": "bld_stadium_01.png"}]},
        ]))
        self.write("design/CardDefs.json", json.dumps([
            {"ID": 20001, "visualID": "0;0;0;0", "country": "ARG"},
            {"ID": 20002, "visualID": "1;2;0;1", "country": "ESP"},
        ]))
        self.write("design/notes.txt", "not a design file")
        return os.path.join(self.tmp, "design")

    def test_the_usual_keys_give_every_frame_name_once_in_file_order(self):
        documents = collect_content_frames.load_design(self.make_design())
        self.assertEqual(collect_content_frames.collect(documents), [
            ("bld_stadium_menu.png", "BuildingDefs.json:menuVisualID"),
            ("itm_coins.png", "ItemDefs.json:grafic"),
            ("itm_gems.png", "ItemDefs.json:grafic"),
            ("pu_attack.png", "ItemDefs.json:icon"),
            ("mod_x.png", "ItemDefs.json:icon"),
        ])

    def test_file_qualified_and_templated_specs(self):
        documents = collect_content_frames.load_design(self.make_design())
        names = [n for n, _ in collect_content_frames.collect(documents, [
            "BuildingDefs.json:visualID", "CardDefs.json:country=flag{}@2x.png"])]
        self.assertEqual(names, ["bld_stadium_00.png", "bld_stadium_01.png", "flagARG@2x.png", "flagESP@2x.png"])

    def test_design_lines_add_frames_at_their_size_and_listed_frames_keep_theirs(self):
        design = self.make_design()
        out = self.generate({"GUI/icons": "@design 30x30\nitm_gems.png 50x20\n",
                             "city/b": "@size 60x60\n@design BuildingDefs.json:visualID\n"},
                            resolutions="sd", design=design)
        icons = self.load(out, "sd", "GUI/icons")[0]["frames"]
        self.assertEqual(set(icons), {"bld_stadium_menu.png", "itm_coins.png", "itm_gems.png", "pu_attack.png",
                                      "mod_x.png"})
        self.assertEqual(texture_rect(icons["itm_gems.png"], 3)[2:4], (50, 20))
        self.assertEqual(texture_rect(icons["itm_coins.png"], 3)[2:4], (30, 30))
        buildings = self.load(out, "sd", "city/b")[0]["frames"]
        self.assertEqual(texture_rect(buildings["bld_stadium_01.png"], 3)[2:4], (60, 60))

    def test_building_lines_draw_each_buildings_pictures_at_its_plot_kinds_size(self):
        design = self.make_design()
        self.write("design/BuildingDefs.json", json.dumps([
            {"ID": 0, "plotType": 0, "levels": [{"visualID": "bld_a_00.png"}, {"visualID": "bld_a_01.png"}]},
            {"ID": 1, "plotType": 1, "levels": [{"visualID": "bld_b_00.png"}, {"visualID": ""}]},
            {"ID": 2, "plotType": 2, "levels": [{"visualID": "bld_c_00.png"}, {"visualID": "bld_c_01.png"}]},
        ]))
        out = self.generate({"city/b": "@size 56x56\nbld_c_01.png 40x40\n@buildings\n",
                             "city/large": "@buildings 0\n", "city/others": "@buildings 2 1\n"},
                            resolutions="sd", design=design)

        def sizes(sheet):
            return {n: texture_rect(e, 3)[2:4] for n, e in self.load(out, "sd", sheet)[0]["frames"].items()}
        self.assertEqual(sizes("city/b"), {"bld_a_00.png": (216, 108), "bld_a_01.png": (216, 108),
                                           "bld_b_00.png": (62, 31), "bld_c_00.png": (110, 55),
                                           "bld_c_01.png": (40, 40)})
        self.assertEqual(sizes("city/large"), {"bld_a_00.png": (216, 108), "bld_a_01.png": (216, 108)})
        self.assertEqual(sizes("city/others"), {"bld_b_00.png": (62, 31), "bld_c_00.png": (110, 55),
                                                "bld_c_01.png": (110, 55)})

    def test_a_building_without_a_plot_kind_stops_the_run(self):
        cases = [("missing", {}), ("unknown kind", {"plotType": 3}), ("not a number", {"plotType": "0"}),
                 ("a truth value", {"plotType": True})]
        for name, fields in cases:
            with self.subTest(name):
                design = self.make_design()
                self.write("design/BuildingDefs.json", json.dumps([
                    dict({"ID": 405, "levels": [{"visualID": "bld_x_00.png"}]}, **fields)]))
                self.generate({"city/b": "@buildings 1\n"}, resolutions="sd", design=design, expect=1)
                self.assertIn('building 405 names no plot kind ("plotType" 0, 1 or 2)', self.stderr)
        self.generate({"city/b": "@buildings 0 4\n"}, resolutions="sd", design=design, expect=1)
        self.assertIn("b.txt:1: @buildings takes plot kinds among 0, 1, 2", self.stderr)

    def test_a_broken_design_file_stops_the_run(self):
        design = self.make_design()
        self.write("design/Broken.json", "[{\"grafic\": ")
        self.generate({"s": "@design\n"}, resolutions="sd", design=design, expect=1)
        self.assertIn("Broken.json: cannot read design file", self.stderr)

    def test_the_command_line_prints_a_list_and_writes_a_content_sheet(self):
        design = self.make_design()
        with redirect_stdout(io.StringIO()) as printed:
            self.assertEqual(collect_content_frames.main([design]), 0)
        self.assertIn("itm_gems.png  # ItemDefs.json:grafic\n", printed.getvalue())
        out = os.path.join(self.tmp, "bundle")
        self.assertEqual(collect_content_frames.main([design, "--out", out, "--resolutions", "hd"]), 0)
        frames = self.load(out, "hd", "GUI/Gui_icons")[0]["frames"]
        self.assertIn("mod_x.png", frames)


class RepositoryArtTest(unittest.TestCase):
    """The list files under art/sheets against the design files the game ships."""

    @classmethod
    def setUpClass(cls):
        cls.documents = collect_content_frames.load_design(os.path.join(ROOT, "common", "content", "design"))
        cls.sheets = sheetgen.read_sheets(os.path.join(ROOT, "art", "sheets"), cls.documents)

    def test_every_frame_the_design_files_ask_for_is_in_a_preloaded_sheet(self):
        preloaded = {"GUI/Gui_icons", "GUI/Gui_game", "GUI/cardFlow", "city/Models/buildings_01",
                     "city/Models/buildings_02"}
        known = set()
        for sheet in self.sheets:
            if sheet.name in preloaded:
                known |= set(sheet.frames)
        wanted = collect_content_frames.collect(self.documents) + collect_content_frames.collect(
            self.documents, ["BuildingDefs.json:visualID"])
        self.assertEqual([f"{n} ({s})" for n, s in wanted if n not in known], [])

    def test_no_frame_is_in_two_sheets(self):
        self.assertEqual(sheetgen.duplicate_frames(self.sheets), [])

    def test_every_texture_fits_at_every_resolution(self):
        guests = sheetgen.guests_by_host(self.sheets)
        for sheet in self.sheets:
            if sheet.host:
                continue
            packed = dataclasses.replace(sheet, frames=dict(sheet.frames))
            for guest in guests.get(sheet.name, []):
                packed.frames.update(guest.frames)
            for res, scale in sheetgen.RESOLUTIONS.items():
                with self.subTest(sheet=sheet.name, res=res):
                    width, height, _ = sheetgen.pack(packed, scale)
                    self.assertLessEqual(max(width, height), sheetgen.MAX_TEXTURE_SIDE)

    def test_sheets_preloaded_in_a_compressed_format_are_drawn_on_the_four_bit_grid(self):
        # The city preloads the building sheets in PVRTC4: decoded pixels keep 16 bits a pixel only when four bits
        # hold every value.
        for name in ("city/Models/buildings_01", "city/Models/buildings_02"):
            sheet = next(s for s in self.sheets if s.name == name)
            self.assertEqual(sheet.depth, 4, name)

    # The height the city gives each kind of plot (its content is twice as wide), and the empty plot it shows.
    PLOTS = {0: (108, "emptyplotstadium.png"), 1: (31, "emptyplot.png"), 2: (55, "emptyplotsportshall.png")}

    def test_each_buildings_pictures_are_drawn_at_its_plot_kinds_content_size(self):
        # The city sets a building's level badge at 0.6 of its plot's height: on the roof only when the picture
        # fills the plot's content, as the empty plot of that kind does.
        sheets = {s.name: s for s in self.sheets}
        plots = sheets["city/Models/buildings_02"].frames
        pictures = dict(sheets["city/Models/buildings_01"].frames, **plots)
        for height, empty in self.PLOTS.values():
            self.assertEqual((plots[empty].width, plots[empty].height), (2 * height, height), empty)
        for building in self.documents["BuildingDefs.json"]:
            with self.subTest(building=building["label"]):
                self.assertIn(building.get("plotType"), self.PLOTS, "the building names no plot kind")
                height = self.PLOTS[building["plotType"]][0]
                for level in building["levels"]:
                    frame = pictures[level["visualID"]]
                    self.assertEqual((frame.width, frame.height), (2 * height, height), frame.name)

    def test_the_plots_a_new_player_builds_on_are_of_their_buildings_kinds(self):
        # The stadium stands on the city's first plot; the first lessons build the management on the plot they
        # point at. Each shows at its picture's size.
        plots = {p["ID"]: p["type"] for p in self.documents["CitySlotDefs.json"]}
        kinds = {b["type"]: b.get("plotType") for b in self.documents["BuildingDefs.json"]}
        lesson = next(a for a in self.documents["TutorialActions.json"] if a["label"] == "buildPlot")
        self.assertEqual(kinds[0], plots[7011], "the stadium")
        self.assertEqual(kinds[1], plots[lesson["tags"][0]], "the management")

    def test_every_plot_has_a_building_drawn_for_its_kind(self):
        # A player who builds each building once, and shops on the rest, can fill every plot with buildings drawn
        # for it: no kind of plot has more plots than buildings of its kind to stand there.
        plots = {}
        for plot in self.documents["CitySlotDefs.json"]:
            plots[plot["type"]] = plots.get(plot["type"], 0) + 1
        for kind, count in sorted(plots.items()):
            offered = [b for b in self.documents["BuildingDefs.json"]
                       if b.get("plotType") == kind and b.get("enabled", True)]
            with self.subTest(kind=kind):
                if any(not b.get("unique", False) for b in offered):
                    continue
                self.assertLessEqual(count, len(offered), [b["label"] for b in offered])

    def test_bitmap_font_texts_keep_their_size_in_chinese(self):
        # The bitmap font holds no Chinese glyphs: in Chinese a bitmap-font label shows its text in the system font
        # at its layout's "scale" times 19 points, which should match the size the bitmap font is drawn at.
        with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
            points = float(re.search(r"fontgen --font \S+ --points (\d+)", f.read()).group(1))
        node = re.compile(r"node (?:customBMFontLabel|SGLabelBMFont)\b[^{]*\{(.*?)\n *\}", re.S)
        for path in sorted(glob.glob(os.path.join(ROOT, "art", "screens", "**", "*.sgbt"), recursive=True)):
            with open(path, encoding="utf-8") as f:
                text = f.read()
            for match in node.finditer(text):
                if re.search(r"Check chineseTranslation false", match.group(1)):
                    continue
                scale = re.search(r"\bscale ([\d.]+)", match.group(1))
                size = 19 * (float(scale.group(1)) if scale else 1.0)
                with self.subTest(layout=os.path.relpath(path, ROOT), at=match.group(0).splitlines()[0]):
                    self.assertAlmostEqual(size / points, 1.0, delta=0.1)

    def test_face_parts_are_named_as_the_face_generator_reads_them(self):
        faces = next(s for s in self.sheets if s.name == "GUI/faces1")
        pattern = re.compile(r"^(ojos|cara|pelo|barba|cejas|prop)_\d+_\d+(\.\d+)?-\d+\.png$")
        for name in faces.frames:
            self.assertRegex(name, pattern)
            self.assertLessEqual(len(name.rsplit(".", 1)[0]), 20, name)

    def test_the_built_bundle_holds_the_sheets(self):
        bundle = os.environ.get("GAME_BUNDLE_DIR")
        if not bundle:
            self.skipTest("GAME_BUNDLE_DIR is not set (run through CTest after a build)")
        # The build adds the frames the layouts name, listed beside the bundle.
        listed = os.path.join(os.path.dirname(os.path.normpath(bundle)), "layout_frames.txt")
        layout_frames = list(sheetgen.read_layout_frames(listed)) if os.path.isfile(listed) else []
        if layout_frames:
            # The art table's checks read the layouts' frames from the sources as the layout compiler lists them.
            self.assertEqual({(s, n) for s, n, _ in inventory.layout_frames_from_sources(ROOT)},
                             {(s, n) for s, n, _ in layout_frames})
        layout_frames += list(sheetgen.read_layout_frames(os.path.join(ROOT, "art", "images.frames")))
        sheets = sheetgen.read_sheets(os.path.join(ROOT, "art", "sheets"), self.documents, layout_frames)
        for sheet in sheets:
            for res in sheetgen.RESOLUTIONS:
                with self.subTest(sheet=sheet.name, res=res):
                    with open(os.path.join(bundle, res, sheet.name + ".plist"), "rb") as f:
                        frames = plistlib.load(f)["frames"]
                    self.assertEqual(set(frames), set(sheet.frames))
                    # A sheet on another's texture writes none of its own.
                    texture = sheet.host or sheet.name
                    self.assertTrue(os.path.isfile(os.path.join(bundle, res, texture + ".png")))
        with open(os.path.join(bundle, sheetgen.LICENCES_IN_BUNDLE), encoding="utf-8") as shipped, \
                open(sheetgen.LICENCES, encoding="utf-8") as source:
            self.assertEqual(shipped.read(), source.read(), "the icon sets' licences ship in the bundle")


if __name__ == "__main__":
    unittest.main()

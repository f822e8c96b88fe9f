#!/usr/bin/env python3
"""Tests of the vector-animation generator: what it writes, and that the descriptions are whole."""
import io
import json
import os
import plistlib
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool
sys.path.insert(0, HERE)

import swfgen  # noqa: E402

# The keys the player reads, by place.
TOP_KEYS = {"background", "fps", "rect", "frames", "bitmaps", "characters", "timeline", "labels"}
CHARACTER_KEYS = {
    "Shape": {"type", "bitmap", "matrix"},
    "Button": {"type", "bitmap", "selected", "disabled", "matrix"},
    "Text": {"type", "text", "font", "size", "colour", "align", "rect"},
    "Sprite": {"type", "timeline"},
}
ENTRY_KEYS = {"depth", "id", "flags", "matrix", "tint"}


def entries(timeline):
    for frame in timeline:
        yield from frame


class GeneratorTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="swfgen-test-")
        with redirect_stdout(io.StringIO()):
            assert swfgen.main(["--out", os.path.join(cls.tmp, "a")]) == 0
            assert swfgen.main(["--out", os.path.join(cls.tmp, "b")]) == 0

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def files(self, run):
        root = os.path.join(self.tmp, run)
        found = {}
        for folder, _, names in os.walk(root):
            for name in names:
                path = os.path.join(folder, name)
                with open(path, "rb") as f:
                    found[os.path.relpath(path, root)] = f.read()
        return found

    def load(self, res, name):
        with open(os.path.join(self.tmp, "a", "common", "effects", res, name), encoding="utf-8") as f:
            return json.load(f)

    def test_two_runs_write_the_same_bytes(self):
        self.assertEqual(self.files("a"), self.files("b"))

    def test_each_animation_has_its_description_and_sheet_in_every_resolution(self):
        for res in swfgen.UNITS_PER_POINT:
            for name in swfgen.ANIMATIONS:
                with self.subTest(res=res, name=name):
                    document = self.load(res, name)
                    with open(os.path.join(self.tmp, "a", res, name + ".plist"), "rb") as f:
                        sheet = plistlib.load(f)
                    self.assertEqual(set(sheet["frames"]), set(document["bitmaps"]))
                    self.assertEqual(sheet["metadata"]["textureFileName"], name + ".png")
                    self.assertTrue(os.path.isfile(os.path.join(self.tmp, "a", res, name + ".png")))

    def test_descriptions_are_whole_and_their_indexes_in_range(self):
        for res in swfgen.UNITS_PER_POINT:
            for name in swfgen.ANIMATIONS:
                with self.subTest(res=res, name=name):
                    document = self.load(res, name)
                    self.assertEqual(set(document), TOP_KEYS)
                    characters = document["characters"]
                    timelines = [document["timeline"]] + [c["timeline"] for c in characters if c["type"] == "Sprite"]
                    for placed in (e for t in timelines for e in entries(t)):
                        self.assertLessEqual(ENTRY_KEYS, set(placed))
                        self.assertIn(placed["id"], range(len(characters)))
                        self.assertRegex(placed["tint"], r"^\d+$")
                    for character in characters:
                        for key in ("bitmap", "selected", "disabled"):
                            if key in character:
                                self.assertIn(character[key], range(len(document["bitmaps"])))
                    for start, end in document["labels"].values():
                        self.assertLess(start, end)
                        self.assertLessEqual(end, document["frames"])

    def test_the_crane_has_its_three_sizes(self):
        labels = self.load("hd", "Construction_crane_size.json")["labels"]
        self.assertEqual(list(labels), ["size01", "size02", "size03"])

    def test_the_test_description_covers_every_key_and_character_kind(self):
        document = self.load("hd", "swf_test.json")
        kinds = {c["type"] for c in document["characters"]}
        self.assertLessEqual(set(CHARACTER_KEYS), kinds)
        self.assertTrue(kinds - set(CHARACTER_KEYS), "a character of an unknown kind")
        for character in document["characters"]:
            if character["type"] in CHARACTER_KEYS:
                self.assertEqual(set(character), CHARACTER_KEYS[character["type"]])
        placed = list(entries(document["timeline"]))
        self.assertTrue(any("baseframe" in e for e in placed))
        self.assertTrue(any("baseframe" not in e for e in placed))
        self.assertTrue(document["labels"])

    def test_translations_double_at_uhd_and_nothing_else_changes(self):
        for name in swfgen.ANIMATIONS:
            hd, uhd = self.load("hd", name), self.load("uhd", name)
            self.assertEqual(self.load("sd", name), hd)
            first_hd, first_uhd = hd["timeline"][0][0]["matrix"], uhd["timeline"][0][0]["matrix"]
            self.assertEqual([first_hd[2] * 2, first_hd[5] * 2], [first_uhd[2], first_uhd[5]])
            self.assertEqual(first_hd[:2] + first_hd[3:5], first_uhd[:2] + first_uhd[3:5])

    def test_the_built_bundle_holds_the_animations(self):
        bundle = os.environ.get("GAME_BUNDLE_DIR")
        if not bundle:
            self.skipTest("GAME_BUNDLE_DIR is not set (run through CTest after a build)")
        for res in swfgen.UNITS_PER_POINT:
            for name in swfgen.ANIMATIONS:
                with self.subTest(res=res, name=name):
                    self.assertTrue(os.path.isfile(os.path.join(bundle, "common", "effects", res, name)))
                    self.assertTrue(os.path.isfile(os.path.join(bundle, res, name + ".plist")))


if __name__ == "__main__":
    unittest.main()

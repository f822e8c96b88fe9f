#!/usr/bin/env python3
"""Tests of the layout class table's reader and the constant data it generates."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import layoutclasses  # noqa: E402

TABLE = """\
# a comment
SGNode
    class sg2d::SGNode
    base -
waitPopUp
    class CWaitPopup
    layout common/resources/layout/popups/waitPopUp.sgbi
    members desc:shadowLabel
    members title:shadowLabel
    callbacks onClose
    properties slotType:String bottom:Check
    timelines 1encendido anim "Default Timeline"

SGLabelBMFont
"""


class ParseTest(unittest.TestCase):
    def test_rows_keep_their_order_defaults_and_every_appended_line(self):
        rows = layoutclasses.parse(TABLE.splitlines())
        self.assertEqual(["SGNode", "waitPopUp", "SGLabelBMFont"], [row["name"] for row in rows])
        self.assertEqual("", rows[0]["base"])
        self.assertEqual("SGLayer", rows[1]["base"])
        self.assertEqual([("desc", "shadowLabel"), ("title", "shadowLabel")], rows[1]["members"])
        self.assertEqual(["1encendido", "anim", "Default Timeline"], rows[1]["timelines"])
        self.assertEqual("", rows[2]["class"])

    def test_a_trailing_question_mark_makes_a_member_or_callback_optional(self):
        rows = layoutclasses.parse(["a", "    members list:VList? title:shadowLabel", "    callbacks onClose? onOk"])
        self.assertEqual([("list", "VList"), ("title", "shadowLabel")], rows[0]["members"])
        self.assertEqual(["onClose", "onOk"], rows[0]["callbacks"])
        self.assertEqual({"members": {"list"}, "callbacks": {"onClose"}}, rows[0]["optional"])
        text = layoutclasses.generate(rows, "T.txt")
        for line in ('{"list", "VList", true},', '{"title", "shadowLabel"},', '{"onClose", true},', '{"onOk"},'):
            self.assertIn(line, text)

    def test_a_bad_table_names_its_line(self):
        cases = [
            ("attribute first", "    class CX\n", "line 1: an attribute before any row"),
            ("twice", "a\nb\na\n", "line 3: 'a' is listed twice"),
            ("unknown key", "a\n    colour red\n", "line 2: unknown attribute 'colour'"),
            ("two values", "a\n    class CA CB\n", "line 2: 'class' takes one value"),
            ("backslash", 'a\n    layout "x\\\\y"\n', "line 2: 'layout' takes one value"),
            ("member without class", "a\n    members desc\n", "line 2: 'desc' is not name:Class"),
            ("property type", "a\n    properties p:Colour\n", "line 2: unknown property type 'Colour'"),
            ("bad name", "a b\n", "line 1: bad registration name 'a b'"),
            ("unclosed quote", 'a\n    timelines "Default\n', "line 2: No closing quotation"),
            ("optional timeline", "a\n    timelines anim?\n", "line 2: bad timeline name 'anim?'"),
            ("optional property", "a\n    properties p:String?\n", "line 2: 'p:String?' is not name:Class"),
            ("optional mark alone", "a\n    members ?\n", "line 2: '' is not name:Class"),
            ("two marks", "a\n    callbacks onClose??\n", "line 2: bad callback name 'onClose?'"),
        ]
        for name, text, message in cases:
            with self.subTest(name):
                with self.assertRaises(layoutclasses.TableError) as caught:
                    layoutclasses.parse(text.splitlines())
                self.assertIn(message, str(caught.exception))


class GenerateTest(unittest.TestCase):
    def test_each_row_points_at_its_own_slice_of_the_pools(self):
        text = layoutclasses.generate(layoutclasses.parse(TABLE.splitlines()), "T.txt")
        self.assertIn('{"waitPopUp", "CWaitPopup", "", "SGLayer", "common/resources/layout/popups/waitPopUp.sgbi", '
                      'kMembers + 0, 2, kCallbacks + 0, 1, kProperties + 0, 2, kTimelines + 0, 3},', text)
        self.assertIn('{"SGLabelBMFont", "", "", "SGLayer", "", kMembers + 2, 0, kCallbacks + 1, 0, '
                      'kProperties + 2, 0, kTimelines + 3, 0},', text)
        self.assertIn('{"bottom", sg2d::extension::kSGBPropTypeCheck},', text)
        self.assertIn("kLayoutClassDataCount = 3;", text)

    def test_empty_pools_still_make_arrays(self):
        text = layoutclasses.generate(layoutclasses.parse(["a"]), "T.txt")
        self.assertIn("{nullptr, nullptr},", text)
        self.assertIn("kLayoutClassDataCount = 1;", text)


class NamesHeaderTest(unittest.TestCase):
    def test_each_game_class_is_named_once_and_namespaced_classes_are_left_out(self):
        text = layoutclasses.names_header(layoutclasses.parse(TABLE.splitlines()), "T.txt")
        self.assertIn("class CWaitPopup;", text)
        self.assertIn('template <> struct TLayoutClassName<CWaitPopup>\n{\n'
                      '    static constexpr const char* kName = "waitPopUp";\n'
                      '    static constexpr const char* kClass = "CWaitPopup";\n};', text)
        self.assertEqual(1, text.count("struct TLayoutClassName<"))
        self.assertNotIn("SGNode", text)

    def test_the_header_is_rewritten_only_when_it_changes(self):
        import tempfile
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "Names.h")
            layoutclasses.write_if_changed(path, "a")
            os.utime(path, (1, 1))
            layoutclasses.write_if_changed(path, "a")
            self.assertEqual(1, os.stat(path).st_mtime)
            layoutclasses.write_if_changed(path, "b")
            with open(path, encoding="utf-8") as f:
                self.assertEqual("b", f.read())


if __name__ == "__main__":
    unittest.main()

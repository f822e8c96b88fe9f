#!/usr/bin/env python3
"""Checks that the unity grouping never puts two sources with a file-local name in common into one group."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import unity_groups  # noqa: E402


class GroupsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.dir.cleanup()

    def source(self, name, text):
        path = os.path.join(self.dir.name, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path

    def grouped(self, *texts, weight=10000):
        paths = [self.source(f"s{i}.cpp", text) for i, text in enumerate(texts)]
        return [group for group, _ in unity_groups.groups(paths, weight)]

    def test_sources_sharing_a_file_local_name_are_kept_apart(self):
        cases = [
            ("anonymous function", "namespace {\nbool IsDone(int n) { return n > 0; }\n}\n"),
            ("anonymous constant", "namespace {\nconstexpr int kKind = 3;\n}\n"),
            ("anonymous type", "namespace {\nstruct Row { int n; };\n}\n"),
            ("static function", "static void Show(int n) {}\n"),
            ("static inside a named namespace", "namespace game {\nstatic int Count();\n}\n"),
            ("using declaration", "using GameUtils::Localize;\n"),
            ("alias", "namespace {\nusing Rows = int;\n}\n"),
        ]
        for name, text in cases:
            with self.subTest(name):
                self.assertEqual(self.grouped(text, text), [0, 1])

    def test_names_that_are_not_file_local_do_not_split(self):
        cases = [
            ("class members", "void CThing::Show(int n) { int kKind = n; }\n"),
            ("comments and strings", "// static void Show();\nconst char* k = \"namespace { int x; }\";\n"),
            ("different names", None),
        ]
        for name, text in cases:
            with self.subTest(name):
                if text is None:
                    groups = self.grouped("namespace {\nint A();\n}\n", "namespace {\nint B();\n}\n")
                else:
                    groups = self.grouped(text, text)
                self.assertEqual(groups, [0, 0])

    def test_a_group_stops_at_its_weight(self):
        text = "int x;\n" * 100
        weight = unity_groups.HEADER_COST + 100
        self.assertEqual(self.grouped(text, text, text, weight=2 * weight), [0, 0, 1])

    def test_a_loader_registration_weighs_as_its_template(self):
        registrations = 'void R()\n{\n    Add("CA", &MakeGenericLoader<CA>);\n    Add("CB", &MakeSceneLayerLoader<CB>);\n}\n'
        weight = unity_groups.HEADER_COST + 5 + 2 * unity_groups.LOADER_COST
        self.assertEqual(self.grouped(registrations, registrations, weight=weight), [0, 1])
        self.assertEqual(self.grouped(registrations, registrations, weight=2 * weight), [0, 0])

    def test_a_later_source_fills_an_earlier_group_with_room(self):
        clash = "namespace {\nint Same();\n}\n"
        self.assertEqual(self.grouped(clash, clash, "int Other();\n"), [0, 1, 0])


if __name__ == "__main__":
    unittest.main()

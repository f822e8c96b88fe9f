#!/usr/bin/env python3
"""Checks the layer checker on small trees: wrong-way includes, the UI framework's folders one over the other, the
spelling of an include, and the families of screens kept as leaves by a list of remaining edges that may only
shrink."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

GUI = "classes/client/view/gui"


class LayersTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.root = self.dir.name
        self.edges = os.path.join(self.root, "edges.txt")

    def tearDown(self):
        self.dir.cleanup()

    def source(self, rel, *includes):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(f'#include "{i}"\n' for i in includes))

    def lines(self, rel, *lines):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write("".join(line + "\n" for line in lines))

    def listed(self, *lines):
        with open(self.edges, "w", encoding="utf-8") as f:
            f.write("# remaining edges\n" + "".join(line + "\n" for line in lines))

    def check(self):
        return check_layers.check(self.root, self.edges)

    def test_includes_allowed_between_layers_and_shared_folders(self):
        self.source(f"{GUI}/kit/Kit.h", f"{GUI}/framework/CFrame.h")
        self.source(f"{GUI}/framework/CFrame.h", "classes/common/Common.h")
        self.source("classes/common/Common.h")
        self.source(f"{GUI}/shop/CShop.cpp", f"{GUI}/shop/CShop.h", f"{GUI}/kit/Kit.h",
                    f"{GUI}/widgets/CWidget.h")
        self.source(f"{GUI}/screens/CLoaders.cpp", f"{GUI}/shop/CShop.h", f"{GUI}/city/CCity.h")
        self.listed()
        self.assertEqual(self.check(), [])

    def test_wrong_way_includes_fail(self):
        cases = [
            (f"{GUI}/kit/Kit.cpp", f"{GUI}/shop/CShop.h", "clientkit"),
            (f"{GUI}/framework/CFrame.cpp", f"{GUI}/kit/Kit.h", "guiframework"),
            (f"{GUI}/shop/CShop.cpp", f"{GUI}/screens/CLoaders.h", "family shop"),
            ("classes/common/Common.cpp", f"{GUI}/shop/CShop.h", "gamecommon"),
        ]
        self.listed()
        for source, target, lib in cases:
            with self.subTest(source=source):
                self.source(source, target)
                problems = self.check()
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(f"{lib} (layer", problems[0])
                os.remove(os.path.join(self.root, source))

    def test_the_ui_framework_folders_include_one_way(self):
        # Each folder of the framework, lowest first; folders of one row sit side by side and include none of each
        # other.
        rows = [["framework"], ["components"], ["buttons", "textinput", "tabs", "boardanimation"], ["widgets"],
                ["headers"], ["scenes"], ["shell"]]
        level = {folder: i for i, row in enumerate(rows) for folder in row}
        self.listed()
        for folder in level:
            self.source(f"{GUI}/{folder}/X.h")
        for source in level:
            for target in level:
                if source == target:
                    continue
                with self.subTest(source=source, target=target):
                    self.source(f"{GUI}/{source}/Y.cpp", f"{GUI}/{target}/X.h")
                    problems = self.check()
                    if level[target] < level[source]:
                        self.assertEqual(problems, [])
                    else:
                        self.assertEqual(len(problems), 1, problems)
                        self.assertIn(f"{source}/Y.cpp:1: gui{source} (layer", problems[0])
                    os.remove(os.path.join(self.root, f"{GUI}/{source}/Y.cpp"))
        # Below the kit: the kit includes the shell, the shell includes no family of screens.
        self.source(f"{GUI}/kit/Kit.cpp", f"{GUI}/shell/X.h")
        self.source(f"{GUI}/shop/CShop.h")
        self.assertEqual(self.check(), [])
        self.source(f"{GUI}/shell/Y.cpp", f"{GUI}/shop/CShop.h")
        self.assertEqual(len(self.check()), 1)

    def test_include_spellings(self):
        # (include line, the problem it makes or None)
        cases = [
            (f'#include "{GUI}/city/CCity.h"', None),
            ('#include "classes/common/Common.h"', None),
            ('#include <string>', None),
            ('#include <cjson/cJSON.h>', None),
            ('  #  include "classes/common/Common.h"', None),
            ('#include "../city/CCity.h"', "by a relative path"),
            ('#include "./CShopPopup.h"', "by a relative path"),
            ('#include "CShopPopup.h"', "by a relative path"),
            (f'#include "{GUI}/shop/../city/CCity.h"', "by a relative path"),
            (f'#include <{GUI}/city/CCity.h>', "is a header of the project"),
            ('#include <classes/common/Common.h>', "is a header of the project"),
            ('#include <sg2d/SGNode.h>', "is a header of the project"),
            ('#include "Missing.h"', "lies in no library"),
        ]
        self.source(f"{GUI}/city/CCity.h")
        self.source(f"{GUI}/shop/CShopPopup.h")
        self.source("classes/common/Common.h")
        self.source("sg2d/SGNode.h")
        self.listed("shop -> city")
        for line, problem in cases:
            with self.subTest(line=line):
                self.lines(f"{GUI}/shop/CShop.cpp", line, f'#include "{GUI}/city/CCity.h"')
                problems = self.check()
                if problem is None:
                    self.assertEqual(problems, [])
                else:
                    self.assertEqual(len(problems), 1, problems)
                    self.assertIn(f"CShop.cpp:1: ", problems[0])
                    self.assertIn(problem, problems[0])

    def test_an_include_into_another_family_fails_unless_listed(self):
        self.source(f"{GUI}/profile/CProfile.cpp", f"{GUI}/shop/CShopPopup.h")
        self.listed()
        problems = self.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("CProfile.cpp:1: family profile includes family shop", problems[0])
        self.listed("profile -> shop")
        self.assertEqual(self.check(), [])

    def test_a_listed_edge_is_one_way(self):
        self.source(f"{GUI}/shop/CShop.cpp", f"{GUI}/profile/CProfile.h")
        self.source(f"{GUI}/profile/CProfile.cpp", f"{GUI}/shop/CShop.h")
        self.listed("profile -> shop")
        problems = self.check()
        self.assertEqual(len(problems), 1, problems)
        self.assertIn("family shop includes family profile", problems[0])

    def test_a_listed_edge_that_no_longer_exists_fails(self):
        self.source(f"{GUI}/profile/CProfile.cpp", f"{GUI}/kit/Kit.h")
        self.listed("city -> shop", "profile -> shop")
        problems = self.check()
        self.assertEqual(len(problems), 2, problems)
        self.assertIn("edges.txt:2: city -> shop no longer exists", problems[0])
        self.assertIn("edges.txt:3: profile -> shop no longer exists", problems[1])

    def test_malformed_or_repeated_list_lines_fail(self):
        cases = [("profile shop", "not an edge"), ("profile -> profile", "not an edge"), ("-> shop", "not an edge"),
                 ("city -> shop\ncity -> shop", "listed twice")]
        self.source(f"{GUI}/city/CCity.cpp", f"{GUI}/shop/CShop.h")
        for line, message in cases:
            with self.subTest(line=line):
                self.listed(*line.split("\n"))
                problems = [p for p in self.check() if "no longer exists" not in p and "includes family" not in p]
                self.assertEqual(len(problems), 1, problems)
                self.assertIn(message, problems[0])


if __name__ == "__main__":
    unittest.main()

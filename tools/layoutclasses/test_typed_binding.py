#!/usr/bin/env python3
"""Compiles a class against its generated typed binding: a complete, well-typed list and every handler compile,
the handlers and the runner declared from the row too; a list that leaves a member out, names one the row lacks,
puts them out of order or gives a field no node of the member's class could fill does not, nor does a class without
a callback's handler.

    test_typed_binding.py [CXX]    (the compiler; c++ by default)
"""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import layoutclasses  # noqa: E402
import loaders  # noqa: E402

CXX = "c++"
GUI = "classes/client/view/gui/"
TABLE = """\
SGNode
    class sg2d::SGNode
    base -
fakeLabel
    class CFakeLabel
fakeScreen
    class CFakeScreen
    binding typed
    members panel:SGNode title:fakeLabel
    callbacks onSkip
"""
LABEL = """\
#pragma once
#include "sg2d/base_nodes/SGNode.h"
class CFakeLabel : public sg2d::SGNode
{
};
class COtherNode : public sg2d::SGNode
{
};
"""
SCREEN = """\
#pragma once
#include "classes/client/view/gui/components/CFakeLabel.h"
#include "classes/client/view/gui/match/LayoutHandlers.h"
#include "extensions/GUI/SGControlButton.h"
class CFakeScreen : public sg2d::SGNode
{
public:
    bool Assign(sg2d::SGString* pName, sg2d::SGNode* pNode);
%s
    sg2d::SGNode* m_pPanel = nullptr;
    CFakeLabel* m_pTitle = nullptr;
    COtherNode* m_pOther = nullptr;
};
"""
HANDLER = "    void OnSkip(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0);"
SOURCE = """\
#include "classes/client/view/gui/match/LayoutBindings.h"
bool CFakeScreen::Assign(sg2d::SGString* pName, sg2d::SGNode* pNode)
{
    (void)TLayoutBinding<CFakeScreen>::Resolve(pName);
%s
    return TLayoutBinding<CFakeScreen>::Bind(pName, pNode, {%s});
}
"""
WHOLE = ".panel = m_pPanel, .title = m_pTitle"


def compile_screen(handler, members, body=""):
    """The compiler's status and messages for the class with the handler's declaration and the designated list (and
    the body's lines in the binder)."""
    with tempfile.TemporaryDirectory() as folder:
        rows = layoutclasses.parse(TABLE.splitlines())
        headers = [GUI + "components/CFakeLabel.h", GUI + "match/CFakeScreen.h"]
        files = loaders.loader_files(rows, "T.txt", headers, ["match"], set())
        files[GUI + "framework/registry/LayoutClassNames.h"] = layoutclasses.names_header(rows, "T.txt")
        files[GUI + "components/CFakeLabel.h"] = LABEL
        files[GUI + "match/CFakeScreen.h"] = SCREEN % handler
        files["screen.cpp"] = SOURCE % (body, members)
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(folder, path)), exist_ok=True)
            with open(os.path.join(folder, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([CXX, "-std=c++20", "-fsyntax-only", "-I", folder, "-I", ROOT,
                               os.path.join(folder, "screen.cpp")], capture_output=True, text=True)
        return done.returncode, done.stderr


class TypedBindingCompileTest(unittest.TestCase):
    def test_a_whole_well_typed_list_with_every_handler_compiles(self):
        status, errors = compile_screen(HANDLER, WHOLE)
        self.assertEqual(0, status, errors)

    def test_the_handlers_and_their_runner_declared_from_the_row_compile(self):
        status, errors = compile_screen("    LAYOUT_HANDLERS(CFakeScreen);", WHOLE,
                                        "    OnSkip();\n    (void)m_buttonCommand.IsRunning();")
        self.assertEqual(0, status, errors)

    def test_what_breaks_the_row_does_not_compile(self):
        cases = [
            ("handler missing", "", WHOLE, "OnSkip"),
            ("member left out", HANDLER, ".panel = m_pPanel", "TMembers"),
            ("member the row lacks", HANDLER, WHOLE + ", .footer = m_pPanel", "footer"),
            ("out of order", HANDLER, ".title = m_pTitle, .panel = m_pPanel", "order"),
            ("field of an unrelated class", HANDLER, ".panel = m_pPanel, .title = m_pOther",
             "the field cannot hold a node of the member's layout class"),
        ]
        for name, handler, members, message in cases:
            with self.subTest(name):
                status, errors = compile_screen(handler, members)
                self.assertNotEqual(0, status)
                self.assertIn(message, errors)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        CXX = sys.argv.pop(1)
    unittest.main()

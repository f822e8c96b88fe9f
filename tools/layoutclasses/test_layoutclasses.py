#!/usr/bin/env python3
"""Tests of the layout class table's reader and the constant data it generates."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)

import layoutclasses  # noqa: E402
import loaders  # noqa: E402
import tablecheck  # noqa: E402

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


GUI = "classes/client/view/gui/"
LOADER_TABLE = """\
SGNode
    class sg2d::SGNode
    base -
basicPopUp
    class CBasicPopup
SGLabelTTF
    class CCustomLabelTTF
    loader own
matchLayer
    class CMatchMainLayer
finishTitle
    class CFinishTitle
debugLogin
    class CDebugLoginPopup
namesOnly
"""
LOADER_HEADERS = [GUI + "widgets/CBasicPopup.h", GUI + "components/CCustomLabelTTF.h", GUI + "match/CMatchMainLayer.h",
                  GUI + "kit/CFinishTitle.h", GUI + "account/CDebugLoginPopup.h", "classes/common/CMatchMainLayer.h"]


class LoaderListsTest(unittest.TestCase):
    def files(self, table=LOADER_TABLE, headers=LOADER_HEADERS, folders=("account", "kit", "match")):
        return loaders.loader_files(layoutclasses.parse(table.splitlines()), "T.txt", headers, list(folders),
                                          {GUI + "account/CDebugLoginPopup.cpp"})

    def test_each_class_is_added_by_the_list_its_headers_layer_may_include(self):
        files = self.files()
        framework = files[GUI + "shell/FrameworkLoaderList.cpp"]
        for line in ('#include "classes/client/view/gui/widgets/CBasicPopup.h"', "AddDefaultLoader<CBasicPopup>();",
                     "AddDefaultLoader<CCustomLabelTTF, CCustomLabelTTF::CLoader>();",
                     "void FrameworkLoaderList::Add()"):
            self.assertIn(line, framework)
        self.assertNotIn("CMatchMainLayer", framework)
        self.assertNotIn("SGNode", framework)
        match = files[GUI + "screens/ScreenLoaderList_match.cpp"]
        self.assertIn('#include "classes/client/view/gui/match/CMatchMainLayer.h"', match)
        self.assertIn("void ScreenLoaderList::AddMatch()\n{\n    AddLoader<CMatchMainLayer>();\n}", match)
        self.assertIn("AddLoader<CFinishTitle>();", files[GUI + "screens/ScreenLoaderList_kit.cpp"])
        self.assertIn("#if GAME_DEVELOPER\n    AddLoader<CDebugLoginPopup>();\n#endif",
                      files[GUI + "screens/ScreenLoaderList_account.cpp"])
        self.assertIn("    AddAccount();\n    AddKit();\n    AddMatch();\n",
                      files[GUI + "screens/ScreenLoaderList.cpp"])
        self.assertIn("void AddMatch();", files[GUI + "screens/ScreenLoaderList.h"])

    def test_a_class_without_one_header_in_a_listed_folder_names_its_row(self):
        cases = [
            ("no header", "a\n    class CNowhere\n", LOADER_HEADERS, "line 1: CNowhere is declared in 0 headers"),
            ("two headers", "a\n    class CTwice\n", [GUI + "match/CTwice.h", GUI + "duel/CTwice.h"],
             "line 1: CTwice is declared in 2 headers"),
            ("folder not generated", "a\n    class CRanked\n", [GUI + "ranking/CRanked.h"],
             "line 1: classes/client/view/gui/ranking/CRanked.h lies in no folder"),
        ]
        for name, table, headers, message in cases:
            with self.subTest(name):
                with self.assertRaises(layoutclasses.TableError) as caught:
                    self.files(table, headers)
                self.assertIn(message, str(caught.exception))


MATCH_SOURCE = """\
bool CMatchMainLayer::onAssignSGBMemberVariable(SGObject*, SGString* pName, SGNode* pNode)
{
    if (pName == nullptr)
        g_pLogFunc("WARN", "CMatchMainLayer: no name for %s", "skipBtn2");
    return WidgetBinding::Bind(pName, pNode, {{"skipBtn", Slot(m_pSkip)}, {"slot", Slot(m_pSlot)}});
}

SEL_SGControlHandler CMatchMainLayer::onResolveSGBSGControlSelector(SGObject*, SGString* pName)
{
    if (WidgetBinding::Is(pName, "onSkip"))
        return sgcontrol_selector(CMatchMainLayer::OnSkip);
    return nullptr;
}
"""


class CodeCheckTest(unittest.TestCase):
    def problems(self, row_text, source=MATCH_SOURCE, layouts=("art/screens/game/partido.sgbt",)):
        rows = layoutclasses.parse(row_text.splitlines())
        homes = loaders.loader_homes(rows, [GUI + "match/CMatchMainLayer.h"], ["match"])
        files = {GUI + "match/CMatchMainLayer.cpp": source}
        return (tablecheck.check_code(homes, files.get) +
                tablecheck.check_layouts(rows, lambda path: path in layouts))

    def test_a_row_that_matches_its_code_and_layout_passes(self):
        row = ("matchLayer\n    class CMatchMainLayer\n    layout common/resources/layout/game/partido.sgbi\n"
               "    members skipBtn:SGControlButton slot1:SGNode slot2:SGNode gone:SGNode\n    callbacks onSkip\n")
        self.assertEqual([], self.problems(row))
        # A class whose source holds no binders binds nothing the check can read.
        self.assertEqual([], self.problems("matchLayer\n    class CMatchMainLayer\n", source="int x;"))

    def test_a_bad_row_names_its_line_and_what_it_lacks(self):
        head = "matchLayer\n    class CMatchMainLayer\n"
        cases = [
            ("member missing", head + "    members slot:SGNode\n    callbacks onSkip\n",
             'line 1: CMatchMainLayer binds the member "skipBtn", which its row lacks'),
            ("callback missing", head + "    members skipBtn:SGNode slot:SGNode\n    callbacks onContinue\n",
             'line 1: CMatchMainLayer answers the callback "onSkip", which its row lacks'),
            ("stem without a number", head + "    members skipBtn:SGNode slotA:SGNode\n    callbacks onSkip\n",
             'binds the member "slot"'),
            ("layout without source", head + "    members skipBtn:SGNode slot:SGNode\n    callbacks onSkip\n"
             "    layout common/resources/layout/game/other.sgbi\n",
             "line 1: the layout common/resources/layout/game/other.sgbi has no source art/screens/game/other.sgbt"),
            ("layout elsewhere", head + "    members skipBtn:SGNode slot:SGNode\n    callbacks onSkip\n"
             "    layout elsewhere/partido.sgbi\n", "line 1: the layout elsewhere/partido.sgbi has no source"),
        ]
        for name, row, message in cases:
            with self.subTest(name):
                problems = self.problems(row)
                self.assertEqual(1, len(problems), problems)
                self.assertIn(message, problems[0])


TYPED_TABLE = """\
SGNode
    class sg2d::SGNode
    base -
shadowLabel
    class CShadowLabel
matchLayer
    class CMatchMainLayer
    binding typed
    members skipBtn:SGControlButton title:shadowLabel
    callbacks onSkip
otherLayer
    class CMatchOther
"""
TYPED_HEADERS = [GUI + "components/CShadowLabel.h", GUI + "match/CMatchMainLayer.h", GUI + "match/CMatchOther.h"]


class TypedBindingTest(unittest.TestCase):
    def header(self, table=TYPED_TABLE):
        files = loaders.loader_files(layoutclasses.parse(table.splitlines()), "T.txt", TYPED_HEADERS,
                                           ["match", "duel"], set())
        return files[GUI + "match/LayoutBindings.h"], files[GUI + "duel/LayoutBindings.h"]

    def test_a_typed_row_gets_a_slot_per_member_of_its_class_and_a_handler_per_callback(self):
        match, duel = self.header()
        for line in ('#include "classes/client/view/gui/components/CShadowLabel.h"',
                     '#include "classes/client/view/gui/match/CMatchMainLayer.h"',
                     "template <> struct TLayoutBinding<CMatchMainLayer>",
                     "        TLayoutSlot<sg2d::SGNode> skipBtn;\n        TLayoutSlot<CShadowLabel> title;",
                     '            {"skipBtn", members.skipBtn.Get()},\n            {"title", members.title.Get()},',
                     '        if (WidgetBinding::Is(pName, "onSkip"))\n'
                     "            return sgcontrol_selector(CMatchMainLayer::OnSkip);"):
            self.assertIn(line, match)
        self.assertNotIn("CMatchOther", match)
        self.assertNotIn("TLayoutBinding", duel)

    def test_a_typed_row_gets_its_handlers_and_their_runner_declared_for_its_class_body(self):
        files = loaders.loader_files(layoutclasses.parse(TYPED_TABLE.splitlines()), "T.txt", TYPED_HEADERS,
                                     ["match", "duel"], set())
        match, duel = files[GUI + "match/LayoutHandlers.h"], files[GUI + "duel/LayoutHandlers.h"]
        self.assertIn("#define LAYOUT_HANDLERS_CMatchMainLayer \\\npublic: \\\n"
                      "    void OnSkip(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0); \\\n"
                      "private: \\\n    CScreenCommand m_buttonCommand\n", match)
        self.assertIn('#include "classes/client/view/gui/kit/ScreenArguments.h"', match)
        self.assertNotIn("CMatchOther", match)
        self.assertNotIn("#define", duel)

    def test_a_row_that_cannot_be_bound_typed_names_its_line(self):
        cases = [
            ("not typed", "a\n    class CMatchMainLayer\n    binding loose\n", "line 3: 'binding' takes 'typed'"),
            ("loader not own", "a\n    class CMatchMainLayer\n    loader generic\n", "line 3: 'loader' takes 'own'"),
            ("optional member", "a\n    class CMatchMainLayer\n    binding typed\n    members list:VList?\n",
             "line 1: a typed binding takes no optional member"),
            ("callback with a space", 'a\n    class CMatchMainLayer\n    binding typed\n    callbacks "on skip"\n',
             "line 1: the callback 'on skip' names no handler"),
        ]
        for name, table, message in cases:
            with self.subTest(name):
                with self.assertRaises(layoutclasses.TableError) as caught:
                    self.header(table)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()

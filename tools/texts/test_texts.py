#!/usr/bin/env python3
"""Tests of the language-file tool: what it refuses and what it lets through, over small trees of its own."""
import io
import os
import shutil
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool
sys.path.insert(0, HERE)

import texts  # noqa: E402

# One text id used by a source file, and its text in each language (en, es, zh, de) unless a case says otherwise.
USED_ID = "##IDS_GOAL##"
GOOD = {"en_EN": "Goal!", "es_ES": "¡Gol!", "zh_CN": "进球！", "de_DE": "Tor!"}

# name, the texts that differ from GOOD, the fault line expected (None: the files pass), and the id when another.
CASES = [
    ("every_language_has_its_own_text", {}, None),
    ("spanish_shows_the_english_text", {"es_ES": "Goal!"}, "es_ES: ##IDS_GOAL## is the English text: Goal!"),
    ("german_shows_the_english_text", {"de_DE": "Goal!"}, "de_DE: ##IDS_GOAL## is the English text: Goal!"),
    ("chinese_shows_the_english_text", {"zh_CN": "Goal!"}, "zh_CN: ##IDS_GOAL## is the English text: Goal!"),
    ("a_text_id_inside_a_text", {"de_DE": "Tor für ##IDS_TEAM##"},
     "de_DE: ##IDS_GOAL## shows a text id: Tor für ##IDS_TEAM##"),
    ("an_english_text_that_is_an_id", {"en_EN": "##IDS_GOAL##"}, "en_EN: ##IDS_GOAL## shows a text id: ##IDS_GOAL##"),
    ("an_empty_text", {"zh_CN": " "}, "zh_CN: ##IDS_GOAL## has no text"),
    ("a_missing_text", {"es_ES": None}, "es_ES lacks 1 texts: ##IDS_GOAL##"),
    ("numbers_and_parameters_alone", {l: "+%s1 / 90'" for l in texts.LANGUAGES}, None),
    ("a_language_name_in_every_file", {l: "Deutsch" for l in texts.LANGUAGES}, None),
    ("a_word_spanish_shares", {"en_EN": "Control", "es_ES": "Control", "de_DE": "Kontrolle"}, None),
    ("that_word_is_not_german", {"en_EN": "Control", "es_ES": "Control", "de_DE": "Control"},
     "de_DE: ##IDS_GOAL## is the English text: Control"),
    ("a_word_german_shares", {"en_EN": "Training", "es_ES": "Entrenamiento", "de_DE": "Training"}, None),
    ("that_word_is_not_chinese", {"en_EN": "Training", "es_ES": "Entrenamiento", "zh_CN": "Training"},
     "zh_CN: ##IDS_GOAL## is the English text: Training"),
    ("a_shared_word_in_capitals", {"en_EN": "RIVAL", "es_ES": "RIVAL"}, None),
    ("the_led_board_has_latin_letters_only", {"zh_CN": "Goal!"}, None, "##IDS_LED_GOL##"),
    ("an_empty_led_text", {"zh_CN": ""}, "zh_CN: ##IDS_LED_GOL## has no text", "##IDS_LED_GOL##"),
]

# A text of the match in each language: name, the texts that differ, the fault line expected (None: the files pass).
MATCH_ID = "##IDS_MATCH_PASS_1##"
MATCH_GOOD = {"en_EN": "%jugadorA1% finds %jugadorA2%", "es_ES": "%jugadorA1% encuentra a %jugadorA2%",
              "zh_CN": "%jugadorA1%找到%jugadorA2%", "de_DE": "%jugadorA1% findet %jugadorA2%"}
MATCH_CASES = [
    ("the_same_placeholders_in_the_same_order", {}, None),
    ("a_placeholder_named_twice_counts_once", {"de_DE": "%jugadorA1% findet %jugadorA2%, %jugadorA1%!"}, None),
    ("a_language_names_them_in_another_order", {"es_ES": "%jugadorA2% recibe de %jugadorA1%"},
     "es_ES: %s names %%jugadorA2%% %%jugadorA1%% where the English text names %%jugadorA1%% %%jugadorA2%%" % MATCH_ID),
    ("a_language_leaves_one_out", {"zh_CN": "%jugadorA1%传球"},
     "zh_CN: %s names %%jugadorA1%% where the English text names %%jugadorA1%% %%jugadorA2%%" % MATCH_ID),
    ("a_language_names_another_player", {"de_DE": "%jugadorA1% findet %delanteroB%"},
     "de_DE: %s names %%jugadorA1%% %%delanteroB%% where the English text names %%jugadorA1%% %%jugadorA2%%"
     % MATCH_ID),
    ("a_percent_sign_shifts_what_follows", {"de_DE": "100%: %jugadorA1% findet %jugadorA2%"},
     "de_DE: %s names %%: %% %% findet %% %%%% where the English text names %%jugadorA1%% %%jugadorA2%%" % MATCH_ID),
    ("a_placeholder_past_the_first_bytes_is_not_met",
     {"es_ES": "%jugadorA1% " + "o" * 520 + " %jugadorA2%"},
     "es_ES: %s names %%jugadorA1%% where the English text names %%jugadorA1%% %%jugadorA2%%" % MATCH_ID),
]


def write_tree(root, texts_by_language, source_text=None, text_id=USED_ID):
    os.makedirs(os.path.join(root, "classes"))
    with open(os.path.join(root, "classes", "CUse.cpp"), "w", encoding="utf-8") as handle:
        handle.write(source_text or 'Localize("%s");\n' % text_id)
    for language, text in texts_by_language.items():
        entries = [] if text is None else [(text_id, text)]
        texts.write_entries(texts.language_file(root, language), entries)


def run(root, *options):
    out, err = io.StringIO(), io.StringIO()
    with redirect_stdout(out), redirect_stderr(err):
        status = texts.main(["--root", root, *options])
    return status, out.getvalue(), err.getvalue()


class TextsToolTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="texts-")
        self.addCleanup(shutil.rmtree, self.root)

    def test_refusals_and_allowed_matches(self):
        for name, changes, fault, *text_id in CASES:
            with self.subTest(name):
                root = os.path.join(self.root, name)
                write_tree(root, {**GOOD, **changes}, text_id=text_id[0] if text_id else USED_ID)
                status, _, err = run(root)
                if fault is None:
                    self.assertEqual((status, err), (0, ""))
                else:
                    self.assertEqual(status, 1)
                    self.assertEqual(err.splitlines(), [fault])

    def test_match_texts_name_the_same_placeholders_in_every_language(self):
        for name, changes, fault in MATCH_CASES:
            with self.subTest(name):
                root = os.path.join(self.root, name)
                write_tree(root, {**MATCH_GOOD, **changes}, text_id=MATCH_ID)
                os.makedirs(os.path.dirname(os.path.join(root, texts.MATCH_TEXTS)))
                with open(os.path.join(root, texts.MATCH_TEXTS), "w", encoding="utf-8") as handle:
                    handle.write('[{"ID":1,"texts":[{"id":"%s"}]}]\n' % MATCH_ID)
                status, _, err = run(root)
                self.assertEqual((status, err.splitlines()), (0, []) if fault is None else (1, [fault]))

    def test_other_texts_may_name_their_parameters_in_any_order(self):
        write_tree(self.root,
                   {"en_EN": "%s1 of %s2", "es_ES": "%s2 de %s1", "zh_CN": "%s2的%s1", "de_DE": "%s1 von %s2"})
        self.assertEqual(run(self.root)[:3:2], (0, ""))

    def test_ids_in_layouts_are_collected(self):
        write_tree(self.root, GOOD)
        os.makedirs(os.path.join(self.root, "art", "screens"))
        with open(os.path.join(self.root, "art", "screens", "a.sgbt"), "w", encoding="utf-8") as handle:
            handle.write('Text string "##IDS_SAVE##"\n')
        status, _, err = run(self.root)
        self.assertEqual(status, 1)
        self.assertIn("en_EN lacks 1 texts: ##IDS_SAVE##", err.splitlines())

    def test_fill_adds_empty_texts_and_writes_no_sentence(self):
        write_tree(self.root, GOOD, source_text='Localize("##IDS_GOAL##"); Localize("##IDS_QUEST_12_DESC##");\n')
        status, out, err = run(self.root, "--fill")
        self.assertIn("en_EN: 1 ids added, their texts to write: ##IDS_QUEST_12_DESC##", out.splitlines())
        for language in texts.LANGUAGES:
            entries = texts.read_entries(texts.language_file(self.root, language))
            self.assertEqual(entries, [(USED_ID, GOOD[language]), ("##IDS_QUEST_12_DESC##", "")])
        # Until written, the new texts keep the check failing.
        self.assertEqual(status, 1)
        self.assertIn("de_DE: ##IDS_QUEST_12_DESC## has no text", err.splitlines())
        self.assertEqual(run(self.root)[0], 1)


if __name__ == "__main__":
    unittest.main()

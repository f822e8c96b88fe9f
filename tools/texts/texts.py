#!/usr/bin/env python3
"""The game's language files: finds every text id ("##IDS_...##", and "##bloquear##") that the sources, the shipped
design files and the layouts use, and checks the four language files (--check, the default): each holds every id with
a text of its own, no text still carries a text id, no language shows the English text where it has words of its own,
and each text of the match names the same placeholders in every language. --fill adds the missing ids with an empty
text, for a writer to fill in; it never writes a text itself.
Standard library only."""

import argparse
import os
import re
import sys
from xml.etree import ElementTree
from xml.sax.saxutils import escape, quoteattr

# Besides the "##IDS_...##" ids, a few texts keep the short lower-case ids they were given first.
TEXT_ID = re.compile(r"##(?:IDS_[A-Za-z0-9_]+|bloquear)##")
ENGLISH = "en_EN"
LANGUAGES = [ENGLISH, "es_ES", "zh_CN", "de_DE"]
SOURCE_DIRS = ["classes", "platform", "extensions", "KeloFramework", "BrevCore", "sg2d"]
SOURCE_SUFFIXES = (".h", ".cpp")
DATA_DIRS = ["common/content", "art/screens", "bench/extensions/layouts"]
DATA_SUFFIXES = (".json", ".txt", ".sgbt")

# The match draws a player for each player placeholder ("%jugadorA1%") its texts name, in the order they are first
# met within a text's first bytes: a text of the match names the same placeholders, first met in the same order, in
# every language, or the player's language would steer the match.
MATCH_TEXTS = "common/content/design/MatchEventDefs.json"
PLACEHOLDER_BYTES = 511

# A text id left inside a shown text: the player would read the id.
ID_IN_TEXT = "##IDS_"
# Texts that may read the same as the English one (in any case): names of languages, brands and words these
# languages share with English. A text without letters (numbers, signs, "%s1" alone) may always be the same.
SAME_AS_ENGLISH = {
    "*": {"english", "español", "deutsch", "中文", "vs", "ok", "eur", "h"},
    "es_ES": {"control", "general", "normal", "social", "extra", "base", "chat", "club", "premium", "local", "no",
              "error", "rival", "gf", "pos", "pts"},
    "de_DE": {"normal", "extra", "chat", "premium", "team", "training", "bonus", "album", "start", "fans", "shop",
              "tickets", "prestige", "code", "name", "fusion", "bronze", "gold", "april", "august", "september",
              "november"},
    "zh_CN": set(),
}
# Texts drawn where a language's own letters cannot be: the stadium's LED board has Latin letters only.
LATIN_ONLY_IDS = ("##IDS_LED_",)
LETTER = re.compile(r"[^\W\d_]", re.UNICODE)
# Parameters ("%s1") and line breaks written as "\n" are not words.
NOT_WORDS = re.compile(r"%s\d|\\n")


def collect_ids(root):
    ids = set()
    for folder, suffixes in [(d, SOURCE_SUFFIXES) for d in SOURCE_DIRS] + [(d, DATA_SUFFIXES) for d in DATA_DIRS]:
        for base, _, files in os.walk(os.path.join(root, folder)):
            for name in files:
                if name.endswith(suffixes):
                    with open(os.path.join(base, name), encoding="utf-8", errors="replace") as handle:
                        ids.update(TEXT_ID.findall(handle.read()))
    return ids


def collect_match_ids(root):
    path = os.path.join(root, MATCH_TEXTS)
    if not os.path.exists(path):
        return set()
    with open(path, encoding="utf-8", errors="replace") as handle:
        return set(TEXT_ID.findall(handle.read()))


def placeholders(text):
    """The placeholders of a text as the match finds them: every other piece between '%' signs, each once."""
    cut = text.encode("utf-8")[:PLACEHOLDER_BYTES].decode("utf-8", "ignore")
    found = []
    for index, piece in enumerate(cut.split("%")):
        if index % 2 == 1 and "%" + piece + "%" not in found:
            found.append("%" + piece + "%")
    return found


def language_file(root, language):
    return os.path.join(root, "common", "resources", "texts", language, language + ".xml")


def read_entries(path):
    """The (id, text) pairs of a language file in file order; none when it does not exist."""
    if not os.path.exists(path):
        return []
    tree = ElementTree.parse(path)
    return [(tag.get("id"), tag.findtext("label", "")) for tag in tree.getroot()]


def write_entries(path, entries):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<rootnode>"]
    for text_id, text in entries:
        lines.append("  <tag id=%s><label>%s</label></tag>" % (quoteattr(text_id), escape(text)))
    lines.append("</rootnode>")
    with open(path, "w", encoding="utf-8") as handle:
        handle.write("\n".join(lines) + "\n")


def may_match_english(language, text_id, text):
    """Whether a text of the language may read exactly as the English one."""
    if not LETTER.search(NOT_WORDS.sub("", text)) or text_id.startswith(LATIN_ONLY_IDS):
        return True
    word = text.casefold()
    return word in SAME_AS_ENGLISH["*"] or word in SAME_AS_ENGLISH.get(language, set())


def faults(ids, texts, match_ids=frozenset()):
    """The faults of the language files, one line each: texts maps a language to its {id: text}; match_ids are the
    ids of the match's texts."""
    lines = []
    english = texts.get(ENGLISH, {})
    for language in LANGUAGES:
        own = texts.get(language, {})
        missing = sorted(ids - set(own))
        if missing:
            lines.append("%s lacks %d texts: %s" % (language, len(missing), " ".join(missing[:20])))
        for text_id in sorted(own):
            text = own[text_id]
            if not text.strip():
                lines.append("%s: %s has no text" % (language, text_id))
            elif ID_IN_TEXT in text:
                lines.append("%s: %s shows a text id: %s" % (language, text_id, text))
            elif language != ENGLISH and english.get(text_id) == text and not may_match_english(language, text_id, text):
                lines.append("%s: %s is the English text: %s" % (language, text_id, text))
            elif text_id in match_ids and text_id in english and placeholders(text) != placeholders(english[text_id]):
                lines.append("%s: %s names %s where the English text names %s" % (
                    language, text_id, " ".join(placeholders(text)) or "nothing",
                    " ".join(placeholders(english[text_id])) or "nothing"))
    return lines


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), "..", ".."))
    parser.add_argument("--fill", action="store_true", help="add the missing ids, with an empty text, to every file")
    args = parser.parse_args(argv)
    ids = collect_ids(args.root)
    texts = {}
    for language in LANGUAGES:
        path = language_file(args.root, language)
        entries = read_entries(path)
        known = {text_id for text_id, _ in entries}
        missing = sorted(ids - known)
        if args.fill and missing:
            entries += [(text_id, "") for text_id in missing]
            write_entries(path, entries)
            print("%s: %d ids added, their texts to write: %s" % (language, len(missing), " ".join(missing)))
        texts[language] = dict(entries)
    found = faults(ids, texts, collect_match_ids(args.root))
    for line in found:
        print(line, file=sys.stderr)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Groups a target's sources for a unity build: each group becomes one translation unit.

Sources of one group share their file-local names (anonymous namespaces, static functions and variables), so two
sources that define the same one never share a group. Groups are filled in source order up to a weight (lines of
the source plus a fixed cost for its headers, and a cost for each screen loader it instantiates: a one-line
registration compiles a whole loader template), which keeps each unit's compile time and memory bounded.

    unity_groups.py --out FILE --weight N SOURCE...

FILE gets one line per source: its group number and its path (CMake reads it at configure time).
"""
import argparse
import os
import re
import sys

HEADER_COST = 150
LOADER_COST = 25
LOADER = re.compile(r"\bMake\w*Loader<")
KEYWORDS = {"operator", "return", "if", "while", "for", "switch", "sizeof", "decltype", "alignof", "static_assert"}
DECLARATION = re.compile(
    r"^[ \t]*(?:static\s+|inline\s+|constexpr\s+|constinit\s+|const\s+|thread_local\s+|extern\s+)*"
    r"[\w:<>,\*& ]+?[\s\*&]([A-Za-z_]\w*)\s*(?:\(|=|\[|;|\{)", re.M)
TYPE = re.compile(r"^[ \t]*(?:struct|class|union|enum(?:\s+class|\s+struct)?)\s+([A-Za-z_]\w*)", re.M)
USING_DECLARATION = re.compile(r"^[ \t]*using\s+[\w:]*::(\w+)\s*;", re.M)
ALIAS = re.compile(r"^[ \t]*(?:using|typedef)\s+(?:[\w:<>,\*& ]+\s)?([A-Za-z_]\w*)\s*(?:=|;)", re.M)


def strip(text):
    """The text without comments, strings and character literals (kept as blanks, lines preserved)."""
    text = re.sub(r"//[^\n]*", "", text)
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'R"(\w*)\(.*?\)\1"', lambda m: '""' + "\n" * m.group(0).count("\n"), text, flags=re.S)
    text = re.sub(r'"(?:\\.|[^"\\\n])*"', '""', text)
    return re.sub(r"'(?:\\.|[^'\\\n])*'", "''", text)


def top_level(text):
    """The declarations at the level of the given block, without the bodies of functions and classes."""
    depth, out = 0, []
    for ch in text:
        if ch == "}":
            depth -= 1
        if depth == 0:
            out.append(ch)
        if ch == "{":
            depth += 1
    return "".join(out)


def block_after(text, start):
    depth, i = 1, start
    while i < len(text) and depth:
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
        i += 1
    return text[start:i - 1]


def names_in(flat):
    names = set(DECLARATION.findall(flat)) | set(TYPE.findall(flat)) | set(ALIAS.findall(flat))
    names |= set(USING_DECLARATION.findall(flat))
    return {name for name in names if name not in KEYWORDS}


def local_names(path):
    """The names a source defines for itself alone."""
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = strip(f.read())
    except OSError:
        return set()
    names = set()
    for match in re.finditer(r"\bnamespace\s*\{", text):
        names |= names_in(top_level(block_after(text, match.end())))
    scopes = [top_level(text)]
    for match in re.finditer(r"\bnamespace\s+[\w:]+\s*\{", text):
        scopes.append(top_level(block_after(text, match.end())))
    for line in "\n".join(scopes).splitlines():
        if re.match(r"^[ \t]*static\s", line):
            names |= names_in(line + "\n")
        names |= set(USING_DECLARATION.findall(line))
    return names


def weight_of(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
    except OSError:
        return HEADER_COST
    return HEADER_COST + text.count("\n") + LOADER_COST * len(LOADER.findall(text))


def groups(sources, limit):
    """Each source in the first open group with room for it and no name in common, else in a new group."""
    open_groups = []  # [names, weight, index]
    result = []
    for source in sources:
        names, weight = local_names(source), weight_of(source)
        for group in open_groups:
            if group[1] + weight <= limit and not names & group[0]:
                group[0] |= names
                group[1] += weight
                result.append((group[2], source))
                break
        else:
            open_groups.append([set(names), weight, len(open_groups)])
            result.append((open_groups[-1][2], source))
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", required=True)
    parser.add_argument("--weight", type=int, required=True)
    parser.add_argument("sources", nargs="*")
    args = parser.parse_args()
    lines = [f"{index} {source}" for index, source in groups(args.sources, args.weight)]
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())

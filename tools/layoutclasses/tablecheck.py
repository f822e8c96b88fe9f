#!/usr/bin/env python3
"""The rows of the layout class table against the code and the layout sources (layoutclasses.py --check)."""
import os
import re

from loaders import loader_homes


# What a class's own code binds by name: the literal names in its member assigner and its callback resolver.
BINDERS = {"members": "onAssignSGBMemberVariable", "callbacks": "onResolveSGBSGControlSelector"}
LITERAL = re.compile(r'"([A-Za-z0-9_:.\- ]+)"')
LOG_CALL = re.compile(r"g_pLogFunc\([^;]*;", re.S)
LAYOUT_ROOT = "common/resources/layout/"
LAYOUT_SOURCES = "art/screens/"


def function_body(source, qualified):
    """The body of the function defined as QUALIFIED(...) in the source, or None."""
    match = re.search(r"\b" + re.escape(qualified) + r"\s*\(", source)
    start = source.find("{", match.end()) if match else -1
    if start < 0:
        return None
    depth = 0
    for end in range(start, len(source)):
        depth += {"{": 1, "}": -1}.get(source[end], 0)
        if depth == 0:
            return source[start:end]
    return None


def code_names(source, cls):
    """{"members": names, "callbacks": names} the class's own binders name (a log line's texts left out)."""
    names = {}
    for key, function in BINDERS.items():
        body = function_body(source, f"{cls}::{function}")
        names[key] = set(LITERAL.findall(LOG_CALL.sub("", body))) if body else set()
    return names


def names_a_binding(name, bound):
    """A literal the code names is one of the row's names, or the stem of numbered ones ("slot" of "slot1")."""
    return name in bound or any(re.fullmatch(re.escape(name) + r"_?\d+\w*", n) or
                                re.fullmatch(r"\w*?\d+" + re.escape(name), n) for n in bound)


def check_code(homes, read):
    """Problems of the rows against the code: each name a class's own binders use is in its row. read(path) gives a
    repository file's text, or None."""
    problems = []
    for row, header, _ in homes:
        source = read(header[:-2] + ".cpp")
        if source is None:
            continue
        names = code_names(source, row["class"])
        for key, label in (("members", "binds the member"), ("callbacks", "answers the callback")):
            bound = [item[0] for item in row[key]] if key == "members" else row[key]
            problems += [f"line {row['line']}: {row['class']} {label} \"{name}\", which its row lacks "
                         f"({header[:-2]}.cpp)" for name in sorted(names[key]) if not names_a_binding(name, bound)]
    return problems


def check_layouts(rows, exists):
    """Problems of the rows' own layouts: each is compiled from a source under art/screens. exists(path) tells."""
    problems = []
    for row in rows:
        layout = row["layout"]
        if not layout:
            continue
        source = LAYOUT_SOURCES + layout[len(LAYOUT_ROOT):].rsplit(".", 1)[0] + ".sgbt"
        if not layout.startswith(LAYOUT_ROOT) or not exists(source):
            problems.append(f"line {row['line']}: the layout {layout} has no source {source}")
    return problems


def check(rows, headers, folders, root):
    """Every problem of the rows against the code and the layout sources under the repository's root."""
    def read(path):
        try:
            with open(os.path.join(root, path), encoding="utf-8") as f:
                return f.read()
        except FileNotFoundError:
            return None
    return (check_code(loader_homes(rows, headers, folders), read) +
            check_layouts(rows, lambda path: os.path.exists(os.path.join(root, path))))

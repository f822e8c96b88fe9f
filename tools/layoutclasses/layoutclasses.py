#!/usr/bin/env python3
"""Turns the layout class table (text) into constant C++ data for the layout class registry.

The table lists the game's layout classes in registration order. A row starts at column 0 with its registration
name; its attributes follow, indented, one per line:
    class CName          the game class (a row without one is a name only, not registered)
    node NAME            the name its nodes carry, when not the registration name
    base NAME            the layout class it derives from ("-" for none; SGLayer when absent)
    layout PATH          its own layout file
    members a:Class ...  members bound by name, with the layout class each node must be (several lines append)
    callbacks a b ...    callbacks bound by name ("a name with spaces" in double quotes)
    properties a:Type    custom properties, Type an SGB property type (String, Check, Integer, ...)
    timelines a b ...    timelines played by name ("Default Timeline" in double quotes)
    binding typed        the class binds through its generated typed binding (TLayoutBinding<CName>, below)
    loader own           its layouts are read by the class's own loader (CName::CLoader), not the generic one
A member or callback a layout may leave out (bound by a base class only when the layout has it) ends with '?':
    members list:VList?  callbacks onClose?
Lines starting with '#' and blank lines are ignored.

    layoutclasses.py TABLE -o OUT.cpp [--names OUT.h]
    layoutclasses.py TABLE --loaders OUTDIR --headers LIST --folders F... [--developer-only SOURCE...] [--check ROOT]

--names also writes the header that names each game class in code: TLayoutClassName<CName>::kName (its registration
name) and ::kClass, over forward declarations only. It is rewritten only when a name or class changed, so that an
edit of a row's bindings compiles nothing again.

--loaders writes the code that adds the loader maker of every game class to the loader registry, under OUTDIR as
if in the repository. A class is declared in the header of its own name under the UI's folders (LIST names the
repository's headers, one a line). The classes of the UI framework's layers become the shell's defaults
(FrameworkLoaderList::Add); those of the screen kit and of the screens' folders (FOLDERS) are added by the screens'
loaders, a source per folder (ScreenLoaderList::Add). A class whose source is built only in developer builds is
added only there. A folder's LayoutBindings.h holds the typed binding of each of its classes whose row says
"binding typed": TLayoutBinding<CName>::TMembers, a slot per member of the row, each filled from a field of a class
related to the member's (so a designated list that leaves a member out, names one the row lacks or a field that no
node of the member's class could fill does not compile), Bind over it, and Resolve, which answers each callback of
the row with the class's handler of the same name capitalised ("onSkip": OnSkip, which must exist). Every file is
rewritten only when it changes. With --check ROOT nothing is written when a row
disagrees with the code or the layouts under ROOT: a name a class's own binders use (onAssignSGBMemberVariable,
onResolveSGBSGControlSelector) that its row lacks, or a row's layout without its source under art/screens.
"""
import argparse
import os
import re
import shlex
import sys

SINGLE = ("class", "node", "base", "layout", "binding", "loader")
FLAGS = {"binding": "typed", "loader": "own"}
LISTS = ("members", "callbacks", "properties", "timelines")
NAME = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_:.\-]*$")
# Timelines and callbacks may hold spaces: such a name is written in double quotes.
SPACED_NAME = re.compile(r"^[A-Za-z0-9_][A-Za-z0-9_:.\- ]*$")
PROPERTY_TYPES = {"Position", "Size", "Point", "PointLock", "ScaleLock", "Degrees", "Integer", "Float", "FloatVar",
                  "Check", "SpriteFrame", "Texture", "Byte", "Color3", "Color4FVar", "Flip", "BlendFunc", "FntFile",
                  "Text", "FontTTF", "IntegerLabeled", "Block", "Animation", "SGBFile", "String", "BlockSGControl",
                  "FloatScale"}


class TableError(Exception):
    pass


def parse(lines):
    rows = []
    for number, raw in enumerate(lines, 1):
        line = raw.rstrip("\n")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        where = f"line {number}"
        if not line[0].isspace():
            name = line.strip()
            if not NAME.match(name):
                raise TableError(f"{where}: bad registration name '{name}'")
            if any(row["name"] == name for row in rows):
                raise TableError(f"{where}: '{name}' is listed twice")
            rows.append({"name": name, "line": number, "class": "", "node": "", "base": "SGLayer", "layout": "",
                         "binding": "", "loader": "",
                         "members": [], "callbacks": [], "properties": [], "timelines": [],
                         "optional": {"members": set(), "callbacks": set()}})
            continue
        if not rows:
            raise TableError(f"{where}: an attribute before any row")
        row = rows[-1]
        try:
            key, *values = shlex.split(line)
        except ValueError as error:
            raise TableError(f"{where}: {error}")
        if key in SINGLE:
            if len(values) != 1 or '"' in values[0] or "\\" in values[0]:
                raise TableError(f"{where}: '{key}' takes one value without quotes or backslashes")
            if key in FLAGS and values[0] != FLAGS[key]:
                raise TableError(f"{where}: '{key}' takes '{FLAGS[key]}'")
            row[key] = "" if key == "base" and values[0] == "-" else values[0]
        elif key in LISTS:
            for value in values:
                optional = key in row["optional"] and value.endswith("?")
                item = list_item(key, value[:-1] if optional else value, where)
                row[key].append(item)
                if optional:
                    row["optional"][key].add(item if key == "callbacks" else item[0])
        else:
            raise TableError(f"{where}: unknown attribute '{key}'")
    return rows


def list_item(key, value, where):
    if key in ("callbacks", "timelines"):
        if not SPACED_NAME.match(value):
            raise TableError(f"{where}: bad {key[:-1]} name '{value}'")
        return value
    name, sep, kind = value.partition(":")
    if not sep or not NAME.match(name) or not NAME.match(kind):
        raise TableError(f"{where}: '{value}' is not name:Class")
    if key == "properties" and kind not in PROPERTY_TYPES:
        raise TableError(f"{where}: unknown property type '{kind}'")
    return (name, kind)


def pool_items(row, key):
    """The row's items of a list as its pool holds them: members and callbacks with their optional mark."""
    if key not in row["optional"]:
        return row[key]
    if key == "members":
        return [(n, c, optional_mark(n in row["optional"][key])) for n, c in row[key]]
    return [(n, optional_mark(n in row["optional"][key])) for n in row[key]]


def optional_mark(optional):
    return ", true" if optional else ""


def quoted(text):
    return '"' + text + '"'


def generate(rows, table_name):
    out = [f"// Generated from {table_name} by tools/layoutclasses/layoutclasses.py: edit the table, not this file.",
           '#include "classes/client/view/gui/framework/registry/LayoutClassData.h"', "",
           '#include "extensions/SGBReader/SGBFormat.h"', "", "namespace", "{"]
    pools = {key: [] for key in LISTS}
    spans = []
    for row in rows:
        span = {}
        for key in LISTS:
            span[key] = (len(pools[key]), len(row[key]))
            pools[key].extend(pool_items(row, key))
        spans.append(span)
    out.append("const TLayoutMemberData kMembers[] = {")
    out += [f"    {{{quoted(n)}, {quoted(c)}{mark}}}," for n, c, mark in pools["members"]] or \
        ["    {nullptr, nullptr},"]
    out.append("};")
    out.append("const TLayoutCallbackData kCallbacks[] = {")
    out += [f"    {{{quoted(n)}{mark}}}," for n, mark in pools["callbacks"]] or ["    {nullptr},"]
    out.append("};")
    out.append("const TLayoutPropertyData kProperties[] = {")
    out += [f"    {{{quoted(n)}, sg2d::extension::kSGBPropType{t}}}," for n, t in pools["properties"]] or \
        ["    {nullptr, 0},"]
    out.append("};")
    out.append("const char* const kTimelines[] = {")
    out += [f"    {quoted(n)}," for n in pools["timelines"]] or ["    nullptr,"]
    out.append("};")
    out += ["} // namespace", "", "const TLayoutClassData kLayoutClassData[] = {"]
    for row, span in zip(rows, spans):
        fields = [quoted(row[k]) for k in ("name", "class", "node", "base", "layout")]
        for key, array in (("members", "kMembers"), ("callbacks", "kCallbacks"), ("properties", "kProperties"),
                           ("timelines", "kTimelines")):
            start, count = span[key]
            fields += [f"{array} + {start}", str(count)]
        out.append("    {" + ", ".join(fields) + "},")
    out += ["};", f"const std::size_t kLayoutClassDataCount = {len(rows)};", ""]
    return "\n".join(out)


def names_header(rows, table_name):
    """The registration name and class name of every game class outside a namespace (the engine's own have none)."""
    named = [row for row in rows if row["class"] and "::" not in row["class"]]
    out = [f"// Generated from {table_name} by tools/layoutclasses/layoutclasses.py: edit the table, not this file.",
           "#pragma once", "",
           "// The registration name (kName) and class name (kClass) of a game class with a row of the layout class",
           "// table; a class without one has no specialisation, so naming it fails to compile.",
           "template <class T> struct TLayoutClassName;", ""]
    out += [f"class {row['class']};" for row in named]
    out.append("")
    for row in named:
        out += [f"template <> struct TLayoutClassName<{row['class']}>", "{",
                f"    static constexpr const char* kName = {quoted(row['name'])};",
                f"    static constexpr const char* kClass = {quoted(row['class'])};", "};"]
    out.append("")
    return "\n".join(out)


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    import loaders
    import tablecheck
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("table")
    parser.add_argument("-o", "--out")
    parser.add_argument("--names")
    parser.add_argument("--loaders")
    parser.add_argument("--headers")
    parser.add_argument("--folders", nargs="*", default=[])
    parser.add_argument("--developer-only", nargs="*", default=[])
    parser.add_argument("--check", metavar="ROOT")
    args = parser.parse_args()
    table_name = args.table.rsplit("/", 1)[-1]
    try:
        with open(args.table, encoding="utf-8") as f:
            rows = parse(f)
        if args.loaders:
            with open(args.headers, encoding="utf-8") as f:
                headers = [line.strip() for line in f if line.strip()]
            files = loaders.loader_files(rows, table_name, headers, args.folders, set(args.developer_only))
            problems = tablecheck.check(rows, headers, args.folders, args.check) if args.check else []
            if problems:
                raise TableError("\n".join(problems))
    except (TableError, loaders.TableError) as error:
        for line in str(error).splitlines():
            print(f"layoutclasses: {args.table}: {line}", file=sys.stderr)
        return 1
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(generate(rows, table_name))
    if args.names:
        write_if_changed(args.names, names_header(rows, table_name))
    if args.loaders:
        for path, text in files.items():
            os.makedirs(os.path.dirname(os.path.join(args.loaders, path)), exist_ok=True)
            write_if_changed(os.path.join(args.loaders, path), text)
    return 0


if __name__ == "__main__":
    sys.exit(main())

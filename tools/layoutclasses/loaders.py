#!/usr/bin/env python3
"""The loader lists and typed bindings the layout class table generates (layoutclasses.py --loaders)."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import check_layers  # noqa: E402
from layoutclasses import TableError, quoted  # noqa: E402

GUI = "classes/client/view/gui/"
SHELL = GUI + "shell/"
SCREENS = GUI + "screens/"
GENERATED = "// Generated from {} by tools/layoutclasses/layoutclasses.py: edit the table, not this file."


def loader_homes(rows, headers, folders):
    """Each game class row with the header that declares it and the folder whose list adds its loader (None: the
    framework's defaults). The headers are the repository's; a class needs exactly one of its name under the UI."""
    by_name = {}
    for header in headers:
        if header.startswith(GUI) and header.endswith(".h"):
            by_name.setdefault(header.rsplit("/", 1)[-1][:-2], []).append(header)
    shell_layer = check_layers.library_of(SHELL + "X.cpp")[1]
    homes = []
    for row in rows:
        if not row["class"] or "::" in row["class"]:
            continue
        where = f"line {row['line']}"
        found = by_name.get(row["class"], [])
        if len(found) != 1:
            raise TableError(f"{where}: {row['class']} is declared in {len(found)} headers named "
                             f"{row['class']}.h under {GUI}, not one")
        header = found[0]
        layer = check_layers.library_of(header)[1]
        if layer is not None and layer <= shell_layer:
            homes.append((row, header, None))
            continue
        folder = header[len(GUI):].split("/")[0]
        if folder not in folders:
            raise TableError(f"{where}: {header} lies in no folder whose loaders are generated")
        homes.append((row, header, folder))
    return homes


def function_name(folder):
    return "Add" + "".join(part.capitalize() for part in re.split(r"[^A-Za-z0-9]+", folder))


def loader_source(table_name, own_header, function, adder, homes, developer_only):
    """A source that adds the loader maker of each class: its includes, then one line per class in table order."""
    guarded = {row["name"] for row, header, _ in homes if header[:-2] + ".cpp" in developer_only}
    out = [GENERATED.format(table_name), f'#include "{own_header}"', "",
           '#include "classes/client/view/gui/framework/CGenericLoader.h"']
    for row, header, _ in sorted(homes, key=lambda home: home[1]):
        if row["name"] in guarded:
            out += ["#if GAME_DEVELOPER", f'#include "{header}"', "#endif"]
        else:
            out.append(f'#include "{header}"')
    out += ["", f"void {function}()", "{"]
    for row, _, _ in homes:
        own = f", {row['class']}::CLoader" if row["loader"] else ""
        line = f"    {adder}<{row['class']}{own}>();"
        out += ["#if GAME_DEVELOPER", line, "#endif"] if row["name"] in guarded else [line]
    out += ["}", ""]
    return "\n".join(out)


# The headers of the engine's classes the table names with their namespace.
ENGINE_HEADERS = {"sg2d::SGNode": "sg2d/base_nodes/SGNode.h",
                  "sg2d::SGLayer": "sg2d/layers_scenes_transitions_nodes/SGLayer.h",
                  "sg2d::extension::SGBFile": "extensions/SGBReader/SGBFile.h"}


def member_type(rows_by_name, kind, header_of):
    """The C++ class of a member's layout class and its header: the row's class, else the engine's node."""
    row = rows_by_name.get(kind)
    cls = row["class"] if row and row["class"] else "sg2d::SGNode"
    header = ENGINE_HEADERS.get(cls) or header_of(cls)
    if header is None:
        raise TableError(f"the member class {kind} ({cls}) has no header a binding could include")
    return cls, header


def handler_name(callback, where):
    if not re.fullmatch(r"[a-z][A-Za-z0-9_]*", callback):
        raise TableError(f"{where}: the callback '{callback}' names no handler")
    return callback[0].upper() + callback[1:]


def binding_header(table_name, homes, rows, header_of):
    """The typed bindings of one folder's rows that ask for them."""
    rows_by_name = {row["name"]: row for row in rows}
    includes = {"classes/client/view/gui/framework/TLayoutBinding.h"}
    bodies = []
    for row, header, _ in homes:
        where = f"line {row['line']}"
        if any(row["optional"].values()):
            raise TableError(f"{where}: a typed binding takes no optional member or callback")
        cls = row["class"]
        includes.add(header)
        body = [f"// The typed binding of {cls}, from its row \"{row['name']}\".",
                f"template <> struct TLayoutBinding<{cls}>", "{", "    struct TMembers", "    {"]
        for name, kind in row["members"]:
            member_class, member_header = member_type(rows_by_name, kind, header_of)
            includes.add(member_header)
            body.append(f"        TLayoutSlot<{member_class}> {name};")
        body += ["    };", "",
                 "    static bool Bind(sg2d::SGString* pName, sg2d::SGNode* pNode, const TMembers& members)", "    {",
                 "        return WidgetBinding::Bind(pName, pNode, {"]
        body += [f"            {{{quoted(name)}, members.{name}.Get()}}," for name, _ in row["members"]]
        body += ["        });", "    }", "",
                 "    static sg2d::extension::SEL_SGControlHandler Resolve(sg2d::SGString*"
                 + (" pName)" if row["callbacks"] else ")"), "    {"]
        for callback in row["callbacks"]:
            body += [f"        if (WidgetBinding::Is(pName, {quoted(callback)}))",
                     f"            return sgcontrol_selector({cls}::{handler_name(callback, where)});"]
        body += ["        return nullptr;", "    }", "};", ""]
        bodies += body
    out = [GENERATED.format(table_name), "#pragma once", ""]
    out += [f'#include "{include}"' for include in sorted(includes)] if bodies else []
    return "\n".join(out + [""] + bodies)


def handlers_header(table_name, homes):
    """The handler declarations of one folder's rows that ask for a typed binding, a macro per class that the class
    writes once in its body (LAYOUT_HANDLERS(CName)), so that a callback added to the row needs only its handler's
    definition."""
    out = [GENERATED.format(table_name), "#pragma once", ""]
    if homes:
        out += [f'#include "{include}"' for include in HANDLER_INCLUDES] + [""]
    for row, _, _ in homes:
        where = f"line {row['line']}"
        cls = row["class"]
        out += [f"// The handlers of {cls}'s callbacks, from its row \"{row['name']}\", and the runner they run their",
                "// commands through.", f"#define LAYOUT_HANDLERS_{cls} \\", "public: \\"]
        out += [f"    void {handler_name(callback, where)}(sg2d::SGObject* pSender = nullptr, unsigned int uEvent = 0); \\"
                for callback in row["callbacks"]]
        out += ["\n".join(["private: \\", "    CScreenCommand m_buttonCommand"]), ""]
    return "\n".join(out)


# What a class's handlers need where the class is declared: the runner, and the screens' openers with the infos
# of the screens other families open.
HANDLER_INCLUDES = ("classes/client/view/gui/framework/LayoutHandlers.h",
                    "classes/client/view/gui/kit/CScreenCommand.h", "classes/client/view/gui/kit/ScreenArguments.h")


def loader_files(rows, table_name, headers, folders, developer_only):
    """{path in the repository: text} of the framework's list and the screens' lists."""
    homes = loader_homes(rows, headers, folders)
    files = {}
    framework_header = SHELL + "FrameworkLoaderList.h"
    files[framework_header] = "\n".join([
        GENERATED.format(table_name), "#pragma once", "",
        "// The loader makers of the UI framework's classes the layout class table lists, added as defaults: a maker",
        "// the program adds for the same class, before or after, wins.",
        "namespace FrameworkLoaderList", "{", "void Add();", "}", ""])
    files[SHELL + "FrameworkLoaderList.cpp"] = loader_source(
        table_name, framework_header, "FrameworkLoaderList::Add", "AddDefaultLoader",
        [home for home in homes if home[2] is None], developer_only)
    screens_header = SCREENS + "ScreenLoaderList.h"
    files[screens_header] = "\n".join(
        [GENERATED.format(table_name), "#pragma once", "",
         "// The loader makers of the screens' classes the layout class table lists, a function per folder.",
         "namespace ScreenLoaderList", "{", "// Adds every folder's.", "void Add();"] +
        [f"void {function_name(folder)}();" for folder in folders] + ["}", ""])
    files[SCREENS + "ScreenLoaderList.cpp"] = "\n".join(
        [GENERATED.format(table_name), f'#include "{screens_header}"', "", "void ScreenLoaderList::Add()", "{"] +
        [f"    {function_name(folder)}();" for folder in folders] + ["}", ""])
    header_of = {row["class"]: header for row, header, _ in homes}.get
    for folder in folders:
        files[SCREENS + f"ScreenLoaderList_{folder}.cpp"] = loader_source(
            table_name, screens_header, "ScreenLoaderList::" + function_name(folder), "AddLoader",
            [home for home in homes if home[2] == folder], developer_only)
        typed = [home for home in homes if home[2] == folder and home[0]["binding"]]
        files[GUI + f"{folder}/LayoutBindings.h"] = binding_header(table_name, typed, rows, header_of)
        files[GUI + f"{folder}/LayoutHandlers.h"] = handlers_header(table_name, typed)
    return files

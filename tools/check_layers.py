#!/usr/bin/env python3
"""Keeps the layer table true: code includes headers only from its own library or a lower layer, each written from
the repository's root in double quotes (no "../" path, no project header in angle brackets), and platform libraries
appear only where they are wrapped.

The UI framework is a library per folder, one above the other (its core, the components, then buttons, text input,
tabs and the LED board side by side, the widgets, the headers, the scenes, the shell), so no include runs back down
the chain and no circle forms among them.

Every family of screens is a library of its own on one layer, so a family includes no other: the includes from
one family into another that remain are listed in tools/screen_family_edges.txt ("from -> to", one a line), a list
that may only shrink. An include along an edge not in the list fails, and so does a listed edge that no longer
exists. As every other library sits on a lower layer, no circle can form outside that list, and the list only
shrinks."""
import os
import re
import sys

FAMILIES = "classes/client/view/gui/"
# (folder prefix, library, layer); the first matching prefix wins. A library of None is named after the folder
# under the prefix (a family of screens).
LIBRARIES = [
    ("sg2d/", "sg2d", 1),
    ("KeloFramework/", "kelo", 1),
    ("BrevCore/", "kelo", 1),
    ("extensions/", "extensions", 2),
    ("classes/common/", "gamecommon", 3),
    ("classes/client/system/", "clientsystem", 4),
    # The UI framework, a library per folder.
    ("classes/client/view/gui/framework/", "guiframework", 5),
    ("classes/client/view/gui/CCustomSoundEvent.", "guiframework", 5),
    ("classes/client/view/gui/components/", "guicomponents", 6),
    ("classes/3rd/", "guicomponents", 6),
    ("classes/client/view/gui/buttons/", "guibuttons", 7),
    ("classes/client/view/gui/textinput/", "guitextinput", 7),
    ("classes/client/view/gui/tabs/", "guitabs", 7),
    ("classes/client/view/gui/boardanimation/", "guiboardanimation", 7),
    ("classes/client/view/gui/widgets/", "guiwidgets", 8),
    ("classes/client/view/gui/headers/", "guiheaders", 9),
    ("classes/client/view/gui/scenes/", "guiscenes", 10),
    ("classes/client/view/gui/shell/", "guishell", 11),
    # What every family of screens shares, over the UI framework.
    ("classes/client/view/gui/kit/", "clientkit", 12),
    # The loaders that register every family's screens.
    ("classes/client/view/gui/screens/", "screenloaders", 14),
    # Every other folder under the UI framework holds a family of screens, a library of its own.
    (FAMILIES, None, 13),
    ("platform/linux/", "app", 15),
]
EDGES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "screen_family_edges.txt")

# Third-party headers allowed only under some folders.
RESTRICTED = [
    (re.compile(r"^(SDL2?/|SDL\.h|SDL_|EGL/)"), ("/platform/linux/", "platform/linux/")),
    (re.compile(r"^libnotify/"), ("/platform/linux/", "platform/linux/")),
    (re.compile(r"^curl/"), ("BrevCore/", "KeloFramework/classes/server/", "KeloFramework/platform/linux/")),
    (re.compile(r"^openssl/"), ("KeloFramework/classes/core/",)),
    (re.compile(r"^(png\.h|jpeglib\.h|tiffio\.h|ft2build\.h|freetype/|fontconfig/)"),
     ("sg2d/platform/linux/", "sg2d/textures/", "sg2d/label_nodes/", "sg2d/platform/")),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def library_of(path):
    for prefix, lib, layer in LIBRARIES:
        if path.startswith(prefix):
            if lib is None:
                rest = path[len(prefix):].split("/")
                lib = "family " + rest[0] if len(rest) > 1 else None
                if lib is None:
                    continue
            return lib, layer
    return None, None


def is_relative(target):
    """A path that climbs or names the current folder ("../city/X.h", "./X.h") says where the including file lies,
    not where the header does."""
    return any(part in (".", "..") for part in target.split("/"))


def family_of(lib):
    return lib[len("family "):] if lib and lib.startswith("family ") else None


def read_edges(path):
    """The listed family edges, as {(from, to): line number}; a line that is no edge is a problem."""
    edges, problems = {}, []
    if not os.path.exists(path):
        return edges, problems
    with open(path, encoding="utf-8") as f:
        for lineno, line in enumerate(f, 1):
            text = line.split("#", 1)[0].strip()
            if not text:
                continue
            parts = [p.strip() for p in text.split("->")]
            if len(parts) != 2 or not all(parts) or parts[0] == parts[1]:
                problems.append(f"{path}:{lineno}: not an edge \"from -> to\": {line.strip()}")
            elif tuple(parts) in edges:
                problems.append(f"{path}:{lineno}: {parts[0]} -> {parts[1]} listed twice")
            else:
                edges[tuple(parts)] = lineno
    return edges, problems


def check(root, edges_file=EDGES_FILE):
    listed, problems = read_edges(edges_file)
    seen = {}
    for top in {p.split("/")[0] for p, _, _ in LIBRARIES}:
        for dirpath, _, files in os.walk(os.path.join(root, top)):
            for name in files:
                if not name.endswith((".h", ".hpp", ".cpp", ".c", ".inl")):
                    continue
                full = os.path.join(dirpath, name)
                rel = os.path.relpath(full, root).replace(os.sep, "/")
                lib, layer = library_of(rel)
                if lib is None:
                    continue
                with open(full, encoding="utf-8", errors="replace") as f:
                    for lineno, line in enumerate(f, 1):
                        m = INCLUDE.match(line)
                        if not m:
                            continue
                        kind, target = m.groups()
                        where = f"{rel}:{lineno}"
                        if kind == '"':
                            tlib, tlayer = library_of(target)
                            if is_relative(target) or (tlib is None and os.path.exists(os.path.join(dirpath, target))):
                                problems.append(f"{where}: includes \"{target}\" by a relative path; write it from the "
                                                f"repository's root")
                            elif tlib is None:
                                problems.append(f"{where}: includes \"{target}\", which lies in no library")
                            elif family_of(lib) and family_of(tlib):
                                if family_of(lib) != family_of(tlib):
                                    seen.setdefault((family_of(lib), family_of(tlib)), where)
                            elif tlib != lib and tlayer >= layer:
                                problems.append(f"{where}: {lib} (layer {layer}) includes {target} of {tlib} (layer {tlayer})")
                        elif library_of(target)[0] is not None or os.path.exists(os.path.join(root, target)):
                            problems.append(f"{where}: <{target}> is a header of the project: include it as "
                                            f"\"{target}\"")
                        else:
                            for pattern, allowed in RESTRICTED:
                                if pattern.match(target) and not any(a in rel for a in allowed):
                                    problems.append(f"{where}: <{target}> is only for {', '.join(allowed)}")
    for (source, target), where in sorted(seen.items()):
        if (source, target) not in listed:
            problems.append(f"{where}: family {source} includes family {target}; families are leaves (share through "
                            f"the kit or the shared components)")
    for (source, target), lineno in sorted(listed.items()):
        if (source, target) not in seen:
            problems.append(f"{edges_file}:{lineno}: {source} -> {target} no longer exists: take it off the list")
    return problems


if __name__ == "__main__":
    found = check(sys.argv[1] if len(sys.argv) > 1 else ".")
    for p in found:
        print(p)
    print(f"layers: {len(found)} wrong-way include(s)")
    sys.exit(1 if found else 0)

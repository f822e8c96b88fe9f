#!/usr/bin/env python3
"""Keeps the layer table true: code includes headers only from its own library or a lower layer,
and platform libraries appear only where they are wrapped."""
import os
import re
import sys

# (folder prefix, library, layer); the first matching prefix wins.
LIBRARIES = [
    ("sg2d/", "sg2d", 1),
    ("KeloFramework/", "kelo", 1),
    ("BrevCore/", "kelo", 1),
    ("extensions/", "extensions", 2),
    ("classes/common/", "gamecommon", 3),
    ("classes/client/system/", "clientsystem", 4),
] + [(f"classes/client/view/gui/{d}", "clientgui", 5) for d in (
    "boardanimation/", "buttons/", "components/", "framework/", "headers/", "scenes/", "tabs/", "textinput/",
    "widgets/",
    "CCustomSoundEvent.")] + [
    ("classes/3rd/", "clientgui", 5),
    # What every family of screens shares, over the UI framework.
    ("classes/client/view/gui/kit/", "clientkit", 6),
    # Every other folder under the UI framework holds a family of screens.
    ("classes/client/view/gui/", "clientscreens", 7),
    ("platform/linux/", "app", 8),
]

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
            return lib, layer
    return None, None


def check(root):
    problems = []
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
                            if tlib is None:
                                if not os.path.exists(os.path.join(dirpath, target)):
                                    problems.append(f"{where}: includes \"{target}\", which lies in no library")
                            elif tlib != lib and tlayer >= layer:
                                problems.append(f"{where}: {lib} (layer {layer}) includes {target} of {tlib} (layer {tlayer})")
                        else:
                            for pattern, allowed in RESTRICTED:
                                if pattern.match(target) and not any(a in rel for a in allowed):
                                    problems.append(f"{where}: <{target}> is only for {', '.join(allowed)}")
    return problems


if __name__ == "__main__":
    found = check(sys.argv[1] if len(sys.argv) > 1 else ".")
    for p in found:
        print(p)
    print(f"layers: {len(found)} wrong-way include(s)")
    sys.exit(1 if found else 0)

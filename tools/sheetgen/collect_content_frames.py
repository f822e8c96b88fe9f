#!/usr/bin/env python3
"""Finds every sprite-frame name the game's design files ask for.

A design key holding a frame name is given as a spec: "key" (in every design file) or "File.json:key" (in one
file only), optionally with "=TEMPLATE", where "{}" in the template stands for the value (for frame names the
code builds from a design value, such as a flag made from a country code). Every object at any depth is searched;
empty and non-string values are skipped.

Run alone it prints the names with where they come from, in the form of a sheet list file:
    collect_content_frames.py common/content/design [SPEC ...]
With --out it writes a content sheet of those names instead (see sheetgen.py for the sheet options).
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool

# Keys whose values are frame names wherever they appear (the definitions' Check looks each one up).
DESIGN_FRAME_KEYS = (
    "grafic", "graficReq", "shopGrafic", "openGrafic",  # items, packs, decks, envelopes, safety boxes
    "gph",                                              # achievements
    "graphic", "graphicDetail", "graphicFrame",         # quests, challenge episodes, profile items
    "icon", "reqIcon", "flagIcon",                      # modifiers, match events, events
    "menuVisualID",                                     # buildings, tasks
)


class DesignError(Exception):
    pass


def parse_spec(text):
    """'[File.json:]key[=template]' -> (file or None, key, template or None)."""
    template = None
    if "=" in text:
        text, template = text.split("=", 1)
        if "{}" not in template:
            raise DesignError(f"design spec template '{template}' has no '{{}}'")
    file_name, _, key = text.rpartition(":")
    if not key:
        raise DesignError(f"design spec '{text}' names no key")
    return (file_name or None, key, template)


def load_design(design_dir):
    """{file name: parsed JSON} for every .json file of the folder, in name order."""
    try:
        names = sorted(n for n in os.listdir(design_dir) if n.endswith(".json"))
    except OSError as e:
        raise DesignError(f"cannot list design folder {design_dir}: {e.strerror}") from e
    documents = {}
    for name in names:
        path = os.path.join(design_dir, name)
        try:
            with open(path, encoding="utf-8") as f:
                documents[name] = json.load(f)
        except (OSError, ValueError) as e:
            raise DesignError(f"{path}: cannot read design file: {e}") from e
    return documents


def collect(documents, specs=None):
    """[(frame name, 'File.json:key')] in file order, each name once; specs default to DESIGN_FRAME_KEYS."""
    specs = [parse_spec(s) if isinstance(s, str) else s for s in (specs or DESIGN_FRAME_KEYS)]
    found = {}
    for file_name, document in documents.items():
        wanted = {}
        for spec_file, key, template in specs:
            if spec_file is None or spec_file == file_name:
                wanted.setdefault(key, []).append(template)
        if wanted:
            _walk(document, wanted, file_name, found)
    return list(found.items())


def _walk(node, wanted, file_name, found):
    if isinstance(node, dict):
        for key, value in node.items():
            if isinstance(value, str) and value and key in wanted:
                for template in wanted[key]:
                    name = template.replace("{}", value) if template else value
                    found.setdefault(name, f"{file_name}:{key}")
            else:
                _walk(value, wanted, file_name, found)
    elif isinstance(node, list):
        for item in node:
            _walk(item, wanted, file_name, found)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("design", help="folder of the design files (*.json)")
    parser.add_argument("specs", nargs="*", help="design keys to read (default: the usual frame keys)")
    parser.add_argument("--out", help="write a content sheet into this bundle folder instead of printing")
    parser.add_argument("--sheet", default="GUI/Gui_icons", help="sheet name below the resolution folder")
    parser.add_argument("--size", default="48x48", help="frame size in points")
    parser.add_argument("--format", type=int, default=3, choices=range(4))
    parser.add_argument("--resolutions", default="sd,hd,uhd")
    args = parser.parse_args(argv)
    try:
        frames = collect(load_design(args.design), args.specs)
    except DesignError as e:
        print(f"collect_content_frames: {e}", file=sys.stderr)
        return 1
    if not args.out:
        for name, source in frames:
            print(f"{name}  # {source}")
        return 0
    import sheetgen  # the generator imports this module, so only the writing path needs it
    try:
        width, height = sheetgen.parse_size(args.size, "--size")
        sheet = sheetgen.Sheet(name=args.sheet, source="<design frames>", format=args.format)
        sheet.frames = {name: sheetgen.Frame(name, width, height) for name, _ in frames}
        sheetgen.write_sheet(sheetgen.finish_sheet(sheet), args.out, sheetgen.parse_resolutions(args.resolutions))
    except sheetgen.SheetError as e:
        print(f"collect_content_frames: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

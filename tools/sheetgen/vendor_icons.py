#!/usr/bin/env python3
"""Copies the icons the art table uses into art/icons from the icon packages, so that the build needs neither
the packages nor the network. Run it after adding an icon to the table:

    npm pack @iconify-json/game-icons@1.2.4 @twemoji/svg@15.0.0
    tar xzf iconify-json-game-icons-1.2.4.tgz && mv package game-icons
    tar xzf twemoji-svg-15.0.0.tgz && mv package twemoji
    tools/sheetgen/vendor_icons.py --game-icons game-icons/icons.json --twemoji twemoji

Each Game Icons glyph becomes art/icons/game-icons/<name>.svg (its 512 x 512 path), each Twemoji picture
art/icons/twemoji/<code points>.svg as the package has it; icons the table no longer uses are removed.
"""
import argparse
import json
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art  # noqa: E402
import draw  # noqa: E402
import inventory  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))


class PackageLibrary(draw.IconLibrary):
    """Serves any icon straight from the packages, and remembers each one asked for."""

    def __init__(self, game_icons, twemoji_dir):
        super().__init__()
        with open(game_icons, encoding="utf-8") as f:
            data = json.load(f)
        self.size = (data.get("width", 512), data.get("height", 512))
        self.glyphs = data["icons"]
        self.twemoji_dir = twemoji_dir
        self.texts = {}

    def source(self, icon):
        icon_set, _, name = icon.partition("/")
        if icon_set == "game-icons":
            if name not in self.glyphs:
                raise draw.IconError(f"Game Icons has no '{name}'")
            body = self.glyphs[name]["body"]
            return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {self.size[0]} {self.size[1]}">{body}'
                    f"</svg>\n")
        with open(os.path.join(self.twemoji_dir, name + ".svg"), encoding="utf-8") as f:
            return f.read()

    def load(self, icon):
        if icon not in self.cache:
            self.texts[icon] = self.source(icon)
            box, body = self.VIEWBOX_RE.search(self.texts[icon]), self.BODY_RE.search(self.texts[icon])
            self.cache[icon] = tuple(float(v) for v in box.groups()) + (body.group(1).strip(),)
        return self.cache[icon]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game-icons", required=True, help="icons.json of @iconify-json/game-icons")
    parser.add_argument("--twemoji", required=True, help="folder of @twemoji/svg's SVG files")
    args = parser.parse_args(argv)
    library = PackageLibrary(args.game_icons, args.twemoji)
    draw.LIBRARY = library
    for sheet, name, width, height, drawn in inventory.every_frame(ROOT):
        if drawn:
            art.picture(name, width, height)
    wanted = set(library.texts)
    for icon, text in sorted(library.texts.items()):
        path = draw.IconLibrary().path(icon)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    for icon_set in ("game-icons", "twemoji"):
        folder = os.path.join(draw.ICONS_DIR, icon_set)
        for file_name in sorted(os.listdir(folder)) if os.path.isdir(folder) else []:
            if file_name.endswith(".svg") and f"{icon_set}/{file_name[:-4]}" not in wanted:
                os.remove(os.path.join(folder, file_name))
    print(f"vendor_icons: {len(wanted)} icons in {draw.ICONS_DIR}")
    return 0


if __name__ == "__main__":
    sys.exit(main())

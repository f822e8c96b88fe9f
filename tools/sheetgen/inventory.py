"""Every frame and image the game's bundle holds, read from the repository's sources: the sheet lists, the design
files, the layouts (as `sgbc frames` lists them), the whole images and the vector animations' sheets.

    every_frame(root) -> [(sheet or "" for an image, name, width, height, drawn)]   drawn: False for the
                         transparent and white frames, which show no picture
"""
import os
import re
import sys

import collect_content_frames
import sheetgen

# A sprite frame in a layout source: "<sheet>.plist" "<frame>" (an empty sheet for a whole image); a texture:
# Texture <member> "<path>".
_LAYOUT_FRAME = re.compile(r'"((?:[^"\n]+\.plist)?)"\s+"([^"\n]+)"')
_LAYOUT_TEXTURE = re.compile(r'\bTexture\s+\S+\s+"([^"\n]+)"')


def layout_sources(root):
    found = []
    for folder in ("bench/extensions/layouts", "art/screens"):
        for parent, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            found += [os.path.join(parent, f) for f in sorted(files) if f.endswith(".sgbt")]
    return found


def layout_frames_from_sources(root):
    """[(sheet file or "", name, None)] the layout sources name, each once, as sheetgen.read_layout_frames gives."""
    seen, entries = set(), []
    for path in layout_sources(root):
        with open(path, encoding="utf-8") as f:
            text = f.read()
        for entry in ([(m.group(1), m.group(2)) for m in _LAYOUT_FRAME.finditer(text)] +
                      [("", m.group(1)) for m in _LAYOUT_TEXTURE.finditer(text)]):
            if entry not in seen:
                seen.add(entry)
                entries.append(entry + (None,))
    return entries


def repository_sheets(root):
    """The sheets the build makes, with the design and layout frames, and the image entries."""
    documents = collect_content_frames.load_design(os.path.join(root, "common", "content", "design"))
    images = sheetgen.read_layout_frames(os.path.join(root, "art", "images.frames"))
    layout = layout_frames_from_sources(root) + images
    sheets = sheetgen.read_sheets(os.path.join(root, "art", "sheets"), documents, layout)
    sys.path.insert(0, os.path.join(root, "tools", "swfgen"))
    import swfgen  # noqa: E402  (the animations' sheets are drawn by the same table)
    for name, build in swfgen.ANIMATIONS.items():
        bitmaps, _ = build(swfgen.UNITS_PER_POINT["hd"])
        sheets.append(swfgen.sheet_of(name, bitmaps))
    return sheets, layout


def every_frame(root):
    sheets, layout = repository_sheets(root)
    out = []
    for sheet in sheets:
        for frame in sheet.frames.values():
            out.append((sheet.name, frame.name, frame.width, frame.height, not (frame.transparent or frame.white)))
    for sheet_file, name, size in layout:
        if not sheet_file:
            width, height = size or sheetgen.DEFAULT_SIZE
            out.append(("", name, width, height, True))
    return out

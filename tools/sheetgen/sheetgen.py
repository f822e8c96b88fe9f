#!/usr/bin/env python3
"""Generates the game's sprite sheets (a PNG texture and a property list) from sheet list files.

Every list file under the lists folder is one sheet named by its path: art/sheets/GUI/Gui_icons.txt becomes
<out>/<res>/GUI/Gui_icons.plist and <out>/<res>/GUI/Gui_icons.png for each resolution folder (sd, hd, uhd at
1, 2 and 4 pixels per point). Each frame shows what art.py's table says it is (icons of art/icons on tiles of the
palette, shapes, compositions), drawn as SVG at the frame's size and rendered one texture at a time by
rsvg-convert; a frame the table does not name is its family's panel with a short caption, and is listed.

List file lines ('#' starts a comment; blank lines are skipped):
    frame.png               a frame of the sheet's default size
    frame.png 120x40        a frame of 120 x 40 points
    frame.png 40x80 rotated stored turned 90 degrees clockwise in the texture (formats 2 and 3)
    frame.png 8x8 transparent  every pixel fully transparent (frames meant to show nothing)
    frame.png 44x3 white    every pixel opaque white, one pixel of white around it in the padding (a frame tinted
                            to draw a plain colour, filtered without dark edges)
    alias=frame.png         another name of a frame
    @format N               property-list format 0 to 3 (default 3)
    @size WxH               default frame size in points for the lines below (default 48x48)
    @metadata off           no "metadata" dictionary (format 0 only; the reader then takes format 0)
    @design [SPEC ...] [WxH]  every frame name the design files ask for (see collect_content_frames.py);
                            frames listed by name in the sheet keep their own size
    @on SHEET               the frames are packed into the texture of SHEET (a sheet of the same folder and
                            format): this sheet's property list names that texture, so its frames and the host's
                            go out in one draw; it writes no texture of its own
    @buildings [KIND ...]   every building picture (BuildingDefs.json "levels" "visualID") of the buildings drawn
                            for the city plot kinds given ("plotType"; all when none is given), at the content size
                            of the kind
Format 3 keeps aliases in each frame's "aliases"; formats 0 to 2 cannot, so an alias there becomes a second
frame entry with the same rectangle.
"""
import argparse
import base64
import dataclasses
import os
import plistlib
import re
import sys
from dataclasses import dataclass, field

sys.dont_write_bytecode = True  # keep the source folder clean when the build runs the tool
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art  # noqa: E402
import collect_content_frames  # noqa: E402
import draw  # noqa: E402
import render  # noqa: E402

RESOLUTIONS = {"sd": 1, "hd": 2, "uhd": 4}
DEFAULT_FORMAT = 3
DEFAULT_SIZE = (48, 48)
MAX_TEXTURE_SIDE = 4096  # the largest texture side OpenGL ES 2.0 devices can be relied on to take
WHITE = (255, 255, 255, 255)
PADDING = 2  # transparent pixels between frames, so filtering never mixes neighbours
SIDE_STEP = 8  # texture sides are whole multiples of this many pixels
MANIFEST = ".sheetgen-files"
LICENCES = os.path.join(draw.ICONS_DIR, "LICENSES.md")
LICENCES_IN_BUNDLE = "licenses/art.md"

SIZE_RE = re.compile(r"^(\d+)x(\d+)$")
# The content size in points of each kind of city plot ("CitySlotDefs.json" "type"): twice as wide as the height
# the city gives the kind (108, 31, 55). A building's pictures are drawn at the size of the kind it names.
PLOT_SIZES = {0: (216, 108), 1: (62, 31), 2: (110, 55)}
BUILDING_DEFS = "BuildingDefs.json"


class SheetError(Exception):
    pass


@dataclass
class Frame:
    name: str
    width: int  # points
    height: int
    rotated: bool = False
    transparent: bool = False
    white: bool = False
    aliases: list = field(default_factory=list)


@dataclass
class Sheet:
    name: str  # path below the resolution folder, without extension: "GUI/Gui_icons"
    source: str
    format: int = DEFAULT_FORMAT
    metadata: bool = True
    depth: int = 8  # bits a colour channel; 4 keeps every value one that a 16-bit RGBA4444 texture holds exactly
    frames: dict = field(default_factory=dict)  # name -> Frame, in list order
    aliases: dict = field(default_factory=dict)  # alias -> (frame name, where)
    design: list = field(default_factory=list)  # (specs, size, where)
    buildings: list = field(default_factory=list)  # (plot kinds, where) of each @buildings line
    host: str = ""  # the sheet whose texture holds the frames (@on), or "" for a texture of its own
    host_where: str = ""


# ---------------------------------------------------------------------------------------------------------------
# Reading list files


def parse_size(text, where):
    m = SIZE_RE.match(text)
    if not m or int(m.group(1)) == 0 or int(m.group(2)) == 0:
        raise SheetError(f"{where}: bad size '{text}' (expected WxH in whole points, both above 0)")
    return int(m.group(1)), int(m.group(2))


def check_name(name, where, what="frame name"):
    if not name or any(c.isspace() for c in name) or "=" in name or name[0] in "@#":
        raise SheetError(f"{where}: bad {what} '{name}'")
    return name


def parse_sheet(name, lines, source):
    """A Sheet from the lines of its list file; source names the file in messages."""
    sheet = Sheet(name=name, source=source)
    size = DEFAULT_SIZE
    for number, raw in enumerate(lines, 1):
        where = f"{source}:{number}"
        line = raw.split(" #", 1)[0].split("\t#", 1)[0].strip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0].startswith("@"):
            size = _parse_directive(sheet, words, size, where)
        elif "=" in words[0]:
            if len(words) != 1:
                raise SheetError(f"{where}: an alias line is 'alias=frame' alone")
            alias, target = words[0].split("=", 1)
            check_name(alias, where, "alias")
            check_name(target, where)
            if alias in sheet.aliases:
                raise SheetError(f"{where}: alias '{alias}' given twice")
            sheet.aliases[alias] = (target, where)
        else:
            _parse_frame(sheet, words, size, where)
    return sheet


def _parse_directive(sheet, words, size, where):
    directive, args = words[0], words[1:]
    if directive == "@format":
        if len(args) != 1 or args[0] not in ("0", "1", "2", "3"):
            raise SheetError(f"{where}: @format takes one of 0, 1, 2, 3")
        sheet.format = int(args[0])
    elif directive == "@size":
        if len(args) != 1:
            raise SheetError(f"{where}: @size takes one WxH")
        size = parse_size(args[0], where)
    elif directive == "@metadata":
        if args not in (["on"], ["off"]):
            raise SheetError(f"{where}: @metadata takes on or off")
        sheet.metadata = args[0] == "on"
    elif directive == "@depth":
        if args not in (["8"], ["4"]):
            raise SheetError(f"{where}: @depth takes 8 or 4")
        sheet.depth = int(args[0])
    elif directive == "@on":
        if len(args) != 1:
            raise SheetError(f"{where}: @on takes one sheet name")
        sheet.host, sheet.host_where = args[0], where
    elif directive == "@buildings":
        if any(a not in [str(k) for k in PLOT_SIZES] for a in args):
            raise SheetError(f"{where}: @buildings takes plot kinds among {', '.join(map(str, PLOT_SIZES))}")
        sheet.buildings.append(({int(a) for a in args} or set(PLOT_SIZES), where))
    elif directive == "@design":
        own_size = size
        if args and SIZE_RE.match(args[-1]):
            own_size = parse_size(args.pop(), where)
        try:
            specs = [collect_content_frames.parse_spec(a) for a in args] or None
        except collect_content_frames.DesignError as e:
            raise SheetError(f"{where}: {e}") from e
        sheet.design.append((specs, own_size, where))
    else:
        raise SheetError(f"{where}: unknown directive {directive}")
    return size


def _parse_frame(sheet, words, size, where):
    name = check_name(words[0], where)
    flags = set()
    for word in words[1:]:
        if word in ("rotated", "transparent", "white"):
            flags.add(word)
        else:
            size = parse_size(word, where)
    if name in sheet.frames:
        raise SheetError(f"{where}: frame '{name}' listed twice")
    if {"transparent", "white"} <= flags:
        raise SheetError(f"{where}: frame '{name}' cannot be both transparent and white")
    sheet.frames[name] = Frame(name, size[0], size[1], "rotated" in flags, "transparent" in flags, "white" in flags)


def add_design_frames(sheet, documents):
    """Adds the frames of the sheet's @design lines; a frame the sheet lists by name keeps its own entry."""
    for specs, size, where in sheet.design:
        if documents is None:
            raise SheetError(f"{where}: @design needs the design folder (--design)")
        for name, _ in collect_content_frames.collect(documents, specs):
            sheet.frames.setdefault(name, Frame(name, size[0], size[1]))


def building_frame_sizes(documents, where):
    """[(frame name, plot kind)]: every level picture of every building, in file order, with its building's plot
    kind."""
    sizes = []
    buildings = documents.get(BUILDING_DEFS) if documents is not None else None
    if not isinstance(buildings, list):
        raise SheetError(f"{where}: @buildings needs {BUILDING_DEFS} (--design)")
    for building in buildings:
        if not isinstance(building, dict):
            continue
        kind = building.get("plotType")
        if type(kind) is not int or kind not in PLOT_SIZES:
            raise SheetError(f"{where}: building {building.get('ID')} names no plot kind (\"plotType\" 0, 1 or 2)")
        levels = building.get("levels")
        for level in levels if isinstance(levels, list) else []:
            name = level.get("visualID") if isinstance(level, dict) else None
            if isinstance(name, str) and name:
                sizes.append((name, kind))
    return sizes


def add_building_frames(sheet, documents):
    """Adds the frames of the sheet's @buildings lines; a frame the sheet lists by name keeps its own entry."""
    for kinds, where in sheet.buildings:
        for name, kind in building_frame_sizes(documents, where):
            if kind in kinds:
                sheet.frames.setdefault(name, Frame(name, *PLOT_SIZES[kind]))


def read_layout_frames(path):
    """[(sheet name or "", frame or image name, (w, h) or None)] from a list of "sheet<TAB>frame[ WxH]" lines (the
    layout compiler writes them without a size; art/images.frames gives the whole images' sizes in points)."""
    try:
        with open(path, encoding="utf-8") as f:
            lines = f.read().splitlines()
    except (OSError, UnicodeDecodeError) as e:
        raise SheetError(f"{path}: cannot read: {e}") from e
    entries = []
    for number, line in enumerate(lines, 1):
        if not line:
            continue
        sheet, tab, name = line.partition("\t")
        if not tab or not name:
            raise SheetError(f"{path}:{number}: expected 'sheet<TAB>frame[ WxH]'")
        size = None
        head, space, tail = name.rpartition(" ")
        if space and SIZE_RE.match(tail):
            name, size = head, parse_size(tail, f"{path}:{number}")
        entries.append((sheet, name, size))
    return entries


def add_layout_frames(sheets, entries):
    """Adds each frame a layout takes from a sheet (as "<sheet>.plist") to that sheet, in its size or the default."""
    by_name = {sheet.name: sheet for sheet in sheets}
    for sheet_file, name, size in entries:
        if not sheet_file:
            continue
        sheet = by_name.get(sheet_file[:-len(".plist")] if sheet_file.endswith(".plist") else None)
        if sheet is None:
            raise SheetError(f"a layout takes frame '{name}' from '{sheet_file}', which no list file makes")
        check_name(name, f"layout frame of {sheet_file}")
        if name not in sheet.frames and name not in sheet.aliases:
            width, height = size or DEFAULT_SIZE
            sheet.frames[name] = Frame(name, width, height)


def write_layout_images(entries, out_dir, resolutions):
    """The render jobs of each whole image a layout names (an empty sheet): a PNG of its size (the default without
    one) per resolution. Returns (written paths, jobs)."""
    # An image named by several layouts and by the image list is drawn once (two jobs on one path race), in the
    # size given for it: a layout names it without one.
    sizes = {}
    for sheet_file, name, size in entries:
        if sheet_file or name.startswith("/") or ".." in name.split("/"):
            continue
        sizes[name] = size or sizes.get(name)
    written, jobs = [], []
    for name, size in sizes.items():
        width, height = size or DEFAULT_SIZE
        for folder, scale in resolutions:
            rel = f"{folder}/{name}"
            jobs.append((image_svg(name, width, height, scale), os.path.join(out_dir, rel)))
            written.append(rel)
    return written, jobs



def finish_sheet(sheet):
    """Binds aliases to their frames and checks what only the whole sheet shows."""
    if not sheet.frames:
        raise SheetError(f"{sheet.source}: the sheet has no frames")
    if not sheet.metadata and sheet.format != 0:
        raise SheetError(f"{sheet.source}: a sheet without metadata is read as format 0; set @format 0")
    for alias, (target, where) in sheet.aliases.items():
        if alias in sheet.frames:
            raise SheetError(f"{where}: alias '{alias}' is also a frame name")
        if target not in sheet.frames:
            raise SheetError(f"{where}: alias '{alias}' names the unknown frame '{target}'")
        sheet.frames[target].aliases.append(alias)
    return sheet


def read_sheets(lists_dir, documents=None, layout_frames=()):
    """Every *.txt under the folder as a finished Sheet, in path order, with the frames layouts take from it."""
    sheets = []
    for root, dirs, files in os.walk(lists_dir):
        dirs.sort()
        for file_name in sorted(files):
            if not file_name.endswith(".txt"):
                continue
            path = os.path.join(root, file_name)
            name = os.path.relpath(path, lists_dir)[:-len(".txt")].replace(os.sep, "/")
            try:
                with open(path, encoding="utf-8") as f:
                    lines = f.read().splitlines()
            except (OSError, UnicodeDecodeError) as e:
                raise SheetError(f"{path}: cannot read: {e}") from e
            sheet = parse_sheet(name, lines, path)
            add_building_frames(sheet, documents)
            add_design_frames(sheet, documents)
            sheets.append(sheet)
    add_layout_frames(sheets, layout_frames)
    return [finish_sheet(sheet) for sheet in sheets]


# ---------------------------------------------------------------------------------------------------------------
# Packing


def footprint(frame, sheet, scale):
    """(width, height) in texture pixels; rotated frames lie turned where the format can say so."""
    w, h = frame.width * scale, frame.height * scale
    return (h, w) if stored_rotated(frame, sheet) else (w, h)


def stored_rotated(frame, sheet):
    return frame.rotated and sheet.format >= 2


def _round_up(n, step):
    return -(-n // step) * step


def _shelf_pack(items, width):
    """Places (key, w, h) items in rows across the width; returns ({key: (x, y)}, height used)."""
    places, x, y, shelf = {}, 0, 0, 0
    for key, w, h in items:
        if x + w + PADDING > width:
            x, y, shelf = 0, y + shelf, 0
        places[key] = (x + PADDING // 2, y + PADDING // 2)
        x += w + PADDING
        shelf = max(shelf, h + PADDING)
    return places, y + shelf


def pack(sheet, scale):
    """(texture width, texture height, {frame name: (x, y)}): the smallest texture the shelves fit, squarer on ties.

    Sides are multiples of SIDE_STEP, not powers of two: the engine makes each texture at its image's own size, so
    a power-of-two side would only hold empty pixels in memory."""
    items = sorted(((f.name,) + footprint(f, sheet, scale) for f in sheet.frames.values()),
                   key=lambda item: (-item[2], -item[1], item[0]))
    tallest = max(h for _, _, h in items) + PADDING
    best = None
    for width in range(_round_up(max(w for _, w, _ in items) + PADDING, SIDE_STEP), MAX_TEXTURE_SIDE + 1, SIDE_STEP):
        if best is not None and width * tallest >= best[0][0]:
            break  # no wider texture can be smaller
        places, used = _shelf_pack(items, width)
        height = _round_up(used, SIDE_STEP)
        if height <= MAX_TEXTURE_SIDE:
            rank = (width * height, max(width, height), width)
            if best is None or rank < best[0]:
                best = (rank, width, height, places)
    if best is None:
        raise SheetError(f"{sheet.source}: the frames do not fit a {MAX_TEXTURE_SIDE}x{MAX_TEXTURE_SIDE} texture at "
                         f"{scale} pixels per point; make them smaller or split the sheet")
    return best[1], best[2], best[3]


# ---------------------------------------------------------------------------------------------------------------
# Drawing


def picture(name, width, height):
    """What the frame shows (art.Picture), from the art table or its family's panel."""
    return art.picture(name, width, height)


# Sheets a compressed format keeps in 16 bits a pixel: every channel on the four-bit grid (multiples of 17), and
# alpha either clear or opaque, so that no edge pixel is unpremultiplied off the grid.
_FOUR_BITS = " ".join(f"{k / 15:.7f}" for k in range(16))
_QUANTIZE = ('<filter id="four-bits" filterUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}" '
             'color-interpolation-filters="sRGB"><feComponentTransfer>'
             f'<feFuncR type="discrete" tableValues="{_FOUR_BITS}"/><feFuncG type="discrete" tableValues="{_FOUR_BITS}"/>'
             f'<feFuncB type="discrete" tableValues="{_FOUR_BITS}"/><feFuncA type="discrete" tableValues="0 1"/>'
             '</feComponentTransfer></filter>')


def picture_document(pic, width, height, scale):
    """The picture alone as an SVG document of width x height points at the scale, its top-left corner at (0, 0)."""
    body = (f'<g transform="translate(0 0)"><svg x="0" y="0" width="{width * scale}" height="{height * scale}" '
            f'viewBox="0 0 {width} {height}" overflow="hidden">{pic.svg}</svg></g>')
    return svg_document(width * scale, height * scale, body, [pic.ink])


def _placed(pic, width, height, scale, x, y, rotated):
    """The picture at (x, y) pixels of a texture, width x height points at the scale.

    The renderer rounds gradient colours by where a pixel lies on the whole surface it draws, so a picture drawn in
    place would change by a step here and there with its place on the sheet and the sheet's size. Each picture is
    drawn on its own surface instead (an embedded document of its own size) and set on the sheet pixel for pixel:
    a frame has the same pixels on any sheet, wherever it is packed."""
    document = base64.b64encode(picture_document(pic, width, height, scale).encode("utf-8")).decode("ascii")
    image = (f'<image x="0" y="0" width="{width * scale}" height="{height * scale}" '
             f'xlink:href="data:image/svg+xml;base64,{document}"/>')
    if rotated:
        # Stored turned 90 degrees clockwise: the upright top-left corner lands at the stored top-right.
        return f'<g transform="translate({x + height * scale} {y}) rotate(90)">{image}</g>'
    return f'<g transform="translate({x} {y})">{image}</g>'


def svg_document(width, height, body, inks, depth=8):
    """A whole texture: the icons and gradients the pictures use, defined once, then the pictures."""
    icons, defs = set(), {}
    for ink in inks:
        icons |= ink.icons
        defs.update(ink.defs)
    parts = [draw.LIBRARY.definition(icon) for icon in sorted(icons)] + [defs[k] for k in sorted(defs)]
    if depth == 4:
        parts.append(_QUANTIZE.format(w=width, h=height))
        body = f'<g filter="url(#four-bits)">{body}</g>'
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{width}" '
            f'height="{height}" viewBox="0 0 {width} {height}"><defs>{"".join(parts)}</defs>{body}</svg>')


def image_svg(name, width, height, scale):
    """A whole image (a layout's texture) as an SVG document of its size in pixels."""
    return picture_document(picture(name, width, height), width, height, scale)


def unlisted_frames(sheets, image_entries=()):
    """One line for each frame the art table does not name (drawn as its family's panel)."""
    lines = []
    for sheet in sheets:
        for frame in sheet.frames.values():
            if frame.transparent or frame.white:
                continue
            pic = picture(frame.name, frame.width, frame.height)
            if not pic.listed:
                lines.append(f"no art for '{frame.name}' ({sheet.name}): a {pic.family} panel reading "
                             f"'{pic.caption}'")
    for sheet_file, name, size in image_entries:
        if sheet_file:
            continue
        width, height = size or DEFAULT_SIZE
        pic = picture(name, width, height)
        if not pic.listed:
            lines.append(f"no art for '{name}' (an image): a {pic.family} panel reading '{pic.caption}'")
    return lines


# ---------------------------------------------------------------------------------------------------------------

# Writing


def _rect(x, y, w, h):
    return f"{{{{{x},{y}}},{{{w},{h}}}}}"


def frame_entry(fmt, x, y, w, h, rotated, aliases):
    """The property-list dictionary of one frame in the given format; sizes are the upright size in pixels."""
    if fmt == 0:
        return {"x": float(x), "y": float(y), "width": float(w), "height": float(h),
                "offsetX": 0.0, "offsetY": 0.0, "originalWidth": w, "originalHeight": h}
    entry = {"frame": _rect(x, y, w, h), "offset": "{0,0}", "sourceSize": f"{{{w},{h}}}"}
    if fmt == 2:
        entry["rotated"] = rotated
    elif fmt == 3:
        entry = {"aliases": list(aliases), "spriteOffset": "{0,0}", "spriteSize": f"{{{w},{h}}}",
                 "spriteSourceSize": f"{{{w},{h}}}", "textureRect": _rect(x, y, w, h), "textureRotated": rotated}
    return entry


def build_sheet(sheet, scale, guests=()):
    """(SVG document of the texture, property-list dictionary) of the sheet at the given pixels per point; with guests
    (sheets @on this one), their frames share the texture and the result's third item holds their dictionaries."""
    packed = dataclasses.replace(sheet, frames=dict(sheet.frames))
    for guest in guests:
        packed.frames.update(guest.frames)
    width, height, places = pack(packed, scale)
    body, frames = [], {}
    for frame in packed.frames.values():
        x, y = places[frame.name]
        w, h = frame.width * scale, frame.height * scale
        rotated = stored_rotated(frame, sheet)
        if frame.white:
            # The padding pixel next to each side is white too, so a pixel filtered at the frame's edge stays white.
            tw, th = (h, w) if rotated else (w, h)
            body.append(f'<rect x="{x - 1}" y="{y - 1}" width="{tw + 2}" height="{th + 2}" fill="#fff" '
                        f'shape-rendering="crispEdges"/>')
        elif not frame.transparent:
            pic = picture(frame.name, frame.width, frame.height)
            body.append(_placed(pic, frame.width, frame.height, scale, x, y, rotated))
        aliases = frame.aliases if sheet.format == 3 else []
        frames[frame.name] = frame_entry(sheet.format, x, y, w, h, rotated, aliases)
        if sheet.format != 3:
            for alias in frame.aliases:
                frames[alias] = frame_entry(sheet.format, x, y, w, h, rotated, [])
    texture_name = sheet.name.rsplit("/", 1)[-1] + ".png"

    def plist_of(owner):
        names = set(owner.frames) | {a for f in owner.frames.values() for a in f.aliases}
        plist = {"frames": {name: entry for name, entry in frames.items() if name in names}}
        if owner.metadata:
            plist["metadata"] = {"format": sheet.format, "size": f"{{{width},{height}}}",
                                 "textureFileName": texture_name, "realTextureFileName": texture_name}
        return plist

    svg = svg_document(width, height, "".join(body), [], sheet.depth)
    if guests:
        return svg, plist_of(sheet), [plist_of(guest) for guest in guests]
    return svg, plist_of(sheet)


def _write_atomically(path, blob):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(blob)
    os.replace(temporary, path)


def sheet_jobs(sheet, out_dir, resolutions, guests=()):
    """Writes the property lists of the sheet and its guests for each (folder, scale) and returns (written paths
    relative to out_dir, render jobs of its textures)."""
    written, jobs = [], []
    for folder, scale in resolutions:
        svg, plist, guest_plists = build_sheet(sheet, scale, guests) if guests else build_sheet(sheet, scale) + ([],)
        base = f"{folder}/{sheet.name}"
        jobs.append((svg, os.path.join(out_dir, base + ".png")))
        written.append(base + ".png")
        for owner, owner_plist in [(sheet, plist)] + list(zip(guests, guest_plists)):
            path = f"{folder}/{owner.name}.plist"
            _write_atomically(os.path.join(out_dir, path), plistlib.dumps(owner_plist, sort_keys=False))
            written.append(path)
    return written, jobs


def guests_by_host(sheets):
    """{host sheet name: [its guest sheets]}, checking each @on line."""
    by_name = {sheet.name: sheet for sheet in sheets}
    guests = {}
    for sheet in sheets:
        if not sheet.host:
            continue
        host = by_name.get(sheet.host)
        if host is None or host.host or host is sheet:
            raise SheetError(f"{sheet.host_where}: @on names '{sheet.host}', which is not a sheet with a texture of "
                             f"its own")
        if host.name.rsplit("/", 1)[0] != sheet.name.rsplit("/", 1)[0] or host.format != sheet.format or \
                host.metadata != sheet.metadata:
            raise SheetError(f"{sheet.host_where}: @on needs a sheet of the same folder, format and metadata")
        guests.setdefault(host.name, []).append(sheet)
    return guests


def write_sheet(sheet, out_dir, resolutions):
    """Writes the sheet for each (folder, scale); returns the written paths relative to out_dir."""
    written, jobs = sheet_jobs(sheet, out_dir, resolutions)
    render.render_all(jobs)
    return written


def copy_licences(out_dir):
    """The icon sets' licences, into the bundle beside the art they cover."""
    with open(LICENCES, "rb") as f:
        _write_atomically(os.path.join(out_dir, LICENCES_IN_BUNDLE), f.read())
    return [LICENCES_IN_BUNDLE]


def parse_resolutions(text):
    resolutions = []
    for folder in filter(None, text.split(",")):
        if folder not in RESOLUTIONS:
            raise SheetError(f"unknown resolution folder '{folder}' (known: {', '.join(RESOLUTIONS)})")
        resolutions.append((folder, RESOLUTIONS[folder]))
    if not resolutions:
        raise SheetError("no resolution folder given")
    return resolutions


def duplicate_frames(sheets):
    """Lines naming each frame name (or alias) found in more than one sheet; the first sheet loaded wins."""
    owner, lines = {}, []
    for sheet in sheets:
        for name in list(sheet.frames) + list(sheet.aliases):
            if name in owner and owner[name] != sheet.name:
                lines.append(f"frame '{name}' is in both {owner[name]} and {sheet.name}")
            owner.setdefault(name, sheet.name)
    return lines


def _remove_stale(out_dir, written):
    """Removes files an earlier run wrote that this run did not (a sheet renamed or removed)."""
    manifest = os.path.join(out_dir, MANIFEST)
    try:
        with open(manifest, encoding="utf-8") as f:
            previous = f.read().splitlines()
    except OSError:
        previous = []
    for rel in set(previous) - set(written):
        try:
            os.remove(os.path.join(out_dir, rel))
        except OSError:
            pass
    _write_atomically(manifest, "".join(rel + "\n" for rel in written).encode("utf-8"))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--lists", required=True, help="folder of the sheet list files (*.txt)")
    parser.add_argument("--out", required=True, help="bundle folder; sheets go to <out>/<resolution>/")
    parser.add_argument("--design", help="folder of the design files, for @design lines")
    parser.add_argument("--layout-frames", action="append", default=[],
                        help="the frames and images the layouts name (sgbc frames); may be given again")
    parser.add_argument("--resolutions", default="sd,hd,uhd", help="comma-separated resolution folders")
    parser.add_argument("--stamp", help="file touched after a successful run (for the build)")
    args = parser.parse_args(argv)
    try:
        resolutions = parse_resolutions(args.resolutions)
        documents = collect_content_frames.load_design(args.design) if args.design else None
        layout_frames = [entry for path in args.layout_frames for entry in read_layout_frames(path)]
        sheets = read_sheets(args.lists, documents, layout_frames)
        for line in duplicate_frames(sheets):
            print(f"sheetgen: warning: {line}", file=sys.stderr)
        for line in unlisted_frames(sheets, layout_frames):
            print(f"sheetgen: {line}", file=sys.stderr)
        written, jobs = [], []
        guests = guests_by_host(sheets)
        for sheet in sheets:
            if sheet.host:
                continue
            sheet_written, sheet_render = sheet_jobs(sheet, args.out, resolutions, guests.get(sheet.name, []))
            written += sheet_written
            jobs += sheet_render
        image_written, image_render = write_layout_images(layout_frames, args.out, resolutions)
        written += image_written + copy_licences(args.out)
        render.render_all(jobs + image_render)
        _remove_stale(args.out, written)
    except (SheetError, collect_content_frames.DesignError, draw.IconError, render.RenderError, OSError) as e:
        print(f"sheetgen: {e}", file=sys.stderr)
        return 1
    frames = sum(len(s.frames) for s in sheets)
    print(f"sheetgen: {len(sheets)} sheets, {frames} frames, in {', '.join(f for f, _ in resolutions)}")
    if args.stamp:
        _write_atomically(args.stamp, b"")
    return 0


if __name__ == "__main__":
    sys.exit(main())

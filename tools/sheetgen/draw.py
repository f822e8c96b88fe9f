"""SVG drawing for the sprite sheets: the icon library (art/icons), the palette and the shapes the art table
composes. Every function returns SVG elements in the frame's own points (0..w across, 0..h down); the sheet
generator places them at their packed position and scale and renders the whole sheet in one pass.
"""
import hashlib
import math
import os
import re
from xml.sax.saxutils import escape

ICONS_DIR = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "art", "icons")
FONT = "DejaVu Sans"

# The game's palette: the layouts' navy panels, gold titles, green actions, and one colour a kind of thing.
NAVY_DEEP = (14, 22, 44)
NAVY = (24, 40, 80)
BLUE = (30, 52, 92)
ROYAL = (43, 92, 184)
SKY = (87, 146, 229)
STEEL = (180, 200, 230)
GOLD = (255, 210, 90)
AMBER = (240, 160, 48)
GREEN = (103, 193, 37)
GRASS = (62, 142, 58)
TEAL = (32, 160, 140)
RED = (224, 60, 50)
PINK = (240, 70, 130)
PURPLE = (140, 80, 200)
CYAN = (64, 200, 255)
ORANGE = (250, 140, 20)
BROWN = (150, 100, 60)
GREY = (138, 148, 166)
DARK = (40, 40, 48)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# Card categories, from the plainest to the rarest.
CATEGORY = {"standard": (138, 148, 166), "bronze": (180, 112, 60), "silver": (174, 184, 200),
            "gold": (230, 180, 40), "diamond": (90, 200, 240)}


class IconError(Exception):
    pass


def hex_colour(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(c)))) for c in rgb[:3])


def shade(rgb, factor):
    """Darker below 1, lighter towards white above 1."""
    if factor <= 1:
        return tuple(c * factor for c in rgb[:3])
    t = min(1.0, factor - 1)
    return tuple(c + (255 - c) * t for c in rgb[:3])


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a[:3], b[:3]))


def n(value):
    """A number as short SVG text."""
    value = round(value, 3)
    return str(int(value)) if value == int(value) else repr(value)


def alpha_attributes(opacity):
    """See-through paint without group opacity (which renders an element through a whole-texture layer)."""
    if opacity >= 1:
        return ""
    return f' fill-opacity="{n(opacity)}" stroke-opacity="{n(opacity)}"'


def text_escape(text):
    return escape(text, {'"': "&quot;"})


# ---------------------------------------------------------------------------------------------------------------
# Icons


class IconLibrary:
    """The icons of art/icons/<set>/<name>.svg, each read once a run: an id "set/name" gives a <g> definition the
    sheet document holds once and a <use> that places it."""

    VIEWBOX_RE = re.compile(r'viewBox="\s*([-\d.]+)[\s,]+([-\d.]+)[\s,]+([-\d.]+)[\s,]+([-\d.]+)\s*"')
    BODY_RE = re.compile(r"<svg\b[^>]*>(.*)</svg>\s*$", re.S)

    def __init__(self, root=ICONS_DIR):
        self.root = root
        self.cache = {}

    def path(self, icon):
        icon_set, _, name = icon.partition("/")
        return os.path.join(self.root, icon_set, name + ".svg")

    def exists(self, icon):
        return os.path.isfile(self.path(icon))

    def load(self, icon):
        """(min x, min y, width, height, inner SVG) of the icon."""
        if icon not in self.cache:
            try:
                with open(self.path(icon), encoding="utf-8") as f:
                    text = f.read()
            except OSError as e:
                raise IconError(f"icon '{icon}': cannot read {self.path(icon)}: {e.strerror}") from e
            box, body = self.VIEWBOX_RE.search(text), self.BODY_RE.search(text)
            if not box or not body:
                raise IconError(f"icon '{icon}': {self.path(icon)} is not an SVG with a viewBox")
            self.cache[icon] = tuple(float(v) for v in box.groups()) + (body.group(1).strip(),)
        return self.cache[icon]

    def definition(self, icon):
        x, y, w, h, body = self.load(icon)
        return f'<g id="{icon_id(icon)}">{body}</g>'


LIBRARY = IconLibrary()


def icon_id(icon):
    return "i-" + re.sub(r"[^A-Za-z0-9_-]", "-", icon)


class Ink:
    """What a picture's elements need besides themselves: icons and gradients, kept once per sheet document."""

    def __init__(self):
        self.icons = set()
        self.defs = {}

    def gradient(self, kind, stops, **attributes):
        """The id of a linear or radial gradient of (offset, colour, opacity) stops, made once."""
        key = (kind, tuple(stops), tuple(sorted(attributes.items())))
        name = "g" + hashlib.md5(repr(key).encode("utf-8")).hexdigest()[:10]
        if name not in self.defs:
            attrs = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in sorted(attributes.items()))
            body = "".join(f'<stop offset="{n(o)}" stop-color="{hex_colour(c)}" stop-opacity="{n(a)}"/>'
                           for o, c, a in stops)
            self.defs[name] = f'<{kind}Gradient id="{name}"{attrs}>{body}</{kind}Gradient>'
        return name


def glyph(ink, icon, x, y, size, colour=WHITE, opacity=1.0, shadow=True, flip=False):
    """The icon fitted in the size x size square at (x, y); a one-colour glyph takes the colour, with a soft dark copy
    below it so that it stands off its tile."""
    ink.icons.add(icon)
    left, top, width, height, _ = LIBRARY.load(icon)
    scale = size / max(width, height)
    dx = x + (size - width * scale) / 2 - left * scale
    dy = y + (size - height * scale) / 2 - top * scale
    mirror = f" translate({n(width * scale)} 0) scale(-1 1)" if flip else ""
    out = []
    if shadow and colour is not None:
        off = max(size * 0.04, 0.4)
        out.append(f'<use href="#{icon_id(icon)}" transform="translate({n(dx)} {n(dy + off)}){mirror} '
                   f'scale({n(scale)})" color="#000" fill="#000" fill-opacity="{n(0.35 * opacity)}"/>')
    paint = f' color="{hex_colour(colour)}" fill="{hex_colour(colour)}"' if colour is not None else ""
    alpha = alpha_attributes(opacity)
    out.append(f'<use href="#{icon_id(icon)}" transform="translate({n(dx)} {n(dy)}){mirror} scale({n(scale)})"'
               f'{paint}{alpha}/>')
    return "".join(out)


# ---------------------------------------------------------------------------------------------------------------
# Shapes


def rect(x, y, w, h, fill, rx=0, stroke=None, stroke_width=1, opacity=1.0, extra=""):
    attrs = f' rx="{n(rx)}"' if rx else ""
    if stroke is not None:
        attrs += f' stroke="{hex_colour(stroke)}" stroke-width="{n(stroke_width)}"'
    if opacity < 1:
        attrs += alpha_attributes(opacity)
    paint = fill if isinstance(fill, str) else hex_colour(fill)
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(max(w, 0))}" height="{n(max(h, 0))}" fill="{paint}"{attrs}{extra}/>'


def circle(cx, cy, r, fill, stroke=None, stroke_width=1, opacity=1.0):
    attrs = ""
    if stroke is not None:
        attrs += f' stroke="{hex_colour(stroke)}" stroke-width="{n(stroke_width)}"'
    if opacity < 1:
        attrs += alpha_attributes(opacity)
    paint = "none" if fill is None else fill if isinstance(fill, str) else hex_colour(fill)
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{paint}"{attrs}/>'


def ellipse(cx, cy, rx, ry, fill, opacity=1.0, stroke=None, stroke_width=1):
    attrs = alpha_attributes(opacity)
    if stroke is not None:
        attrs += f' stroke="{hex_colour(stroke)}" stroke-width="{n(stroke_width)}"'
    paint = "none" if fill is None else fill if isinstance(fill, str) else hex_colour(fill)
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{paint}"{attrs}/>'


def path(d, fill, stroke=None, stroke_width=1, opacity=1.0, extra=""):
    attrs = ""
    if stroke is not None:
        attrs += (f' stroke="{hex_colour(stroke)}" stroke-width="{n(stroke_width)}" stroke-linejoin="round" '
                  f'stroke-linecap="round"')
    if opacity < 1:
        attrs += alpha_attributes(opacity)
    paint = "none" if fill is None else fill if isinstance(fill, str) else hex_colour(fill)
    return f'<path d="{d}" fill="{paint}"{attrs}{extra}/>'


def polygon(points, fill, stroke=None, stroke_width=1, opacity=1.0):
    d = "M" + " L".join(f"{n(x)} {n(y)}" for x, y in points) + " Z"
    return path(d, fill, stroke, stroke_width, opacity)


def text(ink, caption, x, y, size, colour=WHITE, anchor="middle", weight="bold", outline=True):
    """One line of text with its baseline at y; a dark outline keeps it readable on any colour."""
    body = text_escape(caption)
    common = (f'x="{n(x)}" y="{n(y)}" font-family="{FONT}" font-weight="{weight}" font-size="{n(size)}" '
              f'text-anchor="{anchor}"')
    out = ""
    if outline:
        out += (f'<text {common} fill="#000" stroke="#000" stroke-width="{n(size * 0.18)}" stroke-linejoin="round" '
                f'fill-opacity="0.55" stroke-opacity="0.55">{body}</text>')
    return out + f'<text {common} fill="{hex_colour(colour)}">{body}</text>'


def fitted_text(ink, caption, w, h, colour=WHITE, max_size=None, cy=None):
    """The caption centred in w x h, as large as fits (DejaVu Sans Bold is about 0.68 em a character)."""
    size = min(h * 0.62, (w * 0.92) / max(1, 0.68 * len(caption)))
    if max_size:
        size = min(size, max_size)
    cy = h / 2 if cy is None else cy
    return text(ink, caption, w / 2, cy + size * 0.36, size, colour)


def tile(ink, w, h, colour, radius=None, border=True, gloss=True, inset=0.0, opacity=1.0):
    """The rounded tile every icon stands on: the colour, a lighter top, a darker rim."""
    r = min(w, h) * 0.22 if radius is None else radius
    sw = max(0.6, min(w, h) * 0.05)
    x, y, tw, th = inset + sw / 2, inset + sw / 2, w - 2 * inset - sw, h - 2 * inset - sw
    top, bottom = shade(colour, 1.22), shade(colour, 0.82)
    grad = ink.gradient("linear", ((0, top, 1), (1, bottom, 1)), x1="0", y1="0", x2="0", y2="1")
    out = rect(x, y, tw, th, f"url(#{grad})", rx=r, stroke=shade(colour, 0.55) if border else None,
               stroke_width=sw, opacity=opacity)
    if gloss:
        out += rect(x + sw, y + sw, tw - 2 * sw, th * 0.42, WHITE, rx=max(r - sw, 0), opacity=0.16 * opacity)
    return out


def round_tile(ink, w, h, colour, border=True):
    """A disc of the colour, lighter on top, for medals, badges and counters."""
    r = min(w, h) / 2
    sw = max(0.6, r * 0.1)
    grad = ink.gradient("linear", ((0, shade(colour, 1.25), 1), (1, shade(colour, 0.8), 1)),
                        x1="0", y1="0", x2="0", y2="1")
    out = circle(w / 2, h / 2, r - sw / 2, f"url(#{grad})", stroke=shade(colour, 0.55) if border else None,
                 stroke_width=sw)
    out += ellipse(w / 2, h / 2 - r * 0.35, r * 0.6, r * 0.35, WHITE, opacity=0.15)
    return out


def icon_tile(ink, icon, w, h, colour, fill=0.68, glyph_colour=WHITE, shape="rounded"):
    """A white glyph on a tile of the colour: the look of every item, resource and menu picture."""
    side = min(w, h)
    out = round_tile(ink, w, h, colour) if shape == "round" else tile(ink, w, h, colour)
    size = side * fill
    return out + glyph(ink, icon, (w - size) / 2, (h - size) / 2, size, glyph_colour)


def panel(ink, w, h, colour, border=None, radius=None, gloss=False, opacity=1.0):
    """A flat panel (nine-slice backs, rows, bars): a colour with a rim of its darker shade."""
    side = min(w, h)
    r = side * 0.3 if radius is None else radius
    sw = max(0.5, min(side * 0.16, 1.5))
    out = rect(sw / 2, sw / 2, w - sw, h - sw, colour, rx=r, stroke=border or shade(colour, 0.6),
               stroke_width=sw, opacity=opacity)
    if gloss:
        out += rect(sw, sw, w - 2 * sw, h * 0.45, WHITE, rx=max(r - sw, 0), opacity=0.18 * opacity)
    return out


def button(ink, w, h, colour, look="normal", side=None):
    """A bevelled button back: lit top and dark bottom edges; pressed swaps them and darkens, grey is washed out,
    dim is grey in shadow (for white texts left on it). side: the corners and edges of a back that side long, so a
    back drawn whole matches a small nine-slice one stretched to its size."""
    if look in ("grey", "dim"):
        colour = mix(colour, GREY, 0.8)
    if look == "dim":
        colour = shade(colour, 0.6)
    if look == "pressed":
        colour = shade(colour, 0.8)
    side = min(w, h) if side is None else side
    r = side * 0.3
    bevel = max(0.6, side * 0.14)
    light, dark = shade(colour, 1.35), shade(colour, 0.55)
    if look == "pressed":
        light, dark = dark, light
    out = rect(0, 0, w, h, dark, rx=r)
    out += rect(0, 0, w, h - bevel, light, rx=r)
    out += rect(bevel * 0.6, bevel * 0.6, w - bevel * 1.2, h - bevel * 1.8, colour, rx=max(r - bevel * 0.6, 0))
    return out


def card_slot(ink, w, h, lit=False):
    """An empty place for a card: a dark card-shaped well with a dashed edge, brighter while pressed."""
    side = min(w, h)
    r, edge = side * 0.08, max(1.0, side * 0.03)
    fill, line = (mix(NAVY, ROYAL, 0.5), STEEL) if lit else (NAVY, SKY)
    dash = f' stroke-dasharray="{n(side * 0.1)} {n(side * 0.06)}"'
    return rect(edge / 2, edge / 2, w - edge, h - edge, fill, rx=r, stroke=line, stroke_width=edge, extra=dash)


def glow(ink, w, h, colour, strength=0.9, shape="circle"):
    """A soft light fading out from the middle."""
    grad = ink.gradient("radial", ((0, colour, strength), (0.55, colour, strength * 0.45), (1, colour, 0)),
                        cx="0.5", cy="0.5", r="0.5")
    if shape == "circle":
        return ellipse(w / 2, h / 2, w / 2, h / 2, f"url(#{grad})")
    return rect(0, 0, w, h, f"url(#{grad})")


def band_glow(ink, w, h, colour, strength=0.8, vertical=False):
    """A light across a strip, brightest in its middle."""
    stops = ((0, colour, 0), (0.5, colour, strength), (1, colour, 0))
    grad = ink.gradient("linear", stops, x1="0", y1="0", x2="0" if vertical else "1", y2="1" if vertical else "0")
    return rect(0, 0, w, h, f"url(#{grad})")


def arrow(ink, w, h, direction, colour, outline=True):
    """A solid arrow head pointing up, down, left or right, filling the frame."""
    pts = {"up": [(0.5, 0.08), (0.94, 0.9), (0.06, 0.9)], "down": [(0.06, 0.1), (0.94, 0.1), (0.5, 0.92)],
           "left": [(0.08, 0.5), (0.9, 0.06), (0.9, 0.94)], "right": [(0.1, 0.06), (0.92, 0.5), (0.1, 0.94)]}
    points = [(x * w, y * h) for x, y in pts[direction]]
    sw = max(0.5, min(w, h) * 0.08)
    return polygon(points, colour, stroke=shade(colour, 0.5) if outline else None, stroke_width=sw)


def chevron(ink, w, h, direction, colour):
    """A thick chevron (list arrows, the settings' row arrow)."""
    sw = min(w, h) * 0.22
    if direction in ("right", "left"):
        x0, x1 = (0.3, 0.7) if direction == "right" else (0.7, 0.3)
        d = f"M{n(x0 * w)} {n(0.18 * h)} L{n(x1 * w)} {n(0.5 * h)} L{n(x0 * w)} {n(0.82 * h)}"
    else:
        y0, y1 = (0.3, 0.7) if direction == "down" else (0.7, 0.3)
        d = f"M{n(0.18 * w)} {n(y0 * h)} L{n(0.5 * w)} {n(y1 * h)} L{n(0.82 * w)} {n(y0 * h)}"
    return path(d, None, stroke=colour, stroke_width=sw)


def star_points(cx, cy, r_out, r_in, points=5, turn=-90):
    out = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


def star(ink, w, h, colour, outline=True):
    r = min(w, h) / 2
    pts = star_points(w / 2, h / 2 + r * 0.06, r * 0.96, r * 0.42)
    return polygon(pts, colour, stroke=shade(colour, 0.55) if outline else None, stroke_width=max(0.5, r * 0.08))


def check_mark(ink, w, h, colour=GREEN, outline=True):
    s = min(w, h)
    d = (f"M{n(w * 0.16)} {n(h * 0.52)} L{n(w * 0.4)} {n(h * 0.76)} L{n(w * 0.86)} {n(h * 0.22)}")
    out = ""
    if outline:
        out += path(d, None, stroke=shade(colour, 0.45), stroke_width=s * 0.26)
    return out + path(d, None, stroke=colour, stroke_width=s * 0.17)


def cross_mark(ink, w, h, colour=RED):
    s = min(w, h)
    d = f"M{n(w * 0.22)} {n(h * 0.22)} L{n(w * 0.78)} {n(h * 0.78)} M{n(w * 0.78)} {n(h * 0.22)} L{n(w * 0.22)} {n(h * 0.78)}"
    return path(d, None, stroke=shade(colour, 0.45), stroke_width=s * 0.26) + path(d, None, stroke=colour,
                                                                                  stroke_width=s * 0.17)


def plus_mark(ink, w, h, colour=WHITE):
    s = min(w, h)
    d = f"M{n(w / 2)} {n(h * 0.2)} L{n(w / 2)} {n(h * 0.8)} M{n(w * 0.2)} {n(h / 2)} L{n(w * 0.8)} {n(h / 2)}"
    return path(d, None, stroke=shade(colour, 0.4), stroke_width=s * 0.26) + path(d, None, stroke=colour,
                                                                                 stroke_width=s * 0.16)


def bar(ink, w, h, colour, back=None):
    """A bar fill (or its back): rounded ends, a light line along its top."""
    r = min(h / 2, w / 2)
    out = ""
    if back is not None:
        out += rect(0, 0, w, h, back, rx=r)
    out += rect(0, 0, w, h, colour, rx=r, stroke=shade(colour, 0.6), stroke_width=max(0.4, min(h, w) * 0.12))
    out += rect(r * 0.6, h * 0.14, max(w - r * 1.2, 0), h * 0.26, WHITE, rx=h * 0.13, opacity=0.35)
    return out


def card_shape(w, h):
    return min(w, h) * 0.1


def flag_stripes(w, h, colours, vertical=True):
    """A flag of equal bands."""
    out = ""
    k = len(colours)
    for i, c in enumerate(colours):
        if vertical:
            out += rect(w * i / k, 0, w / k + 0.01, h, c)
        else:
            out += rect(0, h * i / k, w, h / k + 0.01, c)
    return out

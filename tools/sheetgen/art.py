"""The art table: what each frame of the sprite sheets shows.

Each entry maps frame names (an exact name or a regular expression over the whole name) to a picture: an icon of
art/icons on a tile of the palette, a shape drawn here (panels, bars, bevelled buttons, arrows, glows), or a
composition (a building on its plot, a card's frame by category, a crest layer, a kit, a flag, the pitch). A frame
no entry names is drawn as a panel of its family's colour with a short caption made from its name, and the
generator lists it so that the table can be completed.

    picture(name, width, height) -> Picture    (points; the sheet generator scales and places it)
"""
import functools
import json
import os
import re
from dataclasses import dataclass, field

import draw as d
from draw import (AMBER, BLACK, BLUE, BROWN, CATEGORY, CYAN, DARK, GOLD, GRASS, GREEN, GREY, NAVY, NAVY_DEEP,
                  ORANGE, PINK, PURPLE, RED, ROYAL, SKY, STEEL, TEAL, WHITE)

GI = "game-icons/"
TW = "twemoji/"
EFFORT = (222, 116, 69)  # the effort handle's orange


@dataclass
class Picture:
    svg: str
    caption: str = None  # text written on the picture, if any (never the frame's file name)
    family: str = ""
    listed: bool = True  # False: no entry names the frame, it is its family's panel
    ink: d.Ink = field(default_factory=d.Ink)


# ---------------------------------------------------------------------------------------------------------------
# Pictures the entries are made of: each is a function (ink, w, h) -> svg.


def icon(name, colour, fill=0.68, shape="rounded", glyph_colour=WHITE):
    """A glyph on a tile of the colour (the game's one icon look)."""
    return lambda ink, w, h: d.icon_tile(ink, GI + name, w, h, colour, fill, glyph_colour, shape)


def glyph(name, colour=WHITE, fill=0.9, shadow=True, flip=False):
    """A glyph alone, for pictures drawn over a back of their own (footer buttons, achievement medals)."""
    def make(ink, w, h):
        size = min(w, h) * fill
        return d.glyph(ink, GI + name, (w - size) / 2, (h - size) / 2, size, colour, shadow=shadow, flip=flip)
    return make


def emoji(code, fill=1.0):
    """A full-colour picture, where colour says more than a glyph (the ball, flags)."""
    def make(ink, w, h):
        size = min(w, h) * fill
        return d.glyph(ink, TW + code, (w - size) / 2, (h - size) / 2, size, None, shadow=False)
    return make


def labelled(picture, label, colour=WHITE):
    """A picture with a short value in its bottom-right corner ("5m", "x3")."""
    def make(ink, w, h):
        size = min(w, h) * 0.34
        return picture(ink, w, h) + d.text(ink, label, w * 0.96, h * 0.95, size, colour, anchor="end")
    return make


def pile(name, colour, count):
    """A tile with count glyphs heaped on it: a bigger pack shows more."""
    spots = {1: [(0.5, 0.5, 0.68)], 2: [(0.38, 0.42, 0.5), (0.62, 0.6, 0.5)],
             3: [(0.32, 0.58, 0.44), (0.68, 0.58, 0.44), (0.5, 0.36, 0.44)],
             4: [(0.32, 0.38, 0.4), (0.68, 0.38, 0.4), (0.32, 0.64, 0.4), (0.68, 0.64, 0.4)],
             5: [(0.28, 0.64, 0.36), (0.5, 0.66, 0.36), (0.72, 0.64, 0.36), (0.39, 0.4, 0.36), (0.61, 0.4, 0.36)],
             6: [(0.26, 0.68, 0.34), (0.5, 0.7, 0.34), (0.74, 0.68, 0.34), (0.38, 0.46, 0.34), (0.62, 0.46, 0.34),
                 (0.5, 0.24, 0.34)]}

    def make(ink, w, h):
        s = min(w, h)
        out = d.tile(ink, w, h, colour)
        for x, y, size in spots[count]:
            out += d.glyph(ink, GI + name, x * w - s * size / 2, y * h - s * size / 2, s * size)
        return out
    return make


def shape(function, *args, **kwargs):
    return lambda ink, w, h: function(ink, w, h, *args, **kwargs)


def layers(*pictures):
    return lambda ink, w, h: "".join(p(ink, w, h) for p in pictures)


def inset(picture, fraction):
    """The picture drawn smaller, centred."""
    def make(ink, w, h):
        iw, ih = w * fraction, h * fraction
        return (f'<g transform="translate({d.n((w - iw) / 2)} {d.n((h - ih) / 2)})">' + picture(ink, iw, ih)
                + "</g>")
    return make


def centred(picture, width, height):
    """The picture drawn in a box of its own size in points, centred (an icon that matches a sprite laid over it)."""
    def make(ink, w, h):
        iw, ih = min(w, width), min(h, height)
        return (f'<g transform="translate({d.n((w - iw) / 2)} {d.n((h - ih) / 2)})">' + picture(ink, iw, ih)
                + "</g>")
    return make


def thin_arrow(colour):
    """A long thin arrow pointing right: a shaft the frame's length and a head as high as the frame."""
    def make(ink, w, h):
        head = min(w, h * 1.6)
        shaft = h * 0.44
        y0 = (h - shaft) / 2
        pts = [(0, y0), (w - head, y0), (w - head, 0), (w, h / 2), (w - head, h), (w - head, y0 + shaft),
               (0, y0 + shaft)]
        return d.polygon(pts, colour, stroke=d.shade(colour, 0.5), stroke_width=max(0.5, h * 0.1))
    return make


def nothing(ink, w, h):
    return ""


# ---------------------------------------------------------------------------------------------------------------
# Compositions


BUILDINGS = {
    # kind: (icon, colour)
    "stadium": ("soccer-field", GREEN), "management": ("office-chair", ROYAL), "research": ("microscope", SKY),
    "training": ("whistle", ORANGE), "playerBase": ("person", PURPLE), "fanClub": ("cheerful", PINK),
    "shops": ("shop", TEAL), "lab": ("test-tubes", CYAN), "office": ("scroll-quill", BLUE), "museum": ("greek-temple", BROWN),
    "members": ("id-card", PURPLE), "giftShop": ("present", RED), "exchanger": ("trade", AMBER),
}
# The rows of the member office, gift shop and exchanger pages: (icon, colour) by the frame's name.
PAGE_ICONS = {
    "Fee": ("receive-money", GOLD), "Fans": ("cheerful", PINK), "Losses": ("thumb-down", RED),
    "Goods": ("shirt", RED), "Upgrade": ("upgrade", GREEN), "Gifts": ("present", PINK),
    "Trade": ("trade", AMBER), "Research": ("microscope", SKY), "Travel": ("airplane-departure", ROYAL),
}
LEVEL_COLOURS = [GREY, CATEGORY["bronze"], CATEGORY["bronze"], CATEGORY["silver"], CATEGORY["silver"],
                 CATEGORY["gold"], CATEGORY["gold"], CATEGORY["gold"], CATEGORY["diamond"], CATEGORY["diamond"],
                 CATEGORY["diamond"]]


def plot_diamond(w, h, top, colour, border, ink=None):
    """The isometric plot a building stands on: a diamond twice as wide as high, with its earth side below."""
    cx, half_w, half_h = w / 2, w * 0.48, w * 0.24
    cy = top + half_h
    side = max(1.0, w * 0.035)
    pts = [(cx, top), (cx + half_w, cy), (cx, cy + half_h), (cx - half_w, cy)]
    earth = [(cx - half_w, cy), (cx, cy + half_h), (cx + half_w, cy), (cx + half_w, cy + side),
             (cx, cy + half_h + side), (cx - half_w, cy + side)]
    return (d.polygon(earth, d.shade(colour, 0.5)) +
            d.polygon(pts, colour, stroke=border, stroke_width=max(0.5, w * 0.012)))


def building_lot(w, h):
    """Where a building picture stands in its box: the 2:1 footprint of its plot at the box's bottom middle.
    (cx, bottom, u): u is the footprint's height, the box's height for a picture of its plot's content size."""
    u = min(h, w / 2)
    return w / 2, h, u


def lot_diamond(cx, bottom, u, colour):
    """The plot's grass diamond over its whole footprint, with its earth side below."""
    hw, side = u * 0.95, u * 0.04
    hh = hw / 2
    cy = bottom - side - hh
    pts = [(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)]
    earth = [(cx - hw, cy), (cx, cy + hh), (cx + hw, cy), (cx + hw, cy + side), (cx, cy + hh + side),
             (cx - hw, cy + side)]
    return (d.polygon(earth, d.shade(colour, 0.5)) +
            d.polygon(pts, colour, stroke=d.shade(colour, 0.7), stroke_width=max(0.5, u * 0.012)))


def building(kind, level):
    """A building of its kind at its level, drawn to fill its plot's footprint: a block standing on the plot's grass
    diamond, its roof near the top of the box (where the city sets the level badge, at 0.6 of the footprint's
    height), taller and richer in trim with each level, the kind's sign on its front. Every level has the same
    size, so a picture grows only in what it draws."""
    icon_name, colour = BUILDINGS[kind]

    def make(ink, w, h):
        trim = LEVEL_COLOURS[min(level, len(LEVEL_COLOURS) - 1)]
        cx, bottom, u = building_lot(w, h)
        top = bottom - u
        out = lot_diamond(cx, bottom, u, (122, 170, 92))
        # The block's base: a diamond of half-width bw centred a little in front of the plot's middle.
        by = top + u * 0.62
        bw = u * 0.48
        depth = bw * 0.5
        bh = u * (0.26 + 0.07 * min(level, 10) / 10)
        line = max(0.4, u * 0.012)
        # A path round the block on the grass.
        out += d.polygon([(cx - bw * 1.12, by), (cx, by + depth * 1.12), (cx + bw * 1.12, by), (cx, by - depth * 1.12)],
                         (214, 206, 186), stroke=d.shade((214, 206, 186), 0.7), stroke_width=line)
        left = [(cx - bw, by - bh), (cx, by + depth - bh), (cx, by + depth), (cx - bw, by)]
        right = [(cx, by + depth - bh), (cx + bw, by - bh), (cx + bw, by), (cx, by + depth)]
        roof = [(cx - bw, by - bh), (cx, by - depth - bh), (cx + bw, by - bh), (cx, by + depth - bh)]
        out += d.polygon(left, d.shade(colour, 0.72), stroke=d.shade(colour, 0.4), stroke_width=line)
        out += d.polygon(right, d.shade(colour, 0.95), stroke=d.shade(colour, 0.4), stroke_width=line)
        # A cornice in the level's colour under the roof's edge, then the roof with a lighter inner deck.
        band = bh * 0.12
        out += d.polygon([(cx - bw, by - bh), (cx, by + depth - bh), (cx, by + depth - bh + band),
                          (cx - bw, by - bh + band)], d.shade(trim, 0.8))
        out += d.polygon([(cx, by + depth - bh), (cx + bw, by - bh), (cx + bw, by - bh + band),
                          (cx, by + depth - bh + band)], trim)
        out += d.polygon(roof, trim, stroke=d.shade(trim, 0.5), stroke_width=line)
        k = 0.78
        out += d.polygon([(cx - bw * k, by - bh), (cx, by - depth * k - bh), (cx + bw * k, by - bh),
                          (cx, by + depth * k - bh)], d.shade(GREY, 1.15), stroke=d.shade(trim, 0.6),
                         stroke_width=line * 0.6)
        # Windows: rows of lit panes along the left face, a door at its foot.
        rows = 2 if level < 5 else 3
        floor = (bh - band) / rows
        for r in range(rows):
            for j in range(4):
                t = (j + 0.5) / 4
                x = cx - bw + bw * t
                yy = by - bh + band + floor * (r + 0.3) + depth * t
                pw, ph = bw * 0.1, floor * 0.45
                if r == rows - 1 and j == 2:
                    continue  # the door's place
                out += d.polygon([(x - pw, yy - pw * 0.5), (x + pw, yy + pw * 0.5), (x + pw, yy + pw * 0.5 + ph),
                                  (x - pw, yy - pw * 0.5 + ph)], (255, 236, 170), opacity=0.92)
        dx, dw = cx - bw + bw * 0.625, bw * 0.12
        dy = by + depth * 0.625
        dh = floor * 0.8
        out += d.polygon([(dx - dw, dy - dw * 0.5 - dh), (dx + dw, dy + dw * 0.5 - dh), (dx + dw, dy + dw * 0.5),
                          (dx - dw, dy - dw * 0.5)], DARK)
        # The kind's sign on the right face.
        s = min(bh - band, bw * 0.9) * 0.8
        scx, scy = cx + bw * 0.5, by - bh + band + (bh - band) / 2 + depth * 0.5
        out += d.circle(scx, scy, s * 0.56, colour, stroke=WHITE, stroke_width=max(0.5, s * 0.07))
        out += d.glyph(ink, GI + icon_name, scx - s * 0.38, scy - s * 0.38, s * 0.76)
        return out
    return make


def stadium(level):
    """The stadium on its plot seen from above at an angle: stands round a striped pitch, more tiers with each level,
    floodlights at its back; its rim near the top of the box, where the city sets the level badge."""
    def make(ink, w, h):
        trim = LEVEL_COLOURS[min(level, len(LEVEL_COLOURS) - 1)]
        cx, bottom, u = building_lot(w, h)
        top = bottom - u
        out = lot_diamond(cx, bottom, u, (122, 170, 92))
        cy = top + u * 0.55
        rx, ry = u * 0.86, u * 0.36
        tiers = 1 + min(level, 10) // 2
        out += d.ellipse(cx, cy + u * 0.06, rx, ry, d.shade(GREY, 0.5))
        out += d.ellipse(cx, cy, rx, ry, (200, 204, 214), stroke=d.shade(GREY, 0.6), stroke_width=u * 0.016)
        for t in range(tiers):
            k = 1 - (t + 1) * 0.1
            out += d.ellipse(cx, cy, rx * k, ry * k, None, stroke=trim if t % 2 == 0 else d.shade(trim, 0.7),
                             stroke_width=max(0.6, u * 0.04))
        k = 1 - (tiers + 1) * 0.1 - 0.02
        pw, ph = rx * k * 1.3, ry * k * 1.3
        out += pitch_markings(ink, pw, ph, cx - pw / 2, cy - ph / 2, stripes=6)
        # Floodlights behind the stands.
        for fx in (cx - rx * 0.78, cx + rx * 0.78):
            fy = cy - ry * 0.62
            out += d.rect(fx - u * 0.012, fy - u * 0.2, u * 0.024, u * 0.2, DARK)
            out += d.rect(fx - u * 0.05, fy - u * 0.25, u * 0.1, u * 0.07, (255, 240, 180), rx=u * 0.01,
                          stroke=DARK, stroke_width=u * 0.008)
        return out
    return make


def pitch_markings(ink, w, h, x=0.0, y=0.0, stripes=8, vertical=False, lines=True):
    """A football pitch: grass stripes, the touch lines, halfway line, centre circle and both boxes."""
    out = d.rect(x, y, w, h, GRASS)
    for i in range(stripes):
        if i % 2:
            if vertical:
                out += d.rect(x, y + h * i / stripes, w, h / stripes, d.shade(GRASS, 1.1))
            else:
                out += d.rect(x + w * i / stripes, y, w / stripes, h, d.shade(GRASS, 1.1))
    if not lines:
        return out
    m = min(w, h) * 0.06
    lw = max(0.4, min(w, h) * 0.02)
    line = dict(stroke=WHITE, stroke_width=lw)
    out += d.rect(x + m, y + m, w - 2 * m, h - 2 * m, "none", **line)
    if vertical:
        out += d.path(f"M{d.n(x + m)} {d.n(y + h / 2)} H{d.n(x + w - m)}", None, **line)
        out += d.circle(x + w / 2, y + h / 2, min(w, h) * 0.14, None, **line)
        bw, bh = w * 0.5, h * 0.14
        out += d.rect(x + (w - bw) / 2, y + m, bw, bh, "none", **line)
        out += d.rect(x + (w - bw) / 2, y + h - m - bh, bw, bh, "none", **line)
    else:
        out += d.path(f"M{d.n(x + w / 2)} {d.n(y + m)} V{d.n(y + h - m)}", None, **line)
        out += d.circle(x + w / 2, y + h / 2, min(w, h) * 0.16, None, **line)
        bw, bh = w * 0.13, h * 0.5
        out += d.rect(x + m, y + (h - bh) / 2, bw, bh, "none", **line)
        out += d.rect(x + w - m - bw, y + (h - bh) / 2, bw, bh, "none", **line)
    return out


def pitch(vertical=False, stripes=8, lines=True):
    return lambda ink, w, h: pitch_markings(ink, w, h, stripes=stripes, vertical=vertical, lines=lines)


def empty_plot(kind):
    """An empty plot: bare earth on a grass diamond, stakes at its corners and what it is for drawn faintly."""
    def make(ink, w, h):
        out = plot_diamond(w, h, h * 0.02, (176, 150, 104), d.shade((176, 150, 104), 0.6))
        cx, cy = w / 2, h * 0.02 + w * 0.24
        # A dashed inner diamond marks where a building goes.
        hw, hh = w * 0.34, w * 0.17
        out += d.polygon([(cx, cy - hh), (cx + hw, cy), (cx, cy + hh), (cx - hw, cy)], "none",
                         stroke=(240, 230, 200), stroke_width=max(0.5, w * 0.01)).replace(
            "/>", f' stroke-dasharray="{d.n(w * 0.03)} {d.n(w * 0.02)}"/>')
        s = min(w * 0.22, h * 0.5)
        sign = {"stadium": "soccer-field", "sportshall": "basketball-basket", "plot": "hammer-nails"}[kind]
        out += d.glyph(ink, GI + sign, cx - s / 2, cy - s / 2, s, WHITE, opacity=0.85)
        return out
    return make


def cloud(shadow):
    def make(ink, w, h):
        colour = (20, 30, 50) if shadow else WHITE
        alpha = 0.25 if shadow else 0.92
        blobs = [(0.28, 0.62, 0.2), (0.5, 0.48, 0.28), (0.72, 0.6, 0.2), (0.5, 0.68, 0.22)]
        return "".join(d.ellipse(x * w, y * h, r * w, r * h * 1.3, d.hex_colour(colour), opacity=alpha)
                       for x, y, r in blobs)
    return make


def bird(wing):
    """A bird seen from below, its wings up, level or down."""
    def make(ink, w, h):
        lift = {"up": -0.42, "mid": 0.0, "down": 0.35}[wing]
        cy = h * 0.55
        dpath = (f"M{d.n(w * 0.04)} {d.n(cy + h * lift)} Q{d.n(w * 0.26)} {d.n(cy + h * lift * 0.3 - h * 0.15)} "
                 f"{d.n(w * 0.5)} {d.n(cy)} Q{d.n(w * 0.74)} {d.n(cy + h * lift * 0.3 - h * 0.15)} "
                 f"{d.n(w * 0.96)} {d.n(cy + h * lift)}")
        return (d.path(dpath, None, stroke=(40, 44, 60), stroke_width=h * 0.16) +
                d.ellipse(w * 0.5, cy + h * 0.04, w * 0.06, h * 0.14, (40, 44, 60)))
    return make


def crane_part(part):
    yellow = (246, 190, 40)

    def make(ink, w, h):
        dark = d.shade(yellow, 0.55)
        if part == "tower":
            out = d.rect(w * 0.15, 0, w * 0.7, h, yellow, stroke=dark, stroke_width=w * 0.08)
            steps = max(2, int(h / (w * 0.8)))
            zig = "M" + " L".join(f"{d.n(w * (0.2 if i % 2 else 0.8))} {d.n(h * i / steps)}" for i in range(steps + 1))
            return out + d.path(zig, None, stroke=dark, stroke_width=w * 0.08)
        if part == "jib":
            out = d.rect(0, h * 0.15, w, h * 0.7, yellow, stroke=dark, stroke_width=h * 0.1)
            steps = max(2, int(w / (h * 0.8)))
            zig = "M" + " L".join(f"{d.n(w * i / steps)} {d.n(h * (0.2 if i % 2 else 0.8))}" for i in range(steps + 1))
            return out + d.path(zig, None, stroke=dark, stroke_width=h * 0.1)
        if part == "cabin":
            return (d.rect(0, 0, w, h, yellow, rx=w * 0.1, stroke=dark, stroke_width=w * 0.06) +
                    d.rect(w * 0.15, h * 0.18, w * 0.5, h * 0.45, (160, 210, 240)))
        # The hook: its cable and the hook itself.
        return (d.rect(w * 0.45, 0, w * 0.1, h * 0.5, DARK) +
                d.path(f"M{d.n(w * 0.5)} {d.n(h * 0.45)} V{d.n(h * 0.75)} A{d.n(w * 0.25)} {d.n(w * 0.25)} 0 1 1 "
                       f"{d.n(w * 0.2)} {d.n(h * 0.7)}", None, stroke=(90, 90, 100), stroke_width=w * 0.14))
    return make


# Card categories by the names' spellings.
CATEGORY_WORDS = {"standard": "standard", "estandar": "standard", "bronze": "bronze", "bronce": "bronze",
                  "silver": "silver", "plata": "silver", "gold": "gold", "oro": "gold", "diamond": "diamond",
                  "diamante": "diamond", "starter": "standard", "basic": "standard"}


def category_colour(word):
    return CATEGORY[CATEGORY_WORDS[word.lower()]]


def card_back(colour, keeper=False):
    """A card's background: a deep gradient of the colour, light rays from the top and the pitch's lines."""
    def make(ink, w, h):
        grad = ink.gradient("linear", ((0, d.shade(colour, 1.3), 1), (1, d.shade(colour, 0.45), 1)),
                            x1="0", y1="0", x2="0", y2="1")
        r = d.card_shape(w, h)
        out = d.rect(0, 0, w, h, f"url(#{grad})", rx=r)
        for k in range(5):
            x = w * (0.1 + 0.2 * k)
            out += d.polygon([(w / 2, -h * 0.1), (x - w * 0.04, h), (x + w * 0.04, h)], WHITE, opacity=0.05)
        lw = max(0.5, w * 0.012)
        out += d.circle(w / 2, h * 0.62, w * 0.26, None, stroke=WHITE, stroke_width=lw, opacity=0.2)
        out += d.path(f"M0 {d.n(h * 0.62)} H{d.n(w)}", None, stroke=WHITE, stroke_width=lw, opacity=0.2)
        if keeper:
            for i in range(1, 8):
                out += d.path(f"M{d.n(w * i / 8)} {d.n(h * 0.05)} V{d.n(h * 0.4)}", None, stroke=WHITE,
                              stroke_width=lw, opacity=0.18)
            for i in range(1, 5):
                out += d.path(f"M{d.n(w * 0.04)} {d.n(h * 0.05 + h * 0.35 * i / 5)} H{d.n(w * 0.96)}", None,
                              stroke=WHITE, stroke_width=lw, opacity=0.18)
        return out
    return make


def album_card_back(ink, w, h):
    """A missing card in the album: a slate card with a faint player's outline where the portrait would stand, light
    enough to read as a card on the album's navy and dark enough for its white name."""
    out = card_back((70, 77, 92))(ink, w, h)
    s = w * 0.62
    out += d.glyph(ink, GI + "person", (w - s) / 2, h * 0.12, s, WHITE, opacity=0.14, shadow=False)
    lw = max(0.5, w * 0.02)
    return out + d.rect(lw / 2, lw / 2, w - lw, h - lw, "none", rx=d.card_shape(w, h), stroke=(170, 178, 192),
                        stroke_width=lw)


def card_plate(colour, kind):
    """The card's lower plate of its category (name and skills go over it); "Sp" cards wear a star, perk cards a
    bolt."""
    def make(ink, w, h):
        grad = ink.gradient("linear", ((0, d.shade(colour, 1.35), 1), (0.5, colour, 1), (1, d.shade(colour, 0.6), 1)),
                            x1="0", y1="0", x2="0", y2="1")
        r = min(w, h) * 0.18
        out = d.path(f"M0 {d.n(h * 0.18)} L{d.n(w * 0.5)} 0 L{d.n(w)} {d.n(h * 0.18)} V{d.n(h - r)} "
                     f"Q{d.n(w)} {d.n(h)} {d.n(w - r)} {d.n(h)} H{d.n(r)} Q0 {d.n(h)} 0 {d.n(h - r)} Z",
                     f"url(#{grad})", stroke=d.shade(colour, 0.5), stroke_width=max(0.5, h * 0.03))
        s = h * 0.36
        if kind == "Sp":
            out += d.star(ink, s, s, WHITE).join(
                [f'<g transform="translate({d.n(w - s * 1.15)} {d.n(h * 0.28)})">', "</g>"])
        elif kind == "Perk":
            out += d.glyph(ink, GI + "power-lightning", w - s * 1.15, h * 0.28, s)
        return out
    return make


def card_level(colour):
    """The level badge of a category: a shield of its colour, deep enough for the white level on it, with a white
    rim."""
    colour = d.shade(colour, 0.5)

    def make(ink, w, h):
        sw = max(0.5, w * 0.08)
        dpath = (f"M{d.n(w * 0.5)} {d.n(h * 0.05)} L{d.n(w * 0.92)} {d.n(h * 0.2)} V{d.n(h * 0.5)} "
                 f"Q{d.n(w * 0.9)} {d.n(h * 0.82)} {d.n(w * 0.5)} {d.n(h * 0.96)} "
                 f"Q{d.n(w * 0.1)} {d.n(h * 0.82)} {d.n(w * 0.08)} {d.n(h * 0.5)} V{d.n(h * 0.2)} Z")
        return d.path(dpath, colour, stroke=WHITE, stroke_width=sw) + d.path(dpath, WHITE, opacity=0.15).replace(
            "<path", f'<path transform="translate({d.n(w * 0.2)} {d.n(h * 0.12)}) scale(0.6 0.4)"', 1)
    return make


def playing_card(ink, x, y, w, h, colour, emblem="soccer-ball"):
    r = min(w, h) * 0.12
    out = d.rect(x, y, w, h, colour, rx=r, stroke=d.shade(colour, 0.5), stroke_width=max(0.5, w * 0.05))
    out += d.rect(x + w * 0.1, y + h * 0.08, w * 0.8, h * 0.84, WHITE, rx=r * 0.6, opacity=0.25)
    s = w * 0.6
    return out + d.glyph(ink, GI + emblem, x + (w - s) / 2, y + (h - s) / 2, s)


def deck(word, state):
    """A deck of cards of its category: stacked (in the inventory), on a price tag (in the shop), fanned (opened)."""
    colour = category_colour(word)

    def make(ink, w, h):
        cw, ch = w * 0.5, h * 0.7
        out = ""
        if state == "open":
            for angle, dx in ((-18, -0.16), (0, 0), (18, 0.16)):
                out += (f'<g transform="rotate({angle} {d.n(w / 2)} {d.n(h * 0.9)})">' +
                        playing_card(ink, (w - cw) / 2 + dx * w, h * 0.12, cw, ch, colour) + "</g>")
            return out
        for k in (2, 1, 0):
            out += playing_card(ink, (w - cw) / 2 + k * w * 0.07 - w * 0.07, h * 0.1 + k * h * 0.05 - h * 0.03,
                                cw, ch, d.shade(colour, 1 - k * 0.12))
        if state == "shop":
            s = w * 0.36
            out += d.glyph(ink, GI + "price-tag", w - s * 1.02, h - s * 1.02, s, GOLD)
        return out
    return make


def envelope(word, state):
    """A sealed card pack of its category (a foil packet with a ball on it); opened, a card comes out of it."""
    colour = category_colour(word)

    def make(ink, w, h):
        pw, ph = w * 0.62, h * 0.86
        x, y = (w - pw) / 2, (h - ph) / 2 + h * 0.04
        teeth = 6
        top = " ".join(f"L{d.n(x + pw * (i + 0.5) / teeth)} {d.n(y - h * 0.04)} L{d.n(x + pw * (i + 1) / teeth)} {d.n(y)}"
                       for i in range(teeth))
        grad = ink.gradient("linear", ((0, d.shade(colour, 1.4), 1), (0.45, colour, 1), (1, d.shade(colour, 0.6), 1)),
                            x1="0", y1="0", x2="1", y2="1")
        out = ""
        if state == "open":
            out += playing_card(ink, x + pw * 0.15, y - h * 0.12, pw * 0.7, ph * 0.62, d.shade(colour, 1.15))
            y += h * 0.2
            ph -= h * 0.2
        body = f"M{d.n(x)} {d.n(y)} {top} V{d.n(y + ph)} H{d.n(x)} Z"
        out += d.path(body, f"url(#{grad})", stroke=d.shade(colour, 0.45), stroke_width=max(0.6, w * 0.025))
        out += d.rect(x, y + ph * 0.12, pw, ph * 0.08, WHITE, opacity=0.35)
        s = pw * 0.6
        out += d.glyph(ink, GI + "soccer-ball", x + (pw - s) / 2, y + ph * 0.32, s)
        if state == "shop":
            t = w * 0.34
            out += d.glyph(ink, GI + "price-tag", w - t, h - t, t, GOLD)
        return out
    return make


def pack_wrapper(ink, w, h):
    """The sealed foil pack the player tears open: crimped top and bottom, a royal-blue foil with two shine streaks,
    and a gold-rimmed white seal in its middle where the pack's own picture stands."""
    teeth, lip = 11, h * 0.025
    top = " ".join(f"L{d.n(w * (i + 0.5) / teeth)} {d.n(lip)} L{d.n(w * (i + 1) / teeth)} 0" for i in range(teeth))
    bottom = " ".join(f"L{d.n(w - w * (i + 0.5) / teeth)} {d.n(h - lip)} L{d.n(w - w * (i + 1) / teeth)} {d.n(h)}"
                      for i in range(teeth))
    grad = ink.gradient("linear", ((0, d.shade(ROYAL, 1.35), 1), (0.5, ROYAL, 1), (1, d.shade(ROYAL, 0.5), 1)),
                        x1="0", y1="0", x2="1", y2="1")
    out = d.path(f"M0 0 {top} V{d.n(h)} {bottom} Z", f"url(#{grad})", stroke=NAVY_DEEP,
                 stroke_width=max(0.8, w * 0.01))
    for y in (lip, h - lip - h * 0.07):
        out += d.rect(0, y, w, h * 0.07, NAVY_DEEP, opacity=0.35)
        for i in range(1, 22):
            x = w * i / 22
            out += d.path(f"M{d.n(x)} {d.n(y)} V{d.n(y + h * 0.07)}", None, stroke=WHITE,
                          stroke_width=max(0.5, w * 0.004), opacity=0.25)
    for x0, width in ((0.12, 0.1), (0.3, 0.05)):
        out += d.polygon([(w * x0, h * 0.1), (w * (x0 + width), h * 0.1), (w * (x0 + width + 0.45), h * 0.9),
                          (w * (x0 + 0.45), h * 0.9)], WHITE, opacity=0.1)
    out += d.rect(0, h * 0.43, w, h * 0.14, GOLD, opacity=0.9)
    out += d.circle(w / 2, h / 2, w * 0.17, WHITE, stroke=GOLD, stroke_width=max(1, w * 0.02))
    return out


# Crest layers are tinted by the game with the player's colours: they are drawn light (white to grey) so a tint
# gives its colour; the frame keeps a silver rim.
SHIELDS = {
    0: "M{0.1} {0.08} H{0.9} V{0.5} Q{0.9} {0.82} {0.5} {0.97} Q{0.1} {0.82} {0.1} {0.5} Z",
    1: "M{0.5} {0.04} L{0.92} {0.18} V{0.52} Q{0.88} {0.84} {0.5} {0.97} Q{0.12} {0.84} {0.08} {0.52} V{0.18} Z",
    2: "M{0.12} {0.06} Q{0.5} {0.16} {0.88} {0.06} V{0.6} Q{0.7} {0.86} {0.5} {0.97} Q{0.3} {0.86} {0.12} {0.6} Z",
    3: "CIRCLE",
}


def shield_path(number, w, h):
    template = SHIELDS[number % len(SHIELDS)]
    if template == "CIRCLE":
        r = min(w, h) * 0.45
        return (f"M{d.n(w / 2 - r)} {d.n(h / 2)} A{d.n(r)} {d.n(r)} 0 1 1 {d.n(w / 2 + r)} {d.n(h / 2)} "
                f"A{d.n(r)} {d.n(r)} 0 1 1 {d.n(w / 2 - r)} {d.n(h / 2)} Z")
    out, toggle = [], 0

    def number_of(match):
        nonlocal toggle
        value = float(match.group(1)) * (w if toggle % 2 == 0 else h)
        toggle += 1
        return d.n(value)
    for part in re.split(r"(\{[\d.]+\})", template):
        m = re.fullmatch(r"\{([\d.]+)\}", part)
        out.append(number_of(m) if m else part)
    return "".join(out)


def crest_shield(number, layer):
    def make(ink, w, h):
        p = shield_path(number, w, h)
        clip = f"cs{number}"
        if layer == "base":
            grad = ink.gradient("linear", ((0, WHITE, 1), (1, (196, 200, 210), 1)), x1="0", y1="0", x2="0", y2="1")
            return d.path(p, f"url(#{grad})")
        if layer == "frame":
            return d.path(p, None, stroke=(226, 230, 238), stroke_width=min(w, h) * 0.07)
        # The detail: a pattern inside the shield, different for each shield.
        ink.defs[clip + f"-{d.n(w)}x{d.n(h)}"] = f'<clipPath id="{clip}-{d.n(w)}x{d.n(h)}"><path d="{p}"/></clipPath>'
        if number % 4 == 0:
            body = "".join(d.rect(w * (0.1 + 0.2 * i), 0, w * 0.1, h, WHITE) for i in range(5))
        elif number % 4 == 1:
            body = d.polygon([(0, h * 0.3), (w / 2, h * 0.62), (w, h * 0.3), (w, h * 0.5), (w / 2, h * 0.82),
                              (0, h * 0.5)], WHITE)
        elif number % 4 == 2:
            body = d.rect(0, h * 0.38, w, h * 0.22, WHITE)
        else:
            body = d.rect(0, 0, w / 2, h, WHITE)
        return f'<g clip-path="url(#{clip}-{d.n(w)}x{d.n(h)})">{body}</g>'
    return make


def crest_emblem(number, detail):
    """A blazon: the emblem in the middle of the crest (a ball or a star); its detail a ring round it."""
    icons = ["soccer-ball", "round-star"]

    def make(ink, w, h):
        s = min(w, h) * 0.5
        if detail:
            return d.circle(w / 2, h / 2, s * 0.62, None, stroke=WHITE, stroke_width=min(w, h) * 0.06)
        return d.glyph(ink, GI + icons[number % len(icons)], (w - s) / 2, (h - s) / 2, s, WHITE, shadow=False)
    return make


def crest_ornament(number, detail):
    """An ornament over the crest: a crown above it, or laurels round it; its detail the jewels."""
    def make(ink, w, h):
        if number % 2 == 0:
            s = min(w, h) * 0.4
            if detail:
                return "".join(d.circle(w / 2 + dx * s, s * 0.55, s * 0.07, WHITE) for dx in (-0.28, 0, 0.28))
            return d.glyph(ink, GI + "crown", (w - s) / 2, -s * 0.02, s, WHITE, shadow=False)
        s = min(w, h)
        if detail:
            return d.glyph(ink, GI + "round-star", w / 2 - s * 0.1, h - s * 0.22, s * 0.2, WHITE, shadow=False)
        return d.glyph(ink, GI + "laurels", 0, 0, s, WHITE, shadow=False)
    return make


def kit(number, layer):
    """A shirt (tinted with the club's first colour), its pattern (tinted with the second) or its seams (drawn over
    both untinted, so that a shirt of any colour, black too, reads as a shirt)."""
    def make(ink, w, h):
        s = min(w, h) * 0.96
        x, y = (w - s) / 2, (h - s) / 2
        if layer == "base":
            return d.glyph(ink, GI + "shirt", x, y, s, (242, 244, 248), shadow=False)
        left, top, iw, ih, body = d.LIBRARY.load(GI + "shirt")
        scale = s / max(iw, ih)
        place = f'translate({d.n(x - left * scale)} {d.n(y - top * scale)}) scale({d.n(scale)})'
        if layer == "line":
            return (f'<g transform="{place}" color="transparent" stroke="{d.hex_colour(STEEL)}" stroke-opacity="0.85" '
                    f'stroke-width="{d.n(1.4 / scale)}" stroke-linejoin="round">{body}</g>')
        clip = f"kit-{d.n(w)}x{d.n(h)}"
        shirt = body.replace("<path", f'<path transform="{place}"', 1)
        ink.defs[clip] = f'<clipPath id="{clip}">{shirt}</clipPath>'
        if number % 2 == 0:
            pattern = "".join(d.rect(w * (0.14 + 0.18 * i), 0, w * 0.09, h, WHITE) for i in range(5))
        else:
            pattern = "".join(d.rect(0, h * (0.2 + 0.2 * i), w, h * 0.09, WHITE) for i in range(4))
        return f'<g clip-path="url(#{clip})">{pattern}</g>'
    return make


# Flags by the cards' country codes: Twemoji's flags, else bands of the country's colours.
FLAGS = {"ARG": "1f1e6-1f1f7", "BRA": "1f1e7-1f1f7", "ITA": "1f1ee-1f1f9", "FRA": "1f1eb-1f1f7",
         "POR": "1f1f5-1f1f9", "ENG": "1f3f4-e0067-e0062-e0065-e006e-e0067-e007f", "GER": "1f1e9-1f1ea",
         "ESP": "1f1ea-1f1f8"}
FLAG_BANDS = {"NED": ([(174, 28, 40), WHITE, (33, 70, 139)], False), "BEL": ([BLACK, (253, 218, 36), (239, 51, 64)], True)}


def flag(code):
    def make(ink, w, h):
        if code in FLAGS:
            # Twemoji's flags are 36 x 26 in a 36 x 36 box: scale the box so the flag fills the frame.
            size = max(w, h * 36 / 26)
            out = d.glyph(ink, TW + FLAGS[code], (w - size) / 2, (h - size) / 2, size, None, shadow=False)
            return out
        colours, vertical = FLAG_BANDS.get(code, ([GREY, WHITE, GREY], True))
        return d.flag_stripes(w, h, colours, vertical) + d.rect(0, 0, w, h, "none", stroke=DARK, stroke_width=0.6)
    return make


def card_mark(ink, w, h):
    """A card's corner mark, tinted by the card (copies orange, new blue): a grey tag, so that the tint keeps its
    hue, with a lighter outlined star, so that a new card's mark, which has no text, still reads."""
    r = h * 0.36
    star = d.polygon(d.star_points(w / 2, h / 2 + r * 0.06, r, r * 0.42), WHITE, stroke=(90, 90, 90),
                     stroke_width=max(0.5, r * 0.16))
    return d.panel(ink, w, h, (205, 205, 205), (120, 120, 120)) + star


def modifier_plate(negative):
    """A special card's plate for its second modifier: red with a down chevron at its left end, clear of the value
    written over its middle (a drawback), or slate with an equals sign in the middle when the card has none."""
    def make(ink, w, h):
        s = h * 0.72
        x, y = (h * 0.2 if negative else (w - s) / 2), (h - s) / 2
        if negative:
            mark = d.chevron(ink, s, s, "down", WHITE)
        else:
            mark = "".join(d.rect(s * 0.12, s * top, s * 0.76, s * 0.18, WHITE, rx=s * 0.06) for top in (0.24, 0.58))
        back = d.panel(ink, w, h, RED if negative else (60, 70, 90), WHITE)
        return back + f'<g transform="translate({d.n(x)} {d.n(y)})">{mark}</g>'
    return make


def face(kind, number):
    """The face generator's layers, each in its own place of a 64 x 76 point portrait."""
    skins = [(247, 208, 170), (224, 172, 128), (176, 120, 80), (110, 72, 48)]
    hairs = [(60, 40, 24), (20, 20, 24), (200, 150, 60), (150, 60, 30)]

    def make(ink, w, h):
        if kind == "cara":
            skin = skins[number % 4]
            out = d.ellipse(w * 0.08, h * 0.5, w * 0.08, h * 0.1, d.shade(skin, 0.9))
            out += d.ellipse(w * 0.92, h * 0.5, w * 0.08, h * 0.1, d.shade(skin, 0.9))
            out += d.ellipse(w / 2, h * 0.5, w * 0.42, h * 0.48, skin, stroke=d.shade(skin, 0.7), stroke_width=1)
            out += d.path(f"M{d.n(w * 0.5)} {d.n(h * 0.5)} L{d.n(w * 0.45)} {d.n(h * 0.66)} H{d.n(w * 0.53)}", None,
                          stroke=d.shade(skin, 0.7), stroke_width=1.2)
            out += d.path(f"M{d.n(w * 0.36)} {d.n(h * 0.78)} Q{d.n(w * 0.5)} {d.n(h * 0.86)} {d.n(w * 0.64)} "
                          f"{d.n(h * 0.78)}", None, stroke=(150, 60, 60), stroke_width=1.6)
            return out
        if kind == "ojos":
            iris = [(70, 110, 160), (90, 60, 30), (60, 130, 80), (40, 40, 40)][number % 4]
            out = ""
            for cx in (w * 0.3, w * 0.7):
                out += d.ellipse(cx, h / 2, w * 0.12, h * 0.42, WHITE, stroke=(90, 70, 60), stroke_width=0.6)
                out += d.circle(cx, h / 2, h * 0.32, iris) + d.circle(cx, h / 2, h * 0.15, BLACK)
            return out
        if kind == "pelo":
            hair = hairs[number % 4]
            styles = [f"M{d.n(w * 0.08)} {d.n(h)} Q{d.n(w * 0.1)} 0 {d.n(w * 0.5)} 0 Q{d.n(w * 0.9)} 0 "
                      f"{d.n(w * 0.92)} {d.n(h)} Q{d.n(w * 0.5)} {d.n(h * 0.55)} {d.n(w * 0.08)} {d.n(h)} Z",
                      f"M{d.n(w * 0.1)} {d.n(h)} L{d.n(w * 0.2)} {d.n(h * 0.2)} L{d.n(w * 0.35)} {d.n(h * 0.45)} "
                      f"L{d.n(w * 0.5)} 0 L{d.n(w * 0.65)} {d.n(h * 0.45)} L{d.n(w * 0.8)} {d.n(h * 0.2)} "
                      f"L{d.n(w * 0.9)} {d.n(h)} Q{d.n(w * 0.5)} {d.n(h * 0.6)} {d.n(w * 0.1)} {d.n(h)} Z",
                      f"M{d.n(w * 0.12)} {d.n(h)} Q{d.n(w * 0.15)} {d.n(h * 0.3)} {d.n(w * 0.5)} {d.n(h * 0.35)} "
                      f"Q{d.n(w * 0.85)} {d.n(h * 0.3)} {d.n(w * 0.88)} {d.n(h)} Q{d.n(w * 0.5)} {d.n(h * 0.7)} "
                      f"{d.n(w * 0.12)} {d.n(h)} Z",
                      f"M{d.n(w * 0.05)} {d.n(h)} Q{d.n(w * 0.05)} {d.n(h * 0.05)} {d.n(w * 0.5)} {d.n(h * 0.05)} "
                      f"Q{d.n(w * 0.95)} {d.n(h * 0.05)} {d.n(w * 0.95)} {d.n(h)} L{d.n(w * 0.8)} {d.n(h * 0.7)} "
                      f"Q{d.n(w * 0.5)} {d.n(h * 0.5)} {d.n(w * 0.2)} {d.n(h * 0.7)} Z"]
            return d.path(styles[number % 4], hair, stroke=d.shade(hair, 0.6), stroke_width=0.8)
        if kind == "barba":
            if number == 0:
                return ""
            hair = hairs[number % 4]
            return d.path(f"M{d.n(w * 0.05)} 0 Q{d.n(w * 0.1)} {d.n(h)} {d.n(w * 0.5)} {d.n(h)} "
                          f"Q{d.n(w * 0.9)} {d.n(h)} {d.n(w * 0.95)} 0 Q{d.n(w * 0.5)} {d.n(h * 0.6)} "
                          f"{d.n(w * 0.05)} 0 Z", hair, opacity=0.9)
        if kind == "cejas":
            hair = hairs[number % 4]
            lift = [0.2, 0.0, 0.35, 0.1][number % 4]
            return "".join(d.path(f"M{d.n(x0)} {d.n(h * 0.8)} Q{d.n((x0 + x1) / 2)} {d.n(h * lift)} {d.n(x1)} "
                                  f"{d.n(h * 0.8)}", None, stroke=hair, stroke_width=h * 0.35)
                           for x0, x1 in ((w * 0.16, w * 0.44), (w * 0.56, w * 0.84)))
        # prop: glasses, a headband, sunglasses or nothing
        if number == 0:
            return ""
        if number == 1 or number == 3:
            lens = (30, 30, 40) if number == 3 else None
            out = "".join(d.rect(cx - w * 0.17, h * 0.1, w * 0.34, h * 0.8, lens or "none", rx=h * 0.25,
                                 stroke=(30, 30, 40), stroke_width=h * 0.12) for cx in (w * 0.3, w * 0.7))
            return out + d.path(f"M{d.n(w * 0.47)} {d.n(h * 0.4)} H{d.n(w * 0.53)}", None, stroke=(30, 30, 40),
                                stroke_width=h * 0.12)
        return d.rect(0, h * 0.2, w, h * 0.5, RED, rx=h * 0.2)
    return make


def ball(ink, w, h):
    return emoji("26bd")(ink, w, h)


def yellow_or_red_card(colour, tilt=8):
    def make(ink, w, h):
        cw, ch = min(w, h * 0.72) * 0.78, min(h, w / 0.72) * 0.78
        return (f'<g transform="rotate({tilt} {d.n(w / 2)} {d.n(h / 2)})">' +
                d.rect((w - cw) / 2, (h - ch) / 2, cw, ch, colour, rx=cw * 0.12, stroke=d.shade(colour, 0.55),
                       stroke_width=max(0.5, cw * 0.07)) +
                d.rect((w - cw) / 2 + cw * 0.15, (h - ch) / 2 + ch * 0.1, cw * 0.25, ch * 0.5, WHITE, rx=cw * 0.1,
                       opacity=0.3) + "</g>")
    return make


def goal_net(ink, w, h):
    """A goal with its net and the ball in it."""
    out = ""
    x0, y0, x1, y1 = w * 0.08, h * 0.18, w * 0.92, h * 0.86
    lw = max(0.4, min(w, h) * 0.02)
    for i in range(1, 8):
        out += d.path(f"M{d.n(x0 + (x1 - x0) * i / 8)} {d.n(y0)} V{d.n(y1)}", None, stroke=WHITE, stroke_width=lw,
                      opacity=0.55)
    for i in range(1, 5):
        out += d.path(f"M{d.n(x0)} {d.n(y0 + (y1 - y0) * i / 5)} H{d.n(x1)}", None, stroke=WHITE, stroke_width=lw,
                      opacity=0.55)
    out += d.path(f"M{d.n(x0)} {d.n(y1)} V{d.n(y0)} H{d.n(x1)} V{d.n(y1)}", None, stroke=WHITE,
                  stroke_width=min(w, h) * 0.07)
    s = min(w, h) * 0.42
    return out + d.glyph(ink, TW + "26bd", w / 2 - s / 2, y1 - s * 1.05, s, None, shadow=False)


def event(picture_or_icon, colour):
    """A match event: its picture on a round tile of the event's colour."""
    def make(ink, w, h):
        out = d.round_tile(ink, w, h, colour)
        if callable(picture_or_icon):
            return out + inset(picture_or_icon, 0.7)(ink, w, h)
        s = min(w, h) * 0.6
        return out + d.glyph(ink, GI + picture_or_icon, (w - s) / 2, (h - s) / 2, s)
    return make


def lit_led(colour=(255, 190, 60)):
    def make(ink, w, h):
        return d.rect(0, 0, w, h, colour) + d.rect(w * 0.25, h * 0.25, w * 0.5, h * 0.5, d.shade(colour, 1.5))
    return make


def led_cell(ink, w, h):
    return d.rect(0, 0, w, h, (18, 20, 28)) + d.circle(w / 2, h / 2, min(w, h) * 0.3, (40, 44, 56))


def rays(colour, count=12):
    def make(ink, w, h):
        cx, cy, r = w / 2, h / 2, max(w, h) * 0.75
        grad = ink.gradient("radial", ((0, colour, 0.9), (0.7, colour, 0.25), (1, colour, 0)), cx="0.5", cy="0.5",
                            r="0.5")
        out = ""
        for i in range(count):
            a0 = 2 * d.math.pi * i / count
            a1 = a0 + d.math.pi / count
            out += d.polygon([(cx, cy), (cx + r * d.math.cos(a0), cy + r * d.math.sin(a0)),
                              (cx + r * d.math.cos(a1), cy + r * d.math.sin(a1))], f"url(#{grad})")
        return out
    return make


def shine(ink, w, h):
    """A diagonal band of light for a raised card."""
    grad = ink.gradient("linear", ((0, WHITE, 0), (0.5, WHITE, 0.75), (1, WHITE, 0)), x1="0", y1="0", x2="1", y2="0")
    return d.polygon([(w * 0.25, 0), (w, 0), (w * 0.75, h), (0, h)], f"url(#{grad})")


def shadow_rect(opacity=0.45):
    def make(ink, w, h):
        out = ""
        for k in range(5):
            i = k * min(w, h) * 0.02
            out += d.rect(i, i, w - 2 * i, h - 2 * i, BLACK, rx=min(w, h) * 0.1, opacity=opacity / 5)
        return out
    return make


def ring(colour, width=0.12, back=None):
    def make(ink, w, h):
        r = min(w, h) / 2
        sw = r * width * 2
        out = d.circle(w / 2, h / 2, r - sw / 2, back if back is not None else None)
        return out + d.circle(w / 2, h / 2, r - sw / 2, None, stroke=colour, stroke_width=sw)
    return make


def none_sign(ink, w, h):
    """The empty choice of a grid: a ring crossed by a slash, in the steel of an idle frame."""
    r = min(w, h) / 2
    sw = r * 0.16
    k = (r - sw / 2) * 0.7071
    return (d.circle(w / 2, h / 2, r - sw / 2, None, stroke=STEEL, stroke_width=sw) +
            d.path(f"M{d.n(w / 2 - k)} {d.n(h / 2 + k)} L{d.n(w / 2 + k)} {d.n(h / 2 - k)}", None, stroke=STEEL,
                   stroke_width=sw))


def clock_dial(ink, w, h):
    r = min(w, h) / 2
    out = d.circle(w / 2, h / 2, r * 0.94, WHITE, stroke=NAVY, stroke_width=r * 0.12)
    for i in range(12):
        a = 2 * d.math.pi * i / 12
        out += d.path(f"M{d.n(w / 2 + r * 0.66 * d.math.cos(a))} {d.n(h / 2 + r * 0.66 * d.math.sin(a))} "
                      f"L{d.n(w / 2 + r * 0.8 * d.math.cos(a))} {d.n(h / 2 + r * 0.8 * d.math.sin(a))}", None,
                      stroke=NAVY, stroke_width=r * 0.08)
    return out


def speech(colour, private=False):
    def make(ink, w, h):
        out = d.tile(ink, w, h, colour)
        s = min(w, h) * 0.66
        out += d.glyph(ink, GI + "chat-bubble", (w - s) / 2, (h - s) / 2, s)
        if private:
            t = s * 0.45
            out += d.glyph(ink, GI + "padlock", w - t * 1.05, h - t * 1.05, t, GOLD)
        return out
    return make


def mail(state):
    def make(ink, w, h):
        if state == "opened":
            return icon("envelope", STEEL)(ink, w, h)
        out = d.tile(ink, w, h, PINK if state == "gift" else PURPLE)
        s = min(w, h) * 0.66
        name = "present" if state == "gift" else "open-treasure-chest"
        return out + d.glyph(ink, GI + name, (w - s) / 2, (h - s) / 2, s)
    return make


def briefcase(colour, opened=False):
    def make(ink, w, h):
        s = min(w, h) * 0.96
        name = "open-treasure-chest" if opened else "briefcase"
        out = ""
        if opened:
            out += rays(GOLD, 10)(ink, w, h)
        return out + d.glyph(ink, GI + name, (w - s) / 2, (h - s) / 2, s, colour)
    return make


def scoreboard(colour):
    """A scoreboard half: a dark panel with a coloured top band."""
    def make(ink, w, h):
        out = d.panel(ink, w, h, (16, 22, 36), border=d.shade(colour, 0.7), radius=min(w, h) * 0.12)
        out += d.rect(w * 0.06, h * 0.06, w * 0.88, h * 0.18, colour, rx=h * 0.06)
        return out
    return make


def trophy_frame(ink, w, h):
    return d.panel(ink, w, h, (60, 46, 30), border=GOLD)


def bar_cap(colour):
    return lambda ink, w, h: d.rect(0, 0, w, h, colour, rx=min(w, h) / 2)


def possession(ink, w, h):
    """The light under the side of the scoreboard with the initiative: a gold strip brightest in its middle."""
    return d.band_glow(ink, w, h, GOLD, 1.0)


def effort_handle(ink, w, h):
    """The effort slider's knob: a plain orange disc with a thin darker rim and two grip ridges in its middle."""
    r = min(w, h) / 2
    out = d.circle(w / 2, h / 2, r * 0.96, EFFORT, stroke=d.shade(EFFORT, 0.6), stroke_width=r * 0.06)
    for dx in (-0.16, 0.16):
        out += d.rect(w / 2 + dx * r - r * 0.05, h / 2 - r * 0.3, r * 0.1, r * 0.6, d.shade(EFFORT, 0.7), rx=r * 0.05)
    return out


def position_badge(letter, colour):
    def make(ink, w, h):
        return d.round_tile(ink, w, h, colour) + d.fitted_text(ink, letter, w * 0.86, h * 0.9, WHITE).join(
            [f'<g transform="translate({d.n(w * 0.07)} {d.n(h * 0.05)})">', "</g>"])
    return make


def level_shield(ink, w, h):
    return card_level(GOLD)(ink, w, h)


def number_badge(colour):
    """A counter's round badge (the number goes over it)."""
    return lambda ink, w, h: d.round_tile(ink, w, h, colour)


def toggle(on):
    def make(ink, w, h):
        colour = GREEN if on else (90, 100, 120)
        return d.rect(0, 0, w, h, colour, rx=min(w, h) / 2, stroke=d.shade(colour, 0.6), stroke_width=min(w, h) * 0.08)
    return make


def radio(dot):
    def make(ink, w, h):
        r = min(w, h) / 2
        if dot:
            return d.circle(w / 2, h / 2, r * 0.9, GREEN, stroke=WHITE, stroke_width=r * 0.15)
        return d.circle(w / 2, h / 2, r * 0.85, (20, 30, 56), stroke=STEEL, stroke_width=r * 0.16)
    return make


def checkbox(ink, w, h):
    return d.rect(w * 0.06, h * 0.06, w * 0.88, h * 0.88, (20, 30, 56), rx=min(w, h) * 0.18, stroke=STEEL,
                  stroke_width=min(w, h) * 0.1)


def dragger(ink, w, h):
    out = d.panel(ink, w, h, BLUE, border=STEEL)
    for i in range(3):
        out += d.rect(w * 0.25, h * (0.3 + 0.18 * i), w * 0.5, h * 0.06, STEEL, rx=h * 0.03)
    return out


def tactic_field(ink, w, h):
    return pitch(vertical=True, stripes=6)(ink, w, h)


def chip(colour):
    return lambda ink, w, h: d.circle(w / 2, h / 2, min(w, h) * 0.45, colour, stroke=WHITE,
                                      stroke_width=min(w, h) * 0.1)


def loading_back(ink, w, h):
    grad = ink.gradient("linear", ((0, (30, 60, 110), 1), (1, NAVY_DEEP, 1)), x1="0", y1="0", x2="0", y2="1")
    return d.rect(0, 0, w, h, f"url(#{grad})") + d.glyph(ink, GI + "soccer-field", w * 0.1, h * 0.1, min(w, h) * 0.8,
                                                          WHITE, opacity=0.08, shadow=False)


SLOT_DEFS = os.path.join(os.path.dirname(d.ICONS_DIR), os.pardir, "common", "content", "design", "CitySlotDefs.json")


def plot_anchors(path=SLOT_DEFS):
    """The city plots' anchors in map points (y up), as the city places them: the definition's point + (33, 31)."""
    try:
        with open(path, encoding="utf-8") as f:
            return [(slot["X"] + 33.0, slot["Y"] + 31.0) for slot in json.load(f)]
    except (OSError, ValueError, KeyError, TypeError):
        return []


def _roads(anchors):
    """Pairs of anchors a tree of roads joins, shortest first (each plot reached once)."""
    if not anchors:
        return []
    joined, pairs = [anchors[0]], []
    rest = anchors[1:]
    while rest:
        a, b = min(((a, b) for a in joined for b in rest),
                   key=lambda ab: (ab[0][0] - ab[1][0]) ** 2 + (ab[0][1] - ab[1][1]) ** 2)
        pairs.append((a, b))
        joined.append(b)
        rest.remove(b)
    return pairs


def city_ground(ink, w, h):
    """The city's ground: grass on the isometric grid, paved roads along the grid joining the plots, trees
    where nothing stands."""
    out = d.rect(0, 0, w, h, (104, 160, 80))
    step = 40
    lines = []
    for k in range(-int(h / step) * 2, int(w / step) * 2 + 2):
        x = k * step * 2
        lines.append(f"M{d.n(x)} 0 L{d.n(x + h * 2)} {d.n(h)}")
        lines.append(f"M{d.n(x)} 0 L{d.n(x - h * 2)} {d.n(h)}")
    out += d.path(" ".join(lines), None, stroke=(114, 170, 88), stroke_width=1.5)
    anchors = [(x, h - y) for x, y in plot_anchors()]  # y down
    roads = []
    for (ax, ay), (bx, by) in _roads(anchors):
        # Along the grid: first one diagonal, then the other.
        dx, dy = bx - ax, by - ay
        s, t = (dx / 2 + dy) / 2, (dx / 2 - dy) / 2
        corners = [(ax + 2 * s, ay + s), (ax + 2 * t, ay - t)]
        inside = [c for c in corners if 20 <= c[0] <= w - 20 and 20 <= c[1] <= h - 20]
        corner = min(inside or corners, key=lambda c: abs(c[0] - w / 2) + abs(c[1] - h / 2))
        roads.append(f"M{d.n(ax)} {d.n(ay)} L{d.n(corner[0])} {d.n(corner[1])} L{d.n(bx)} {d.n(by)}")
    if roads:
        joined = " ".join(roads)
        out += d.path(joined, None, stroke=(120, 112, 98), stroke_width=18)
        out += d.path(joined, None, stroke=(168, 160, 144), stroke_width=14)
        out += d.path(joined, None, stroke=(240, 236, 220), stroke_width=1.5).replace(
            "/>", ' stroke-dasharray="8 8"/>')
    for i in range(60):
        x = (i * 137 + 41) % w
        y = (i * 311 + 17) % h
        if any(abs(x - ax) < 90 and abs(y - ay) < 70 for ax, ay in anchors):
            continue
        out += d.ellipse(x + 3, y + 8, 11, 6, (40, 80, 36), opacity=0.5)
        out += d.circle(x, y, 11, (64, 128, 60)) + d.circle(x - 3, y - 3, 5, (96, 160, 84))
    return out


# ---------------------------------------------------------------------------------------------------------------
# The table. Names are matched whole; the first entry that matches draws the frame.

A = "(?:@2x)?\\.png"  # the usual ending

TASK_COLOURS = {"construction": RED, "research": ROYAL, "shop": TEAL, "search": PURPLE, "training": ORANGE,
                "fans": PINK}
RANKS = {"01": "standard", "02": "bronze", "03": "silver", "04": "gold", "05": "diamond"}

ITEMS = {
    # item or pack word: (icon, colour)
    "coins": ("two-coins", GOLD), "gems": ("cut-diamond", CYAN), "tickets": ("ticket", ORANGE),
    "fans": ("meeple-group", PINK), "members": ("id-card", PURPLE), "xp": ("star-formation", GREEN),
    "prestige": ("laurel-crown", PURPLE), "travel": ("airplane-departure", SKY), "leaguepts": ("podium", ROYAL),
    "level": ("upgrade", GREEN), "key": ("key", AMBER), "premiumkey": ("skeleton-key", GOLD),
    "whistle": ("whistle", TEAL), "medkit": ("first-aid-kit", RED), "board": ("soccer-field", TEAL),
    "permit": ("stamper", BROWN), "leaguetoken": ("crown-coin", ROYAL), "energydrink": ("soda-can", GREEN),
    "rename": ("pencil", BLUE),
}
BOOSTS = {
    # modifier and power-up word: (icon, colour)
    "clock": ("stopwatch", RED), "team": ("team-upgrade", GREEN), "teamboost": ("team-upgrade", GREEN),
    "defence": ("checked-shield", ROYAL), "defencedrill": ("checked-shield", ROYAL),
    "control": ("soccer-ball", AMBER), "attack": ("high-kick", RED), "attackdrill": ("high-kick", RED),
    "build": ("hammer-nails", ORANGE), "builders": ("hammer-nails", ORANGE), "research": ("microscope", SKY),
    "training": ("teacher", ORANGE), "coaches": ("teacher", ORANGE), "scout": ("binoculars", PURPLE),
    "physio": ("medical-pack", RED), "fans": ("meeple-group", PINK), "sponsor": ("receive-money", GOLD),
}
ACCELERATORS = {"5m": "5m", "1h": "1h", "8h": "8h"}
PRIZE_OBJECTS = ["coins"] * 4 + ["tickets"] * 3 + ["gems"] * 3 + ["accel5m", "accel1h", "accel8h", "teamboost",
                                                                  "defencedrill", "attackdrill", "coaches",
                                                                  "physio", "fans", "fans", "members", "members",
                                                                  "present", "present"]

MATCH_EVENTS = {
    "kickoff": ("whistle", GREEN), "halftime": ("hourglass", STEEL), "fulltime": ("whistle", RED),
    "kick_off": ("soccer-kick", GREEN), "play_resumes": ("play-button", GREEN), "free_kick": ("soccer-kick", AMBER),
    "corner": ("corner-flag", AMBER), "goal_kick": ("goal-keeper", TEAL), "set_piece_foul": ("whistle", AMBER),
    "penalty": ("on-target", RED), "long_ball": ("lob-arrow", ROYAL), "all_out_attack": ("striking-arrows", RED),
    "hold_the_ball": ("caged-ball", TEAL), "press_high": ("boot-stomp", ORANGE), "pass": ("paper-arrow", ROYAL),
    "dribble": ("run", GREEN), "shot": ("high-kick", RED), "counter_attack": ("return-arrow", ORANGE),
    "cross": ("arrow-dunk", ROYAL), "tackle": ("sticky-boot", ORANGE), "crowd": ("meeple-group", PINK),
    "tired_legs": ("battery-25", AMBER), "team_tired": ("battery-25", RED), "player_spent": ("battery-0", RED),
    "change": ("cycle", GREEN), "warm_up": ("running-shoe", TEAL), "rash_challenge": ("boot-stomp", RED),
    "knock": ("knee-bandage", RED),
}
MATCH_RESULTS = {
    "info": ("info", ROYAL), "ball": ("soccer-ball", GRASS), "saved": ("goal-keeper", TEAL),
    "out": ("cross-mark", GREY), "cleared": ("boot-kick", ROYAL), "lost": ("thumb-down", GREY),
    "foul": ("whistle", AMBER), "blocked": ("checked-shield", ROYAL), "change": ("cycle", GREEN),
    "injury": ("hospital-cross", RED),
}
ACHIEVEMENTS = ["soccer-ball", "soccer-kick", "trophy-cup", "whistle", "goal-keeper", "podium-winner", "star-medal",
                "team-upgrade", "hammer-nails", "microscope", "cheerful", "two-coins", "cut-diamond", "card-pickup",
                "running-shoe", "laurel-crown", "crown"]
QUESTS = ["hammer-nails", "soccer-ball", "whistle", "trophy-cup", "cheerful", "microscope", "card-pickup",
          "binoculars", "shop", "team-upgrade", "two-coins", "podium", "crossed-swords"]
QUEST_COLOURS = [ORANGE, GREEN, TEAL, GOLD, PINK, SKY, PURPLE, PURPLE, TEAL, GREEN, AMBER, ROYAL, RED]
TASKS = {"build": ("hammer-nails", RED), "demolish": ("demolish", RED), "research": ("microscope", ROYAL),
         "tactics": ("soccer-field", GREY), "scouting": ("binoculars", AMBER), "shop": ("shop", TEAL),
         "search": ("magnifying-glass", PURPLE), "cardsearch": ("card-pickup", PURPLE), "training": ("whistle", ORANGE),
         "fans": ("meeple-group", PINK), "exchange": ("trade", BLUE)}
FOOTER = {"Shop": ("shop", TEAL), "Bonus": ("present", PINK), "Quest": ("scroll-unfurled", AMBER),
          "Play": ("soccer-ball", GREEN), "Album": ("card-pickup", PURPLE), "Mail": ("envelope", ROYAL),
          "Achv": ("trophy-cup", GOLD), "Rank": ("podium", SKY), "Config": ("cog", GREY),
          "Bulletin": ("newspaper", BLUE)}
SETTINGS = {"account": ("person", ROYAL), "sound": ("speaker", TEAL), "info": ("info", SKY),
            "notification": ("ringing-bell", AMBER), "credits": ("scroll-unfurled", PURPLE)}
SHOP_CATEGORIES = {"Aceleradores": ("stopwatch", RED), "MejoraEquipo": ("team-upgrade", GREEN),
                   "ConstInv": ("hammer-nails", ORANGE), "GestDepor": ("whistle", TEAL),
                   "GestGenerales": ("cheerful", PINK)}
LEAGUES = {"standard": CATEGORY["standard"], "bronze": CATEGORY["bronze"], "silver": CATEGORY["silver"],
           "gold": CATEGORY["gold"], "diamond": CATEGORY["diamond"]}


def _items():
    entries = []
    for word, (name, colour) in ITEMS.items():
        entries.append((f"itm_{word}\\.png", icon(name, colour)))
        entries.append((f"pack_{word}\\.png", icon(name, colour)))
    entries.append(("itm_whistle_req\\.png", icon("whistle", GREY)))
    return entries


def _packs():
    entries = [("pack_gems(small|medium|large|huge|mega|giant)\\.png",
                lambda m: pile("cut-diamond", CYAN, ["small", "medium", "large", "huge", "mega", "giant"].index(
                    m.group(1)) + 1)),
               ("pack_coins(small|medium|large)\\.png",
                lambda m: pile("two-coins", GOLD, ["small", "medium", "large"].index(m.group(1)) * 2 + 1)),
               ("pack_tickets(few|many)\\.png", lambda m: pile("ticket", ORANGE, 1 if m.group(1) == "few" else 3)),
               ("(?:pu|pack)_accel(5m|1h|8h)\\.png", lambda m: labelled(icon("sands-of-time", RED), m.group(1))),
               ("pack_medicalkit\\.png", icon("first-aid-kit", RED)),
               ("pack_tacticsboard\\.png", icon("soccer-field", TEAL)),
               ("pack_key(normal|premium)\\.png",
                lambda m: icon(*(ITEMS["key"] if m.group(1) == "normal" else ITEMS["premiumkey"]))),
               ("pack_(bronze|silver|gold)deck\\.png", lambda m: deck(m.group(1), "shop")),
               ("pack_prize(\\d\\d)\\.png", lambda m: _prize(int(m.group(1))))]
    for word, (name, colour) in BOOSTS.items():
        entries.append((f"(?:mod|pu|pack)_{word}\\.png", icon(name, colour)))
    return entries


def _prize(number):
    word = PRIZE_OBJECTS[number] if number < len(PRIZE_OBJECTS) else "present"
    if word.startswith("accel"):
        return labelled(icon("sands-of-time", RED), word[5:])
    if word in ITEMS:
        return icon(*ITEMS[word])
    if word in BOOSTS:
        return icon(*BOOSTS[word])
    return icon("present", PINK)


def _design():
    """Frames the design files name."""
    entries = [
        ("grpEsp_cardsFlag([A-Z]{3})@2x\\.png", lambda m: flag(m.group(1))),
        ("GrpEsp_iconachievement_base_(0\\d)(_gray)?@2x\\.png",
         lambda m: shape(lambda ink, w, h, c: d.round_tile(ink, w, h, c),
                         GREY if m.group(2) else CATEGORY[RANKS.get(m.group(1), "standard")])),
        ("GrpEsp_star(standard|bronze|silver|gold|diamond)achievement@2x\\.png",
         lambda m: shape(d.star, CATEGORY[m.group(1)])),
        ("grpEsp_iconTareaColorBase02@2x\\.png", shape(d.tile, (236, 238, 244))),
        ("grpEsp_iconTareaVolumen02@2x\\.png",
         lambda ink, w, h: d.rect(w * 0.08, h * 0.06, w * 0.84, h * 0.38, WHITE, rx=min(w, h) * 0.16, opacity=0.22)),
        ("grpEsp_icontask(\\w+)_durationbar@2x\\.png",
         lambda m: shape(d.bar, TASK_COLOURS.get(m.group(1), ROYAL))),
        ("grpEsp_iconAceleradorBase@2x\\.png",
         layers(shape(d.tile, (236, 238, 244)), glyph("stopwatch", (200, 204, 214), 0.7, shadow=False))),
        ("grpEsp_iconbasepowerup@2x\\.png", shape(d.round_tile, (236, 238, 244))),
        ("grpEsp_iconframepowerup@2x\\.png", ring(GOLD, 0.1)),
        ("GrpEsp_cardShadow@2x\\.png", shadow_rect()),
        ("bg([1-3])\\.png", lambda m: card_back([ROYAL, (170, 40, 50), TEAL][int(m.group(1)) - 1])),
        ("bg4\\.png", card_back(AMBER, keeper=True)),
        # A trophy stands on its own, with no tile behind it: one not won yet is drawn tinted black, a silhouette.
        ("trophy_(\\d+)\\.png", lambda m: glyph(["trophy-cup", "laurels-trophy", "podium-winner", "diamond-trophy"][
            int(m.group(1)) % 4], [GOLD, CATEGORY["silver"], CATEGORY["bronze"], CATEGORY["diamond"]][
            int(m.group(1)) % 4], 0.96, shadow=False)),
        ("achievement_(\\d+)\\.png", lambda m: glyph(ACHIEVEMENTS[int(m.group(1)) % len(ACHIEVEMENTS)], WHITE, 0.62)),
        ("bld_(\\w+)_menu\\.png", lambda m: icon(*BUILDINGS[m.group(1)]) if m.group(1) in BUILDINGS else None),
        ("episode_(\\d+)\\.png", lambda m: icon(["soccer-kick", "goal-keeper", "trophy-cup"][(int(m.group(1)) - 1) % 3],
                                                [GREEN, ROYAL, GOLD][(int(m.group(1)) - 1) % 3])),
        ("deck_(starter|bronze|silver|gold|diamond)(?:_(shop|open))?\\.png",
         lambda m: deck(m.group(1), m.group(2) or "")),
        ("envelope_(basic|starter|bronze|silver|gold|diamond)(?:_(shop|open))?\\.png",
         lambda m: envelope(m.group(1), m.group(2) or "")),
        ("event_rivals\\.png", icon("crossed-swords", RED)),
        ("flag_rivals\\.png", icon("flying-flag", RED)),
        ("event_goals\\.png", event(goal_net, GRASS)),
        ("event_ranking\\.png", icon("podium", ROYAL)),
        ("req_level\\.png", icon("upgrade", GREEN, shape="round")),
        ("evt_foul_card\\.png", event(yellow_or_red_card((250, 210, 30)), AMBER)),
        ("evt_(\\w+)\\.png", lambda m: event(*MATCH_EVENTS[m.group(1)]) if m.group(1) in MATCH_EVENTS else None),
        ("res_goal\\.png", event(goal_net, GRASS)),
        ("res_yellow\\.png", yellow_or_red_card((250, 210, 30))),
        ("res_red\\.png", yellow_or_red_card(RED)),
        ("res_(\\w+)\\.png", lambda m: event(*MATCH_RESULTS[m.group(1)]) if m.group(1) in MATCH_RESULTS else None),
        ("shield_(\\d+)(?:_(frame|detail))?\\.png", lambda m: crest_shield(int(m.group(1)), m.group(2) or "base")),
        ("blazon_(\\d+)(_detail)?\\.png", lambda m: crest_emblem(int(m.group(1)), bool(m.group(2)))),
        ("ornament_(\\d+)(_detail)?\\.png", lambda m: crest_ornament(int(m.group(1)), bool(m.group(2)))),
        ("shirt_(\\d+)(_pattern)?\\.png", lambda m: kit(int(m.group(1)), "pattern" if m.group(2) else "base")),
        ("colour_swatch\\.png", lambda ink, w, h: d.circle(w / 2, h / 2, min(w, h) * 0.44, None, stroke=WHITE,
                                                            stroke_width=min(w, h) * 0.08)),
        ("colour_swatch_fill\\.png", lambda ink, w, h: d.circle(w / 2, h / 2, min(w, h) * 0.38, WHITE)),
        ("quest_(\\d+)\\.png", lambda m: icon(QUESTS[(int(m.group(1)) - 1) % len(QUESTS)],
                                              QUEST_COLOURS[(int(m.group(1)) - 1) % len(QUEST_COLOURS)])),
        ("safetybox_(starter|\\d)\\.png", lambda m: icon("strongbox", {"starter": GREEN, "0": STEEL, "1": GOLD}.get(
            m.group(1), PURPLE))),
        ("task_(\\w+)\\.png", lambda m: icon(*TASKS[m.group(1)]) if m.group(1) in TASKS else None),
    ]
    return _items() + _packs() + entries


def _city():
    return [
        ("bld_stadium_(\\d\\d)\\.png", lambda m: stadium(int(m.group(1)))),
        ("bld_(\\w+)_(\\d\\d)\\.png",
         lambda m: building(m.group(1), int(m.group(2))) if m.group(1) in BUILDINGS else None),
        ("emptyplot\\.png", empty_plot("plot")),
        ("emptyplot(stadium|sportshall)\\.png", lambda m: empty_plot(m.group(1))),
        ("city/cloud(big|small)(shadow)?\\.png", lambda m: cloud(bool(m.group(2)))),
        ("city/cityBg\\.JPG", city_ground),
        ("crane_(tower|jib|cabin|hook)\\.png", lambda m: crane_part(m.group(1))),
        ("bird_(up|mid|down)\\.png", lambda m: bird(m.group(1))),
    ]


def _faces():
    return [("(ojos|cara|pelo|barba|cejas|prop)_(\\d+)_[\\d.]+-[\\d.]+\\.png",
             lambda m: face(m.group(1), int(m.group(2))))]


def _loading_and_shop():
    return [
        ("loading_ball\\.png", ball),
        ("balon_placeholder\\.png", ball),
        ("loading_bar\\.png", shape(d.bar, GREEN, (10, 16, 30))),
        ("GUI/background_loading\\.jpg", loading_back),
        ("GUI/shop_spark\\.png", lambda ink, w, h: d.star(ink, w, h, (255, 244, 200), outline=False)),
        ("GUI/ledFondo\\.png", led_cell),
        ("shop_briefcase(Normal|Premium|Daily|Open)@2x\\.png",
         lambda m: briefcase({"Normal": BROWN, "Premium": GOLD, "Daily": GREEN, "Open": GOLD}[m.group(1)],
                             m.group(1) == "Open")),
        ("shop_rays@2x\\.png", rays(GOLD)),
        ("shop_frame(Normal|Premium)@2x\\.png",
         lambda m: shape(d.panel, NAVY, STEEL if m.group(1) == "Normal" else GOLD, 2)),
        ("shop_dailyGlow@2x\\.png", shape(d.band_glow, GOLD)),
        ("shop_dailyLines@2x\\.png", lambda ink, w, h: d.rect(0, h * 0.35, w, h * 0.3, GOLD, opacity=0.8)),
        ("shop_info@2x\\.png", icon("info", ROYAL, shape="round")),
        ("GrpEsp_cardShine@2x\\.png", shine),
    ]


def _game():
    """Frames the screens' code and layouts name (GUI/Gui_game)."""
    T = "(?:GrpEsp|grpEsp)_"
    return [
        (T + "iconCategoria(Aceleradores)@2x\\.png", lambda m: icon(*SHOP_CATEGORIES[m.group(1)])),
        (T + "iconMisc(\\w+?)@2x\\.png", lambda m: icon(*SHOP_CATEGORIES[m.group(1)])
         if m.group(1) in SHOP_CATEGORIES else None),
        (T + "icon(standard|bronze|silver|gold|diamond)league@2x\\.png",
         lambda m: layers(shape(d.round_tile, LEAGUES[m.group(1)]), glyph("laurels-trophy", WHITE, 0.6))),
        (T + "icon(first|second|third)positionleague@2x\\.png",
         lambda m: icon({"first": "rank-3", "second": "rank-2", "third": "rank-1"}[m.group(1)],
                        {"first": GOLD, "second": CATEGORY["silver"], "third": CATEGORY["bronze"]}[m.group(1)],
                        shape="round")),
        # The match.
        (T + "iconGameMaskColorDefault01@2x\\.png", shape(d.round_tile, (236, 238, 244))),
        (T + "iconGameCircleFrame@2x\\.png", ring(WHITE, 0.1)),
        (T + "iconGameTarjetaRoja@2x\\.png", yellow_or_red_card(RED, 0)),
        (T + "iconGameWarning@2x\\.png", icon("hazard-sign", AMBER, shape="round")),
        (T + "iconChangePlayer@2x\\.png", glyph("cycle", WHITE, 0.95)),
        (T + "animOpenCardSlideframe02@2x\\.png", card_back(GOLD)),
        (T + "TacticSoccerfieldchipgk@2x\\.png", chip(AMBER)),
        (T + "TacticSoccerfield@2x\\.png", tactic_field),
        (T + "(arrow|info)notification_(glow|normal)@2x\\.png",
         lambda m: layers(shape(d.glow, GOLD) if m.group(2) == "glow" else nothing,
                          icon("info" if m.group(1) == "info" else "plain-arrow", ROYAL, shape="round", fill=0.56))),
        (T + "icon(account|sound|info|notification|credits)settings?@2x\\.png",
         lambda m: icon(*SETTINGS[m.group(1)])),
        (T + "iconlanguagemark@2x\\.png", shape(d.check_mark, GREEN)),
        (T + "settingsArrow@2x\\.png", shape(d.chevron, "right", STEEL)),
        (T + "settingsToggle@2x\\.png", toggle(False)),
        (T + "settingsToggleOn@2x\\.png", toggle(True)),
        (T + "settingsToggleDot@2x\\.png", chip(WHITE)),
        (T + "settingsRadio@2x\\.png", radio(False)),
        (T + "settingsRadioDot@2x\\.png", radio(True)),
        # The LED board, the pitch strip and the match's marks.
        ("pixelencendido\\.png", lit_led()),
        (T + "ledBorder@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, (60, 64, 76)) + d.rect(0, h * 0.3, w, h * 0.4,
                                                                                            (90, 96, 110))),
        (T + "matchPitchStrip@2x\\.png", pitch(stripes=10)),
        (T + "matchEventBar@2x\\.png", shape(d.panel, (16, 26, 50), STEEL)),
        (T + "matchTacticalBadge@2x\\.png", shape(d.panel, ROYAL, WHITE)),
        (T + "ballShadow@2x\\.png", lambda ink, w, h: d.ellipse(w / 2, h / 2, w / 2, h / 2, BLACK, opacity=0.35)),
        (T + "matchArrow@2x\\.png", shape(d.arrow, "right", WHITE)),
        (T + "matchArrowGlow@2x\\.png", layers(shape(d.glow, GOLD), inset(shape(d.arrow, "right", GOLD), 0.7))),
        # A collapsed event bar's thin arrow, white so that the side's tint shows as it is.
        (T + "matchEventArrow@2x\\.png", thin_arrow(WHITE)),
        (T + "pauseTimeBg@2x\\.png", shape(d.panel, (16, 26, 50), STEEL)),
        (T + "pauseShine@2x\\.png", shape(d.band_glow, WHITE, 0.6)),
        (T + "matchClockDial@2x\\.png", clock_dial),
        (T + "matchPossession@2x\\.png", possession),
        (T + "effortHandle@2x\\.png", effort_handle),
        (T + "effortGlow@2x\\.png", shape(d.glow, (255, 170, 90))),
        (T + "noTimeFX@2x\\.png", shape(d.glow, RED)),
        (T + "powerMove(Glow|Ring|Ball|ArrowGlow)@2x\\.png", lambda m: {
            "Glow": shape(d.glow, GOLD), "Ring": ring(GOLD, 0.1), "Ball": layers(shape(d.glow, GOLD, 0.6), ball),
            "ArrowGlow": layers(shape(d.glow, GOLD, 0.7), inset(shape(d.arrow, "up", GOLD), 0.6))}[m.group(1)]),
        (T + "cineticLine@2x\\.png", shape(d.band_glow, WHITE, 0.7)),
        (T + "goalBar@2x\\.png", lambda ink, w, h: d.panel(ink, w, h, GREEN, border=WHITE) + goal_net(
            ink, h * 1.2, h).join([f'<g transform="translate({d.n(w * 0.02)} 0)">', "</g>"])),
        (T + "goalShine@2x\\.png", shape(d.glow, WHITE)),
        (T + "sanctionCard@2x\\.png", yellow_or_red_card((250, 210, 30), 0)),
        (T + "savingCircle@2x\\.png", ring(STEEL, 0.12)),
        (T + "skill(Defensa|Jugada|Ataque)@2x\\.png", lambda m: icon(
            *{"Defensa": ("checked-shield", ROYAL), "Jugada": ("soccer-ball", AMBER), "Ataque": ("high-kick", RED)}[
                m.group(1)], shape="round")),
        (T + "marcador(Local|Rival)@2x\\.png", lambda m: scoreboard(ROYAL if m.group(1) == "Local" else RED)),
        (T + "marcadorHalo@2x\\.png", shape(d.glow, WHITE)),
        (T + "skillGlow@2x\\.png", shape(d.glow, GOLD)),
        # Buttons and common widgets.
        (T + "btn(Normal|Pressed|Disabled)@2x\\.png", lambda m: shape(d.button, ROYAL, {
            "Normal": "normal", "Pressed": "pressed", "Disabled": "grey"}[m.group(1)])),
        (T + "btnGreen@2x\\.png", shape(d.button, GRASS)),
        (T + "btnDimmed@2x\\.png", shape(d.button, ROYAL, "dim")),
        # A page button that cannot turn: its arrow stays, dimmed on the greyed face, where the lit arrow stands.
        (T + "btnPage(Prev|Next)Disabled@2x\\.png", lambda m: layers(
            shape(d.button, ROYAL, "grey", side=6),
            centred(shape(d.chevron, "left" if m.group(1) == "Prev" else "right", d.mix(STEEL, GREY, 0.55)), 10, 16))),
        (T + "cardSlot(Pressed)?@2x\\.png", lambda m: shape(d.card_slot, m.group(1) is not None)),
        (T + "btnBack@2x\\.png", layers(shape(d.button, BLUE), inset(shape(d.chevron, "left", WHITE), 0.8))),
        (T + "btnClose(Pressed)?@2x\\.png", lambda m: layers(
            shape(lambda ink, w, h: d.round_tile(ink, w, h, d.shade(RED, 0.8) if m.group(1) else RED)),
            inset(shape(d.cross_mark, WHITE), 0.75))),
        (T + "btn(Tactics|Bench|ShowCards)@2x\\.png", lambda m: icon(
            {"Tactics": "soccer-field", "Bench": "park-bench", "ShowCards": "card-pickup"}[m.group(1)], ROYAL)),
        (T + "notifier(Gray)?@2x\\.png", lambda m: number_badge(d.shade(GREY, 0.5) if m.group(1) else RED)),
        (T + "checkBox@2x\\.png", checkbox),
        (T + "checkMark@2x\\.png", shape(d.check_mark, GREEN)),
        (T + "headerRed@2x\\.png", shape(d.panel, RED, radius=2)),
        (T + "fxCoin@2x\\.png", glyph("two-coins", GOLD, 1.0)),
        (T + "levelShield@2x\\.png", level_shield),
        (T + "levelNameBack@2x\\.png", shape(d.panel, NAVY, GOLD)),
        (T + "buildingImageBack@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, (104, 160, 80), rx=min(w, h) * 0.08)
         + d.glow(ink, w, h, (180, 220, 150), 0.6)),
        (T + "buildingImageFrame@2x\\.png", lambda ink, w, h: d.rect(2, 2, w - 4, h - 4, "none", rx=min(w, h) * 0.08,
                                                                      stroke=GOLD, stroke_width=3)),
        (T + "stadiumIcon@2x\\.png", stadium(3)),
        (T + "pageIcon(\\w+)@2x\\.png", lambda m: icon(*PAGE_ICONS[m.group(1)]) if m.group(1) in PAGE_ICONS else None),
        (T + "(exchanger|giftShop|memberOffice)Art@2x\\.png", lambda m: layers(
            shape(d.panel, (104, 160, 80), (70, 110, 60)),
            inset(building({"exchanger": "exchanger", "giftShop": "giftShop", "memberOffice": "members"}[m.group(1)],
                           4), 0.95))),
        (T + "iconClock@2x\\.png", glyph("stopwatch", WHITE, 1.0)),
        (T + "iconAlert@2x\\.png", icon("hazard-sign", RED, shape="round")),
        (T + "(?:iconLock|lockIcon)@2x\\.png", glyph("padlock", GOLD, 0.95)),
        (T + "iconPlus@2x\\.png", layers(shape(d.round_tile, GREEN), inset(shape(d.plus_mark), 0.8))),
        (T + "iconVideo@2x\\.png", icon("video-camera", RED)),
        (T + "arrowOk@2x\\.png", shape(d.check_mark, GREEN)),
        (T + "arrowNo@2x\\.png", shape(d.cross_mark, RED)),
        (T + "position(GK|DF|MF|FW)@2x\\.png", lambda m: position_badge(m.group(1), {
            "GK": AMBER, "DF": ROYAL, "MF": GREEN, "FW": RED}[m.group(1)])),
        (T + "positionInjured@2x\\.png", icon("hospital-cross", RED, shape="round")),
        (T + "positionNone@2x\\.png", ring(GREY, 0.1, back=(20, 30, 56))),
        (T + "powerupSpark@2x\\.png", lambda ink, w, h: d.glow(ink, w, h, GOLD, 0.7) + inset(
            lambda i2, w2, h2: d.star(i2, w2, h2, (255, 240, 180), outline=False), 0.6)(ink, w, h)),
        (T + "progressBack@2x\\.png", shape(d.panel, (10, 16, 30), (50, 70, 110))),
        (T + "progressFill@2x\\.png", shape(d.bar, GREEN)),
        (T + "rowSeparator@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, STEEL, opacity=0.5)),
        (T + "rowShadow@2x\\.png", lambda ink, w, h: d.band_glow(ink, w, h, BLACK, 0.5, vertical=True)),
        (T + "duelIcon@2x\\.png", icon("crossed-swords", RED)),
        (T + "challengeIcon@2x\\.png", icon("flag-objective", ROYAL)),
        (T + "league(?:TimeBack|HourBack)@2x\\.png", shape(d.panel, (220, 226, 236), WHITE)),
        (T + "league(?:TimeShine|HourShine|Glow)@2x\\.png", shape(d.glow, WHITE)),
        (T + "leagueLines@2x\\.png", lambda ink, w, h: "".join(
            d.rect(w * 0.05, h * (0.15 + 0.28 * i), w * (0.9 - 0.2 * i), h * 0.12, WHITE, rx=h * 0.06,
                   opacity=0.8 - 0.2 * i) for i in range(3))),
        ("barGraph_back\\.png", shape(d.panel, (16, 26, 50), (50, 70, 110), 2)),
        ("barGraph_bar\\.png", shape(d.bar, GREEN)),
        # The city's header, footer and drawer.
        (T + "panelBtn(On|Off)?@2x\\.png", lambda m: shape(d.button, {None: BLUE, "On": ROYAL, "Off": BLUE}[m.group(1)],
                                                             "grey" if m.group(1) == "Off" else "normal")),
        (T + "headerStrip@2x\\.png", shape(d.panel, NAVY, (50, 80, 140), 1)),
        (T + "tab(Normal|Pressed|Selected)@2x\\.png", lambda m: shape(d.button, {
            "Normal": BLUE, "Pressed": BLUE, "Selected": ROYAL}[m.group(1)],
            "pressed" if m.group(1) == "Pressed" else "normal")),
        (T + "iconHome@2x\\.png", icon("house", GREEN)),
        (T + "iconGem@2x\\.png", glyph("cut-diamond", CYAN, 1.0)),
        (T + "iconTicket@2x\\.png", glyph("ticket", ORANGE, 1.0)),
        (T + "xpBarFill@2x\\.png", shape(d.bar, GREEN)),
        (T + "clock(Corner|Line)@2x\\.png", lambda m: (lambda ink, w, h: d.rect(0, 0, w, h, STEEL))),
        (T + "dragger@2x\\.png", dragger),
        (T + "ticketSparkle@2x\\.png", lambda ink, w, h: d.star(ink, w, h, (255, 240, 180), outline=False)),
        (T + "iconOffers@2x\\.png", glyph("price-tag", GOLD, 1.0)),
        (T + "iconEvents@2x\\.png", glyph("calendar", WHITE, 1.0)),
        (T + "arrowUp@2x\\.png", shape(d.arrow, "up", GOLD)),
        (T + "iconChatBtn@2x\\.png", speech(TEAL)),
        (T + "iconChat@2x\\.png", glyph("chat-bubble", WHITE, 1.0)),
        (T + "iconChatPrivate@2x\\.png", speech(PURPLE, private=True)),
        (T + "skillLed(On)?@2x\\.png", lambda m: chip(GOLD if m.group(1) else (60, 70, 90))),
        (T + "canteraCard(Estandar|Bronce|Plata|Oro|Diamante)@2x\\.png",
         lambda m: lambda ink, w, h: playing_card(ink, w * 0.04, h * 0.03, w * 0.92, h * 0.94,
                                                  category_colour(m.group(1)), "person")),
        (T + "searchArrow(Off|On)@2x\\.png", lambda m: shape(d.arrow, "down", GOLD if m.group(1) == "On" else GREY)),
        (T + "footerGlow@2x\\.png", shape(d.glow, GOLD, 0.7)),
        (T + "iconFooter(\\w+)@2x\\.png", lambda m: icon(*FOOTER[m.group(1)]) if m.group(1) in FOOTER else None),
        # Cards.
        # The wash over a lowered card (white) or a greyed one (tinted black): the whole card's shape, filled but
        # see-through, so that the card stays visible under it at the overlay's full opacity.
        (T + "cardOverlay@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, WHITE, rx=d.card_shape(w, h),
                                                                opacity=0.45)),
        (T + "cardAlbumBack@2x\\.png", album_card_back),
        (T + "packWrapper@2x\\.png", pack_wrapper),
        (T + "card(Standard|Bronze|Silver|Gold|Diamond)Base(Sp|Perk)?@2x\\.png",
         lambda m: card_plate(category_colour(m.group(1)), m.group(2) or "")),
        (T + "cardCorner@2x\\.png", lambda ink, w, h: d.polygon([(0, 0), (w, 0), (0, h)], GOLD)),
        (T + "cardPosBack@2x\\.png", shape(d.panel, NAVY_DEEP, WHITE)),
        (T + "cardMark@2x\\.png", card_mark),
        (T + "cardNewBadge@2x\\.png", lambda ink, w, h: d.panel(ink, w, h, RED, WHITE, h / 2)),
        (T + "cardPlate(Negative|Neutral)@2x\\.png", lambda m: modifier_plate(m.group(1) == "Negative")),
        (T + "cardSkill([1-3])@2x\\.png", lambda m: icon(
            ["checked-shield", "soccer-ball", "high-kick"][int(m.group(1)) - 1], [ROYAL, AMBER, RED][int(m.group(1)) - 1],
            shape="round")),
        (T + "iconPower(Team|Defensive|Middle|Attack)@2x\\.png", lambda m: icon(
            {"Team": "team-upgrade", "Defensive": "checked-shield", "Middle": "soccer-ball", "Attack": "high-kick"}[
                m.group(1)], {"Team": GREEN, "Defensive": ROYAL, "Middle": AMBER, "Attack": RED}[m.group(1)],
            shape="round")),
        (T + "cardLevelRing@2x\\.png", ring(WHITE, 0.12)),
        (T + "cardLevel(Standard|Bronze|Silver|Gold|Diamond)@2x\\.png",
         lambda m: card_level(category_colour(m.group(1)))),
        (T + "cardLevelPip@2x\\.png", chip(GOLD)),
        (T + "tooltipBack@2x\\.png", shape(d.panel, NAVY_DEEP, GOLD)),
        (T + "slideHand@2x\\.png", glyph("click", WHITE, 0.95)),
        (T + "sliderBase@2x\\.png", shape(d.panel, (10, 16, 30), (50, 70, 110))),
        (T + "slider(Diamond|Gold|Silver|Bronze|Standard)@2x\\.png",
         lambda m: shape(d.bar, category_colour(m.group(1)))),
        (T + "sliderDivider@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, WHITE, opacity=0.7)),
        (T + "sliderHandle@2x\\.png", shape(d.button, GOLD)),
        (T + "sliderGlow@2x\\.png", shape(d.glow, GOLD)),
        # The profile.
        (T + "persFrame(On)?@2x\\.png", lambda m: shape(d.panel, (20, 30, 56), GOLD if m.group(1) else STEEL)),
        (T + "persItemNone@2x\\.png", none_sign),
        (T + "persShirt@2x\\.png", kit(0, "base")),
        (T + "persShirtLine@2x\\.png", kit(0, "line")),
        (T + "colorSwatch@2x\\.png", lambda ink, w, h: d.rect(1, 1, w - 2, h - 2, WHITE, rx=3, stroke=STEEL,
                                                               stroke_width=1.5)),
        (T + "colorArrow@2x\\.png", shape(d.arrow, "down", WHITE)),
        (T + "colorCell@2x\\.png", lambda ink, w, h: d.rect(1, 1, w - 2, h - 2, WHITE, rx=3)),
        (T + "iconRename@2x\\.png", icon("pencil", ROYAL)),
        (T + "trophy(Frame|Shelf)@2x\\.png", lambda m: trophy_frame),
        (T + "trophyNiche@2x\\.png", shape(d.panel, (30, 20, 14), (130, 100, 64), 4, opacity=0.5)),
        (T + "trophyEmpty@2x\\.png", glyph("trophy-cup", (90, 96, 110), 0.9, shadow=False)),
        (T + "trophyGlow@2x\\.png", shape(d.glow, GOLD)),
        (T + "xpCap@2x\\.png", bar_cap(GREEN)),
        # Squads.
        (T + "playerSlotBack@2x\\.png", shape(d.panel, (16, 26, 50), STEEL)),
        (T + "bookingYellow@2x\\.png", yellow_or_red_card((250, 210, 30), 0)),
        (T + "bookingRed@2x\\.png", yellow_or_red_card(RED, 0)),
        (T + "iconYellowCard@2x\\.png", yellow_or_red_card((250, 210, 30), 0)),
        (T + "iconRedCard@2x\\.png", yellow_or_red_card(RED, 0)),
        (T + "substitutionMark@2x\\.png", icon("cycle", GREEN, shape="round")),
        (T + "eventSquad(Mark|Badge)@2x\\.png", lambda m: icon("star-medal", GOLD, shape="round")),
        (T + "slideTab@2x\\.png", lambda ink, w, h: d.panel(ink, w, h, BLUE, STEEL) + d.chevron(ink, w, h, "left",
                                                                                                 WHITE)),
        (T + "rachaDia@2x\\.png", shape(d.panel, GREY, WHITE, 3)),
        (T + "alineacion(Estandar|Bronce|Plata|Oro|Diamante)@2x\\.png",
         lambda m: chip(category_colour(m.group(1)))),
        (T + "estrellaTactica@2x\\.png", shape(d.star, GOLD)),
        (T + "iconInjury@2x\\.png", icon("hospital-cross", RED, shape="round")),
        (T + "glow(Green|Orange|Red)@2x\\.png", lambda m: shape(d.glow, {"Green": GREEN, "Orange": ORANGE,
                                                                          "Red": RED}[m.group(1)], 0.8)),
        (T + "star@2x\\.png", shape(d.star, GOLD)),
        (T + "barCap@2x\\.png", bar_cap(STEEL)),
        (T + "barTick@2x\\.png", lambda ink, w, h: d.rect(0, 0, w, h, WHITE)),
        (T + "moodMarker@2x\\.png", shape(d.arrow, "down", WHITE)),
        (T + "tooltipBase@2x\\.png", shape(d.panel, (250, 246, 230), GOLD, 3)),
        (T + "tooltipArrow(Up|Down|Left|Right)@2x\\.png",
         lambda m: shape(d.arrow, m.group(1).lower(), (250, 246, 230), False)),
        (T + "cardStatusBack@2x\\.png", shape(d.panel, (16, 26, 50), STEEL, 3)),
        (T + "cardStatusPlate@2x\\.png", shape(d.panel, NAVY, GOLD)),
        (T + "energyDrinkIcon@2x\\.png", icon("soda-can", GREEN, shape="round")),
        (T + "injuredIcon@2x\\.png", icon("hospital-cross", RED, shape="round")),
        (T + "premiumIconSmall@2x\\.png", glyph("cut-diamond", CYAN, 1.0)),
        # Rows, bars and panels of the lists.
        (T + "bar(Back|Green|Red|RedEnd|GreenEnd)@2x\\.png", lambda m: shape(d.panel, {
            "Back": (10, 16, 30), "Green": GREEN, "GreenEnd": GREEN, "Red": RED, "RedEnd": RED}[m.group(1)])),
        (T + "barJunction@2x\\.png", lambda ink, w, h: d.rect(w * 0.4, 0, w * 0.2, h, WHITE)),
        (T + "barMarker@2x\\.png", shape(d.arrow, "down", GOLD)),
        (T + "column(Select|SelectEnd)@2x\\.png", lambda m: shape(d.panel, ROYAL, SKY)),
        (T + "ownLine@2x\\.png", shape(d.panel, (60, 90, 40), GREEN)),
        # The league results' column of the day shown: a see-through light behind the column's results, with a rim.
        (T + "columnSelect(End)?@2x\\.png", lambda m: lambda ink, w, h: (
            d.rect(0.5, 0.5, w - 1, h - 1, SKY, rx=1.5, opacity=0.3) +
            d.rect(0.5, 0.5, w - 1, h - 1, "none", rx=1.5, stroke=SKY, stroke_width=1))),
        (T + "panelBack@2x\\.png", shape(d.panel, NAVY, (50, 80, 140))),
        (T + "row(Back|BackEnd)@2x\\.png", lambda m: shape(d.panel, BLUE, (50, 80, 140))),
        (T + "rowGrey@2x\\.png", shape(d.panel, (60, 66, 80), (90, 96, 110))),
        (T + "row(Points|PointsEnd)@2x\\.png", lambda m: shape(d.panel, ROYAL, SKY)),
        (T + "rowRed@2x\\.png", shape(d.panel, (120, 36, 40), RED)),
        (T + "pos(Up|Down)@2x\\.png", lambda m: shape(d.arrow, m.group(1).lower(),
                                                       GREEN if m.group(1) == "Up" else RED)),
        (T + "arrow(Left|Right)(Grey)?@2x\\.png", lambda m: shape(d.arrow, m.group(1).lower(),
                                                                   GREY if m.group(2) else GOLD)),
        (T + "mailOpened@2x\\.png", mail("opened")),
        (T + "mailGift(Open)?@2x\\.png", lambda m: mail("giftopen" if m.group(1) else "gift")),
        (T + "eventRowBack@2x\\.png", shape(d.panel, WHITE)),
        (T + "eventNewMark@2x\\.png", layers(shape(d.round_tile, RED), inset(shape(d.star, WHITE, False), 0.6))),
        (T + "tutoArrow(Up|Down|Left|Right)@2x\\.png", lambda m: shape(d.arrow, m.group(1).lower(), GOLD)),
        (T + "challenge(Win|Lose)Glow@2x\\.png", lambda m: shape(d.band_glow, GREEN if m.group(1) == "Win" else RED)),
        # The end closes the track whatever the progress, so it is drawn as the track, not as the fill.
        ("logros_bar(Back|End|Fill)@2x\\.png", lambda m: shape(d.panel, {"Back": (10, 16, 30), "End": (10, 16, 30),
                                                                          "Fill": GOLD}[m.group(1)])),
        ("logros_(currentBack|join|rowBack|rowBackOpen)@2x\\.png", lambda m: shape(d.panel, {
            "currentBack": ROYAL, "join": STEEL, "rowBack": BLUE, "rowBackOpen": (40, 70, 120)}[m.group(1)])),
        ("logros_check@2x\\.png", shape(d.check_mark, GREEN)),
        ("logros_plus@2x\\.png", layers(shape(d.round_tile, GREEN), inset(shape(d.plus_mark), 0.8))),
        ("quest_bar(Blue|Green|Red)@2x\\.png", lambda m: shape(d.panel, {"Blue": ROYAL, "Green": GRASS,
                                                                           "Red": RED}[m.group(1)])),
        ("quest_(fullLine|recomPanel|dailyBack|moreBack|moreBackOpen)@2x\\.png", lambda m: shape(d.panel, {
            "fullLine": GOLD, "recomPanel": (40, 70, 120), "dailyBack": BLUE, "moreBack": BLUE,
            "moreBackOpen": (40, 70, 120)}[m.group(1)])),
        ("quest_recomIcon(Pressed)?@2x\\.png", lambda m: layers(
            shape(d.button, GOLD, "pressed" if m.group(1) else "normal"), inset(glyph("scroll-unfurled"), 0.8))),
        ("quest_progressRing@2x\\.png", ring(GOLD, 0.12)),
        ("quest_fullCircle@2x\\.png", chip(GOLD)),
        ("quest_completed@2x\\.png", layers(shape(d.round_tile, GREEN), inset(shape(d.check_mark, WHITE), 0.8))),
        ("quest_recommended@2x\\.png", layers(shape(d.round_tile, GOLD), inset(shape(d.star, WHITE, False), 0.66))),
        ("quest_arrow@2x\\.png", shape(d.chevron, "right", WHITE)),
        ("quest_dailyGlow@2x\\.png", shape(d.glow, GOLD)),
        ("quest_dailyLine@2x\\.png", lambda ink, w, h: d.rect(0, h * 0.4, w, h * 0.2, GOLD)),
        ("quest_briefcase([0-4])@2x\\.png", lambda m: briefcase(
            [BROWN, CATEGORY["bronze"], CATEGORY["silver"], GOLD, CATEGORY["diamond"]][int(m.group(1))])),
        ("quest_plus@2x\\.png", layers(shape(d.round_tile, GREEN), inset(shape(d.plus_mark), 0.8))),
        # The vector animations' test frames.
        ("swf_test_square\\.png", lambda ink, w, h: d.rect(0, 0, w, h, WHITE)),
        ("swf_test_button(_on|_off)?\\.png", lambda m: shape(d.button, ROYAL, {None: "normal", "_on": "pressed",
                                                                                "_off": "grey"}[m.group(1)])),
    ]


ENTRIES = [(re.compile(pattern), make) for pattern, make in
           _design() + _city() + _faces() + _loading_and_shop() + _game()]

# Families of the names no entry draws: (pattern, family, colour).
FAMILIES = [(re.compile(p, re.I), family, colour) for p, family, colour in [
    (r"(?:^|/)(?:grpesp_)?card", "cards", CATEGORY["gold"]),
    (r"(?:^|/)(?:grpesp_)?(?:match|game|skill|goal|marcador|led|pitch)", "match", GRASS),
    (r"(?:^|/)(?:grpesp_)?(?:btn|tab|panel|button)", "buttons", ROYAL),
    (r"(?:^|/)(?:grpesp_)?(?:icon|ico)", "icons", TEAL),
    (r"(?:^|/)(?:quest|logros|achievement|trophy)", "quests", AMBER),
    (r"(?:^|/)(?:grpesp_)?(?:league|rank|duel|challenge|event)", "competitions", PURPLE),
    (r"(?:^|/)(?:shop|pack|itm|deck|envelope)", "shop", PINK),
    (r"(?:^|/)(?:bld|city|emptyplot)", "city", (104, 160, 80)),
    (r"(?:^|/)(?:mail|chat)", "social", SKY),
    (r".", "other", BLUE),
]]

PREFIXES = re.compile(r"^(?:grpesp_?|grp_?)", re.I)


def caption(name):
    """A short readable caption from a frame name: no folder, extension, "@2x" or common prefix; words split at
    capitals, digits and separators. "GrpEsp_matchPossession@2x.png" -> "Match possession"."""
    stem = name.rsplit("/", 1)[-1]
    stem = re.sub(r"\.(png|jpe?g)$", "", stem, flags=re.I)
    stem = re.sub(r"@\dx$", "", stem)
    stem = PREFIXES.sub("", stem)
    words = [w.lower() for w in re.findall(r"[A-Z]+(?![a-z])|[A-Z]?[a-z]+|\d+", stem)]
    words = [w for w in words if w not in ("icon", "grp", "esp", "png")] or ["picture"]
    text = " ".join(words[-3:])
    if len(text) > 16:
        text = " ".join(words[-2:])[:16]
    return text[:1].upper() + text[1:]


def find_entry(name):
    """The picture function the table has for the name, or None."""
    for pattern, make in ENTRIES:
        m = pattern.fullmatch(name)
        if not m:
            continue
        if make.__code__.co_argcount == 1 and make.__code__.co_varnames[:1] == ("m",):
            made = make(m)
            if made is None:
                continue
            return made
        return make
    return None


def family(name):
    for pattern, family_name, colour in FAMILIES:
        if pattern.search(name):
            return family_name, colour
    return "other", BLUE


@functools.lru_cache(maxsize=None)
def picture(name, w, h):
    """The Picture of a frame w x h points (the same name and size is made once a run)."""
    ink = d.Ink()
    make = find_entry(name)
    family_name, colour = family(name)
    if make is not None:
        return Picture(make(ink, w, h), None, family_name, True, ink)
    text = caption(name)
    svg = d.panel(ink, w, h, colour, gloss=True, radius=min(w, h) * 0.18)
    if min(w, h) >= 10:
        svg += d.fitted_text(ink, text, w, h)
    return Picture(svg, text, family_name, False, ink)

"""An RGBA image in memory, with the few drawing operations placeholder frames need, written as PNG."""
import struct
import zlib

import font5x7

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class Canvas:
    """Rows of RGBA pixels, each row led by its PNG filter byte (0, none) so the buffer is the PNG's raw data."""

    def __init__(self, width, height, rgba=(0, 0, 0, 0)):
        if width <= 0 or height <= 0:
            raise ValueError(f"canvas size must be positive, got {width}x{height}")
        self.width = width
        self.height = height
        self.stride = 1 + 4 * width
        row = b"\x00" + bytes(rgba) * width
        self.data = bytearray(row * height)

    def offset(self, x, y):
        return y * self.stride + 1 + 4 * x

    def pixel(self, x, y):
        o = self.offset(x, y)
        return tuple(self.data[o:o + 4])

    def fill_rect(self, x, y, w, h, rgba):
        """Fills the rectangle, clipped to the canvas."""
        x0, y0 = max(x, 0), max(y, 0)
        x1, y1 = min(x + w, self.width), min(y + h, self.height)
        if x0 >= x1 or y0 >= y1:
            return
        span = bytes(rgba) * (x1 - x0)
        for row in range(y0, y1):
            o = self.offset(x0, row)
            self.data[o:o + len(span)] = span

    def draw_text_line(self, text, x, y, scale, rgba):
        """Draws one line of the 5x7 font with its top-left corner at (x, y), each font pixel scale x scale."""
        cell = font5x7.CELL_WIDTH * scale
        for glyph_row in range(font5x7.GLYPH_HEIGHT):
            top = y + glyph_row * scale
            for i, ch in enumerate(text):
                bits = font5x7.glyph(ch)[glyph_row]
                column = 0
                while column < font5x7.GLYPH_WIDTH:
                    if not bits & (0x10 >> column):
                        column += 1
                        continue
                    run = column
                    while run < font5x7.GLYPH_WIDTH and bits & (0x10 >> run):
                        run += 1
                    self.fill_rect(x + i * cell + column * scale, top, (run - column) * scale, scale, rgba)
                    column = run

    def blit(self, src, x, y, rotated=False):
        """Copies src with its top-left corner at (x, y); rotated turns it 90 degrees clockwise first."""
        if not rotated:
            n = 4 * src.width
            for row in range(src.height):
                s = src.offset(0, row)
                d = self.offset(x, y + row)
                self.data[d:d + n] = src.data[s:s + n]
            return
        # Clockwise: source pixel (column c, row r) lands at (height - 1 - r, c).
        for row in range(src.height):
            for col in range(src.width):
                s = src.offset(col, row)
                d = self.offset(x + src.height - 1 - row, y + col)
                self.data[d:d + 4] = src.data[s:s + 4]

    def png_bytes(self, level=6):
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (PNG_SIGNATURE + _chunk(b"IHDR", header) + _chunk(b"IDAT", zlib.compress(bytes(self.data), level))
                + _chunk(b"IEND", b""))


def _chunk(kind, payload):
    return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))


def read_png(blob):
    """Decodes a PNG of 8-bit RGBA written without interlacing; returns (width, height, Canvas).

    Every filter type is undone, so a PNG from another writer of that form reads as well."""
    if blob[:8] != PNG_SIGNATURE:
        raise ValueError("not a PNG file")
    pos, width, height, idat = 8, None, None, bytearray()
    while pos < len(blob):
        length, kind = struct.unpack(">I4s", blob[pos:pos + 8])
        payload = blob[pos + 8:pos + 8 + length]
        (crc,) = struct.unpack(">I", blob[pos + 8 + length:pos + 12 + length])
        if crc != zlib.crc32(kind + payload):
            raise ValueError(f"bad CRC in chunk {kind!r}")
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", payload)
            if (depth, colour, interlace) != (8, 6, 0):
                raise ValueError("only 8-bit RGBA without interlacing is read")
        elif kind == b"IDAT":
            idat += payload
        elif kind == b"IEND":
            break
        pos += 12 + length
    if width is None:
        raise ValueError("PNG without IHDR")
    raw = zlib.decompress(bytes(idat))
    image = Canvas(width, height)
    if len(raw) != len(image.data):
        raise ValueError(f"PNG data holds {len(raw)} bytes, expected {len(image.data)}")
    _unfilter(raw, image)
    return width, height, image


def _unfilter(raw, image):
    stride, bpp = image.stride, 4
    out = image.data
    previous = bytearray(stride - 1)
    for row in range(image.height):
        kind = raw[row * stride]
        line = bytearray(raw[row * stride + 1:(row + 1) * stride])
        for i in range(len(line) if kind else 0):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + b) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif kind != 0:
                raise ValueError(f"unknown PNG filter {kind}")
        out[row * stride] = 0
        out[row * stride + 1:(row + 1) * stride] = line
        previous = line

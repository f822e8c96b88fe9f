"""Reads the PNG files the sheet generator writes (8-bit RGBA, or RGB for a fully opaque image; not interlaced) into
rows of RGBA pixels."""
import struct
import zlib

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


def read_png(blob):
    """Decodes a PNG of 8-bit RGBA or RGB written without interlacing; returns (width, height, Canvas) in RGBA.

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
            if depth != 8 or colour not in (2, 6) or interlace != 0:
                raise ValueError("only 8-bit RGBA or RGB without interlacing is read")
        elif kind == b"IDAT":
            idat += payload
        elif kind == b"IEND":
            break
        pos += 12 + length
    if width is None:
        raise ValueError("PNG without IHDR")
    raw = zlib.decompress(bytes(idat))
    bpp = 4 if colour == 6 else 3
    image = Canvas(width, height)
    if len(raw) != (1 + bpp * width) * height:
        raise ValueError(f"PNG data holds {len(raw)} bytes, expected {(1 + bpp * width) * height}")
    rows = _unfilter(raw, width, height, bpp)
    for row, line in enumerate(rows):
        if bpp == 3:
            line = b"".join(line[i:i + 3] + b"\xff" for i in range(0, len(line), 3))
        o = image.offset(0, row)
        image.data[o:o + 4 * width] = line
    return width, height, image


def _unfilter(raw, width, height, bpp):
    """The rows of raw scanlines with their filters undone."""
    stride = 1 + bpp * width
    rows = []
    previous = bytearray(stride - 1)
    for row in range(height):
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
        rows.append(bytes(line))
        previous = line
    return rows

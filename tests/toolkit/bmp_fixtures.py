#!/usr/bin/env python3
"""Writes BMP files of every kind the reader accepts, each beside a PPM of the picture it holds.

Usage: bmp_fixtures.py OUTDIR. Every case NAME gives OUTDIR/NAME.bmp and OUTDIR/NAME.ppm. The
files are assembled byte by byte here, independently of the reader under test.
"""
import os
import struct
import sys

W, H = 13, 6  # an odd width exercises row padding at every depth


def palette(n):
    """n distinct colours as (r, g, b)."""
    return [((i * 67 + 13) % 256, (i * 151 + 7) % 256, (i * 29 + 200) % 256) for i in range(n)]


def indices(levels):
    """A pattern of palette indices: rows of diagonals using every level."""
    return [[(x + 2 * y) % levels for x in range(W)] for y in range(H)]


def truecolor():
    return [[((x * 19) % 256, (y * 41 + x) % 256, (x * y * 7 + 3) % 256) for x in range(W)]
            for y in range(H)]


def write_ppm(path, rows):
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (len(rows[0]), len(rows)))
        for row in rows:
            for r, g, b in row:
                f.write(bytes((r, g, b)))


def pad(row_bytes):
    return row_bytes + b"\0" * ((4 - len(row_bytes) % 4) % 4)


def pack_indices(row, bpp):
    out = bytearray()
    per_byte = 8 // bpp
    for i in range(0, len(row), per_byte):
        v = 0
        for j in range(per_byte):
            v <<= bpp
            if i + j < len(row):
                v |= row[i + j]
        out.append(v)
    return bytes(out)


def info_header(size, width, height, bpp, compression=0, colours_used=0, masks=None):
    h = struct.pack("<IiiHHIIiiII", size, width, height, 1, bpp, compression, 0, 2835, 2835,
                    colours_used, 0)
    if size >= 52:
        m = list(masks or (0, 0, 0)) + [0]
        h += struct.pack("<IIII", *m[:4])[: size - 40 if size == 52 else 16]
    if size >= 108:
        h += b"sRGB" + b"\0" * 36 + b"\0" * 12  # colour space, end points, gamma
    if size >= 124:
        h += struct.pack("<IIII", 4, 0, 0, 0)  # intent, profile data, profile size, reserved
    assert len(h) == size, (size, len(h))
    return h


def bmp(header, pal_bytes, pixels, extra=b""):
    if len(header) >= 40:  # the image size field, which compressed files need
        header = header[:20] + struct.pack("<I", len(pixels)) + header[24:]
    offset = 14 + len(header) + len(extra) + len(pal_bytes)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + extra +
            pal_bytes + pixels)


def pal4(colours):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in colours)


def pal3(colours):
    return b"".join(bytes((b, g, r)) for r, g, b in colours)


def indexed_rows(idx, bpp, top_down=False):
    rows = [pad(pack_indices(row, bpp)) for row in idx]
    return b"".join(rows if top_down else reversed(rows))


def rgb24_rows(pic, top_down=False):
    rows = [pad(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in pic]
    return b"".join(rows if top_down else reversed(rows))


def masked_rows(pic, bpp, encode):
    rows = []
    for row in pic:
        data = b"".join(struct.pack("<H" if bpp == 16 else "<I", encode(*c)) for c in row)
        rows.append(pad(data))
    return b"".join(reversed(rows))


def scale(v, bits):
    m = (1 << bits) - 1
    return (v * 255 + m // 2) // m


def cases():
    out = {}
    # Palette pictures.
    for bpp, levels in ((1, 2), (4, 16), (8, 256)):
        colours = palette(1 << bpp)
        idx = indices(levels)
        pic = [[colours[i] for i in row] for row in idx]
        out["info_%dbpp" % bpp] = (bmp(info_header(40, W, H, bpp), pal4(colours),
                                       indexed_rows(idx, bpp)), pic)
        out["core_%dbpp" % bpp] = (bmp(struct.pack("<IHHHH", 12, W, H, 1, bpp), pal3(colours),
                                       indexed_rows(idx, bpp)), pic)
        out["info_%dbpp_topdown" % bpp] = (bmp(info_header(40, W, -H, bpp), pal4(colours),
                                               indexed_rows(idx, bpp, True)), pic)
    # A short colour table (colours used = 5).
    colours = palette(5)
    idx = indices(5)
    out["info_8bpp_short_palette"] = (bmp(info_header(40, W, H, 8, 0, 5), pal4(colours),
                                          indexed_rows(idx, 8)),
                                      [[colours[i] for i in row] for row in idx])
    out["v5_8bpp"] = (bmp(info_header(124, W, H, 8, 0, 5), pal4(colours), indexed_rows(idx, 8)),
                      [[colours[i] for i in row] for row in idx])

    pic = truecolor()
    out["info_24bpp"] = (bmp(info_header(40, W, H, 24), b"", rgb24_rows(pic)), pic)
    out["info_24bpp_topdown"] = (bmp(info_header(40, W, -H, 24), b"", rgb24_rows(pic, True)), pic)
    out["core_24bpp"] = (bmp(struct.pack("<IHHHH", 12, W, H, 1, 24), b"", rgb24_rows(pic)), pic)
    out["v4_24bpp"] = (bmp(info_header(108, W, H, 24), b"", rgb24_rows(pic)), pic)
    # 32 bits without bit fields: x8r8g8b8; the top byte carries junk that must be ignored.
    out["info_32bpp"] = (bmp(info_header(40, W, H, 32), b"",
                             masked_rows(pic, 32, lambda r, g, b: 0xA5000000 | r << 16 | g << 8 | b)),
                         pic)

    # 16 bits without bit fields: 5-5-5.
    pic555 = [[(scale(r >> 3, 5), scale(g >> 3, 5), scale(b >> 3, 5)) for r, g, b in row]
              for row in pic]
    out["info_16bpp"] = (bmp(info_header(40, W, H, 16), b"",
                             masked_rows(pic, 16, lambda r, g, b: (r >> 3) << 10 | (g >> 3) << 5 | b >> 3)),
                         pic555)
    # 5-6-5 bit fields after an info header, and inside V3 / V4 headers.
    pic565 = [[(scale(r >> 3, 5), scale(g >> 2, 6), scale(b >> 3, 5)) for r, g, b in row]
              for row in pic]
    enc565 = lambda r, g, b: (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
    out["info_16bpp_bitfields"] = (bmp(info_header(40, W, H, 16, 3), b"", masked_rows(pic, 16, enc565),
                                       struct.pack("<III", 0xF800, 0x07E0, 0x001F)), pic565)
    out["v3_16bpp_bitfields"] = (bmp(info_header(56, W, H, 16, 3, masks=(0xF800, 0x07E0, 0x001F)),
                                     b"", masked_rows(pic, 16, enc565)), pic565)
    out["v4_16bpp_bitfields"] = (bmp(info_header(108, W, H, 16, 3, masks=(0xF800, 0x07E0, 0x001F)),
                                     b"", masked_rows(pic, 16, enc565)), pic565)
    # 32-bit fields in an unusual order (red in the low byte), with an alpha mask.
    enc_bgr = lambda r, g, b: 0x80000000 | b << 16 | g << 8 | r
    out["info_32bpp_bitfields"] = (bmp(info_header(40, W, H, 32, 3), b"", masked_rows(pic, 32, enc_bgr),
                                       struct.pack("<III", 0xFF, 0xFF00, 0xFF0000)), pic)
    out["info_32bpp_alphabitfields"] = (bmp(info_header(40, W, H, 32, 6), b"",
                                            masked_rows(pic, 32, enc_bgr),
                                            struct.pack("<IIII", 0xFF, 0xFF00, 0xFF0000, 0xFF000000)),
                                        pic)
    out["v5_32bpp_bitfields"] = (bmp(info_header(124, W, H, 32, 3, masks=(0xFF, 0xFF00, 0xFF0000)),
                                     b"", masked_rows(pic, 32, enc_bgr)), pic)
    # 4-bit fields (a 12-bit picture): levels scale to the full byte.
    pic444 = [[(scale(r >> 4, 4), scale(g >> 4, 4), scale(b >> 4, 4)) for r, g, b in row]
              for row in pic]
    out["v5_16bpp_444"] = (bmp(info_header(124, W, H, 16, 3, masks=(0x0F00, 0x00F0, 0x000F)), b"",
                               masked_rows(pic, 16, lambda r, g, b: (r >> 4) << 8 | (g >> 4) << 4 | b >> 4)),
                           pic444)

    # Run-length files with every escape. Pixels no run reaches show colour 0.
    colours = palette(16)
    # RLE8, 8 x 4, rows from the bottom:
    #   row 0: run of 3 x 5, literal 1 2 3 (odd, padded), run of 2 x 7, end of line
    #   row 1: jump (2, 1) from its start, to row 2, column 2
    #   row 2: run of 6 x 9, end of line
    #   row 3: run of 10 x 4, cut at the right edge, then end of picture
    rle8 = bytes([3, 5, 0, 3, 1, 2, 3, 0, 2, 7, 0, 0, 0, 2, 2, 1, 6, 9, 0, 0, 10, 4, 0, 1])
    rows8 = [[5, 5, 5, 1, 2, 3, 7, 7], [0] * 8, [0, 0, 9, 9, 9, 9, 9, 9], [4] * 8]
    pic8 = [[colours[i] for i in row] for row in reversed(rows8)]
    out["rle8"] = (bmp(info_header(40, 8, 4, 8, 1, 16), pal4(colours), rle8), pic8)
    # RLE4, 7 x 3:
    #   row 0: run of 4 alternating 1 2, literal 3 4 5 (two bytes, no padding), end of line
    #   row 1: literal 6 7 8 9 10 (three bytes and one of padding), run of 2 x 11 12, end of line
    #   row 2: jump (3, 0), run of 3 x 13, end of picture
    rle4 = bytes([4, 0x12, 0, 3, 0x34, 0x50, 0, 0,
                  0, 5, 0x67, 0x89, 0xA0, 0, 2, 0xBC, 0, 0,
                  0, 2, 3, 0, 3, 0xDD, 0, 1])
    rows4 = [[1, 2, 1, 2, 3, 4, 5], [6, 7, 8, 9, 10, 11, 12], [0, 0, 0, 13, 13, 13, 0]]
    pic4 = [[colours[i] for i in row] for row in reversed(rows4)]
    out["rle4"] = (bmp(info_header(40, 7, 3, 4, 2), pal4(colours), rle4), pic4)
    return out


def main():
    outdir = sys.argv[1]
    os.makedirs(outdir, exist_ok=True)
    for name, (data, pic) in cases().items():
        with open(os.path.join(outdir, name + ".bmp"), "wb") as f:
            f.write(data)
        write_ppm(os.path.join(outdir, name + ".ppm"), pic)
    print(len(cases()))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Whether two screenshots show the same screen: same size, and at most a few pixels apart.

Text drawn with another font moves a few pixels at its edges; another screen differs over large
areas. Reads the 8-bit RGB and RGBA PNGs that the app's --screenshot writes.

    same-screen.py A.png B.png    exits 0 when they show the same screen
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        raise ValueError(f"{path}: only 8-bit RGB or RGBA PNGs without interlace are read")
    bpp = 3 if colour == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, bpp, rows


def main():
    wa, ha, ba, a = read_png(sys.argv[1])
    wb, hb, bb, b = read_png(sys.argv[2])
    if (wa, ha) != (wb, hb):
        print(f"same-screen: sizes differ: {wa}x{ha} and {wb}x{hb}")
        return 1
    differing = 0
    for ra, rb in zip(a, b):
        for x in range(wa):
            pa, pb = ra[x * ba:x * ba + 3], rb[x * bb:x * bb + 3]
            if max(abs(pa[k] - pb[k]) for k in range(3)) > 64:
                differing += 1
    share = differing / (wa * ha)
    print(f"same-screen: {share:.1%} of the pixels differ")
    return 0 if share <= 0.03 else 1


if __name__ == "__main__":
    sys.exit(main())

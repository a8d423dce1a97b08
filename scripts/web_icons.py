#!/usr/bin/env python3
"""Cuts the browser build's app icons out of a picture the game drew (ampfield --screenshot):
a square from the middle of the farm, scaled down by averaging, written as RGBA PNGs.

    python3 scripts/web_icons.py PICTURE.png OUT_DIR
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path} is no PNG"
    pos, chunks, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "8-bit RGB or RGBA only"
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            chunks += body
        pos += 12 + length
    raw = zlib.decompress(chunks)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + left) & 255
            elif kind == 2:
                line[x] = (line[x] + up) & 255
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    pixels = [[tuple(row[x * channels:x * channels + 3]) for x in range(width)] for row in rows]
    return width, height, pixels


def write_png(path, size, pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in (*p, 255)) for row in pixels)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
                  + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    width, height, pixels = read_png(sys.argv[1])
    side = min(width, height)
    top = (height - side) // 2
    square = [row[(width - side) // 2:(width - side) // 2 + side] for row in pixels[top:top + side]]
    for size in (192, 512):
        scaled = []
        for y in range(size):
            y0, y1 = y * side // size, max((y + 1) * side // size, y * side // size + 1)
            row = []
            for x in range(size):
                x0, x1 = x * side // size, max((x + 1) * side // size, x * side // size + 1)
                block = [square[j][i] for j in range(y0, y1) for i in range(x0, x1)]
                row.append(tuple(sum(p[c] for p in block) // len(block) for c in range(3)))
            scaled.append(row)
        write_png(f"{sys.argv[2]}/icon-{size}.png", size, scaled)


if __name__ == "__main__":
    main()

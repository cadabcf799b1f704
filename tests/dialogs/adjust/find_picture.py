#!/usr/bin/env python3
"""find_picture.py NEEDLE.png HAYSTACK.png

Exit 0 when NEEDLE appears pixel for pixel (red, green, blue) somewhere in
HAYSTACK, e.g. a scope image inside a dialog screenshot; 1 otherwise.
Reads 8-bit, non-interlaced RGB and RGBA pictures."""
import struct
import sys
import zlib


def load(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG picture")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, color, _, _, interlace = header
    if depth != 8 or color not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit non-interlaced RGB or RGBA pictures")
    channels = 3 if color == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + best) & 255
        previous = line
        rgb = bytearray()
        for x in range(width):
            rgb += line[x * channels:x * channels + 3]
        rows.append(bytes(rgb))
    return width, height, rows


def main():
    nw, nh, needle = load(sys.argv[1])
    hw, hh, hay = load(sys.argv[2])
    for y in range(hh - nh + 1):
        start = hay[y].find(needle[0])
        while start >= 0:
            if start % 3 == 0 and all(hay[y + k][start:start + 3 * nw] == needle[k] for k in range(nh)):
                print(f"found at {start // 3},{y}")
                return 0
            start = hay[y].find(needle[0], start + 1)
    print("not found")
    return 1


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Assembles the Windows icon file from the icon the build renders (window/CMakeLists.txt).

usage: make_ico.py OUTPUT.ico FOLDER SIZE...

FOLDER holds zukei-SIZE.argb for each size: the raw pixels of a QImage in
Format_ARGB32_Premultiplied, row after row (B, G, R, A bytes on a little-endian machine).
Each size goes in as a 32-bit bitmap with straight alpha and its AND mask, as every version
of Windows reads it; 256 x 256 goes in as a PNG, as Windows keeps its large icons.
"""
import struct
import sys
import zlib


def straight_rows(data, size):
    """The rows of the image, top first, each as straight (not premultiplied) B, G, R, A."""
    rows = []
    for y in range(size):
        row = bytearray(data[y * size * 4:(y + 1) * size * 4])
        for x in range(0, len(row), 4):
            alpha = row[x + 3]
            if alpha not in (0, 255):
                for c in range(3):
                    row[x + c] = min(255, (row[x + c] * 255 + alpha // 2) // alpha)
        rows.append(bytes(row))
    return rows


def bitmap(rows, size):
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = b''.join(reversed(rows))
    mask_stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(rows):
        bits = bytearray(mask_stride)
        for x in range(size):
            if row[x * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + pixels + bytes(mask)


def png(rows, size):
    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for x in range(0, len(row), 4):
            raw += bytes((row[x + 2], row[x + 1], row[x], row[x + 3]))
    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def main():
    if len(sys.argv) < 4:
        sys.exit('usage: make_ico.py OUTPUT.ico FOLDER SIZE...')
    output, folder = sys.argv[1], sys.argv[2]
    sizes = [int(s) for s in sys.argv[3:]]
    images = []
    for size in sizes:
        with open(f'{folder}/zukei-{size}.argb', 'rb') as f:
            data = f.read()
        if len(data) != size * size * 4:
            sys.exit(f'make_ico.py: zukei-{size}.argb is not {size} x {size} pixels')
        rows = straight_rows(data, size)
        images.append((size, png(rows, size) if size >= 256 else bitmap(rows, size)))
    out = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, body in images:
        # A width or height of 256 is written as 0.
        out += struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        offset += len(body)
    with open(output, 'wb') as f:
        f.write(out + b''.join(body for _, body in images))


if __name__ == '__main__':
    main()

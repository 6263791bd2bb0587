#!/usr/bin/env python3
"""Makes the page's favicon from the logo picture: the gold Q, the first
letter of the big gold word, on its night sky, 32x32, as a PNG.
  make_favicon.py QUORVANE_RAW OUTPUT_PNG

The letter is found in the picture, not drawn here: the rows where the gold
word stands are the longest run of rows with gold pixels in them, and the
letter is the square of that height from its leftmost gold pixel; so a
redrawn logo gives its own icon."""
import os
import struct
import sys
import zlib

WIDTH, HEIGHT, SIZE = 320, 200, 32


def gold(pixel):
    red, green, blue = pixel
    return red > 110 and red - blue > 40


def png(width, height, rgb):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff))
    rows = b''.join(b'\0' + rgb[y * width * 3:(y + 1) * width * 3] for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' +
            chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(rows, 9)) + chunk(b'IEND', b''))


def main(source, output):
    with open(source, 'rb') as file:
        raw = file.read()
    if len(raw) != WIDTH * HEIGHT * 3:
        sys.exit(f'make_favicon: {source} is not a {WIDTH}x{HEIGHT} RGB picture')
    pixel = lambda x, y: raw[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3]
    golden = [[gold(pixel(x, y)) for x in range(WIDTH)] for y in range(HEIGHT)]
    wordy = [sum(row) >= 8 for row in golden]
    best, start = (0, 0), None
    for y, many in enumerate(wordy + [False]):
        if many and start is None:
            start = y
        elif not many and start is not None:
            best = max(best, (y - start, start))
            start = None
    height, top = best
    if height < SIZE // 2:
        sys.exit(f'make_favicon: no gold word in {source}')
    left = min(x for y in range(top, top + height) for x in range(WIDTH) if golden[y][x])
    side = min(height, WIDTH - left)
    out = bytearray()
    for oy in range(SIZE):
        for ox in range(SIZE):
            y0, y1 = top + oy * side // SIZE, top + (oy + 1) * side // SIZE
            x0, x1 = left + ox * side // SIZE, left + (ox + 1) * side // SIZE
            block = [pixel(x, y) for y in range(y0, max(y1, y0 + 1)) for x in range(x0, max(x1, x0 + 1))]
            out += bytes(sum(p[c] for p in block) // len(block) for c in range(3))
    with open(output + '.partial', 'wb') as file:
        file.write(png(SIZE, SIZE, bytes(out)))
    os.replace(output + '.partial', output)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        sys.exit('usage: make_favicon.py QUORVANE_RAW OUTPUT_PNG')
    main(sys.argv[1], sys.argv[2])

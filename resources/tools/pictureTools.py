"""What the picture tools share: the PNG writer, the resource list they write
next to their pictures, four-sample antialiasing and the shapes in the unit
square that several pictures are built from.

A shape is a function inside(u, v) of a point of the unit square; a shade is
a function shade(u, v) giving the colour at that point, or None where the
picture is clear; a pixel function pixel(x, y) gives the RGBA of a pixel."""
import os
import struct
import zlib

CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)

# Where a pixel is sampled: four points, one in each quarter.
SAMPLES = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))


def write_png(path, width, height, pixel):
    """Writes an 8-bit RGBA PNG of pixel(x, y), creating its folder."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n'
    png += chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(rows), 9))
    png += chunk(b'IEND', b'')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(png)


def write_qrc(path, names):
    """The Qt resource list of the given resource names, in their order."""
    with open(path, 'w') as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
        for name in names:
            f.write('    <file>%s</file>\n' % name)
        f.write('</qresource>\n</RCC>\n')


def write_pictures(resources, qrc, pictures):
    """Draws each (resource name, width, height, painter) below resources,
    painter(w, h) giving the pixel function, and lists them in resources/qrc."""
    for name, w, h, painter in pictures:
        write_png(os.path.join(resources, name), w, h, painter(w, h))
    write_qrc(os.path.join(resources, qrc), [name for name, _, _, _ in pictures])


def hex_colour(text):
    """An opaque colour from "rrggbb" (a leading "#" is allowed)."""
    text = text.lstrip('#')
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4)) + (255,)


def coverage(inside, x, y, w, h, left=0, top=0):
    """How many of the pixel's four samples fall inside the shape, which
    covers the w by h pixels whose top left corner is at left, top."""
    return sum(1 for dx, dy in SAMPLES if inside((x + dx - left) / w, (y + dy - top) / h))


def supersample(shade, w, h):
    """Antialiased pixels of shade over w by h pixels: the covered samples'
    colours averaged, so that edges do not darken, and the alpha a quarter of
    the samples' alphas added up."""
    def pixel(x, y):
        colours = [c for c in (shade((x + dx) / w, (y + dy) / h) for dx, dy in SAMPLES) if c]
        if not colours:
            return CLEAR
        rgb = tuple(sum(c[i] for c in colours) // len(colours) for i in range(3))
        return rgb + (sum(c[3] for c in colours) // len(SAMPLES),)
    return pixel


def smooth(inside, w, h, colour):
    """Antialiased mask: the shape in one colour on clear."""
    return supersample(lambda u, v: colour if inside(u, v) else None, w, h)


def box(u, v, left, top, right, bottom):
    return left <= u <= right and top <= v <= bottom


def ring(u, v, cu, cv, outer, inner):
    d = (u - cu) ** 2 + (v - cv) ** 2
    return inner ** 2 <= d <= outer ** 2


def disc(u, v, cu, cv, r):
    return (u - cu) ** 2 + (v - cv) ** 2 <= r ** 2

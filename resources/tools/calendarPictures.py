#!/usr/bin/env python3
"""Draws the fixtures calendar's own pictures (the week switcher's two arrow
buttons) as small PNGs into resources/images.bundle and lists them in
resources/calendar.qrc.

Each picture is one line of PICTURES below: its resource name, its size in
pixels and the function that paints it. Run this script again after changing
a shape; the PNGs and calendar.qrc are committed."""
import os
import sys

from appPictures import disc
from mediaPictures import write_png

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')

CLEAR = (0, 0, 0, 0)
BLUE = (0, 81, 186, 255)
WHITE = (255, 255, 255, 255)
SAMPLES = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))


def chevron_left(u, v):
    """A "<" of two strokes meeting at the left, inside the unit square."""
    d = abs(v - 0.5)
    return d <= 0.24 and abs((u - 0.36) - d * 0.92) <= 0.085


def chevron_right(u, v):
    return chevron_left(1 - u, v)


def arrow(chevron):
    """A round button in the bar colour with a white chevron, antialiased."""
    def painter(w, h):
        def pixel(x, y):
            colours = []
            for dx, dy in SAMPLES:
                u, v = (x + dx) / w, (y + dy) / h
                if chevron(u, v):
                    colours.append(WHITE)
                elif disc(u, v, 0.5, 0.5, 0.48):
                    colours.append(BLUE)
            if not colours:
                return CLEAR
            rgb = tuple(sum(c[i] for c in colours) // len(colours) for i in range(3))
            return rgb + (255 * len(colours) // len(SAMPLES),)
        return pixel
    return painter


def pictures():
    lines = []
    for name, chevron in (('button-left', chevron_left), ('button-right', chevron_right)):
        # The phone takes the plain name, the tablet the "@1x" one; both
        # buttons are 26 points square on either device.
        lines.append(('images.bundle/%s.png' % name, 26, 26, arrow(chevron)))
        lines.append(('images.bundle/%s@1x.png' % name, 26, 26, arrow(chevron)))
    return lines


PICTURES = pictures()


def main():
    for name, w, h, painter in PICTURES:
        write_png(os.path.join(RESOURCES, name), w, h, painter(w, h))
    with open(os.path.join(RESOURCES, 'calendar.qrc'), 'w') as f:
        f.write('<!DOCTYPE RCC>\n<RCC version="1.0">\n<qresource prefix="/">\n')
        for name, _, _, _ in PICTURES:
            f.write('    <file>%s</file>\n' % name)
        f.write('</qresource>\n</RCC>\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())

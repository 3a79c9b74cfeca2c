#!/usr/bin/env python3
"""Draws the fixtures calendar's own pictures (the week switcher's two arrow
buttons) as small PNGs into resources/images.bundle and lists them in
resources/calendar.qrc.

Each picture is one line of PICTURES below: its resource name, its size in
pixels and the function that paints it. Run this script again after changing
a shape; the PNGs and calendar.qrc are committed."""
import os
import sys

from pictureTools import WHITE, disc, supersample, write_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')

BLUE = (0, 81, 186, 255)


def chevron_left(u, v):
    """A "<" of two strokes meeting at the left, inside the unit square."""
    d = abs(v - 0.5)
    return d <= 0.24 and abs((u - 0.36) - d * 0.92) <= 0.085


def chevron_right(u, v):
    return chevron_left(1 - u, v)


def arrow(chevron):
    """A round button in the bar colour with a white chevron, antialiased."""
    def shade(u, v):
        if chevron(u, v):
            return WHITE
        if disc(u, v, 0.5, 0.5, 0.48):
            return BLUE
        return None
    return lambda w, h: supersample(shade, w, h)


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
    write_pictures(RESOURCES, 'calendar.qrc', PICTURES)
    return 0


if __name__ == '__main__':
    sys.exit(main())

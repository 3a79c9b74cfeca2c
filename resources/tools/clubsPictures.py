#!/usr/bin/env python3
"""Draws the pictures of the club screens (club card, stadium, kits, squad,
player card and goals) as small PNGs into resources/images.bundle and lists
them in resources/clubs.qrc.

Each picture is one line of PICTURES below: its resource name, its size in
pixels and the function that paints it. The application's own pictures come
in two variants, "" for the phone and "@1x" for the tablet; the divider line
has one name for both. Run this script again after changing a shape; the
PNGs and clubs.qrc are committed."""
import os
import sys

from pictureTools import CLEAR, WHITE, coverage, write_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(4))


def frame(w, h):
    """The kit's picture frame: a white mount with a soft grey border and a
    thin darker edge, its corners rounded; the kit is drawn inside it."""
    radius = w * 0.12
    edge = max(1.0, w / 60)
    border = w * 0.08

    def inside_rounded(x, y, inset, r):
        left, top, right, bottom = inset, inset, w - inset, h - inset
        cx = min(max(x, left + r), right - r)
        cy = min(max(y, top + r), bottom - r)
        return left <= x <= right and top <= y <= bottom and (x - cx) ** 2 + (y - cy) ** 2 <= r ** 2

    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        if not inside_rounded(px, py, 0, radius):
            return CLEAR
        if not inside_rounded(px, py, edge, max(radius - edge, 0)):
            return (150, 156, 166, 255)
        if not inside_rounded(px, py, border, max(radius - border, 0)):
            return (214, 218, 224, 255)
        return (250, 250, 250, 255)
    return pixel


def shading(w, h):
    """The band at the bottom of a header: white fading into the grey of the
    grouped table below it. Stretched sideways, so one column is enough."""
    bottom = (217, 217, 217, 255)

    def pixel(x, y):
        return mix(WHITE, bottom, y / max(h - 1, 1))
    return pixel


def divider(w, h):
    """The line between a header's facts and its long text: a grey line with
    a white line under it, fading out towards both ends."""
    def pixel(x, y):
        u = (x + 0.5) / w
        fade = min(1.0, min(u, 1 - u) / 0.08)
        colour = (176, 180, 188, 255) if y < h / 2 else WHITE
        return colour[:3] + (int(colour[3] * fade),)
    return pixel


def no_player(w, h):
    """The picture of a player without a photo: a grey head and shoulders on
    a light panel."""
    panel = (232, 234, 238, 255)
    figure = (172, 178, 188, 255)

    def person(u, v):
        head = (u - 0.5) ** 2 + (v - 0.38) ** 2 <= 0.17 ** 2
        shoulders = v >= 0.6 and (u - 0.5) ** 2 + ((v - 1.02) / 0.8) ** 2 <= 0.4 ** 2
        return head or shoulders

    def pixel(x, y):
        return mix(panel, figure, coverage(person, x, y, w, h) / 4)
    return pixel


def pictures():
    lines = []
    for postfix, side in (('', 60), ('@1x', 100)):
        lines.append(('images.bundle/image-frame%s.png' % postfix, side, side, frame))
    for postfix, height in (('', 8), ('@1x', 12)):
        lines.append(('images.bundle/image-grad%s.png' % postfix, 3, height, shading))
    lines.append(('images.bundle/image-divider-line.png', 320, 2, divider))
    for postfix, side in (('', 60), ('@1x', 114)):
        lines.append(('images.bundle/sc-no-player%s.png' % postfix, side, side, no_player))
    return lines


PICTURES = pictures()


def main():
    write_pictures(RESOURCES, 'clubs.qrc', PICTURES)
    return 0


if __name__ == '__main__':
    sys.exit(main())

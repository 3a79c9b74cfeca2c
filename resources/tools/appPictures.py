#!/usr/bin/env python3
"""Draws the application core's own pictures (tab icons of the shell, the
empty-content pictures, the section-header band) as small PNGs into
resources/images.bundle and lists them in resources/app.qrc.

Each picture is one line of PICTURES below: its resource name, its size in
pixels and the function that paints it. To add a picture, add a line and run
this script again; the PNGs and app.qrc are committed."""
import os
import sys

from pictureTools import box, coverage, disc, ring, smooth, write_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')

INK = (0, 0, 0, 255)


# Tab icons: black shapes on clear, as the tab bar tints them.

def rank(u, v):
    """Three podium steps."""
    return box(u, v, 0.12, 0.45, 0.36, 0.88) or box(u, v, 0.38, 0.18, 0.62, 0.88) or box(u, v, 0.64, 0.58, 0.88, 0.88)


def calendar(u, v):
    """A calendar sheet with two rings and a grid of days."""
    frame = box(u, v, 0.12, 0.2, 0.88, 0.88) and not box(u, v, 0.18, 0.36, 0.82, 0.82)
    rings = box(u, v, 0.3, 0.1, 0.38, 0.26) or box(u, v, 0.62, 0.1, 0.7, 0.26)
    days = any(box(u, v, 0.24 + 0.2 * i, 0.44 + 0.13 * j, 0.36 + 0.2 * i, 0.52 + 0.13 * j) for i in range(3) for j in range(3))
    return frame or rings or days


def team(u, v):
    """A shield."""
    if v < 0.12 or v > 0.9 or u < 0.16 or u > 0.84:
        return False
    if v <= 0.55:
        return True
    half = 0.34 * (0.9 - v) / 0.35
    return abs(u - 0.5) <= half


def preferences(u, v):
    """A person: head and shoulders."""
    return disc(u, v, 0.5, 0.32, 0.17) or (v >= 0.56 and v <= 0.88 and disc(u, v, 0.5, 0.9, 0.36))


def about(u, v):
    """An "i" in a ring."""
    return ring(u, v, 0.5, 0.5, 0.4, 0.33) or disc(u, v, 0.5, 0.3, 0.05) or box(u, v, 0.46, 0.4, 0.54, 0.72)


# Empty-content pictures: a light panel with a grey pictogram in its upper
# area; the message is written below it by the view.

PANEL = (242, 244, 247, 255)
GREY = (186, 192, 201, 255)


def pictogram_news(u, v):
    sheet = box(u, v, 0.15, 0.1, 0.85, 0.9) and not box(u, v, 0.2, 0.16, 0.8, 0.84)
    lines = box(u, v, 0.28, 0.26, 0.72, 0.36) or any(box(u, v, 0.28, 0.46 + 0.12 * i, 0.72, 0.5 + 0.12 * i) for i in range(3))
    return sheet or lines


def pictogram_photo(u, v):
    body = box(u, v, 0.1, 0.28, 0.9, 0.82) and not ring(u, v, 0.5, 0.55, 0.2, 0.0)
    lens = disc(u, v, 0.5, 0.55, 0.13)
    top = box(u, v, 0.34, 0.18, 0.58, 0.3)
    return body or lens or top


def pictogram_person(u, v):
    return preferences(u, v)


def pictogram_video(u, v):
    frame = box(u, v, 0.1, 0.22, 0.9, 0.78) and not box(u, v, 0.16, 0.28, 0.84, 0.72)
    mark = u >= 0.4 and u <= 0.64 and abs(v - 0.5) <= (0.64 - u) * 0.7
    return frame or mark


def empty_panel(pictogram):
    def painter(w, h):
        side = min(w, h) * 0.34
        left, top = (w - side) / 2, h * 2 / 3 - side - h * 0.1

        def pixel(x, y):
            if not (left - 1 <= x <= left + side + 1 and top - 1 <= y <= top + side + 1):
                return PANEL
            hits = coverage(pictogram, x, y, side, side, left, top)
            return tuple((PANEL[i] * (4 - hits) + GREY[i] * hits) // 4 for i in range(3)) + (255,)
        return pixel
    return painter


def icon(shape):
    return lambda w, h: smooth(shape, w, h, INK)


def section_band(w, h):
    def pixel(x, y):
        t = y / max(h - 1, 1)
        return (int(20 + 20 * t), int(96 - 30 * t), int(196 - 40 * t), 255)
    return pixel


def pictures():
    lines = []
    for name, shape in (('sc-icon-rank', rank), ('sc-icon-calendar', calendar), ('sc-icon-team', team),
                        ('sc-icon-preferences', preferences), ('sc-icon-about', about)):
        lines.append(('images.bundle/%s.png' % name, 30, 30, icon(shape)))
        lines.append(('images.bundle/%s@1x.png' % name, 30, 30, icon(shape)))
    for name, pictogram in (('no-news', pictogram_news), ('no-foto', pictogram_photo),
                            ('no-humn', pictogram_person), ('no-video', pictogram_video)):
        lines.append(('images.bundle/%s.png' % name, 320, 367, empty_panel(pictogram)))
        lines.append(('images.bundle/%s-v@1x.png' % name, 768, 911, empty_panel(pictogram)))
        lines.append(('images.bundle/%s-h@1x.png' % name, 1024, 655, empty_panel(pictogram)))
    lines.append(('images.bundle/uitableviewsectionheaderbackgrond.png', 320, 22, section_band))
    lines.append(('images.bundle/uitableviewsectionheaderbackgrond@1x.png', 768, 22, section_band))
    return lines


PICTURES = pictures()


def main():
    write_pictures(RESOURCES, 'app.qrc', PICTURES)
    return 0


if __name__ == '__main__':
    sys.exit(main())

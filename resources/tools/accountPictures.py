#!/usr/bin/env python3
"""Draws the account screens' own pictures: the country flags of the
country picker, one per country the sample server offers, named by the
lower-cased country code, as small PNGs into resources/images.bundle/country
(the phone's plain name and the tablet's "@1x"). Run it again after changing
a flag; the PNGs are committed, and resources/account.qrc lists them."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from pictureTools import hex_colour, write_png, write_qrc  # noqa: E402  (the shared picture helpers)
ROOT = os.path.join(HERE, '..', 'images.bundle', 'country')
QRC = os.path.join(HERE, '..', 'account.qrc')


# Each flag: how its field is split ('h' stripes top to bottom, 'v' left to
# right), the stripe colours, and an optional disc in the middle.
FLAGS = {
    'nm': ('h', ['1d4f91', 'ffffff', '1d4f91'], 'f2c230'),   # Northmarch
    'wl': ('v', ['2e7d32', 'ffffff', 'c62828'], None),        # Westerland
    'oi': ('h', ['0097a7', 'fdd835'], 'ffffff'),              # Ostrava Isles
    'vm': ('v', ['6a1b9a', 'fbc02d'], None),                  # Valmoria
    'ks': ('h', ['b71c1c', 'ffffff', '212121'], None),        # Kessary
    'sm': ('h', ['ffffff', '1565c0'], 'c62828'),              # Südmark
}

BORDER = (90, 90, 96, 255)


def flag(layout, stripes, disc, w, h):
    colours = [hex_colour(c) for c in stripes]
    def pixel(x, y):
        if x == 0 or y == 0 or x == w - 1 or y == h - 1:
            return BORDER
        if disc:
            dx, dy = (x + 0.5) / w - 0.5, ((y + 0.5) / h - 0.5) * h / w
            if dx * dx + dy * dy <= (0.16 * h / w) ** 2 * 4:
                return hex_colour(disc)
        t = (y + 0.5) / h if layout == 'h' else (x + 0.5) / w
        return colours[min(int(t * len(colours)), len(colours) - 1)]
    return pixel


VARIANTS = {'': (30, 20), '@1x': (45, 30)}


def main():
    names = []
    for code, (layout, stripes, disc) in sorted(FLAGS.items()):
        for postfix, (w, h) in VARIANTS.items():
            name = '%s%s.png' % (code, postfix)
            write_png(os.path.join(ROOT, name), w, h, flag(layout, stripes, disc, w, h))
            names.append('images.bundle/country/' + name)
    write_qrc(QRC, names)


if __name__ == '__main__':
    main()

#!/usr/bin/env python3
"""Draws the clubs' own pictures into resources/soccer.bundle and lists them
in resources/league.qrc: for every club of the sample league
(server/data/clubs.json), by its team_alias,

  team/<alias><postfix>.png            the emblem: a shield in the club's two
                                       colours with a pattern of its own
  team-icon/<alias>-icon<postfix>.png  the small icon: a round badge

in each postfix the device helpers ask for: "" (phone), "@1x" (tablet) and
"@2x" (phone with a retina screen). Run it again after changing a shape or
the clubs; the PNGs and league.qrc are committed."""
import json
import os
import sys

from pictureTools import hex_colour, supersample, write_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')
CLUBS = os.path.join(HERE, '..', '..', 'server', 'data', 'clubs.json')

# Pixel sizes per postfix: the emblem is shown at 45 to 57 points on the
# phone and 114 on the tablet; the icon at 20 and 40.
EMBLEM_SIZES = (('', 57), ('@1x', 114), ('@2x', 114))
ICON_SIZES = (('', 20), ('@1x', 40), ('@2x', 40))


def darker(c, f=0.55):
    return tuple(int(v * f) for v in c[:3]) + (255,)


def in_shield(u, v):
    """A shield: straight top and sides, a pointed bottom."""
    if v < 0.06 or v > 0.95 or u < 0.1 or u > 0.9:
        return False
    if v <= 0.55:
        return True
    return abs(u - 0.5) <= 0.4 * (0.95 - v) / 0.4


def in_inner_shield(u, v):
    # The shield shrunk about its middle, leaving a rim.
    return in_shield(0.5 + (u - 0.5) / 0.86, 0.5 + (v - 0.5) / 0.88)


# The second colour's pattern inside the shield, one per club in turn.
PATTERNS = (
    lambda u, v: abs(u - 0.5) < 0.12,                       # a broad stripe
    lambda u, v: abs(v - 0.45 - abs(u - 0.5) * 0.8) < 0.1,  # a chevron
    lambda u, v: int(v * 6) % 2 == 1,                       # hoops
    lambda u, v: u > 0.5,                                   # halves
    lambda u, v: int(u * 6) % 2 == 1,                       # stripes
    lambda u, v: (u - 0.5) ** 2 + (v - 0.42) ** 2 < 0.045,  # a ball
)


def emblem(first, second, pattern):
    rim = darker(first)

    def shade(u, v):
        if not in_shield(u, v):
            return None
        if not in_inner_shield(u, v):
            return rim
        return second if pattern(u, v) else first

    return shade


def badge(first, second):
    def shade(u, v):
        d = (u - 0.5) ** 2 + (v - 0.5) ** 2
        if d > 0.47 ** 2:
            return None
        if d > 0.36 ** 2:
            return darker(first)
        return first if u + v < 1 else second

    return shade


def painted(shade):
    """The painter of a shade, antialiased and clear outside it."""
    return lambda w, h: supersample(shade, w, h)


def clubs():
    with open(CLUBS, encoding='utf-8') as f:
        return json.load(f)['clubs']


def pictures():
    lines = []
    for index, club in enumerate(clubs()):
        alias = club['team_alias']
        first, second = (hex_colour(c) for c in club['colours'])
        shield = emblem(first, second, PATTERNS[index % len(PATTERNS)])
        for postfix, size in EMBLEM_SIZES:
            lines.append(('soccer.bundle/team/%s%s.png' % (alias, postfix), size, size, painted(shield)))
        round_badge = badge(first, second)
        for postfix, size in ICON_SIZES:
            lines.append(('soccer.bundle/team-icon/%s-icon%s.png' % (alias, postfix), size, size, painted(round_badge)))
    return lines


def main():
    write_pictures(RESOURCES, 'league.qrc', pictures())
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the comment board's own picture, the pull-to-refresh arrow, as a PNG
into resources/images.bundle (listed in resources/comments.qrc). The arrow
points up as drawn; the header turns it by half a turn while the list rests.
Run it again after changing the shape; the PNG is committed."""
import os
import sys

from pictureTools import smooth, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'images.bundle')

ARROW = (112, 122, 138, 255)


def arrow(u, v):
    """An upward arrow: a triangular head over a shaft, u and v in 0..1."""
    head = v <= 0.42 and abs(u - 0.5) <= v / 0.42 * 0.48
    shaft = 0.40 <= v <= 0.97 and abs(u - 0.5) <= 0.14
    return head or shaft


def main():
    # Twice the 30 by 55 point box the header gives it, so that it stays
    # sharp on a retina screen; the header fits it into the box.
    write_png(os.path.join(ROOT, 'nudge-arrow.png'), 60, 110, smooth(arrow, 60, 110, ARROW))
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the media screens' own pictures (anthem player controls and
backgrounds, the Downloads tab icon) as small PNGs into resources/images.bundle.
Run it again after changing a shape; the PNGs are committed."""
import os
import sys

from pictureTools import CLEAR, WHITE, write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'images.bundle')


def disc_with(shape, w, h):
    """A dark round button with a white symbol given by shape(u, v), u and v in 0..1."""
    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        if shape(u, v):
            return WHITE
        if (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25:
            return (40, 44, 52, 230)
        return CLEAR
    return pixel


def play(u, v):
    return u >= 0.38 and u <= 0.72 and abs(v - 0.5) <= (0.72 - u) * 0.6


def pause(u, v):
    return 0.28 <= v <= 0.72 and (0.33 <= u <= 0.45 or 0.55 <= u <= 0.67)


def left(u, v):
    return (0.3 <= u <= 0.38 and 0.3 <= v <= 0.7) or (u >= 0.42 and u <= 0.72 and abs(v - 0.5) <= (u - 0.42) * 0.65)


def right(u, v):
    return left(1 - u, v)


def background(w, h):
    """A pale green wash: the lyrics are black text over it."""
    def pixel(x, y):
        t = y / max(h - 1, 1)
        return (int(232 - 26 * t), int(243 - 18 * t), int(232 - 26 * t), 255)
    return pixel


def top_bar(x, y):
    return (28, 28, 30, 255) if y < 53 else (90, 90, 96, 255)


def media_icon(w, h):
    """A film frame with a play mark, as the tab bar's template picture."""
    def pixel(x, y):
        u, v = (x + 0.5) / w, (y + 0.5) / h
        inside = 0.1 <= u <= 0.9 and 0.2 <= v <= 0.8
        border = inside and not (0.18 <= u <= 0.82 and 0.28 <= v <= 0.72)
        mark = 0.42 <= u <= 0.62 and abs(v - 0.5) <= (0.62 - u) * 0.9
        return (0, 0, 0, 255) if border or mark else CLEAR
    return pixel


def main():
    buttons = {'play': play, 'pause': pause, 'left': left, 'right': right}
    phone_sizes = {'play': (30, 32), 'pause': (30, 32), 'left': (30, 30), 'right': (30, 30)}
    tablet_sizes = {'play': (54, 55), 'pause': (54, 55), 'left': (42, 44), 'right': (42, 44)}
    for name, shape in buttons.items():
        w, h = phone_sizes[name]
        write_png(os.path.join(ROOT, 'player-button-%s.png' % name), w, h, disc_with(shape, w, h))
        w, h = tablet_sizes[name]
        write_png(os.path.join(ROOT, 'player-button-%s@1x.png' % name), w, h, disc_with(shape, w, h))
    write_png(os.path.join(ROOT, 'background-audio.png'), 320, 480, background(320, 480))
    write_png(os.path.join(ROOT, 'background-audio-v@1x.png'), 768, 1024, background(768, 1024))
    write_png(os.path.join(ROOT, 'background-audio-h@1x.png'), 1024, 768, background(1024, 768))
    write_png(os.path.join(ROOT, 'top-bar.png'), 320, 55, top_bar)
    write_png(os.path.join(ROOT, 'toolbar', 'sc-icon-media.png'), 30, 30, media_icon(30, 30))
    write_png(os.path.join(ROOT, 'toolbar', 'sc-icon-media@1x.png'), 30, 30, media_icon(30, 30))
    return 0


if __name__ == '__main__':
    sys.exit(main())

#!/usr/bin/env python3
"""Draws the match centre's own pictures (the match card's menu icons, the
live-event icons, the no-channel logo) as small PNGs into
resources/images.bundle and lists them in resources/match.qrc.

Each picture is one line of PICTURES below: its resource name, its size in
pixels and the function that paints it. The event icons are named
"event-<event_alias>", as the data server names them in `event_icon`, one for
every kind of event it can send. Run this script again after changing a
shape; the PNGs and match.qrc are committed."""
import math
import os
import sys

from pictureTools import WHITE, box, disc, ring, supersample, write_pictures

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, '..')

INK = (40, 44, 52, 255)
GREEN = (34, 139, 58, 255)
RED = (206, 32, 41, 255)
YELLOW = (246, 200, 22, 255)
BLUE = (24, 96, 196, 255)
GREY = (120, 128, 140, 255)


def layered(layers, w, h):
    """Paints (shape, colour) layers, later ones over earlier, antialiased."""
    def shade(u, v):
        colour = None
        for shape, c in layers:
            if shape(u, v):
                colour = c
        return colour
    return supersample(shade, w, h)


def rounded(u, v, left, top, right, bottom, r):
    if not box(u, v, left, top, right, bottom):
        return False
    cu = min(max(u, left + r), right - r)
    cv = min(max(v, top + r), bottom - r)
    return (u - cu) ** 2 + (v - cv) ** 2 <= r ** 2


def tile(colour):
    """The menu icons' rounded square."""
    return (lambda u, v: rounded(u, v, 0.04, 0.04, 0.96, 0.96, 0.18), colour)


def triangle(u, v, a, b, c):
    def side(p, q):
        return (q[0] - p[0]) * (v - p[1]) - (q[1] - p[1]) * (u - p[0])
    d1, d2, d3 = side(a, b), side(b, c), side(c, a)
    return (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0)


def line(u, v, a, b, width):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
    return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= (width / 2) ** 2


# Menu icons of the match card: a white pictogram on a coloured tile.

def tv(u, v):
    screen = rounded(u, v, 0.18, 0.3, 0.82, 0.72, 0.05) and not box(u, v, 0.24, 0.36, 0.76, 0.66)
    return screen or line(u, v, (0.38, 0.16), (0.5, 0.3), 0.05) or line(u, v, (0.62, 0.16), (0.5, 0.3), 0.05) \
        or box(u, v, 0.36, 0.76, 0.64, 0.8)


def announcement(u, v):
    horn = triangle(u, v, (0.3, 0.44), (0.72, 0.22), (0.72, 0.78)) or box(u, v, 0.2, 0.4, 0.32, 0.6)
    return horn or box(u, v, 0.3, 0.6, 0.38, 0.78)


def livescore(u, v):
    face = ring(u, v, 0.5, 0.52, 0.32, 0.25)
    hands = box(u, v, 0.47, 0.3, 0.53, 0.55) or box(u, v, 0.47, 0.49, 0.68, 0.55)
    return face or hands or box(u, v, 0.42, 0.1, 0.58, 0.16)


def stats(u, v):
    return box(u, v, 0.2, 0.55, 0.32, 0.8) or box(u, v, 0.44, 0.3, 0.56, 0.8) or box(u, v, 0.68, 0.42, 0.8, 0.8)


def comments(u, v):
    bubble = rounded(u, v, 0.16, 0.2, 0.84, 0.66, 0.1) or triangle(u, v, (0.3, 0.6), (0.46, 0.6), (0.28, 0.82))
    lines = box(u, v, 0.26, 0.32, 0.74, 0.37) or box(u, v, 0.26, 0.46, 0.62, 0.51)
    return bubble and not lines


def quotes(u, v):
    def mark(cu):
        return disc(u, v, cu, 0.42, 0.11) or triangle(u, v, (cu + 0.1, 0.44), (cu + 0.02, 0.44), (cu - 0.08, 0.72))
    return mark(0.34) or mark(0.64)


def video(u, v):
    frame = rounded(u, v, 0.14, 0.26, 0.86, 0.74, 0.06)
    play = triangle(u, v, (0.42, 0.36), (0.42, 0.64), (0.64, 0.5))
    return frame and not play


MENU = (
    ('icon-tv', tv, BLUE),
    ('icon-announcement', announcement, (214, 110, 20, 255)),
    ('icon-livescore', livescore, GREEN),
    ('icon-stats', stats, (112, 64, 170, 255)),
    ('icon-comments', comments, (0, 140, 150, 255)),
    ('icon-quotes', quotes, GREY),
    ('icon-video', video, RED),
)


def menu_icon(shape, colour):
    return lambda w, h: layered((tile(colour), (shape, WHITE)), w, h)


# Live-event icons: each kind of event the server sends.

def ball(u, v):
    return disc(u, v, 0.5, 0.5, 0.4)


def ball_patch(u, v):
    pentagon = disc(u, v, 0.5, 0.5, 0.13)
    seams = any(line(u, v, (0.5 + 0.13 * math.cos(a), 0.5 + 0.13 * math.sin(a)),
                     (0.5 + 0.4 * math.cos(a), 0.5 + 0.4 * math.sin(a)), 0.06)
                for a in [math.pi * (1.5 + 0.4 * i) for i in range(5)])
    return pentagon or seams


def card(colour, tilt=0.0, du=0.0):
    def shape(u, v):
        x = u - du
        y = v
        if tilt:
            cx, cy = 0.5, 0.5
            x, y = cx + (x - cx) * math.cos(tilt) + (y - cy) * math.sin(tilt), cy - (x - cx) * math.sin(tilt) + (y - cy) * math.cos(tilt)
        return rounded(x, y, 0.3, 0.16, 0.7, 0.84, 0.05)
    return (shape, colour)


def arrow(up, colour):
    if up:
        def shape(u, v):
            return triangle(u, v, (0.5, 0.12), (0.18, 0.5), (0.82, 0.5)) or box(u, v, 0.38, 0.48, 0.62, 0.88)
    else:
        def shape(u, v):
            return triangle(u, v, (0.5, 0.88), (0.18, 0.5), (0.82, 0.5)) or box(u, v, 0.38, 0.12, 0.62, 0.52)
    return (shape, colour)


def flag(u, v):
    return box(u, v, 0.26, 0.1, 0.32, 0.9) or triangle(u, v, (0.32, 0.12), (0.32, 0.48), (0.8, 0.3))


def whistle(u, v):
    return disc(u, v, 0.42, 0.58, 0.24) or box(u, v, 0.42, 0.34, 0.86, 0.5)


def clock(fraction):
    def shape(u, v):
        if not disc(u, v, 0.5, 0.5, 0.4):
            return False
        angle = (math.atan2(u - 0.5, 0.5 - v) / (2 * math.pi)) % 1.0
        return angle <= fraction or not disc(u, v, 0.5, 0.5, 0.32)
    return shape


def event_icons():
    goal = [(ball, WHITE), (lambda u, v: ring(u, v, 0.5, 0.5, 0.4, 0.34), INK), (ball_patch, INK)]
    return {
        'goal': goal,
        'goal_og': goal + [(lambda u, v: disc(u, v, 0.78, 0.78, 0.2), RED),
                           (lambda u, v: box(u, v, 0.68, 0.75, 0.88, 0.81), WHITE)],
        'goal_p': goal + [(lambda u, v: disc(u, v, 0.78, 0.78, 0.2), INK),
                          (lambda u, v: box(u, v, 0.73, 0.68, 0.77, 0.88) or box(u, v, 0.73, 0.68, 0.85, 0.72)
                           or box(u, v, 0.81, 0.68, 0.85, 0.8) or box(u, v, 0.73, 0.76, 0.85, 0.8), WHITE)],
        'substitution_in': [arrow(True, GREEN)],
        'substitution_out': [arrow(False, RED)],
        'yellow_card': [card(YELLOW)],
        'red_card': [card(RED)],
        'yellow_red_card': [card(YELLOW, tilt=-0.25, du=-0.08), card(RED, tilt=0.25, du=0.08)],
        'corner': [(lambda u, v: ring(u, v, 0.1, 0.9, 0.5, 0.44) and u >= 0.1 and v <= 0.9, INK), (flag, RED)],
        'out': [(lambda u, v: box(u, v, 0.1, 0.1, 0.9, 0.9) and not box(u, v, 0.16, 0.16, 0.84, 0.84), GREY),
                (lambda u, v: disc(u, v, 0.86, 0.5, 0.14), INK)],
        'foul': [(whistle, INK)],
        'shot': [(lambda u, v: disc(u, v, 0.68, 0.5, 0.22), INK),
                 (lambda u, v: any(line(u, v, (0.08, 0.3 + 0.2 * i), (0.4, 0.3 + 0.2 * i), 0.06) for i in range(3)), GREY)],
        'offside': [(flag, YELLOW), (lambda u, v: box(u, v, 0.26, 0.1, 0.32, 0.9), INK)],
        'stop': [(lambda u, v: disc(u, v, 0.5, 0.5, 0.4), RED), (lambda u, v: box(u, v, 0.24, 0.44, 0.76, 0.56), WHITE)],
        'half_time': [(clock(0.5), INK), (lambda u, v: disc(u, v, 0.5, 0.5, 0.4), (220, 224, 230, 255)), (clock(0.5), INK)],
        'full_time': [(lambda u, v: disc(u, v, 0.5, 0.5, 0.4), INK),
                      (lambda u, v: line(u, v, (0.32, 0.52), (0.45, 0.66), 0.09) or line(u, v, (0.45, 0.66), (0.7, 0.36), 0.09), WHITE)],
    }


def no_channel(w, h):
    """A grey television with a cross: a channel without a logo."""
    layers = (
        (lambda u, v: rounded(u, v, 0.04, 0.04, 0.96, 0.96, 0.14), (228, 231, 236, 255)),
        (lambda u, v: tv(u, v), GREY),
        (lambda u, v: (line(u, v, (0.36, 0.42), (0.64, 0.6), 0.06) or line(u, v, (0.64, 0.42), (0.36, 0.6), 0.06)), RED),
    )
    return layered(layers, w, h)


def pictures():
    lines = []
    # Phone rows draw them 30 points wide, tablet rows 64.
    for name, shape, colour in MENU:
        lines.append(('images.bundle/%s.png' % name, 60, 60, menu_icon(shape, colour)))
        lines.append(('images.bundle/%s@1x.png' % name, 64, 64, menu_icon(shape, colour)))
    # Event icons: 20 points on the phone, 40 on the tablet.
    for alias, layers in event_icons().items():
        painter = (lambda layers: lambda w, h: layered(layers, w, h))(layers)
        lines.append(('images.bundle/event-%s.png' % alias, 40, 40, painter))
        lines.append(('images.bundle/event-%s@1x.png' % alias, 40, 40, painter))
    # Channel logos: 57 points on the phone, 72 on the tablet.
    lines.append(('images.bundle/no-channel.png', 114, 114, no_channel))
    lines.append(('images.bundle/no-channel@1x.png', 72, 72, no_channel))
    return lines


PICTURES = pictures()


def main():
    write_pictures(RESOURCES, 'match.qrc', PICTURES)
    return 0


if __name__ == '__main__':
    sys.exit(main())

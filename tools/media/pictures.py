#!/usr/bin/env python3
"""Draws the pictures of the picture questions.

    tools/media/pictures.py [--only NAME,...] [--sheet FILE]

Each picture is a small scene: a background and props drawn here as SVG shapes, and figures taken
from the Noto emoji set (Apache License 2.0, npm package @iconify-json/noto). Every scene is
rendered to a 600x400 PNG (rsvg-convert), shrunk to a palette PNG (pngquant, when present) and
written to the media folder of every profile whose answer table asks for it:
assets/media/<ProductEnName>/Picture/<Picture>.png. `--sheet` also writes all of them on one page
to look at. Needs rsvg-convert (librsvg2-bin) and npm; `scripts/setup --tools` installs them.
"""

import argparse
import json
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import media  # noqa: E402

W, H = 600, 400

# --------------------------------------------------------------------------------------------------
# Emoji figures
# --------------------------------------------------------------------------------------------------
_icons = None


def icons():
    global _icons
    if _icons is None:
        with open(media.noto_icons_json(), encoding='utf-8') as f:
            _icons = json.load(f)
    return _icons


def E(name, x, y, size, rot=0, flip=False, opacity=1.0, filt=None):
    """Emoji `name` centred on (x, y), `size` pixels across."""
    data = icons()
    icon = data['icons'].get(name)
    if icon is None:
        alias = data.get('aliases', {}).get(name)
        if alias is None:
            raise KeyError('no emoji named %r' % name)
        icon = data['icons'][alias['parent']]
    w = icon.get('width', data.get('width', 16))
    h = icon.get('height', data.get('height', 16))
    s = size / max(w, h)
    t = 'translate(%.1f %.1f) rotate(%.1f) scale(%.4f %.4f) translate(%.1f %.1f)' % (
        x, y, rot, -s if flip else s, s, -w / 2, -h / 2)
    extra = ' opacity="%.2f"' % opacity if opacity < 1 else ''
    if filt:
        extra += ' filter="url(#%s)"' % filt
    return '<g transform="%s"%s>%s</g>' % (t, extra, icon['body'])


# --------------------------------------------------------------------------------------------------
# Drawn pieces (plain SVG)
# --------------------------------------------------------------------------------------------------
DEFS = '''
<linearGradient id="skyDay" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#bfe6ff"/><stop offset="1" stop-color="#fff4e2"/></linearGradient>
<linearGradient id="skyWarm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffe2b8"/><stop offset="1" stop-color="#fff6e8"/></linearGradient>
<linearGradient id="skyDawn" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffb27a"/><stop offset="0.6" stop-color="#ffe0b0"/><stop offset="1" stop-color="#fff4e2"/></linearGradient>
<linearGradient id="skyNight" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#1d2b5a"/><stop offset="1" stop-color="#43508a"/></linearGradient>
<linearGradient id="skyStorm" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8e9bbd"/><stop offset="1" stop-color="#e9d9c6"/></linearGradient>
<linearGradient id="grass" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9bd67a"/><stop offset="1" stop-color="#6cbf5a"/></linearGradient>
<linearGradient id="sand" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7dc9c"/><stop offset="1" stop-color="#e9c27a"/></linearGradient>
<linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#7cc8f2"/><stop offset="1" stop-color="#3d8fd6"/></linearGradient>
<linearGradient id="waterNight" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#2f4c8a"/><stop offset="1" stop-color="#1b2d5c"/></linearGradient>
<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5ec3e8"/><stop offset="1" stop-color="#1f6fb0"/></linearGradient>
<linearGradient id="snow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/><stop offset="1" stop-color="#dcebf7"/></linearGradient>
<linearGradient id="wall" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#fff0d8"/><stop offset="1" stop-color="#ffe0b6"/></linearGradient>
<linearGradient id="earth" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#c98b55"/><stop offset="1" stop-color="#8d5a33"/></linearGradient>
<radialGradient id="glow"><stop offset="0" stop-color="#fffbe6"/><stop offset="0.5" stop-color="#fff3b0" stop-opacity="0.8"/><stop offset="1" stop-color="#fff3b0" stop-opacity="0"/></radialGradient>
<radialGradient id="pearl" cx="0.35" cy="0.35"><stop offset="0" stop-color="#ffffff"/><stop offset="0.7" stop-color="#f1ece4"/><stop offset="1" stop-color="#cfc6ba"/></radialGradient>
<filter id="wooden"><feColorMatrix type="matrix" values="0.45 0.35 0.1 0 0.12  0.32 0.26 0.08 0 0.05  0.2 0.16 0.05 0 0.0  0 0 0 1 0"/></filter>
<filter id="golden"><feColorMatrix type="matrix" values="0.5 0.4 0.2 0 0.25  0.4 0.35 0.15 0 0.15  0.1 0.1 0.05 0 0  0 0 0 1 0"/></filter>
<filter id="soft"><feGaussianBlur stdDeviation="6"/></filter>
<clipPath id="frame"><rect width="600" height="400" rx="24"/></clipPath>
'''


def rect(x, y, w, h, fill, rx=0, extra=''):
    return '<rect x="%g" y="%g" width="%g" height="%g" rx="%g" fill="%s" %s/>' % (x, y, w, h, rx, fill, extra)


def circle(x, y, r, fill, extra=''):
    return '<circle cx="%g" cy="%g" r="%g" fill="%s" %s/>' % (x, y, r, fill, extra)


def ellipse(x, y, rx, ry, fill, extra=''):
    return '<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" %s/>' % (x, y, rx, ry, fill, extra)


def path(d, fill='none', stroke='none', width=0, extra=''):
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="%g" stroke-linecap="round" stroke-linejoin="round" %s/>' % (
        d, fill, stroke, width, extra)


def sky(kind='skyDay'):
    return rect(0, 0, W, H, 'url(#%s)' % kind)


def hills(y=290, color='url(#grass)', back='#b7e39a'):
    return (path('M0 %d Q150 %d 300 %d T600 %d V400 H0Z' % (y - 10, y - 60, y - 20, y - 40), back) +
            path('M0 %d Q200 %d 400 %d T600 %d V400 H0Z' % (y + 10, y - 25, y + 5, y - 5), color))


def ground(y=300, color='url(#grass)'):
    return rect(0, y, W, H - y, color)


def sun(x, y, r=42):
    rays = ''.join(path('M%.1f %.1f L%.1f %.1f' % (x + math.cos(a) * (r + 10), y + math.sin(a) * (r + 10),
                                                    x + math.cos(a) * (r + 26), y + math.sin(a) * (r + 26)),
                        stroke='#ffb400', width=6) for a in [i * math.pi / 6 for i in range(12)])
    return rays + circle(x, y, r, '#ffc83d') + circle(x - r * 0.25, y - r * 0.25, r * 0.45, '#ffe08a')


def cloud(x, y, s=1.0, fill='#ffffff', extra=''):
    return '<g transform="translate(%g %g) scale(%g)" %s>%s%s%s%s</g>' % (
        x, y, s, extra, ellipse(0, 0, 46, 22, fill), circle(-22, -10, 22, fill), circle(10, -20, 28, fill),
        circle(34, -4, 18, fill))


def stars(n, seed, y_max=230):
    r = random.Random(seed)
    return ''.join(circle(r.uniform(10, 590), r.uniform(10, y_max), r.uniform(1.2, 3), '#fff6c8',
                          'opacity="%.2f"' % r.uniform(0.5, 1)) for _ in range(n))


def waves(y, color='#ffffff', n=6, amp=8, opacity=0.6):
    out = []
    for i in range(n):
        x0 = i * 110 - 20 + (30 if i % 2 else 0)
        yy = y + (i % 3) * 24
        out.append(path('M%d %d q20 -%d 40 0 t40 0' % (x0, yy, amp), stroke=color, width=4,
                        extra='opacity="%.2f"' % opacity))
    return ''.join(out)


def water(y, fill='url(#water)'):
    return path('M0 %d Q75 %d 150 %d T300 %d T450 %d T600 %d V400 H0Z' % (y, y - 10, y, y, y, y), fill) + waves(y + 24)


def rain(x0, x1, y0, y1, seed, n=18, color='#5aa9e6'):
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x, y = r.uniform(x0, x1), r.uniform(y0, y1)
        out.append(path('M%.1f %.1f l-6 16' % (x, y), stroke=color, width=4))
    return ''.join(out)


def stump(x, y, w=110, h=70):
    return (rect(x - w / 2, y - h, w, h, '#a8703f', 8) + rect(x - w / 2, y - h, 18, h, '#8d5a33', 6) +
            ellipse(x, y - h, w / 2, 16, '#e8b981') + ellipse(x, y - h, w / 3, 10, 'none', 'stroke="#c98b55" stroke-width="3"') +
            ellipse(x, y - h, w / 6, 5, 'none', 'stroke="#c98b55" stroke-width="3"') +
            path('M%g %g q-20 6 -34 2' % (x - w / 2, y - 6), '#a8703f', '#8d5a33', 3))


def fence(x0, x1, y, gap=None, color='#d9a066', dark='#a8703f'):
    """Posts from x0 to x1 standing on y; `gap` (x, width) leaves an opening."""
    out = []
    rails = []
    segs = [(x0, x1)] if gap is None else [(x0, gap[0]), (gap[0] + gap[1], x1)]
    for a, b in segs:
        rails.append(rect(a, y - 62, b - a, 12, dark, 4))
        rails.append(rect(a, y - 30, b - a, 12, dark, 4))
        x = a
        while x + 22 <= b:
            out.append(path('M%g %g v-70 l11 -12 l11 12 v70z' % (x, y), color, dark, 2))
            x += 34
    return ''.join(rails) + ''.join(out)


def shoot(x, y, h, w=34):
    """A bamboo shoot: a pointed sheath with bands and a green tip."""
    return (path('M%g %g Q%g %g %g %g Q%g %g %g %gZ' % (x - w / 2, y, x - w / 3, y - h * 0.6, x, y - h,
                                                       x + w / 3, y - h * 0.6, x + w / 2, y), '#c98b55', '#8d5a33', 2) +
            path('M%g %g Q%g %g %g %g' % (x - w / 2.6, y - h * 0.25, x, y - h * 0.33, x + w / 2.6, y - h * 0.25),
                 stroke='#8d5a33', width=2) +
            path('M%g %g Q%g %g %g %g' % (x - w / 3.4, y - h * 0.55, x, y - h * 0.62, x + w / 3.4, y - h * 0.55),
                 stroke='#8d5a33', width=2) +
            path('M%g %g l-5 -16 l5 6 l5 -6z' % (x, y - h + 8), '#7fc95a'))


def bricks(x, y, w, h, hole=None, color='#d9774f', mortar='#f3c9a7'):
    out = [rect(x, y, w, h, mortar)]
    row = 0
    yy = y
    while yy < y + h:
        xx = x - (20 if row % 2 else 0)
        while xx < x + w:
            bx, bw = max(xx + 2, x), min(xx + 38, x + w) - max(xx + 2, x)
            if bw > 4:
                out.append(rect(bx, yy + 2, bw, min(18, y + h - yy - 2), color, 2))
            xx += 40
        yy += 20
        row += 1
    if hole:
        out.append(circle(hole[0], hole[1], hole[2], '#3a2a1a'))
    return ''.join(out)


def bubble(x, y, rx, ry, tail_to=None, fill='#ffffff'):
    """A thought bubble with its little circles trailing towards `tail_to`."""
    out = [ellipse(x, y, rx, ry, fill, 'stroke="#f3c98b" stroke-width="3"')]
    if tail_to:
        tx, ty = tail_to
        for i, r in ((0.55, 10), (0.8, 6)):
            out.append(circle(x + (tx - x) * i, y + ry * 0.6 + (ty - y - ry * 0.6) * i, r, fill,
                              'stroke="#f3c98b" stroke-width="2"'))
    return ''.join(out)


def grass_tufts(y, seed, n=10, color='#4fa64a'):
    r = random.Random(seed)
    out = []
    for _ in range(n):
        x = r.uniform(10, 590)
        out.append(path('M%.0f %d l-6 -18 M%.0f %d l0 -24 M%.0f %d l6 -18' % (x, y, x, y, x, y), stroke=color, width=3))
    return ''.join(out)


def tall_grass(x0, x1, y, h, seed, color='#5cb85c'):
    r = random.Random(seed)
    out = []
    x = x0
    while x < x1:
        hh = h * r.uniform(0.7, 1.1)
        lean = r.uniform(-18, 18)
        out.append(path('M%.0f %d Q%.0f %.0f %.0f %.0f' % (x, y, x + lean / 2, y - hh / 2, x + lean, y - hh),
                        stroke=color, width=7))
        x += r.uniform(9, 15)
    return ''.join(out)


def motion(x, y, n=3, length=60, color='#ffffff', gap=18):
    return ''.join(path('M%g %g h-%g' % (x, y + i * gap, length - i * 12), stroke=color, width=6,
                        extra='opacity="0.8"') for i in range(n))


def mountains(y, colors=('#8fcf9a', '#5faf7a')):
    return (path('M-20 %d L110 %d L220 %d L330 %d L450 %d L620 %d V400 H-20Z' % (y, y - 150, y - 40, y - 170, y - 60, y - 120), colors[0]) +
            path('M-20 %d L60 %d L170 %d L300 %d L420 %d L520 %d L620 %d V400 H-20Z' % (y + 40, y - 50, y + 10, y - 90, y + 20, y - 70, y + 30), colors[1]))


def pillow(x, y, w, h, fill='#ffffff', stripe='#ffc83d'):
    return (rect(x - w / 2, y - h / 2, w, h, fill, h / 2.2, 'stroke="#f3c98b" stroke-width="3"') +
            rect(x - w / 2 + 16, y - 4, w - 32, 8, stripe, 4, 'opacity="0.7"'))


def glow(x, y, r):
    return circle(x, y, r, 'url(#glow)')


def pearl(x, y, r):
    return circle(x, y, r, 'url(#pearl)', 'stroke="#d6cbbb" stroke-width="1.5"')


def fish_eye(x, y, r):
    return circle(x, y, r, '#f5f0e6', 'stroke="#b9ad9a" stroke-width="1.5"') + circle(x + r * 0.2, y, r * 0.45, '#2b2b2b')


def hoof(x, y, s=1.0, rot=0):
    return '<g transform="translate(%g %g) rotate(%g) scale(%g)">%s</g>' % (
        x, y, rot, s, path('M-14 -8 A14 14 0 1 1 14 -8 L8 -8 A8 8 0 1 0 -8 -8Z', '#8d5a33'))


def arrow(x0, y0, x1, y1, color='#8d5a33'):
    a = math.atan2(y1 - y0, x1 - x0)
    hx, hy = x1 - math.cos(a) * 18, y1 - math.sin(a) * 18
    left = (hx + math.sin(a) * 10, hy - math.cos(a) * 10)
    right = (hx - math.sin(a) * 10, hy + math.cos(a) * 10)
    return (path('M%g %g L%g %g' % (x0, y0, hx, hy), stroke=color, width=5) +
            path('M%g %g L%g %g L%g %gZ' % (x1, y1, left[0], left[1], right[0], right[1]), color) +
            path('M%g %g l-12 -8 M%g %g l-12 8' % (x0 + 10, y0, x0 + 10, y0), stroke='#e2461c', width=4))


# --------------------------------------------------------------------------------------------------
# The scenes, by idiom
# --------------------------------------------------------------------------------------------------
def scenes():
    s = {}
    s['画蛇添足'] = [sky(), hills(300), sun(520, 70, 32), cloud(120, 70, 0.9),
                 E('snake', 300, 200, 230), E('foot', 250, 300, 46, rot=-10), E('foot', 300, 306, 46, rot=8),
                 E('foot', 350, 300, 46, rot=-6), E('foot', 398, 296, 46, rot=12), E('paintbrush', 470, 240, 110, rot=-20)]
    s['守株待兔'] = [sky(), ground(290), grass_tufts(300, 1), cloud(90, 60), cloud(480, 90, 0.7),
                 stump(300, 320, 130, 80), E('rabbit', 190, 300, 120, rot=80), E('dizzy', 180, 230, 56),
                 E('man-farmer', 470, 220, 150), E('hourglass-not-done', 470, 110, 60), E('thought-balloon', 540, 80, 70)]
    s['亡羊补牢'] = [sky(), ground(300), grass_tufts(310, 2), fence(20, 580, 300, gap=(270, 90)),
                 E('ewe', 180, 250, 130), E('wolf', 470, 340, 110, flip=True), E('hammer', 315, 210, 70, rot=-30),
                 E('wood', 315, 340, 70), sun(540, 60, 28)]
    s['掩耳盗铃'] = [sky('skyNight'), stars(40, 3), rect(0, 300, W, 100, '#6b4a7a'), E('crescent-moon', 520, 70, 80),
                 E('ninja', 270, 220, 200), E('raised-back-of-hand', 190, 165, 64, rot=-15),
                 E('raised-back-of-hand', 350, 165, 64, rot=15, flip=True), E('bell', 420, 260, 100, rot=20),
                 E('musical-notes', 500, 180, 54), E('musical-note', 530, 250, 44)]
    s['对牛弹琴'] = [sky(), hills(300), cloud(110, 60, 0.8), E('cow', 170, 255, 210, flip=True), E('zzz', 120, 130, 54),
                 E('man', 430, 215, 150), E('banjo', 450, 270, 130, rot=-30), E('musical-notes', 320, 120, 70),
                 E('musical-note', 255, 95, 50)]
    s['井底之蛙'] = [rect(0, 0, W, H, 'url(#earth)'), rect(0, 0, W, 70, '#9bd67a'), grass_tufts(72, 4, 14, '#5cb85c'),
                 rect(200, 0, 200, H, '#4a6f8f'), rect(200, 0, 200, 90, '#bfe6ff'), cloud(300, 55, 0.6), sun(360, 30, 16),
                 bricks(160, 60, 40, 340), bricks(400, 60, 40, 340), rect(200, 330, 200, 70, '#3e8a5c'),
                 E('frog', 300, 300, 120), E('thought-balloon', 380, 230, 60)]
    s['狐假虎威'] = [sky(), hills(300), E('evergreen-tree', 60, 220, 140), E('deciduous-tree', 560, 210, 150),
                 E('tiger', 380, 240, 220, flip=True), E('fox', 230, 280, 130, flip=True),
                 E('rabbit', 80, 330, 80), E('deer', 130, 290, 90), motion(60, 320, 2, 50, '#ffffff')]
    s['一石二鸟'] = [sky(), hills(320), cloud(470, 80), cloud(150, 110, 0.7), E('rock', 140, 200, 70),
                 motion(100, 186, 3, 60, '#8a6a52', 14), E('bird', 380, 170, 100, rot=20), E('bird', 480, 240, 100, rot=-25),
                 E('collision', 330, 200, 60), E('collision', 430, 270, 50)]
    s['鸡飞蛋打'] = [sky(), ground(300), grass_tufts(310, 5), E('rooster', 250, 150, 160, rot=-25), E('feather', 380, 110, 50, rot=30),
                 E('feather', 160, 220, 44, rot=-40), E('dashing-away', 390, 170, 60),
                 ellipse(380, 330, 80, 22, '#ffffff'), ellipse(395, 328, 30, 16, '#ffc83d'),
                 path('M300 330 l10 -30 l10 14 l12 -20 l10 16 l8 -10 l4 30z', '#fff6e8', '#e9d9c6', 2),
                 path('M440 336 l6 -26 l12 12 l10 -18 l10 14 l8 -8 l2 26z', '#fff6e8', '#e9d9c6', 2)]
    s['盲人摸象'] = [sky('skyWarm'), ground(300, 'url(#sand)'), sun(90, 70, 30), E('elephant', 210, 230, 260),
                 E('man-with-white-cane', 450, 230, 170, flip=True), E('red-question-mark', 500, 90, 60),
                 E('raised-hand', 360, 220, 50, rot=-60)]
    s['水中捞月'] = [sky('skyNight'), stars(45, 6, 200), E('full-moon', 470, 80, 100), rect(0, 240, W, 160, 'url(#waterNight)'),
                 ellipse(300, 320, 46, 16, '#fff3b0', 'opacity="0.85"'), ellipse(300, 320, 70, 24, '#fff3b0', 'opacity="0.25"'),
                 waves(270, '#8fb4ff', 6, 6, 0.5), path('M0 230 Q60 200 140 236 L140 250 L0 250Z', '#2d3f6e'),
                 E('monkey', 150, 210, 130, rot=25), E('raised-hand', 230, 290, 50, rot=160)]
    s['海底捞针'] = [rect(0, 0, W, H, 'url(#deep)'), path('M0 330 Q150 300 300 330 T600 320 V400 H0Z', 'url(#sand)'),
                 E('sewing-needle', 300, 340, 70, rot=60), E('sparkles', 350, 310, 40), E('magnifying-glass-tilted-left', 240, 250, 100),
                 E('diving-mask', 150, 150, 90), E('tropical-fish', 470, 120, 80), E('fish', 520, 230, 60, flip=True),
                 circle(120, 60, 8, '#ffffff', 'opacity="0.6"'), circle(135, 36, 5, '#ffffff', 'opacity="0.6"'),
                 E('herb', 60, 320, 80), E('herb', 560, 320, 70)]
    s['如鱼得水'] = [rect(0, 0, W, H, 'url(#water)'), waves(40, '#ffffff', 6, 6, 0.4), E('tropical-fish', 260, 200, 160),
                 E('fish', 430, 260, 110, flip=True), E('sparkles', 370, 140, 60), circle(330, 120, 10, '#ffffff', 'opacity="0.7"'),
                 circle(345, 90, 7, '#ffffff', 'opacity="0.7"'), circle(352, 64, 5, '#ffffff', 'opacity="0.7"'),
                 E('herb', 70, 330, 110), E('herb', 540, 340, 100), path('M0 370 Q300 340 600 370 V400 H0Z', 'url(#sand)')]
    s['鸡犬不宁'] = [sky(), ground(300), fence(0, 600, 300), E('dog', 420, 280, 140, flip=True), E('baby-chick', 230, 240, 90, rot=-15),
                 E('rooster', 110, 290, 100, rot=10), E('feather', 320, 150, 40, rot=20), E('feather', 180, 140, 36, rot=-30),
                 E('collision', 330, 270, 60), E('dashing-away', 520, 300, 56)]
    s['狼吞虎咽'] = [rect(0, 0, W, H, 'url(#wall)'), rect(0, 290, W, 110, '#e9b77a'), E('wolf', 140, 200, 170),
                 E('tiger-face', 460, 200, 170), ellipse(300, 300, 130, 36, '#ffffff', 'stroke="#f3c98b" stroke-width="4"'),
                 E('meat-on-bone', 260, 280, 90, rot=-20), E('poultry-leg', 340, 280, 90, rot=20), E('sweat-droplets', 230, 130, 50),
                 E('sweat-droplets', 540, 130, 50)]
    s['如虎添翼'] = [sky(), cloud(100, 310, 1.2), cloud(500, 330, 1.1), cloud(470, 70, 0.8), E('wing', 230, 170, 120, rot=-20, flip=True),
                 E('wing', 380, 160, 120, rot=20), E('tiger', 300, 220, 210), E('sparkles', 500, 180, 60)]
    s['虎口拔牙'] = [sky('skyWarm'), ground(310, 'url(#grass)'), E('tiger-face', 200, 210, 260),
                 ellipse(200, 282, 44, 30, '#7a1f1f'), ellipse(200, 296, 26, 12, '#e86a6a'),
                 path('M166 270 l8 16 l8 -16z M218 270 l8 16 l8 -16z', '#ffffff'), E('tooth', 288, 276, 60, rot=-20),
                 E('pinching-hand', 352, 282, 90, rot=-10), E('anxious-face-with-sweat', 480, 150, 110)]
    s['龙争虎斗'] = [sky('skyStorm'), cloud(120, 80, 1.1, '#f4f0ea'), cloud(480, 70, 1.0, '#f4f0ea'), mountains(360, ('#a9b8a0', '#8aa07e')),
                 E('dragon', 170, 200, 230), E('tiger', 440, 240, 200, flip=True), E('collision', 305, 210, 80),
                 E('high-voltage', 300, 90, 60)]
    s['顺手牵羊'] = [sky(), ground(300), grass_tufts(312, 7), E('person-walking', 170, 220, 180, flip=True),
                 path('M205 230 Q300 290 390 250', stroke='#8d5a33', width=5), E('ewe', 420, 260, 120, flip=True),
                 E('eyes', 170, 90, 60)]
    s['骑虎难下'] = [sky(), hills(310), E('tiger', 300, 270, 260),
                 path('M262 236 Q262 186 300 186 Q338 186 338 236Z', '#3d9cff'),
                 path('M270 206 Q240 222 236 246 M330 206 Q360 222 364 246', stroke='#3d9cff', width=16),
                 circle(236, 248, 11, '#ffc83d'), circle(364, 248, 11, '#ffc83d'),
                 E('anxious-face-with-sweat', 300, 140, 100), E('sweat-droplets', 380, 90, 44), E('red-exclamation-mark', 450, 110, 50)]
    s['马到成功'] = [sky(), hills(310), E('horse', 230, 230, 230), motion(120, 250, 3, 70), E('trophy', 470, 220, 140),
                 E('triangular-flag', 470, 110, 70), E('sparkles', 540, 170, 50), E('sparkles', 400, 150, 40)]
    s['走马观花'] = [sky(), ground(310), E('horse-racing', 300, 200, 200), motion(190, 200, 3, 70), E('tulip', 60, 330, 70),
                 E('cherry-blossom', 150, 345, 60), E('sunflower', 240, 330, 70), E('hibiscus', 340, 345, 60),
                 E('tulip', 430, 330, 70), E('blossom', 520, 345, 60)]
    s['一马当先'] = [sky(), hills(310), E('horse', 440, 220, 190), E('triangular-flag', 480, 90, 80),
                 E('horse', 250, 260, 110, opacity=0.9), E('horse', 150, 280, 100, opacity=0.85), E('horse', 70, 260, 90, opacity=0.8),
                 motion(340, 250, 2, 50)]
    s['鹬蚌相争'] = [sky(), rect(0, 300, W, 100, 'url(#sand)'), water(250), rect(0, 300, W, 100, 'url(#sand)'),
                 E('bird', 220, 220, 140, rot=30, flip=True), E('oyster', 310, 300, 100), E('collision', 275, 270, 40),
                 E('man', 490, 210, 120), E('fishing-pole', 500, 280, 110), E('grinning-face-with-smiling-eyes', 560, 120, 50)]
    s['精卫填海'] = [sky(), water(240), waves(300, '#ffffff', 6, 8, 0.5), E('bird', 300, 130, 120, rot=-10),
                 E('rock', 350, 165, 34), E('rock', 380, 260, 26), E('rock', 420, 300, 22), cloud(110, 70, 0.8), sun(520, 60, 30)]
    s['夸父逐日'] = [sky('skyDawn'), hills(310, '#e9b77a', '#f3c98b'), sun(490, 150, 70), E('person-running', 200, 240, 190),
                 motion(110, 240, 3, 70, '#ffffff')]
    s['火上浇油'] = [rect(0, 0, W, H, '#3b2a40'), stars(20, 8, 180), glow(270, 280, 200), E('wood', 230, 340, 110, rot=70), E('wood', 310, 340, 110, rot=-70), E('fire', 270, 250, 180),
                 path('M430 120 Q380 140 330 200', stroke='#f0a030', width=14, extra='opacity="0.9"'),
                 E('oil-drum', 470, 110, 120, rot=-50)]
    s['雨后春笋'] = [sky('skyDay'), ground(320), E('cloud-with-rain', 150, 80, 120), E('cloud-with-rain', 430, 70, 110),
                 rain(0, 600, 140, 260, 9, 16), shoot(110, 330, 90), shoot(200, 330, 130), shoot(300, 330, 170),
                 shoot(400, 330, 120), shoot(490, 330, 150), E('rainbow', 520, 200, 90, opacity=0.8)]
    s['鸟语花香'] = [sky(), ground(320), path('M0 110 Q200 90 360 120', stroke='#8d5a33', width=12), E('bird', 130, 90, 80),
                 E('bird', 250, 100, 80, flip=True), E('musical-notes', 190, 40, 50), E('musical-note', 320, 60, 40),
                 E('tulip', 90, 320, 90), E('cherry-blossom', 200, 340, 80), E('rose', 310, 320, 90), E('hibiscus', 420, 340, 80),
                 E('sunflower', 520, 310, 100), E('sparkles', 420, 230, 50), E('butterfly', 480, 170, 70)]
    s['花好月圆'] = [sky('skyNight'), stars(50, 10, 300), E('full-moon', 300, 140, 170), glow(300, 140, 150),
                 E('rose', 100, 340, 110), E('bouquet', 200, 330, 100), E('hibiscus', 400, 340, 100), E('rose', 500, 330, 110),
                 E('sparkling-heart', 500, 200, 50)]
    s['九牛一毛'] = [sky(), ground(250), ''.join(E('cow', 70 + (i % 3) * 100, 150 + (i // 3) * 90, 100) for i in range(9)),
                 glow(470, 200, 110), path('M430 260 Q460 200 490 230 T520 160', stroke='#4a2c17', width=4),
                 E('pinching-hand', 530, 150, 80, rot=-20), E('sparkles', 420, 150, 44)]
    s['半斤八两'] = [rect(0, 0, W, H, 'url(#wall)'), rect(0, 320, W, 80, '#e9b77a'), E('balance-scale', 300, 200, 280),
                 E('sparkles', 480, 100, 50)]
    s['鸡毛蒜皮'] = [rect(0, 0, W, H, 'url(#wall)'), rect(0, 280, W, 120, '#e9b77a'), E('feather', 150, 250, 110, rot=-30),
                 E('feather', 250, 300, 80, rot=40), E('garlic', 400, 260, 120), path('M480 330 q20 -20 40 -4 q-14 20 -40 4z', '#fff1d8', '#e0c9a3', 2),
                 path('M330 350 q24 -14 40 6 q-22 12 -40 -6z', '#fff1d8', '#e0c9a3', 2), E('feather', 520, 230, 60, rot=10)]
    s['打草惊蛇'] = [sky(), ground(300), tall_grass(160, 460, 320, 150, 11), path('M100 120 L260 230', stroke='#8d5a33', width=12),
                 E('snake', 430, 200, 150, flip=True), E('red-exclamation-mark', 520, 100, 70), E('collision', 270, 220, 50),
                 E('raised-back-of-hand', 90, 110, 60)]
    s['心花怒放'] = [sky('skyWarm'), E('red-heart', 300, 220, 220), E('cherry-blossom', 220, 110, 80), E('tulip', 300, 80, 80),
                 E('hibiscus', 380, 110, 80), E('blossom', 180, 190, 60), E('sunflower', 420, 190, 60),
                 E('smiling-face-with-smiling-eyes', 300, 230, 100), E('sparkles', 500, 100, 60), E('sparkles', 100, 300, 50)]
    s['火冒三丈'] = [sky('skyWarm'), E('fire', 220, 110, 120), E('fire', 300, 80, 150), E('fire', 380, 110, 120),
                 E('enraged-face', 300, 260, 200), E('anger-symbol', 440, 200, 60)]
    s['泪如雨下'] = [sky('skyStorm'), E('cloud-with-rain', 300, 80, 170), rain(120, 480, 150, 250, 12, 14),
                 E('loudly-crying-face', 300, 280, 180), E('droplet', 170, 300, 50), E('droplet', 430, 300, 50)]
    s['呆若木鸡'] = [sky('skyWarm'), ground(310, '#e9b77a'), rect(200, 300, 200, 30, '#a8703f', 6), rect(210, 330, 180, 60, '#8d5a33', 6),
                 E('rooster', 300, 200, 200, filt='wooden'), E('wood', 90, 330, 90), E('speech-balloon', 450, 90, 80),
                 E('red-question-mark', 450, 84, 40)]
    s['金鸡独立'] = [sky('skyDawn'), sun(300, 250, 90), path('M0 330 L180 280 L260 300 L340 270 L420 300 L600 330 V400 H0Z', '#8d5a33'),
                 path('M230 300 L300 250 L370 300Z', '#a8703f'), glow(300, 170, 130), E('rooster', 300, 180, 180), E('sparkles', 420, 110, 50), E('sparkles', 190, 120, 40)]
    s['抱头鼠窜'] = [sky(), ground(300, '#e9b77a'), E('mouse', 180, 280, 130), E('raised-back-of-hand', 132, 236, 42, rot=-40),
                 E('raised-back-of-hand', 164, 230, 42, rot=-10),
                 motion(280, 270, 3, 60), E('cat', 460, 250, 160), E('sweat-droplets', 230, 200, 50)]
    s['人山人海'] = [sky(), mountains(260, ('#b9d9a8', '#93c58a')),
                 ''.join(E(n, 40 + (i % 8) * 75, 250 + (i // 8) * 60 + (i % 2) * 14, 90)
                         for i, n in enumerate(['man', 'woman', 'boy', 'girl', 'old-man', 'old-woman', 'man-curly-hair', 'woman-curly-hair'] * 3))]
    s['山清水秀'] = [sky(), sun(510, 70, 30), mountains(260), path('M230 400 Q300 330 260 280 Q300 250 360 260 Q330 320 420 400Z', '#7cc8f2'),
                 E('evergreen-tree', 90, 290, 90), E('deciduous-tree', 520, 290, 100), E('bird', 180, 90, 40), E('bird', 230, 70, 32)]
    s['凿壁偷光'] = [rect(0, 0, 280, H, '#ffe6a8'), rect(320, 0, 280, H, '#2d3560'), glow(150, 170, 150), E('candle', 150, 220, 110),
                 bricks(280, 0, 40, H), circle(300, 170, 14, '#fff3b0'),
                 path('M314 160 L600 110 L600 260 L314 180Z', '#ffe27a', extra='opacity="0.55"'),
                 E('boy', 470, 230, 120), E('open-book', 470, 310, 100)]
    s['磨杵成针'] = [sky(), ground(310), E('old-woman', 130, 200, 150), ellipse(300, 330, 120, 34, '#9a9a9a'), ellipse(300, 322, 110, 24, '#b5b5b5'),
                 rect(200, 300, 210, 18, '#6f7a84', 9, 'transform="rotate(-12 305 309)"'),
                 E('sewing-needle', 490, 200, 130, rot=20), E('sparkles', 550, 120, 56), arrow(400, 250, 450, 230, '#ff6a3d')]
    s['孔融让梨'] = [rect(0, 0, W, H, 'url(#wall)'), rect(0, 300, W, 100, '#e9b77a'), ellipse(300, 310, 110, 26, '#ffffff', 'stroke="#f3c98b" stroke-width="4"'),
                 E('pear', 270, 285, 60), E('pear', 320, 290, 52), E('pear', 300, 270, 46), E('boy', 120, 220, 140),
                 E('person', 490, 200, 160), E('pear', 220, 160, 90), arrow(260, 130, 400, 130, '#ff6a3d')]
    s['种瓜得瓜'] = [sky(), ground(290, 'url(#earth)'), grass_tufts(292, 13, 12, '#7fc95a'), E('seedling', 130, 250, 120),
                 arrow(210, 240, 360, 240, '#ff6a3d'), E('watermelon', 450, 250, 150), E('man-farmer', 520, 110, 100), sun(80, 60, 28)]
    s['同舟共济'] = [sky('skyStorm'), water(250), waves(310, '#ffffff', 6, 10, 0.6), path('M120 280 L480 280 L430 340 L170 340Z', '#a8703f', '#8d5a33', 4),
                 E('man', 200, 240, 80), E('woman', 270, 240, 80), E('boy', 340, 240, 80), E('old-man', 410, 240, 80),
                 path('M150 250 L100 330', stroke='#8d5a33', width=8), path('M450 250 L500 330', stroke='#8d5a33', width=8),
                 E('cloud-with-rain', 480, 70, 100)]
    s['乘风破浪'] = [sky(), water(250), path('M0 300 Q100 200 200 290 T400 280 T600 300 V400 H0Z', '#3d8fd6'),
                 waves(330, '#ffffff', 6, 10, 0.7), E('sailboat', 330, 200, 200, rot=-8), E('wind-face', 110, 110, 110),
                 path('M170 110 q40 -10 70 6 M170 140 q50 0 80 16', stroke='#ffffff', width=6)]
    s['笨鸟先飞'] = [sky('skyDawn'), sun(300, 330, 100), hills(330, '#e9b77a', '#f3c98b'), path('M0 110 Q130 100 220 120', stroke='#8d5a33', width=12),
                 E('bird', 60, 92, 60), E('bird', 150, 96, 60), E('zzz', 110, 40, 50), E('baby-chick', 400, 150, 120, rot=-15),
                 motion(340, 150, 3, 50)]
    s['鹏程万里'] = [sky(), mountains(330), cloud(120, 260, 1.3), cloud(470, 290, 1.2), sun(520, 70, 34), E('eagle', 280, 150, 220),
                 motion(160, 140, 3, 70)]
    s['画饼充饥'] = [rect(0, 0, W, H, 'url(#wall)'), rect(130, 60, 240, 190, '#ffffff', 8, 'stroke="#c98b55" stroke-width="14"'),
                 E('pancakes', 250, 155, 130), E('drooling-face', 470, 230, 140), E('fork-and-knife-with-plate', 460, 340, 70)]
    s['鱼目混珠'] = [rect(0, 0, W, H, 'url(#water)'), path('M0 330 Q300 300 600 330 V400 H0Z', 'url(#sand)'),
                 E('fish', 130, 170, 150), E('oyster', 430, 330, 100), ellipse(360, 200, 130, 60, '#fffaf2', 'stroke="#f3c98b" stroke-width="4"'),
                 pearl(300, 190, 22), pearl(350, 175, 20), fish_eye(400, 190, 20), pearl(330, 220, 21), fish_eye(380, 228, 19),
                 pearl(430, 215, 20), E('magnifying-glass-tilted-left', 520, 130, 80)]
    s['掌上明珠'] = [sky('skyWarm'), glow(300, 170, 170), pearl(300, 170, 50), E('sparkles', 380, 100, 60), E('palms-up-together', 300, 300, 220),
                 E('girl', 110, 120, 100), E('red-heart', 500, 110, 60)]
    s['星火燎原'] = [sky('skyNight'), stars(40, 14, 200), path('M0 280 Q300 250 600 280 V400 H0Z', '#4f7a3f'), tall_grass(0, 600, 300, 40, 15, '#6b9a4a'),
                 E('sparkles', 80, 250, 40), E('fire', 170, 260, 60), E('fire', 290, 245, 100), E('fire', 450, 225, 150)]
    s['蛛丝马迹'] = [sky('skyWarm'), ground(280, 'url(#sand)'), E('spider-web', 110, 100, 180), E('spider', 150, 150, 80),
                 hoof(230, 320, 1.7, -10), hoof(320, 355, 1.7, 10), hoof(410, 318, 1.7, -10), hoof(500, 352, 1.7, 10),
                 E('magnifying-glass-tilted-left', 470, 170, 130)]
    s['狗急跳墙'] = [sky(), ground(320), bricks(250, 200, 120, 120), E('dog', 310, 130, 150, rot=-25), motion(230, 160, 3, 50),
                 E('sweat-droplets', 380, 70, 50), E('red-exclamation-mark', 470, 150, 60)]
    s['百步穿杨'] = [sky(), ground(310), E('bow-and-arrow', 80, 220, 120),
                 path('M150 200 Q230 170 296 168', stroke='#ffffff', width=3, extra='stroke-dasharray="10 10"'),
                 ''.join(E('footprints', 150 + i * 80, 345 + (i % 2) * 12, 44, rot=90) for i in range(4)),
                 E('deciduous-tree', 540, 210, 200), path('M490 170 Q440 140 392 128', stroke='#8d5a33', width=7),
                 path('M392 128 Q388 140 390 150', stroke='#8d5a33', width=3),
                 E('leaf-fluttering-in-wind', 392, 172, 84), path('M300 168 L452 162', stroke='#8d5a33', width=5),
                 path('M300 168 l-12 -9 M300 168 l-12 9', stroke='#e2461c', width=4), path('M452 162 l-16 -8 v16z', '#8d5a33'),
                 E('sparkles', 440, 110, 44)]
    s['冰天雪地'] = [rect(0, 0, W, H, '#cfe3f5'), path('M-20 300 L140 110 L230 220 L330 90 L470 240 L540 170 L640 300Z', '#9fc3e3'),
                 path('M140 110 L110 146 L132 140 L150 156 L170 134Z M330 90 L296 132 L322 124 L340 142 L360 118Z M540 170 L520 196 L540 190 L556 204Z', '#ffffff'),
                 ground(280, 'url(#snow)'), E('snowman', 320, 270, 150), E('snowflake', 80, 60, 44), E('snowflake', 260, 50, 36),
                 E('snowflake', 540, 60, 44), E('snowflake', 520, 300, 36), E('cold-face', 500, 220, 70)]
    s['瓮中捉鳖'] = [rect(0, 0, W, H, 'url(#wall)'), rect(0, 320, W, 80, '#e9b77a'), E('amphora', 300, 230, 240),
                 E('turtle', 300, 110, 110), E('pinching-hand', 420, 90, 90, rot=20), E('sparkles', 180, 100, 50)]
    s['卧虎藏龙'] = [sky(), cloud(420, 110, 1.6), E('dragon', 450, 110, 170), cloud(330, 150, 1.4), cloud(540, 170, 1.0),
                 mountains(320), tall_grass(40, 330, 360, 50, 16), E('tiger', 190, 330, 180), tall_grass(60, 330, 380, 40, 17, '#4fa64a')]
    s['过河拆桥'] = [sky(), rect(0, 270, W, 130, 'url(#water)'), waves(300), rect(0, 240, 120, 160, '#7fc95a'), rect(480, 240, 120, 160, '#7fc95a'),
                 rect(120, 250, 120, 16, '#a8703f'), rect(360, 250, 120, 16, '#a8703f'),
                 path('M240 250 l20 30 M360 250 l-18 34', stroke='#a8703f', width=12), E('wood', 300, 330, 60, rot=30),
                 E('person-standing', 530, 170, 120), E('hammer', 470, 190, 60, rot=-40), E('collision', 300, 240, 50)]
    s['釜底抽薪'] = [rect(0, 0, W, H, 'url(#wall)'), rect(140, 260, 320, 140, '#8d5a33', 10), rect(180, 290, 240, 80, '#3a2a1a', 8),
                 E('fire', 300, 320, 80, opacity=0.9), E('pot-of-food', 300, 190, 190), E('wood', 470, 330, 110, rot=-10),
                 E('raised-back-of-hand', 540, 320, 60, rot=90), path('M270 96 q-14 -14 0 -28 t0 -28 M330 96 q14 -14 0 -28 t0 -28', stroke='#ffffff', width=6, extra='opacity="0.8"')]
    s['蚍蜉撼树'] = [sky(), ground(320), E('deciduous-tree', 360, 170, 330), E('ant', 240, 310, 80, rot=15, flip=True), E('sweat-droplets', 200, 262, 40),
                 path('M196 318 l-26 0 M200 332 l-22 4', stroke='#8a6a52', width=4), E('red-question-mark', 470, 60, 50)]
    s['门庭若市'] = [sky(), ground(300, '#e9b77a'), E('house', 300, 150, 230),
                 ''.join(E(n, 60 + i * 70, 320 + (i % 2) * 26, 80) for i, n in enumerate(['man', 'woman', 'old-man', 'girl', 'boy', 'woman-curly-hair', 'man-curly-hair', 'old-woman'])),
                 E('red-paper-lantern', 90, 110, 70), E('red-paper-lantern', 510, 110, 70)]
    s['门可罗雀'] = [sky(), ground(300, '#e9b77a'), E('door', 300, 200, 240),
                 path('M140 300 L140 150 L460 150 L460 300', stroke='#8a6a52', width=2, extra='stroke-dasharray="6 6" opacity="0.8"'),
                 ''.join(path('M%d 150 V300' % x, stroke='#8a6a52', width=1.5, extra='opacity="0.6"') for x in range(160, 460, 30)),
                 ''.join(path('M140 %d H460' % y, stroke='#8a6a52', width=1.5, extra='opacity="0.6"') for y in range(170, 300, 30)),
                 E('bird', 120, 330, 60), E('bird', 200, 345, 56, flip=True), E('bird', 420, 340, 60), E('fallen-leaf', 500, 360, 40),
                 E('fallen-leaf', 90, 370, 36, rot=40)]
    s['高枕无忧'] = [sky('skyNight'), stars(40, 18, 240), E('crescent-moon', 500, 80, 90), pillow(300, 330, 300, 60),
                 pillow(300, 280, 270, 56, '#ffe9c8'), pillow(300, 232, 240, 52), E('sleeping-face', 300, 160, 130), E('zzz', 400, 80, 60)]
    return s


def render_svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>'
            '<g clip-path="url(#frame)">%s</g>'
            '<rect x="2" y="2" width="596" height="396" rx="23" fill="none" stroke="#f3c98b" stroke-width="4"/></svg>'
            % (W, H, W, H, DEFS, ''.join(body)))


def to_png(svg, out_path, tmp):
    src = os.path.join(tmp, 'scene.svg')
    raw = os.path.join(tmp, 'scene.png')
    with open(src, 'w', encoding='utf-8') as f:
        f.write(svg)
    subprocess.run(['rsvg-convert', '-w', str(W), '-h', str(H), src, '-o', raw], check=True)
    if shutil.which('pngquant'):
        subprocess.run(['pngquant', '--quality', '70-95', '--speed', '1', '--strip', '--force', '--output', out_path, raw],
                       check=True)
    else:
        shutil.copyfile(raw, out_path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[1])
    ap.add_argument('--only', help='comma-separated idioms or picture names to draw')
    ap.add_argument('--sheet', help='also write every drawn picture on one PNG page')
    args = ap.parse_args()
    wanted = media.pictures_wanted()  # picture name -> idiom text
    drawn = scenes()
    missing = sorted(set(wanted.values()) - set(drawn))
    if missing:
        print('pictures: no scene for %s' % ', '.join(missing))
        return 1
    only = set(args.only.split(',')) if args.only else None
    folder = media.shared_folder()
    os.makedirs(os.path.join(folder, 'Picture'), exist_ok=True)
    sheet = []
    with tempfile.TemporaryDirectory() as tmp:
        for name, idiom in sorted(wanted.items()):
            if only and name not in only and idiom not in only:
                continue
            out = os.path.join(folder, 'Picture', name + '.png')
            to_png(render_svg(drawn[idiom]), out, tmp)
            sheet.append((name, idiom))
        if args.sheet and sheet:
            cols = 4
            rows = (len(sheet) + cols - 1) // cols
            parts = []
            for i, (name, idiom) in enumerate(sheet):
                x, y = (i % cols) * 310, (i // cols) * 230
                parts.append('<image x="%d" y="%d" width="300" height="200" href="%s"/>' % (
                    x, y, os.path.abspath(os.path.join(folder, 'Picture', name + '.png'))))
                parts.append('<text x="%d" y="%d" font-size="18" font-family="WenQuanYi Micro Hei" fill="#4a2c17">%s</text>' % (
                    x + 4, y + 220, idiom))
            page = '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d"><rect width="100%%" height="100%%" fill="#fff"/>%s</svg>' % (
                cols * 310, rows * 230, ''.join(parts))
            src = os.path.join(tmp, 'sheet.svg')
            with open(src, 'w', encoding='utf-8') as f:
                f.write(page)
            subprocess.run(['rsvg-convert', src, '-o', args.sheet], check=True)
    media.link_profiles()
    print('pictures: %d drawn into %s' % (len(sheet), os.path.relpath(folder, media.ROOT)))
    return 0


if __name__ == '__main__':
    sys.exit(main())

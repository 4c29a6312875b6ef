#!/usr/bin/python3
"""Draw every picture that lyview and LyEdit show.

Regenerate (the PNGs are committed, the build never runs this):

    python3 assets/draw_pictures.py

Use Debian's own interpreter (/usr/bin/python3), which sees the packages:

    apt-get install python3-pil fonts-noto-cjk fonts-arphic-ukai \
                    fonts-urw-base35 fonts-dejavu-core

The output is deterministic: every shape is computed, the only "random"
wobble comes from fixed seeds, palettes are chosen here and colours are
mapped to them by this script, so the same packages give the same bytes.
All PNGs are written next to this file.

Every picture is drawn twice by the same code: name.png at the size the
windows lay it out in, and name@2x.png at twice that size for screens of
1.5 and more device pixels per pixel.  Every measure is given in px of the
1x picture and multiplied by the supersampling factor, which grows with
the scale, so the 2x drawing is the same drawing with finer edges, never
the small one blown up.  Each program's window icon is drawn at each size
of ICON_SIZES.
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))

WINDOW_GREY = (240, 240, 240)          # Qt's default window background

# Fonts ---------------------------------------------------------------------

KAI = "/usr/share/fonts/truetype/arphic/ukai.ttc"               # brush kai
SERIF_CJK = "/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc"
SANS_CJK = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CHANCERY = "/usr/share/fonts/opentype/urw-base35/Z003-MediumItalic.otf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


def load_font(path, size, family=None):
    """Open a font; in a collection pick the face whose family is `family`."""
    if family is None:
        return ImageFont.truetype(path, size)
    for index in range(32):
        try:
            face = ImageFont.truetype(path, size, index=index)
        except OSError:
            break
        if face.getname()[0] == family:
            return face
    raise SystemExit("font %r not found in %s" % (family, path))


def kai(size):
    return load_font(KAI, size, "AR PL UKai CN")


def serif_cjk(size):
    return load_font(SERIF_CJK, size, "Noto Serif CJK SC")


def sans_cjk(size):
    return load_font(SANS_CJK, size, "Noto Sans CJK SC")


# Small colour helpers -------------------------------------------------------

def hexc(s):
    s = s.lstrip("#")
    return tuple(int(s[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def vertical_gradient(size, stops):
    """RGB image, colour interpolated along y through (position, colour)."""
    w, h = size
    col = Image.new("RGB", (1, h))
    for y in range(h):
        p = y / max(1, h - 1)
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= p <= p1:
                col.putpixel((0, y), mix(c0, c1, (p - p0) / max(1e-9, p1 - p0)))
                break
    return col.resize((w, h), Image.NEAREST)


def ramp_mask(size, y0, y1, a0=255, a1=0):
    """L mask going from a0 at y0 to a1 at y1 (clamped outside)."""
    w, h = size
    col = Image.new("L", (1, h))
    for y in range(h):
        t = (y - y0) / max(1e-9, (y1 - y0))
        t = max(0.0, min(1.0, t))
        col.putpixel((0, y), int(round(a0 + (a1 - a0) * t)))
    return col.resize((w, h), Image.NEAREST)


def paint(base, colour, mask):
    """Paint a flat colour through an L mask onto an RGB or RGBA image
    (RGBA is composited properly, so soft edges keep their colour)."""
    if base.mode in ("RGB", "L"):
        base.paste(Image.new(base.mode, base.size, colour), (0, 0), mask)
        return
    layer = Image.new("RGBA", base.size, colour + (0,))
    layer.putalpha(mask)
    base.alpha_composite(layer)


def shrink(img, size):
    """Downsample; RGBA goes through premultiplied alpha so transparent
    pixels do not darken the edges."""
    if img.mode == "RGBA":
        return img.convert("RGBa").resize(size, Image.LANCZOS).convert("RGBA")
    return img.resize(size, Image.LANCZOS)


# Palettes and colour mapping ------------------------------------------------

def dist2(a, b):
    # weighted for the eye, which tells greens apart best and blues least
    return (2 * (a[0] - b[0]) ** 2 + 4 * (a[1] - b[1]) ** 2
            + 3 * (a[2] - b[2]) ** 2)


def auto_palette(rgb_pixels, n, forced=()):
    """Palette of n colours: the forced ones (e.g. the exact window grey)
    plus a median-cut choice for the rest."""
    forced = list(dict.fromkeys(forced))
    strip = Image.new("RGB", (len(rgb_pixels), 1))
    strip.putdata(rgb_pixels)
    free = n - len(forced)
    q = strip.quantize(colors=free, method=Image.Quantize.MEDIANCUT,
                       dither=Image.Dither.NONE)
    flat = q.getpalette()[:3 * free]
    pal = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
    used = sorted({i for i in q.getdata()})
    pal = [pal[i] for i in used if pal[i] not in forced]
    return forced + pal


def map_to_palette(img, pal, dither=False, skip=None, accents=()):
    """Return palette indices for every pixel of an RGB image.
    `skip` is a set of (x, y) left out (transparent).  Colours listed in
    `accents` are only used where a pixel is already close to them, so
    error diffusion never sprinkles e.g. gold dots into a grey sky."""
    w, h = img.size
    px = img.load()
    cache = {}
    acc = {i for i, c in enumerate(pal) if c in accents}
    plain = [i for i in range(len(pal)) if i not in acc]

    def nearest(c, among=None):
        key = (c, among is None)
        k = cache.get(key)
        if k is None:
            k = min(among or range(len(pal)), key=lambda i: dist2(pal[i], c))
            cache[key] = k
        return k

    def accent_for(c):
        k = nearest(c)
        return k if k in acc and dist2(pal[k], c) < 9 * 30 * 30 else None

    out = [0] * (w * h)
    if not dither:
        for y in range(h):
            for x in range(w):
                c = px[x, y]
                k = accent_for(c)
                out[y * w + x] = k if k is not None else nearest(c, plain)
        return out
    # Floyd-Steinberg, serpentine, on floats
    err = [[0.0, 0.0, 0.0] for _ in range(w * h)]
    for y in range(h):
        xs = range(w) if y % 2 == 0 else range(w - 1, -1, -1)
        step = 1 if y % 2 == 0 else -1
        for x in xs:
            i = y * w + x
            if skip and (x, y) in skip:
                continue
            c = px[x, y]
            k = accent_for(c)
            if k is not None:           # accents are placed exactly, no diffusion
                out[i] = k
                continue
            e = err[i]
            want = tuple(max(0, min(255, int(round(c[k] + e[k])))) for k in range(3))
            k = nearest(want, plain)
            out[i] = k
            got = pal[k]
            d = [want[j] - got[j] for j in range(3)]
            for dx, dy, f in ((step, 0, 7 / 16), (-step, 1, 3 / 16),
                              (0, 1, 5 / 16), (step, 1, 1 / 16)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and ny < h:
                    t = err[ny * w + nx]
                    for j in range(3):
                        t[j] += d[j] * f
    return out


def to_palette_png(img, path, n=16, forced=(), fixed=None, dither=False,
                   alpha_cut=110, matte=WINDOW_GREY, accents=()):
    """Save img with at most n colours as an indexed PNG.

    RGB images are opaque.  For RGBA images pixels whose alpha is below
    alpha_cut become fully transparent (index 0); the others are blended
    on `matte` (the light grey they are shown on) and take the remaining
    n-1 colours."""
    w, h = img.size
    transparent = img.mode == "RGBA"
    if transparent:
        alpha = img.getchannel("A")
        rgb = Image.new("RGB", img.size, matte)
        rgb.paste(img.convert("RGB"), (0, 0), alpha)
        ap = alpha.load()
        skip = {(x, y) for y in range(h) for x in range(w) if ap[x, y] < alpha_cut}
        ncol = n - 1
    else:
        rgb = img.convert("RGB")
        skip = set()
        ncol = n
    if fixed is not None:
        pal = [tuple(c) for c in fixed][:ncol]
    else:
        rp = rgb.load()
        pixels = [rp[x, y] for y in range(h) for x in range(w) if (x, y) not in skip]
        pal = auto_palette(pixels, ncol, forced)
    idx = map_to_palette(rgb, pal, dither, skip, accents)
    if transparent:
        pal = [matte] + pal
        idx = [0 if (i % w, i // w) in skip else k + 1 for i, k in enumerate(idx)]
    out = Image.new("P", img.size)
    flat = []
    for c in pal:
        flat.extend(c)
    out.putpalette(flat)
    out.putdata(idx)
    if transparent:
        out.save(path, optimize=False, transparency=0)
    else:
        out.save(path, optimize=False)
    return out


def save_rgb(img, path):
    img.convert("RGB").save(path, optimize=False)


# Text helpers ----------------------------------------------------------------

def glyph_mask(ch, fnt, size, stroke=0, mono=False):
    """L mask of one glyph centred by its ink box in a size x size cell.
    mono renders it hinted and without antialiasing (for tiny icons)."""
    cell = Image.new("L", (size * 2, size * 2), 0)
    d = ImageDraw.Draw(cell)
    if mono:
        d.fontmode = "1"
    d.text((size // 2, size // 2), ch, font=fnt, fill=255,
           stroke_width=stroke, stroke_fill=255)
    box = cell.getbbox()
    if not box:
        return Image.new("L", (size, size), 0)
    ink = cell.crop(box)
    out = Image.new("L", (size, size), 0)
    out.paste(ink, ((size - ink.width) // 2, (size - ink.height) // 2))
    return out


def place_glyph(base, ch, fnt, centre, colour, stroke=0, cell=None):
    cell = cell or int(fnt.size * 1.6)
    m = glyph_mask(ch, fnt, cell, stroke)
    full = Image.new("L", base.size, 0)
    full.paste(m, (int(round(centre[0] - cell / 2)), int(round(centre[1] - cell / 2))))
    paint(base, colour, full)
    return full


# Shapes ----------------------------------------------------------------------

def heart_points(cx, cy, scale, n=180):
    """The classic parametric heart, point up at the dip, tip at bottom."""
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = (13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t)
             - math.cos(4 * t))
        pts.append((cx + x * scale, cy - y * scale))
    return pts


def heart_layer(size, box, scale, ss=8, outline=1.0):
    """RGBA heart (supersampled by ss) filling box=(x0,y0,x1,y1) in px of
    the 1x picture, drawn at `scale` times that size.
    Glossy red with a deep red rim and a soft highlight."""
    ss *= scale
    W, H = size[0] * ss, size[1] * ss
    x0, y0, x1, y1 = [v * ss for v in box]
    # parametric heart spans x in [-16,16], y in [-17,12]
    scale = min((x1 - x0) / 32.0, (y1 - y0) / 29.5)
    cx = (x0 + x1) / 2
    cy = y0 + 12.2 * scale + ((y1 - y0) - 29.5 * scale) / 2
    pts = heart_points(cx, cy, scale)
    shape = Image.new("L", (W, H), 0)
    ImageDraw.Draw(shape).polygon(pts, fill=255)

    # fill: radial gradient from a light point up-left
    hx, hy = x0 + (x1 - x0) * 0.32, y0 + (y1 - y0) * 0.30
    reach = max(x1 - x0, y1 - y0) * 0.95
    small = 48
    grad = Image.new("RGB", (small, small))
    light, mid, deep = hexc("#f2564a"), hexc("#d42020"), hexc("#8c0c10")
    for j in range(small):
        for i in range(small):
            px = x0 + (x1 - x0) * (i + 0.5) / small
            py = y0 + (y1 - y0) * (j + 0.5) / small
            r = math.hypot(px - hx, py - hy) / reach
            c = mix(light, mid, r / 0.45) if r < 0.45 else mix(mid, deep, (r - 0.45) / 0.55)
            grad.putpixel((i, j), c)
    grad = grad.resize((int(x1 - x0), int(y1 - y0)), Image.BILINEAR)
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    fill = Image.new("RGBA", (W, H), deep + (255,))
    fill.paste(grad, (int(x0), int(y0)))
    layer.paste(fill, (0, 0), shape)

    # rim
    rim = Image.new("L", (W, H), 0)
    ImageDraw.Draw(rim).line(pts + [pts[0]], fill=255,
                             width=max(1, int(round(outline * ss * 1.6))), joint="curve")
    rim = ImageChops.multiply(rim, shape)
    paint(layer, hexc("#5a0608"), rim)

    # highlight: a soft white crescent on the upper-left lobe
    hl = Image.new("L", (W, H), 0)
    hd = ImageDraw.Draw(hl)
    lw, lh = (x1 - x0) * 0.20, (y1 - y0) * 0.15
    lx, ly = x0 + (x1 - x0) * 0.18, y0 + (y1 - y0) * 0.14
    hd.ellipse((lx, ly, lx + lw, ly + lh), fill=200)
    hl = hl.filter(ImageFilter.GaussianBlur(ss * 0.6))
    hl = ImageChops.multiply(hl, shape)
    paint(layer, (255, 236, 230), hl)
    return layer


def down(layer, size):
    return shrink(layer, size)


def picture_path(name, scale):
    """name.png for the picture as shown at 1x, name@2x.png (Qt's naming
    for high-density screens) for the same drawing at twice the size."""
    return os.path.join(HERE, name + ("@%dx" % scale if scale > 1 else "") + ".png")


def scaled(size, scale):
    return (size[0] * scale, size[1] * scale)


def colours(scale):
    """Palette size for a picture whose palette is chosen from its pixels:
    16 at 1x; the 2x drawing, with four times the pixels, gets 32 so that
    small details (a highlight, a lit floor) keep their own colour instead
    of taking a neighbour's."""
    return 16 * scale


# 1. Cover ----------------------------------------------------------------------

def ridge(xs, peaks, base, rng, rough):
    """Mountain ridge y for each x: a base line lifted by soft peaks
    (centre, height, half-width) plus a little fixed-seed roughness."""
    noise = []
    a = 0.0
    for _ in xs:
        a = a * 0.82 + rng.uniform(-1, 1) * rough
        noise.append(a)
    out = []
    for x, nz in zip(xs, noise):
        lift = 0.0
        for c, ht, hw in peaks:
            d = (x - c) / hw
            lift = max(lift, ht * math.exp(-d * d * 1.4) * (1 - 0.15 * abs(d)))
        out.append(base - lift + nz)
    return out


def mountain(size, xs, ys, fade_top, fade_bottom, a_top=255, a_bottom=0):
    """Ink-wash mountain: filled under the ridge, strongest at the top and
    dissolving into mist below."""
    w, h = size
    poly = list(zip(xs, ys)) + [(xs[-1], h), (xs[0], h)]
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).polygon(poly, fill=255)
    m = ImageChops.multiply(m, ramp_mask(size, fade_top, fade_bottom, a_top, a_bottom))
    return m


def draw_cover(scale):
    W, H = 364, 222                         # in px of the 1x picture
    S = 3 * scale                           # supersampled px per 1x px
    sw, sh = W * S, H * S
    rng = random.Random(7)
    img = vertical_gradient((sw, sh), [(0.0, hexc("#c9cdc3")), (0.42, hexc("#e6e2d2")),
                                       (0.72, hexc("#efe9d9")), (1.0, hexc("#e2e2d8"))])

    # moon with a faint halo
    mx, my, mr = 262 * S, 50 * S, 21 * S
    halo = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(halo).ellipse((mx - mr * 2.1, my - mr * 2.1, mx + mr * 2.1, my + mr * 2.1), fill=120)
    halo = halo.filter(ImageFilter.GaussianBlur(mr * 0.7))
    paint(img, hexc("#f1eee2"), halo)
    moon = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(moon).ellipse((mx - mr, my - mr, mx + mr, my + mr), fill=255)
    paint(img, hexc("#fbf8ec"), moon)

    xs = [x * S for x in range(-2, W + 3)]
    water_y = 168 * S

    # far range: pale, low on the left so the title sits on open sky
    far = ridge(xs, [(150 * S, 34 * S, 40 * S), (205 * S, 48 * S, 34 * S),
                     (248 * S, 30 * S, 30 * S), (330 * S, 40 * S, 42 * S),
                     (95 * S, 14 * S, 40 * S)], 140 * S, rng, 0.9 * S)
    paint(img, hexc("#a9b0ab"), mountain((sw, sh), xs, far, 88 * S, 160 * S, 210, 40))

    # middle range
    mid = ridge(xs, [(178 * S, 30 * S, 26 * S), (232 * S, 22 * S, 22 * S),
                     (128 * S, 14 * S, 26 * S), (300 * S, 36 * S, 30 * S)],
                158 * S, rng, 1.2 * S)
    paint(img, hexc("#6f7773"), mountain((sw, sh), xs, mid, 118 * S, 168 * S, 235, 30))

    # water: a light band with ripples
    water = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(water).rectangle((0, water_y, sw, sh), fill=255)
    water = ImageChops.multiply(water, ramp_mask((sw, sh), water_y, sh, 120, 200))
    paint(img, hexc("#c3ccc8"), water)
    # the mid range mirrored faintly in the water
    refl = Image.new("L", (sw, sh), 0)
    rpoly = [(x, water_y + (water_y - y) * 0.35) for x, y in zip(xs, mid)]
    rpoly = [(xs[0], water_y)] + rpoly + [(xs[-1], water_y)]
    ImageDraw.Draw(refl).polygon(rpoly, fill=90)
    paint(img, hexc("#8e9a98"), refl)
    rip = Image.new("L", (sw, sh), 0)
    rd = ImageDraw.Draw(rip)
    rr = random.Random(11)
    for k in range(22):
        y = water_y + (6 + k * 2.4 + rr.uniform(-1, 1)) * S
        if y > sh - 8 * S:
            break
        x = rr.uniform(10, W - 60) * S
        ln = rr.uniform(18, 60) * S
        rd.line((x, y, x + ln, y), fill=150, width=S)
    paint(img, hexc("#8d9c9c"), rip)
    # moonlight on the water
    glint = Image.new("L", (sw, sh), 0)
    gd = ImageDraw.Draw(glint)
    for k, (dy, half) in enumerate([(6, 14), (11, 10), (16, 16), (22, 8), (28, 12), (35, 6)]):
        y = water_y + dy * S
        gd.line((mx - half * S, y, mx + half * S, y), fill=230, width=S)
    paint(img, hexc("#f8f5e8"), glint)

    # near cliff on the right with a pine leaning out over the water
    cliff_pts = [(W + 4, 60), (352, 62), (343, 74), (338, 92), (330, 104), (333, 120),
                 (322, 134), (316, 150), (306, 160), (296, 170), (286, 178), (W + 4, 178)]
    cliff = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(cliff).polygon([(x * S, y * S) for x, y in cliff_pts], fill=255)
    cliff = ImageChops.multiply(cliff, ramp_mask((sw, sh), 60 * S, 182 * S, 255, 150))
    paint(img, hexc("#2f3431"), cliff)
    # texture strokes on the rock (cun)
    tex = Image.new("L", (sw, sh), 0)
    td = ImageDraw.Draw(tex)
    for a, b in [((344, 80), (352, 96)), ((336, 110), (346, 126)), ((326, 142), (338, 158)),
                 ((312, 162), (322, 172)), ((352, 112), (358, 132))]:
        td.line((a[0] * S, a[1] * S, b[0] * S, b[1] * S), fill=120, width=S)
    paint(img, hexc("#707a74"), tex)

    pine = Image.new("L", (sw, sh), 0)
    pd = ImageDraw.Draw(pine)
    trunk = [(349, 64), (340, 56), (328, 50), (316, 47), (304, 49), (294, 44)]
    pd.line([(x * S, y * S) for x, y in trunk], fill=255, width=3 * S, joint="curve")
    pd.line([(330 * S, 51 * S), (322 * S, 40 * S), (312 * S, 35 * S)], fill=255, width=2 * S)
    for cx, cy, rw in [(292, 41, 13), (306, 44, 11), (312, 32, 10), (324, 37, 8),
                       (338, 48, 9), (300, 36, 8)]:
        pd.ellipse(((cx - rw) * S, (cy - 3) * S, (cx + rw) * S, (cy + 3) * S), fill=255)
    paint(img, hexc("#222725"), pine)

    # a small boat with a fisherman
    boat = Image.new("L", (sw, sh), 0)
    bd = ImageDraw.Draw(boat)
    bx, by = 178, 186
    bd.polygon([((bx - 17) * S, (by - 3) * S), ((bx + 18) * S, (by - 4) * S),
                ((bx + 12) * S, (by + 1) * S), ((bx - 12) * S, (by + 1) * S)], fill=255)
    bd.polygon([((bx - 6) * S, (by - 4) * S), ((bx - 4) * S, (by - 11) * S),
                ((bx + 1) * S, (by - 4) * S)], fill=255)                    # body
    bd.polygon([((bx - 9) * S, (by - 10) * S), ((bx - 4) * S, (by - 15) * S),
                ((bx + 1) * S, (by - 10) * S)], fill=255)                   # straw hat
    bd.line(((bx - 2) * S, (by - 8) * S, (bx + 22) * S, (by - 20) * S), fill=255, width=S)  # rod
    bd.line(((bx + 22) * S, (by - 20) * S, (bx + 26) * S, (by + 1) * S), fill=160, width=S)
    paint(img, hexc("#262a28"), boat)
    brefl = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(brefl).line(((bx - 12) * S, (by + 4) * S, (bx + 12) * S, (by + 4) * S),
                               fill=150, width=S)
    paint(img, hexc("#6d7876"), brefl)

    # two birds far away
    birds = Image.new("L", (sw, sh), 0)
    bdd = ImageDraw.Draw(birds)
    for x, y in [(212, 30), (222, 36)]:
        bdd.line([((x - 3) * S, (y - 1) * S), (x * S, y * S), ((x + 3) * S, (y - 2) * S)],
                 fill=255, width=S)
    paint(img, hexc("#4a504d"), birds)

    # the title: 唐诗 written down the left side, with a seal below
    tf = kai(64 * S)
    title = Image.new("L", (sw, sh), 0)
    for ch, cy in (("唐", 52), ("诗", 120)):
        place_glyph(title, ch, tf, (58 * S, cy * S), 255, stroke=int(1.1 * S))
    paint(img, hexc("#161715"), title)
    # small vertical line of verse beside it
    vf = kai(12 * S)
    for i, ch in enumerate("床前明月光"):
        place_glyph(img, ch, vf, (108 * S, (30 + i * 14) * S), hexc("#3b3d3a"))
    # vermilion seal with 雅 cut in white
    seal = Image.new("L", (sw, sh), 0)
    sx0, sy0, ss_ = 98, 104, 19
    ImageDraw.Draw(seal).rounded_rectangle((sx0 * S, sy0 * S, (sx0 + ss_) * S, (sy0 + ss_) * S),
                                           radius=2 * S, fill=255)
    paint(img, hexc("#a8321f"), seal)
    place_glyph(img, "雅", serif_cjk(14 * S), ((sx0 + ss_ / 2) * S, (sy0 + ss_ / 2) * S),
                hexc("#fbf8ec"))

    img = shrink(img, scaled((W, H), scale))

    # mounting: ink line, vermilion band, gold line, then the painting,
    # each line one 1x px wide
    d = ImageDraw.Draw(img)
    for i, c in enumerate(("#161715", "#a8321f", "#a8321f", "#c9a457", "#2f3431")):
        for p in range(i * scale, (i + 1) * scale):
            d.rectangle((p, p, W * scale - 1 - p, H * scale - 1 - p), outline=hexc(c))

    # an ink-wash ramp from black to moonlight, plus vermilion and gold
    palette = ["#161715", "#2f3431", "#4b524f", "#6a726e", "#89928e", "#a6ada8",
               "#bcc1ba", "#ced1c7", "#dcdace", "#e8e3d3", "#f1ebdc", "#fbf8ec",
               "#c2cbc7", "#9aa8a6", "#a8321f", "#c9a457"]
    to_palette_png(img, picture_path("cover", scale), 16,
                   fixed=[hexc(c) for c in palette], dither=True,
                   accents=[hexc("#a8321f"), hexc("#c9a457")])


# 2. Banner -------------------------------------------------------------------

def draw_banner(scale):
    W, H = 315, 68
    S = 4 * scale
    sw, sh = W * S, H * S
    f = load_font(CHANCERY, 78 * S)
    text = "Lyrevale"
    probe = Image.new("L", (sw * 2, sh * 2), 0)
    ImageDraw.Draw(probe).text((sw // 2, sh // 2), text, font=f, fill=255,
                               stroke_width=int(1.4 * S), stroke_fill=255)
    box = probe.getbbox()
    ink = probe.crop(box)
    # fit into the banner, leaving room for the shadow
    room_w, room_h = (W - 10) * S, (H - 7) * S
    k = room_h / ink.height
    kx = min(room_w / ink.width, k * 1.3)      # a little wider than drawn
    ink = ink.resize((int(ink.width * kx), int(ink.height * k)), Image.LANCZOS)
    ox = (sw - ink.width) // 2 - int(1.5 * S)
    oy = (sh - ink.height) // 2 - int(1.5 * S)
    mask = Image.new("L", (sw, sh), 0)
    mask.paste(ink, (ox, oy))
    shadow = ImageChops.offset(mask, int(3 * S), int(3 * S))
    shadow = shadow.filter(ImageFilter.GaussianBlur(0.6 * S))

    img = Image.new("RGB", (sw, sh), WINDOW_GREY)
    paint(img, (0, 0, 0), shadow)
    # blue body: lighter at the top like wet ink catching light
    blue = vertical_gradient((sw, sh), [(0.0, hexc("#5b9cf0")), (0.45, hexc("#2367d1")),
                                        (1.0, hexc("#0e3a99"))])
    img.paste(blue, (0, 0), mask)
    img = shrink(img, scaled((W, H), scale))
    to_palette_png(img, picture_path("banner", scale), colours(scale),
                   forced=[WINDOW_GREY, (0, 0, 0)], dither=False)


# 3. Calligraphy panel ----------------------------------------------------------

def draw_calligraphy(scale):
    W, H = 91, 177
    S = 4 * scale
    sw, sh = W * S, H * S
    img = Image.new("RGB", (sw, sh), WINDOW_GREY)
    d = ImageDraw.Draw(img)

    def R(x0, y0, x1, y1):
        return (x0 * S, y0 * S, x1 * S - 1, y1 * S - 1)

    silk, silk_dark = hexc("#8aa09c"), hexc("#5f7672")
    paper = hexc("#f3ead3")
    wood, wood_dark, knob = hexc("#5a3a24"), hexc("#3a2416"), hexc("#c8a45c")
    ink = hexc("#1a1a18")

    # soft shadow of the scroll on the wall
    sh_m = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(sh_m).rectangle(R(21, 18, 74, 168), fill=110)
    sh_m = sh_m.filter(ImageFilter.GaussianBlur(2 * S))
    paint(img, hexc("#b8b8b8"), sh_m)

    # hanging cord from a nail
    d.line((45.5 * S, 3 * S, 26 * S, 13 * S), fill=wood, width=S)
    d.line((45.5 * S, 3 * S, 65 * S, 13 * S), fill=wood, width=S)
    d.ellipse(R(44, 1, 48, 5), fill=hexc("#6a665c"))

    # silk mounting
    d.rectangle(R(19, 14, 72, 163), fill=silk)
    d.rectangle(R(19, 14, 72, 163), outline=silk_dark, width=S // 2)
    # the two hanging strips on the top border
    d.rectangle(R(35, 15, 37, 32), fill=silk_dark)
    d.rectangle(R(54, 15, 56, 32), fill=silk_dark)
    # a pale inner band framing the paper
    d.rectangle(R(25, 32, 66, 152), fill=hexc("#c7b98f"))
    # paper
    d.rectangle(R(27, 34, 64, 150), fill=paper)

    # top rod
    d.rectangle(R(17, 11, 74, 15), fill=wood)

    # bottom rod with its knobs
    d.rectangle(R(16, 162, 75, 168), fill=wood)
    d.rectangle(R(16, 166, 75, 168), fill=wood_dark)
    for x0 in (9, 75):
        d.rounded_rectangle(R(x0, 161, x0 + 7, 169), radius=2 * S, fill=knob)
        d.rectangle(R(x0 + (5 if x0 < 40 else 0), 161, x0 + (7 if x0 < 40 else 2), 169),
                    fill=hexc("#a0803e"))

    # the verse, one column down the middle
    f = kai(20 * S)
    top = 46
    for i, ch in enumerate("床前明月光"):
        place_glyph(img, ch, f, (44.5 * S, (top + i * 21.5) * S), ink, stroke=int(0.55 * S))
    # signature and seal in the left margin
    fs = kai(7 * S)
    for i, ch in enumerate("李白"):
        place_glyph(img, ch, fs, (32 * S, (118 + i * 8) * S), hexc("#3a3a36"))
    d = ImageDraw.Draw(img)
    d.rectangle(R(29, 136, 35, 142), fill=hexc("#b3321e"))

    img = shrink(img, scaled((W, H), scale))
    palette = [WINDOW_GREY, (214, 214, 214), (196, 196, 196), silk, silk_dark,
               hexc("#b2c1bd"), hexc("#c7b98f"), paper, ink, hexc("#6a665c"),
               hexc("#b3ab96"), wood, wood_dark, knob, hexc("#a0803e"),
               hexc("#b3321e")]
    to_palette_png(img, picture_path("calligraphy", scale), 16, fixed=palette,
                   accents=[hexc("#b3321e"), knob])


# 4. Arrows ---------------------------------------------------------------------

def arrow_right_inside(scale):
    """The 15 x 13 arrow pointing right, at `scale` px per 1x px: a shaft on
    the left, a 45-degree head on the right.  A pixel is in when its centre,
    measured in 1x px, lies in the shape; the shape's edges run half a 1x px
    beyond the centres of the 1x pixels at its rim, so at 1x exactly the
    pixels of the arrow as first laid out pixel by pixel are in."""
    W, H = 15 * scale, 13 * scale
    inside = [[False] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            u, v = (x + 0.5) / scale - 0.5, (y + 0.5) / scale - 0.5
            head = 6.5 <= u <= 14.5 and abs(v - 6) <= 14.5 - u
            shaft = 0.5 <= u <= 7.5 and 2.5 <= v <= 9.5
            inside[y][x] = head or shaft
    return inside


def draw_arrows(scale):
    """Light-blue arrows on a transparent ground, so the button face shows
    around them; outline = fill pixels within one 1x px of the outside."""
    W, H = 15 * scale, 13 * scale
    inside = arrow_right_inside(scale)
    outline_c = hexc("#1f4f8a")
    top_c, bottom_c = hexc("#d4ecff"), hexc("#6fb4ee")

    def is_in(x, y):
        return 0 <= x < W and 0 <= y < H and inside[y][x]

    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    for y in range(H):
        for x in range(W):
            if not inside[y][x]:
                continue
            edge = any(not is_in(x + dx * d, y + dy * d) for d in range(1, scale + 1)
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                img.putpixel((x, y), outline_c + (255,))
            else:
                v = (y + 0.5) / scale - 0.5
                img.putpixel((x, y), mix(top_c, bottom_c, (v - 1) / 10.0) + (255,))
    # soften the stair-stepped diagonals with a faint pixel of the outline
    px = img.load()
    for y in range(H):
        for x in range(W):
            if inside[y][x]:
                continue
            n = sum(1 for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)) if is_in(x + dx, y + dy))
            if n >= 2:
                px[x, y] = outline_c + (int(round(0.35 * 255)),)
    img.save(picture_path("arrow_right", scale), optimize=False)
    img.transpose(Image.FLIP_LEFT_RIGHT).save(picture_path("arrow_left", scale), optimize=False)


# 5. Search ---------------------------------------------------------------------

def draw_search(scale):
    W, H = 56, 39
    S = 8 * scale
    sw, sh = W * S, H * S
    img = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
    cx, cy, r = 20.5 * S, 17.5 * S, 15.0 * S
    rim_w = 3.2 * S

    # handle first, so the rim sits over its end
    ang = math.radians(33)
    hx0, hy0 = cx + math.cos(ang) * (r - 1 * S), cy + math.sin(ang) * (r - 1 * S)
    hx1, hy1 = cx + math.cos(ang) * (r + 18 * S), cy + math.sin(ang) * (r + 18 * S)
    hm = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(hm).line((hx0, hy0, hx1, hy1), fill=255, width=int(5.2 * S))
    ImageDraw.Draw(hm).ellipse((hx1 - 2.6 * S, hy1 - 2.6 * S, hx1 + 2.6 * S, hy1 + 2.6 * S), fill=255)
    paint(img, hexc("#6e1a10"), hm)
    hin = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(hin).line((hx0, hy0, hx1, hy1), fill=255, width=int(3.0 * S))
    paint(img, hexc("#b8361f"), ImageChops.multiply(hin, hm))
    # gold ferrule where the handle meets the rim
    fx, fy = cx + math.cos(ang) * (r + 3 * S), cy + math.sin(ang) * (r + 3 * S)
    fm = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(fm).line((fx - math.cos(ang) * 2.5 * S, fy - math.sin(ang) * 2.5 * S,
                             fx + math.cos(ang) * 2.5 * S, fy + math.sin(ang) * 2.5 * S),
                            fill=255, width=int(6 * S))
    paint(img, hexc("#c9a04a"), fm)

    # glass
    glass = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(glass).ellipse((cx - r, cy - r, cx + r, cy + r), fill=255)
    paint(img, hexc("#e6f1f6"), glass)
    # the character seen through it, large
    g = Image.new("L", (sw, sh), 0)
    place_glyph(g, "诗", serif_cjk(19 * S), (cx - 0.3 * S, cy + 0.2 * S), 255)
    paint(img, hexc("#1b1b1b"), ImageChops.multiply(g, glass))
    # gloss
    gl = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(gl).arc((cx - r + 4.2 * S, cy - r + 4.2 * S, cx + r - 4.2 * S, cy + r - 4.2 * S),
                           200, 262, fill=230, width=int(1.6 * S))
    paint(img, (255, 255, 255), gl)
    # rim
    rim = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(rim).ellipse((cx - r, cy - r, cx + r, cy + r), outline=255, width=int(rim_w))
    paint(img, hexc("#2c2a28"), rim)
    rim2 = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(rim2).arc((cx - r + 0.8 * S, cy - r + 0.8 * S, cx + r - 0.8 * S, cy + r - 0.8 * S),
                             190, 280, fill=200, width=int(1.1 * S))
    paint(img, hexc("#8a8680"), rim2)

    img = down(img, scaled((W, H), scale))
    to_palette_png(img, picture_path("search", scale), colours(scale),
                   forced=[hexc("#1b1b1b"), hexc("#b8361f"), hexc("#2c2a28"),
                           hexc("#c9a04a"), hexc("#e6f1f6")])


# 6. Hearts -------------------------------------------------------------------

def draw_hearts(scale):
    for name, size, box in (("heart", (38, 38), (1, 3, 37, 36)),
                            ("about_icon", (32, 32), (1, 2, 31, 30))):
        lay = down(heart_layer(size, box, scale), scaled(size, scale))
        to_palette_png(lay, picture_path(name, scale), colours(scale))


def draw_heart_pen(scale):
    W, H = 32, 31
    S = 8 * scale
    lay = heart_layer((W, H), (0, 5, 26, 29), scale)
    sw, sh = W * S, H * S
    # a writing brush laid across the heart, tip down to the left
    x0, y0 = 30.5 * S, 1.2 * S                  # end of the handle
    x1, y1 = 12.5 * S, 19.5 * S                 # where the hairs start
    tx, ty = 7.0 * S, 25.5 * S                  # tip
    ux, uy = (x1 - x0), (y1 - y0)
    ln = math.hypot(ux, uy)
    ux, uy = ux / ln, uy / ln
    nx, ny = -uy, ux                            # normal
    half = 2.0 * S

    def quad(a, b, wa, wb):
        return [(a[0] + nx * wa, a[1] + ny * wa), (b[0] + nx * wb, b[1] + ny * wb),
                (b[0] - nx * wb, b[1] - ny * wb), (a[0] - nx * wa, a[1] - ny * wa)]

    # dark outline under everything
    out = Image.new("L", (sw, sh), 0)
    od = ImageDraw.Draw(out)
    od.polygon(quad((x0 + ux * 0.6 * S, y0 + uy * 0.6 * S), (x1, y1), half + 1.0 * S, half + 1.0 * S), fill=255)
    od.polygon([(x1 + nx * (half + 1.6 * S), y1 + ny * (half + 1.6 * S)),
                (tx - ux * 1.0 * S, ty - uy * 1.0 * S),
                (x1 - nx * (half + 1.6 * S), y1 - ny * (half + 1.6 * S))], fill=255)
    paint(lay, hexc("#2a1c12"), out)
    # bamboo handle
    hm = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(hm).polygon(quad((x0, y0), (x1, y1), half, half), fill=255)
    paint(lay, hexc("#d9b46a"), hm)
    shade = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(shade).polygon(quad((x0 - nx * half * 0.35, y0 - ny * half * 0.35),
                                       (x1 - nx * half * 0.35, y1 - ny * half * 0.35),
                                       half * 0.6, half * 0.6), fill=255)
    paint(lay, hexc("#a8803c"), ImageChops.multiply(shade, hm))
    # dark cap at the end and a ferrule before the hairs
    for t0, t1, col in ((0.0, 0.12, "#3b2414"), (0.86, 1.0, "#3b2414")):
        a = (x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0)
        b = (x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1)
        m = Image.new("L", (sw, sh), 0)
        ImageDraw.Draw(m).polygon(quad(a, b, half + 0.3 * S, half + 0.3 * S), fill=255)
        paint(lay, hexc(col), m)
    # the hairs, full of ink
    hair = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(hair).polygon([(x1 + nx * (half + 0.6 * S), y1 + ny * (half + 0.6 * S)),
                                  (tx, ty),
                                  (x1 - nx * (half + 0.6 * S), y1 - ny * (half + 0.6 * S))], fill=255)
    paint(lay, hexc("#141414"), hair)
    img = down(lay, scaled((W, H), scale))
    to_palette_png(img, picture_path("heart_pen", scale), colours(scale),
                   forced=[hexc("#141414"), hexc("#d9b46a"), hexc("#f4a49a")])


# 7. Exit -------------------------------------------------------------------------

def draw_exit(scale):
    W, H = 36, 33
    S = 8 * scale
    sw, sh = W * S, H * S
    img = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)

    def P(x, y):
        return (x * S, y * S)

    frame, dark, leaf, leaf_edge = hexc("#4a2b1a"), hexc("#262320"), hexc("#b5542e"), hexc("#6e2c14")
    # door frame and the dark opening
    d.rectangle((*P(17, 1), *P(33, 23)), fill=frame + (255,))
    d.rectangle((*P(19, 3), *P(31, 23)), fill=dark + (255,))
    # a sliver of light on the floor inside
    d.polygon([P(19, 23), P(31, 23), P(29, 20.5), P(21, 20.5)], fill=hexc("#5a534a") + (255,))
    # the door leaf swung open towards us on the right hinge
    d.polygon([P(31, 3), P(35.5, 0.5), P(35.5, 25.5), P(31, 23)], fill=leaf_edge + (255,))
    d.polygon([P(31.6, 3.6), P(35, 1.8), P(35, 24.0), P(31.6, 22.4)], fill=leaf + (255,))
    d.ellipse((*P(32.4, 11.8), *P(33.8, 13.4)), fill=hexc("#e2c060") + (255,))

    # green arrow going in
    ac, ao = hexc("#3fb24a"), hexc("#175e22")
    ay = 12.5
    arrow = [P(1.5, ay - 2.6), P(17, ay - 2.6), P(17, ay - 6.5), P(25, ay),
             P(17, ay + 6.5), P(17, ay + 2.6), P(1.5, ay + 2.6)]
    om = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(om).polygon(arrow, fill=255)
    om_big = om.filter(ImageFilter.MaxFilter(2 * S + 1))
    paint(img, ao, om_big)
    paint(img, ac, om)
    hl = Image.new("L", (sw, sh), 0)
    ImageDraw.Draw(hl).line((P(2.5, ay - 1.5), P(16.5, ay - 1.5)), fill=150, width=int(1.0 * S))
    paint(img, hexc("#bfeec0"), hl)

    # the word
    f = load_font(SANS_BOLD, 10 * S)
    tm = Image.new("L", (sw, sh), 0)
    td = ImageDraw.Draw(tm)
    td.text((W * S / 2, 29 * S), "EXIT", font=f, fill=255, anchor="mm")
    paint(img, hexc("#a8231a"), tm)

    img = down(img, scaled((W, H), scale))
    to_palette_png(img, picture_path("exit", scale), colours(scale),
                   forced=[hexc("#a8231a"), hexc("#3fb24a"), dark])


# 8. Window icon --------------------------------------------------------------

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


# Each program's seal: its character, the seal's colour and rim, the file's
# name.  The viewer's 诗 (poem) is vermilion, the manager's 库 (the library
# it keeps) ink blue, so the two menu entries are told apart at a glance.
SEALS = {
    "viewer": ("诗", "#c0341f", "#7e1d10", "icon%d.png"),
    "manager": ("库", "#24508c", "#142d52", "manager_icon%d.png"),
}


def draw_icon(size, program="viewer"):
    """The program's character cut white into a seal, drawn for one size:
    laid out at 32 px and scaled in its measures, not in its pixels.  The
    16 and 32 px icons are the title bar's, in 16 colours; the larger ones,
    for the desktop, keep full colour and soft edges."""
    char, seal, seal_rim, name = SEALS[program]
    S = 8
    sw = size * S
    u = size / 32                           # one px of the 32 px layout
    line = max(1, round(u))                 # the rim and hairline stay whole px
    img = Image.new("RGBA", (sw, sw), (0, 0, 0, 0))
    red, rim = hexc(seal), hexc(seal_rim)
    m = Image.new("L", (sw, sw), 0)
    rad = (1.5 if size <= 16 else 3 * u) * S
    ImageDraw.Draw(m).rounded_rectangle((0, 0, sw - 1, sw - 1), radius=rad, fill=255)
    paint(img, rim, m)
    inner = Image.new("L", (sw, sw), 0)
    b = line * S
    ImageDraw.Draw(inner).rounded_rectangle((b, b, sw - 1 - b, sw - 1 - b), radius=max(0, rad - b), fill=255)
    paint(img, red, inner)
    if size > 16:
        # a hairline border inside, as cut in stone
        ln = Image.new("L", (sw, sw), 0)
        inset = 2.5 * u * S
        ImageDraw.Draw(ln).rectangle((inset, inset, sw - inset, sw - inset),
                                     outline=255, width=int(line * S))
        paint(img, hexc("#fbe9dc"), ln)
    img = down(img, (size, size))
    # the glyph is rendered at its real size so FreeType's hinting keeps
    # the strokes on whole pixels
    if size <= 16:
        g = glyph_mask(char, sans_cjk(13), size, mono=True)
    else:
        g = glyph_mask(char, serif_cjk(round(23 * u)), size)
    paint(img, hexc("#fff6ec"), g)
    path = os.path.join(HERE, name % size)
    if size in (16, 32):
        to_palette_png(img, path, 16, forced=[red, hexc("#fff6ec")], alpha_cut=100)
    else:
        img.save(path, optimize=False)


def main():
    for scale in (1, 2):
        draw_cover(scale)
        draw_banner(scale)
        draw_calligraphy(scale)
        draw_arrows(scale)
        draw_search(scale)
        draw_hearts(scale)
        draw_heart_pen(scale)
        draw_exit(scale)
    for program in SEALS:
        for size in ICON_SIZES:
            draw_icon(size, program)


if __name__ == "__main__":
    main()

"""The two shipped game skins for a 480 x 320 point screen: SheetStyle (lanes ruled like a music
sheet, the default) and Tiles (dark tiles with perspective, a sprite-frame list and an animated glow).

Besides the PNGs this writes the text files whose contents follow from the pictures: the bitmap
fonts (.fnt, the text form of the BMFont format: info, common, page, chars and char lines) and
Tiles' sprite-frame list (an XML property list, format 2: frames with frame, offset, rotated,
sourceColorRect and sourceSize, and metadata with the texture's file name and size). main.xml
is written by hand beside them.
"""
import math

from PIL import Image, ImageDraw

from imagelib import BLUE, GOLD, WHITE, Sketch, crisp, font, rgba, sheet

W, H = 480, 320

# Colours of the two skins.
# Notes, highlights and hit effects are drawn with additive blending, so both skins are dark.
PAPER = (28, 34, 48)
INK = (225, 230, 240)
STAFF = (84, 94, 116)
STAFF_MID = (50, 58, 76)
NIGHT = (22, 24, 32)
TILE = (40, 44, 58)
NEON = (90, 200, 255)


def _fy(y):
    """A scene y (origin at the bottom) as an image row of the full-screen background."""
    return H - y


# ---------------------------------------------------------------- shared game pieces

def explode(core, rim):
    """The hit effect: 1024 x 1024, 4 x 4 cells of 256, the 11 frames in the cells the game cuts
    them from, in this order; the other five cells stay empty. Drawn for additive blending: colour
    fades to black where the picture fades out."""
    order = [(0, 0), (1, 0), (2, 0), (3, 0), (0, 1), (0, 2), (0, 3), (1, 1), (2, 1), (3, 1), (1, 2)]
    out = Image.new("RGBA", (1024, 1024), (0, 0, 0, 0))
    for k, (col, row) in enumerate(order):
        t = k / 10.0
        s = Sketch(256, 256)
        fade = 1.0 - t * 0.85
        ring = 30 + 90 * math.sqrt(t)
        width = 14 * (1.0 - t) + 3
        c = 128
        glow = tuple(int(v * fade) for v in rim)
        s.ellipse((c - ring, c - ring, c + ring, c + ring), fill=rgba(glow, int(255 * fade)))
        inner = max(0.0, ring - width)
        s.ellipse((c - inner, c - inner, c + inner, c + inner), fill=(0, 0, 0, 0))
        core_r = 34 * (1.0 - t) ** 1.5
        if core_r > 1:
            s.ellipse((c - core_r, c - core_r, c + core_r, c + core_r),
                      fill=rgba(tuple(int(v * fade) for v in core), int(255 * fade)))
        for i in range(8):
            a = math.radians(i * 45 + 22.5 * (k % 2))
            r0, r1 = ring * 0.55, ring * 1.15
            s.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)),
                    (c + r1 * math.cos(a), c + r1 * math.sin(a))],
                   rgba(tuple(int(v * fade) for v in core), int(230 * fade)), 3.0 * fade + 1)
        out.paste(s.image(), (col * 256, row * 256))
    return out


def spark():
    """The particle: a soft white dot, tinted by the emitter."""
    img, d = crisp(32, 32)
    for y in range(32):
        for x in range(32):
            r = math.hypot(x - 15.5, y - 15.5) / 15.5
            a = max(0.0, 1.0 - r) ** 1.6
            d.point((x, y), fill=(255, 255, 255, int(round(255 * a))))
    return img


def note(w, h, radius):
    """A note bar in light grey for the lane colour to tint, with a bright core."""
    s = Sketch(w, h)
    s.round_rect((0, 0, w, h), radius, fill=(200, 200, 200, 255))
    s.round_rect((3, 3, w - 3, h - 3), max(1, radius - 3), fill=WHITE)
    return s.image()


def chord(w, h, radius):
    """The compound note of a chord, white: two stacked bars."""
    s = Sketch(w, h)
    half = h / 2.0
    s.round_rect((0, 0, w, half - 1), radius, fill=WHITE)
    s.round_rect((0, half + 1, w, h), radius, fill=WHITE)
    return s.image()


def highlight(w, h, colour):
    """A lane's highlight for additive blending: brightest at the bottom, fading upwards."""
    img, d = crisp(w, h)
    for y in range(h):
        t = (y + 1) / float(h)
        for x in range(w):
            edge = 1.0 - abs((x + 0.5) / w * 2 - 1) ** 3
            a = t ** 2 * edge
            d.point((x, y), fill=(int(colour[0] * a), int(colour[1] * a), int(colour[2] * a),
                                  int(255 * a)))
    return img


def word(text, size, fill, outline, pad=4):
    """A judgement word with an outline."""
    f = font(size)
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    x0, y0, x1, y1 = probe.textbbox((0, 0), text, font=f, stroke_width=2)
    img = Image.new("RGBA", (x1 - x0 + 2 * pad, y1 - y0 + 2 * pad), (0, 0, 0, 0))
    ImageDraw.Draw(img).text((pad - x0, pad - y0), text, font=f, fill=rgba(fill),
                             stroke_width=2, stroke_fill=rgba(outline))
    return img


def digits(cw, ch, colour):
    """A digit strip for an atlas label: "0" to "9" in cells of cw x ch."""
    cells = []
    f = font(ch - 2)
    for i in range(10):
        img = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        x0, y0, x1, y1 = d.textbbox((0, 0), str(i), font=f)
        # Whole-pixel offsets: at a half pixel the glyph's top row is cut off.
        d.text(((cw - (x1 - x0)) // 2 - x0, (ch - (y1 - y0)) // 2 - y0), str(i), font=f,
               fill=rgba(colour))
        cells.append(img)
    return sheet(cells, 10)


def progress_bar(w, h, colour):
    s = Sketch(w, h)
    s.round_rect((0, 0, w, h), h / 2.0, fill=colour)
    return s.image()


def marker(size, colour, ring):
    s = Sketch(size, size)
    s.ellipse((0, 0, size, size), fill=ring)
    s.ellipse((2, 2, size - 2, size - 2), fill=colour)
    return s.image()


def pause_button(size, face, mark):
    s = Sketch(size, size)
    s.ellipse((1, 1, size - 1, size - 1), fill=face)
    bar_w, bar_h = size * 0.12, size * 0.4
    c = size / 2.0
    s.rect((c - bar_w * 1.6, c - bar_h / 2, c - bar_w * 0.6, c + bar_h / 2), mark)
    s.rect((c + bar_w * 0.6, c - bar_h / 2, c + bar_w * 1.6, c + bar_h / 2), mark)
    return s.image()


DIALOG_W, DIALOG_H = 293, 140  # cap insets 43, 51, 207, 37: caps 43 / 43 wide, 51 / 52 high


def dialog(face, edge, accent):
    """The nine-slice dialog: the centre slice (43, 51, 207, 37) stretches, the caps do not."""
    s = Sketch(DIALOG_W, DIALOG_H)
    s.round_rect((0, 0, DIALOG_W, DIALOG_H), 18, fill=edge)
    s.round_rect((2, 2, DIALOG_W - 2, DIALOG_H - 2), 16, fill=face)
    s.round_rect((24, 10, DIALOG_W - 24, 14), 2, fill=accent)
    return s.image()


def button(w, h, face, edge):
    s = Sketch(w, h)
    s.round_rect((0, 0, w, h), h / 2.0, fill=edge)
    s.round_rect((2, 2, w - 2, h - 2), h / 2.0 - 2, fill=face)
    return s.image()


def key(w, h, face, edge, lit):
    """A lane key."""
    s = Sketch(w, h)
    s.round_rect((1, 0, w - 1, h - 2), 8, fill=edge)
    s.round_rect((3, 2, w - 3, h - 5), 6, fill=face)
    s.round_rect((w * 0.3, h - 16, w * 0.7, h - 12), 2, fill=lit)
    return s.image()


def thumb(background, lanes, note_colour):
    """The settings page's picture of a skin, 48 x 32."""
    s = Sketch(48, 32, rgba(background))
    for i in range(5):
        x = 6 + i * 7.5
        s.rect((x, 2, x + 6.5, 30), lanes)
    for i, y in ((0, 8), (2, 16), (3, 5), (4, 20)):
        x = 6 + i * 7.5
        s.round_rect((x + 0.5, y, x + 6, y + 3), 1, fill=note_colour)
    return s.image()


# ---------------------------------------------------------------- bitmap fonts

def bitmap_font(name, size, glyphs, texture, base):
    """A BMFont in its text form and its texture. glyphs: [(char, image, x offset, y offset,
    advance)]; images are packed left to right on one row of a power-of-two texture."""
    gap = 2
    width = sum(g[1].size[0] + gap for g in glyphs) + gap
    height = max(g[1].size[1] for g in glyphs) + 2 * gap
    tw = 1
    while tw < width:
        tw *= 2
    th = 1
    while th < height:
        th *= 2
    atlas = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    lines = []
    x = gap
    for ch, img, xo, yo, adv in glyphs:
        atlas.paste(img, (x, gap))
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d "
                     "page=0 chnl=0" % (ord(ch), x, gap, img.size[0], img.size[1], xo, yo, adv))
        x += img.size[0] + gap
    line_height = max(g[3] + g[1].size[1] for g in glyphs)
    head = ['info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 '
            'aa=1 padding=0,0,0,0 spacing=%d,%d' % (name, size, gap, gap),
            "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0"
            % (line_height, base, tw, th),
            'page id=0 file="%s"' % texture,
            "chars count=%d" % len(glyphs)]
    return atlas, ("\n".join(head + lines) + "\n").encode("ascii")


def ascent(size):
    return font(size).getmetrics()[0]


def text_glyphs(chars, size, fill, outline):
    """Glyphs of DejaVu Sans Bold with an outline, placed on a common baseline."""
    f = font(size)
    probe = ImageDraw.Draw(Image.new("RGBA", (1, 1)))
    out = []
    for ch in chars:
        x0, y0, x1, y1 = probe.textbbox((0, 0), ch, font=f, anchor="ls", stroke_width=2)
        img = Image.new("RGBA", (x1 - x0, y1 - y0), (0, 0, 0, 0))
        ImageDraw.Draw(img).text((-x0, -y0), ch, font=f, anchor="ls", fill=rgba(fill),
                                 stroke_width=2, stroke_fill=rgba(outline))
        ascent = f.getmetrics()[0]
        adv = int(round(f.getlength(ch))) + 2
        out.append((ch, img, x0, ascent + y0, adv))
    return out


def _star(size, fill, empty, part):
    """A star of which the left `part` (0, 0.5 or 1) is filled."""
    pts = []
    c = size / 2.0
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        r = c - 1 if i % 2 == 0 else (c - 1) * 0.42
        pts.append((c + r * math.cos(a), c + 1 + r * math.sin(a)))
    back = Sketch(size, size)
    back.polygon(pts, empty)
    img = back.image()
    if part > 0:
        front = Sketch(size, size)
        front.polygon(pts, fill)
        cut = front.image().crop((0, 0, int(size * part), size))
        img.paste(cut, (0, 0))
    return img


def star_glyphs(size, fill, empty):
    """'<' a full star, '>' a half star, '^' an empty star (the rating string's characters)."""
    return [("<", _star(size, fill, empty, 1.0), 0, 0, size + 2),
            (">", _star(size, fill, empty, 0.5), 0, 0, size + 2),
            ("^", _star(size, fill, empty, 0.0), 0, 0, size + 2)]


# ---------------------------------------------------------------- sprite-frame list

def frame_list(frames, texture):
    """Packs named pictures into one texture (a single row, power-of-two size) and writes the
    property list that names each frame's rectangle."""
    gap = 2
    width = sum(img.size[0] + gap for _, img in frames) + gap
    height = max(img.size[1] for _, img in frames) + 2 * gap
    tw, th = 1, 1
    while tw < width:
        tw *= 2
    while th < height:
        th *= 2
    atlas = Image.new("RGBA", (tw, th), (0, 0, 0, 0))
    body = []
    x = gap
    for name, img in frames:
        w, h = img.size
        atlas.paste(img, (x, gap))
        body += ["        <key>%s</key>" % name,
                 "        <dict>",
                 "            <key>frame</key>",
                 "            <string>{{%d,%d},{%d,%d}}</string>" % (x, gap, w, h),
                 "            <key>offset</key>",
                 "            <string>{0,0}</string>",
                 "            <key>rotated</key>",
                 "            <false/>",
                 "            <key>sourceColorRect</key>",
                 "            <string>{{0,0},{%d,%d}}</string>" % (w, h),
                 "            <key>sourceSize</key>",
                 "            <string>{%d,%d}</string>" % (w, h),
                 "        </dict>"]
        x += w + gap
    text = "\n".join([
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<plist version="1.0">',
        "<dict>",
        "    <key>frames</key>",
        "    <dict>"] + body + [
        "    </dict>",
        "    <key>metadata</key>",
        "    <dict>",
        "        <key>format</key>",
        "        <integer>2</integer>",
        "        <key>size</key>",
        "        <string>{%d,%d}</string>" % (tw, th),
        "        <key>textureFileName</key>",
        "        <string>%s</string>" % texture,
        "    </dict>",
        "</dict>",
        "</plist>"]) + "\n"
    return atlas, text.encode("ascii")


# ---------------------------------------------------------------- SheetStyle

SHEET_LANE = 72
SHEET_TOP = 36  # the title band


def sheet_background():
    """A slate sheet with a title band, five lanes ruled like staves, the judge line at y 130 and the
    counter captions in the left margin."""
    s = Sketch(W, H, rgba(PAPER))
    s.rect((0, 0, W, SHEET_TOP), BLUE)
    left = (W - 5 * SHEET_LANE) / 2.0
    for i in range(6):
        x = left + i * SHEET_LANE
        s.rect((x - 0.5, SHEET_TOP, x + 0.5, H), STAFF)
    for i in range(5):
        cx = left + i * SHEET_LANE + SHEET_LANE / 2.0
        s.rect((cx - 0.5, SHEET_TOP, cx + 0.5, H), STAFF_MID)
    s.rect((left, _fy(130) - 1.5, left + 5 * SHEET_LANE, _fy(130) + 1.5), BLUE)
    for caption, y in (("PERFECT", 250), ("GOOD", 205), ("BAD", 160), ("MISS", 115)):
        s.text((30, _fy(y + 17)), caption, 9, INK)
    return s.image()


def sheet_images():
    blue_glow = (70, 140, 255)
    lane = SHEET_LANE
    combo_atlas, combo_fnt = bitmap_font("DejaVu Sans Bold", 48,
                                         text_glyphs("+0123456789", 48, BLUE, WHITE), "combo.png",
                                         ascent(48))
    score_atlas, score_fnt = bitmap_font("DejaVu Sans Bold", 20,
                                         text_glyphs(" 0123456789", 20, INK, PAPER), "score.png",
                                         ascent(20))
    stars_atlas, stars_fnt = bitmap_font("Rating stars", 32,
                                         star_glyphs(32, GOLD, (110, 110, 120)), "stars.png", 32)
    out = {
        "bk.png": sheet_background(),
        "note.png": note(lane - 10, 20, 8),
        "chord.png": chord(lane - 10, 24, 6),
        "spark.png": spark(),
        "explode.png": explode((255, 255, 255), blue_glow),
        "hl.png": highlight(lane, 188, blue_glow),
        "pause.png": pause_button(32, (255, 255, 255, 60), WHITE),
        "progress.png": progress_bar(5 * lane, 6, (255, 255, 255, 200)),
        "marker.png": marker(12, GOLD, WHITE),
        "great.png": word("PERFECT", 22, GOLD, INK),
        "good.png": word("GOOD", 22, BLUE, WHITE),
        "bad.png": word("BAD", 22, (150, 150, 150), WHITE),
        "miss.png": word("MISS", 22, (220, 60, 60), WHITE),
        "digits.png": digits(10, 14, INK),
        "dialog.png": dialog((44, 48, 58, 240), (255, 255, 255, 90), BLUE),
        "button.png": button(120, 40, BLUE, (255, 255, 255, 120)),
        "combo.png": combo_atlas, "combo.fnt": combo_fnt,
        "score.png": score_atlas, "score.fnt": score_fnt,
        "stars.png": stars_atlas, "stars.fnt": stars_fnt,
        "thumb.png": thumb(PAPER, STAFF_MID, BLUE),
    }
    for i in range(1, 6):
        out["key%d.png" % i] = key(lane, 100, WHITE, (190, 186, 176), (200, 200, 200))
        out["key%d_down.png" % i] = key(lane, 100, (214, 230, 251), BLUE, BLUE)
    return out


# ---------------------------------------------------------------- Tiles

TILES_LANE = 80
TILES_HORIZON, TILES_FALL, TILES_JUDGE = 300, 180, 140  # sliding start, falling start, judge y
TILES_FAR = 40  # the lane width at the sliding start


def tiles_lane_width(y):
    """The lane width at scene y: narrowing towards the horizon above the falling start."""
    if y <= TILES_FALL:
        return TILES_LANE
    t = (y - TILES_FALL) / float(TILES_HORIZON - TILES_FALL)
    return TILES_LANE + (TILES_FAR - TILES_LANE) * t


def tiles_background():
    """Night with five lanes of tiles narrowing to the horizon above the falling start, the
    judge line at y 140 and the counter captions in the left margin."""
    s = Sketch(W, H, rgba(NIGHT))
    rows = 14
    for i in range(5):
        for j in range(rows):
            ya = TILES_HORIZON - (TILES_HORIZON / float(rows)) * j
            yb = TILES_HORIZON - (TILES_HORIZON / float(rows)) * (j + 1) + 2

            def x_at(y, edge):
                w = tiles_lane_width(y)
                return W / 2.0 - 2.5 * w + edge * w

            shade = TILE if (i + j) % 2 else (34, 38, 50)
            s.polygon([(x_at(ya, i) + 1, _fy(ya)), (x_at(ya, i + 1) - 1, _fy(ya)),
                       (x_at(yb, i + 1) - 1, _fy(yb)), (x_at(yb, i) + 1, _fy(yb))], shade)
    y = _fy(TILES_JUDGE)
    s.rect((W / 2.0 - 2.5 * TILES_LANE, y - 1, W / 2.0 + 2.5 * TILES_LANE, y + 1), NEON)
    for caption, yy in (("COOL", 250), ("GOOD", 205), ("BAD", 160), ("MISS", 115)):
        s.text((20, _fy(yy + 17)), caption, 9, (170, 180, 200))
    return s.image()


def glow_frame(k):
    """Frame k (1 to 4) of the animated glow along the top of the screen."""
    img, d = crisp(W, 24)
    for y in range(24):
        a = (1.0 - y / 24.0) ** 2
        for x in range(W):
            wave = 0.55 + 0.45 * math.sin((x / W) * 2 * math.pi * 2 + k * math.pi / 2)
            v = a * wave
            d.point((x, y), fill=(int(NEON[0] * v), int(NEON[1] * v), int(NEON[2] * v), int(255 * v)))
    return img


def tiles_images():
    lane = TILES_LANE
    frames = [("great.png", word("PERFECT", 22, NEON, NIGHT)),
              ("good.png", word("GOOD", 22, (120, 255, 170), NIGHT)),
              ("bad.png", word("BAD", 22, (160, 160, 170), NIGHT)),
              ("miss.png", word("MISS", 22, (255, 90, 110), NIGHT)),
              ("marker.png", marker(12, NEON, WHITE))]
    atlas, plist = frame_list(frames, "tiles.png")
    combo_atlas, combo_fnt = bitmap_font("DejaVu Sans Bold", 48,
                                         text_glyphs("+0123456789", 48, NEON, NIGHT), "combo.png",
                                         ascent(48))
    score_atlas, score_fnt = bitmap_font("DejaVu Sans Bold", 20,
                                         text_glyphs(" 0123456789", 20, WHITE, NIGHT), "score.png",
                                         ascent(20))
    stars_atlas, stars_fnt = bitmap_font("Rating stars", 32,
                                         star_glyphs(32, NEON, (80, 86, 100)), "stars.png", 32)
    out = {
        "bk.png": tiles_background(),
        "tiles.png": atlas, "tiles.plist": plist,
        "note.png": note(lane - 12, 26, 4),
        "chord.png": chord(lane - 12, 28, 4),
        "spark.png": spark(),
        "explode.png": explode((255, 255, 255), NEON),
        "hl.png": highlight(lane, 188, NEON),
        "pause.png": pause_button(32, (255, 255, 255, 40), NEON),
        "progress.png": progress_bar(5 * lane, 6, NEON),
        "digits.png": digits(9, 14, (200, 210, 230)),
        "dialog.png": dialog((30, 34, 46, 245), NEON, NEON),
        "button.png": button(120, 40, (40, 120, 170), NEON),
        "key.png": key(76, 90, TILE, (70, 78, 100), (90, 100, 120)),
        "key_down.png": key(76, 90, (40, 90, 130), NEON, WHITE),
        "combo.png": combo_atlas, "combo.fnt": combo_fnt,
        "score.png": score_atlas, "score.fnt": score_fnt,
        "stars.png": stars_atlas, "stars.fnt": stars_fnt,
        "thumb.png": thumb(NIGHT, TILE, NEON),
    }
    for k in range(1, 5):
        out["glow%d.png" % k] = glow_frame(k)
    return out


def images():
    out = {}
    for skin, files in (("SheetStyle", sheet_images()), ("Tiles", tiles_images())):
        for name, item in files.items():
            out["res/skins/%s/%s" % (skin, name)] = item
    return out

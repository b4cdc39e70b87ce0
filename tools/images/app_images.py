"""The application's images for the main screen and the selection screens, at the base density
(160 dpi)."""
import math

from imagelib import (BLUE, BLUE_LIGHT, DISABLED, GOLD, OUTLINE, TEXT_GREY, WHITE,
                      Sketch, rgba, sheet)

TAB = 36


def _note(s, x, y, scale, colour):
    """An eighth note whose head's centre is (x, y)."""
    s.ellipse((x - 4 * scale, y - 3 * scale, x + 4 * scale, y + 3 * scale), fill=colour)
    s.line([(x + 3.4 * scale, y), (x + 3.4 * scale, y - 14 * scale)], colour, 1.8 * scale,
           round_caps=False)
    s.line([(x + 3.4 * scale, y - 14 * scale), (x + 8 * scale, y - 9 * scale)], colour, 1.8 * scale)


def tab_classical():
    """Two beamed notes: the classical folder."""
    s = Sketch(TAB, TAB)
    s.ellipse((7, 23, 15, 29), fill=BLUE)
    s.ellipse((21, 20, 29, 26), fill=BLUE)
    s.line([(14, 26), (14, 9)], BLUE, 2, round_caps=False)
    s.line([(28, 23), (28, 6)], BLUE, 2, round_caps=False)
    s.polygon([(13, 9), (29, 5), (29, 10), (13, 14)], BLUE)
    return s.image()


def tab_help():
    """A question mark in a ring: the help page."""
    s = Sketch(TAB, TAB)
    s.ellipse((4, 4, 32, 32), fill=BLUE)
    s.ellipse((6.5, 6.5, 29.5, 29.5), fill=(0, 0, 0, 0))
    s.ellipse((6.5, 6.5, 29.5, 29.5), fill=WHITE)
    s.text((18, 17.5), "?", 18, BLUE)
    return s.image()


def tab_folk():
    """A guitar: the folk folder."""
    s = Sketch(TAB, TAB)
    s.line([(20, 16), (29, 5)], BLUE, 3, round_caps=False)
    s.rect((27, 3, 32, 8), BLUE)
    s.ellipse((5, 17, 19, 31), fill=BLUE)
    s.ellipse((10, 12, 22, 24), fill=BLUE)
    s.ellipse((11, 19, 16, 24), fill=WHITE)
    return s.image()


def tab_chinese():
    """A lantern: the Chinese folder."""
    s = Sketch(TAB, TAB)
    s.line([(18, 2), (18, 6)], BLUE, 1.6)
    s.rect((13, 5, 23, 8), BLUE)
    s.ellipse((6, 7, 30, 27), fill=BLUE)
    s.rect((13, 26, 23, 29), BLUE)
    for x in (14, 18, 22):
        s.line([(x, 29), (x, 34)], BLUE, 1.4)
    s.line([(18, 9), (18, 25)], (255, 255, 255, 120), 1.2, round_caps=False)
    s.ellipse((12, 8, 24, 26), outline=(255, 255, 255, 120), width=1.2)
    return s.image()


def _star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def tab_kids():
    """A star: the kids' folder."""
    s = Sketch(TAB, TAB)
    s.polygon(_star_points(18, 19, 15, 6.5), BLUE)
    return s.image()


def tab_icons():
    """One column of five 36 x 36 cells: 0 classical, 1 help, 2 folk, 3 Chinese, 4 kids (the tab
    bar gives its buttons cells 0, 2, 3, 4 and the help button cell 1)."""
    return sheet([tab_classical(), tab_help(), tab_folk(), tab_chinese(), tab_kids()])


CELL = 40


def _plate():
    s = Sketch(CELL, CELL)
    s.ellipse((1, 1, 39, 39), fill=rgba(BLUE_LIGHT))
    return s.image()


def _previewing():
    s = Sketch(CELL, CELL)
    s.ellipse((1, 1, 39, 39), fill=BLUE)
    s.rect((14, 13, 18, 27), WHITE)
    s.rect((22, 13, 26, 27), WHITE)
    return s.image()


def _download():
    s = Sketch(CELL, CELL)
    s.line([(20, 10), (20, 24)], BLUE, 2.4)
    s.line([(14, 19), (20, 25), (26, 19)], BLUE, 2.4)
    s.line([(11, 26), (11, 30), (29, 30), (29, 26)], BLUE, 2.0)
    return s.image()


def _lyrics():
    s = Sketch(CELL, CELL)
    s.round_rect((9, 10, 31, 27), 4, fill=BLUE)
    s.polygon([(13, 26), (13, 32), (19, 26)], BLUE)
    for y in (15, 19, 23):
        s.line([(13, y), (27 if y != 23 else 22, y)], WHITE, 1.4)
    return s.image()


def _folder(s, y0=7, y1=33, colour=GOLD):
    s.round_rect((5, y0, 20, y0 + 8), 2, fill=colour)
    s.round_rect((5, y0 + 4, 35, y1), 3, fill=colour)
    s.rect((5, y0 + 9, 35, y0 + 10), (255, 255, 255, 110))


def _folder_cell():
    s = Sketch(CELL, CELL)
    _folder(s)
    return s.image()


def _header():
    """The header row's icon: a back arrow in a small round key; kept in the middle 24 pixels,
    since the header row is two thirds of a cell high."""
    s = Sketch(CELL, CELL)
    s.ellipse((9, 9, 31, 31), fill=BLUE)
    s.line([(24, 20), (15, 20)], WHITE, 2.2)
    s.line([(19, 15.5), (14.5, 20), (19, 24.5)], WHITE, 2.2)
    return s.image()


def _parent_mark():
    """After the header's parent and folder titles: a small chevron."""
    s = Sketch(CELL, CELL)
    s.line([(17, 14), (23, 20), (17, 26)], TEXT_GREY, 2.2)
    return s.image()


def song_buttons():
    """One column of seven 40 x 40 cells: 0 the song row's button plate (the instrument icon is
    drawn over it), 1 the button while previewing, 2 the download mark, 3 the lyrics mark, 4 the
    folder icon, 5 the header icon, 6 the header's parent mark."""
    return sheet([_plate(), _previewing(), _download(), _lyrics(), _folder_cell(), _header(),
                  _parent_mark()])


STAR = 14


def stars():
    """One column of three 14 x 14 cells: 0 empty, 1 half, 2 full."""
    pts = _star_points(7, 7.6, 6.8, 2.9)
    empty = Sketch(STAR, STAR)
    empty.polygon(pts, OUTLINE)
    full = Sketch(STAR, STAR)
    full.polygon(pts, GOLD)
    half_left = full.image().crop((0, 0, STAR // 2, STAR))
    half = empty.image()
    half.paste(half_left, (0, 0))
    return sheet([empty.image(), half, full.image()])


PLAY = 24


def _play(colour):
    s = Sketch(PLAY, PLAY)
    s.polygon([(8, 5), (19, 12), (8, 19)], colour)
    return s.image()


def _pause(colour):
    s = Sketch(PLAY, PLAY)
    s.rect((7, 6, 10.5, 18), colour)
    s.rect((13.5, 6, 17, 18), colour)
    return s.image()


def play_buttons():
    """One column of five 24 x 24 cells: 0 play (idle), 1 pause (playing), 2 play and 3 pause in
    white for a pressed key, 4 play disabled."""
    return sheet([_play(BLUE), _pause(BLUE), _play(WHITE), _pause(WHITE), _play(DISABLED)])


def images():
    return {
        "res/TbIcons.png": tab_icons(),
        "res/SongBtn.png": song_buttons(),
        "res/Star.png": stars(),
        "res/PlayBtn.png": play_buttons(),
    }


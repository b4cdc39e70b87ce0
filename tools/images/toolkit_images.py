"""The toolkit's images, at the base density (160 dpi). Per-state cells are always in the order
normal, selected, pressed, disabled."""
import math

from imagelib import (BACKGROUND, BLUE, BLUE_DARK, BLUE_LIGHT, DISABLED, DISABLED_FILL, OUTLINE,
                      RED, TEXT_GREY, WHITE, Sketch, crisp, rgba, sheet)

STATES = ("normal", "selected", "pressed", "disabled")


def ctrl_border():
    """One column of four 16 x 16 frames (normal grey, lit blue, pressed dark blue, disabled),
    white inside; the nine-patch edge is 4 pixels."""
    cells = []
    for colour, width in ((OUTLINE, 1.0), (BLUE, 2.0), (BLUE_DARK, 2.0), (DISABLED, 1.0)):
        s = Sketch(16, 16)
        s.round_rect((0, 0, 16, 16), 4, fill=colour)
        inset = width
        s.round_rect((inset, inset, 16 - inset, 16 - inset), 4 - inset, fill=WHITE)
        cells.append(s.image())
    return sheet(cells)


def _box_colours(state):
    # (outline, fill) of an unchecked box, (fill) of a checked one, per state.
    return {
        "normal": (OUTLINE, WHITE, BLUE),
        "selected": (BLUE, WHITE, BLUE),
        "pressed": (BLUE, BLUE_LIGHT, BLUE_DARK),
        "disabled": (DISABLED, DISABLED_FILL, DISABLED),
    }[state]


def check_box():
    """Two columns (unchecked, checked) by four rows (states) of 24 x 24 cells."""
    cells = []
    for state in STATES:
        outline, fill, on = _box_colours(state)
        s = Sketch(24, 24)
        s.round_rect((3, 3, 21, 21), 4, fill=outline)
        s.round_rect((4.5, 4.5, 19.5, 19.5), 3, fill=fill)
        cells.append(s.image())
        s = Sketch(24, 24)
        s.round_rect((3, 3, 21, 21), 4, fill=on)
        s.line([(7.5, 12.5), (10.5, 15.5), (16.5, 8.5)], WHITE, 2.2)
        cells.append(s.image())
    return sheet(cells, 2)


def radio_box():
    """Two columns (unchecked, checked) by four rows (states) of 24 x 24 cells."""
    cells = []
    for state in STATES:
        outline, fill, on = _box_colours(state)
        s = Sketch(24, 24)
        s.ellipse((3, 3, 21, 21), fill=outline)
        s.ellipse((4.5, 4.5, 19.5, 19.5), fill=fill)
        cells.append(s.image())
        s = Sketch(24, 24)
        s.ellipse((3, 3, 21, 21), fill=on)
        s.ellipse((5, 5, 19, 19), fill=WHITE if state != "pressed" else BLUE_LIGHT)
        s.ellipse((8, 8, 16, 16), fill=on)
        cells.append(s.image())
    return sheet(cells, 2)


def delete_box():
    """Two columns (unchecked: a grey minus in a ring; checked: a white minus on red) by four rows
    (states) of 24 x 24 cells."""
    reds = {"normal": RED, "selected": RED, "pressed": (183, 28, 28), "disabled": DISABLED}
    cells = []
    for state in STATES:
        outline, fill, _ = _box_colours(state)
        s = Sketch(24, 24)
        s.ellipse((3, 3, 21, 21), fill=outline)
        s.ellipse((4.5, 4.5, 19.5, 19.5), fill=fill)
        s.line([(8, 12), (16, 12)], outline, 2.0)
        cells.append(s.image())
        s = Sketch(24, 24)
        s.ellipse((3, 3, 21, 21), fill=reds[state])
        s.line([(8, 12), (16, 12)], WHITE, 2.4)
        cells.append(s.image())
    return sheet(cells, 2)


def _arrow_colours():
    return (TEXT_GREY, BLUE, BLUE_DARK, DISABLED)


def dropdown_arrow():
    """One column of four 24 x 24 cells: a downward chevron per state."""
    cells = []
    for colour in _arrow_colours():
        s = Sketch(24, 24)
        s.line([(7, 9.5), (12, 14.5), (17, 9.5)], colour, 2.2)
        cells.append(s.image())
    return sheet(cells)


def subview_arrow():
    """One column of four 24 x 24 cells: a right-pointing chevron per state."""
    cells = []
    for colour in _arrow_colours():
        s = Sketch(24, 24)
        s.line([(9.5, 7), (14.5, 12), (9.5, 17)], colour, 2.2)
        cells.append(s.image())
    return sheet(cells)


TITLE_BTN_W, TITLE_BTN_H = 56, 30
TITLE_BTN_TIP = 14  # the pointed end's width: the nine-patch's left inset of the back face


def _title_button(pointing_left):
    """One column of four 56 x 30 cells: a button with one pointed end for the blue title bar."""
    looks = (((255, 255, 255, 56), (255, 255, 255, 150)),
             ((255, 255, 255, 90), (255, 255, 255, 200)),
             (rgba(BLUE_DARK), (255, 255, 255, 150)),
             ((255, 255, 255, 24), (255, 255, 255, 70)))
    w, h, tip = TITLE_BTN_W, TITLE_BTN_H, TITLE_BTN_TIP
    cells = []
    for fill, edge in looks:
        s = Sketch(w, h)
        outer = [(0.5, h / 2.0), (tip + 0.5, 0.5), (w - 4.5, 0.5), (w - 0.5, 4.5),
                 (w - 0.5, h - 4.5), (w - 4.5, h - 0.5), (tip + 0.5, h - 0.5)]
        inner = [(2.3, h / 2.0), (tip + 1.2, 1.5), (w - 5.0, 1.5), (w - 1.5, 5.0),
                 (w - 1.5, h - 5.0), (w - 5.0, h - 1.5), (tip + 1.2, h - 1.5)]
        s.polygon(outer, edge)
        # Clear the inside, then fill it: the edge stays a 1-pixel line.
        s.polygon(inner, (0, 0, 0, 0))
        s.polygon(inner, fill)
        img = s.image()
        if not pointing_left:
            img = img.transpose(0)  # FLIP_LEFT_RIGHT
        cells.append(img)
    return sheet(cells)


def title_back():
    return _title_button(True)


def title_forward():
    return _title_button(False)


TREE_CELL = 32


def tree_buttons():
    """One column of five 32 x 32 cells: 0 a vertical line, 1 the connector of a last child, 2 the
    connector of a child with a next sibling, 3 a collapsed button (+), 4 an expanded one (-)."""
    n = TREE_CELL
    mid = n // 2 - 1
    line = rgba(OUTLINE)
    cells = []
    for kind in range(5):
        img, d = crisp(n, n)
        if kind == 0:
            d.line([(mid, 0), (mid, n - 1)], fill=line)
        elif kind == 1:
            d.line([(mid, 0), (mid, mid)], fill=line)
            d.line([(mid, mid), (n - 1, mid)], fill=line)
        elif kind == 2:
            d.line([(mid, 0), (mid, n - 1)], fill=line)
            d.line([(mid, mid), (n - 1, mid)], fill=line)
        else:
            s = Sketch(n, n)
            c = mid + 0.5
            s.round_rect((c - 7, c - 7, c + 7, c + 7), 3, fill=OUTLINE)
            s.round_rect((c - 6, c - 6, c + 6, c + 6), 2, fill=WHITE)
            s.line([(c - 3.5, c), (c + 3.5, c)], TEXT_GREY, 1.6, round_caps=False)
            if kind == 3:
                s.line([(c, c - 3.5), (c, c + 3.5)], TEXT_GREY, 1.6, round_caps=False)
            img = s.image()
        cells.append(img)
    return sheet(cells)


def spinner():
    """The busy spinner, 32 x 32: twelve spokes fading round the circle, so that turning it by
    30 degrees a tick makes the bright spoke travel."""
    s = Sketch(32, 32)
    for i in range(12):
        a = math.radians(i * 30 - 90)
        alpha = int(round(40 + 215 * i / 11.0))
        c, r0, r1 = 16.0, 7.0, 14.0
        s.line([(c + r0 * math.cos(a), c + r0 * math.sin(a)),
                (c + r1 * math.cos(a), c + r1 * math.sin(a))], rgba(TEXT_GREY, alpha), 2.6)
    return s.image()


def title_icons():
    """One column of two 22 x 12 cells for the drawn status bar: 0 a battery (right end), 1 the
    signal bars (left end), white on the dark bar."""
    battery = Sketch(22, 12)
    battery.round_rect((1, 1, 19, 11), 2, fill=WHITE)
    battery.round_rect((2.5, 2.5, 17.5, 9.5), 1, fill=(0, 0, 0, 0))
    battery.rect((4, 4, 14, 8), WHITE)
    battery.rect((19, 4, 21, 8), WHITE)
    bars = Sketch(22, 12)
    for i in range(4):
        x = 2 + i * 5
        bars.rect((x, 10 - 2 * (i + 1) - 1, x + 3, 11), WHITE)
    return sheet([battery.image(), bars.image()])


def _startup(w, h):
    """The start-up picture: the blue field, falling notes over a keyboard, and the name."""
    s = Sketch(w, h, rgba(BLUE))
    keys_top = h - h // 4
    key_w = w / 14.0
    # White keys with grey gaps, then black keys.
    s.rect((0, keys_top, w, h), (210, 222, 240))
    for i in range(14):
        s.rect((i * key_w + 1, keys_top, (i + 1) * key_w - 1, h), WHITE)
    for i in range(14):
        if i % 7 in (2, 6):
            continue
        x = (i + 1) * key_w - key_w * 0.3
        s.rect((x, keys_top, x + key_w * 0.6, keys_top + (h - keys_top) * 0.6), (40, 52, 70))
    # Falling notes in five lanes.
    lane_w = w / 5.0
    band_top, band_bottom = h * 0.38, keys_top - 6
    notes = ((0, 0.55, 0.30), (1, 0.10, 0.35), (2, 0.62, 0.25), (3, 0.00, 0.30), (4, 0.35, 0.40),
             (1, 0.70, 0.30), (3, 0.55, 0.30))
    for lane, top, length in notes:
        x0 = lane * lane_w + lane_w * 0.32
        y0 = band_top + (band_bottom - band_top) * top
        y1 = min(band_bottom, y0 + (band_bottom - band_top) * length)
        s.round_rect((x0, y0, x0 + lane_w * 0.36, y1), lane_w * 0.08, fill=(255, 255, 255, 150))
    s.rect((0, keys_top - 3, w, keys_top), (255, 255, 255, 200))
    size = int(min(w, h) * 0.2)
    s.text((w / 2.0, h * 0.2), "Tinkla", size, WHITE)
    return s.image()


def startup_landscape():
    return _startup(480, 320)


def startup_portrait():
    return _startup(320, 480)


NUMBER_BTN_W, NUMBER_BTN_H = 48, 32


def _number_button(up):
    """One column of four 48 x 32 cells: a rounded key with a chevron in its 20 x 12 middle, which
    the nine-patch keeps unscaled (insets 6, middle 20 x 12)."""
    looks = (((238, 238, 238), TEXT_GREY), (BLUE_LIGHT, BLUE), (BLUE, WHITE), (DISABLED_FILL, DISABLED))
    w, h = NUMBER_BTN_W, NUMBER_BTN_H
    cells = []
    for face, arrow in looks:
        s = Sketch(w, h)
        s.round_rect((1, 1, w - 1, h - 1), 5, fill=face)
        cx, cy = w / 2.0, h / 2.0
        if up:
            s.line([(cx - 6, cy + 3), (cx, cy - 3), (cx + 6, cy + 3)], arrow, 2.2)
        else:
            s.line([(cx - 6, cy - 3), (cx, cy + 3), (cx + 6, cy - 3)], arrow, 2.2)
        cells.append(s.image())
    return sheet(cells)


def number_up():
    return _number_button(True)


def number_down():
    return _number_button(False)


def images():
    """Paths below the repository root and the image written there."""
    return {
        "res/res/CtrlBorder.png": ctrl_border(),
        "res/res/CheckBox.png": check_box(),
        "res/res/RadioBox.png": radio_box(),
        "res/res/DeleteBox.png": delete_box(),
        "res/res/Dropdown.png": dropdown_arrow(),
        "res/res/Subview.png": subview_arrow(),
        "res/res/TitleBack.png": title_back(),
        "res/res/TitleForward.png": title_forward(),
        "res/res/TreeButton.png": tree_buttons(),
        "res/res/NumberUp.png": number_up(),
        "res/res/NumberDown.png": number_down(),
        "res/Progress.png": spinner(),
        "res/TitleIcon.png": title_icons(),
        "res/StartupL.png": startup_landscape(),
        "res/Startup.png": startup_portrait(),
    }

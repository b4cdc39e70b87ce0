"""Shared helpers of the image scripts: the palette, anti-aliased drawing by supersampling, cell
sheets, and a PNG writer whose bytes depend only on the pixels (no time or text chunks)."""
import io
import os

from PIL import Image, ImageDraw, ImageFont

# The one flat look of the toolkit and the program (red, green, blue[, alpha]).
BLUE = (43, 125, 233)
BLUE_DARK = (26, 86, 176)
BLUE_LIGHT = (214, 230, 251)
BACKGROUND = (248, 248, 248)
WHITE = (255, 255, 255)
RULE = (224, 224, 224)
OUTLINE = (176, 176, 176)
TEXT = (34, 34, 34)
TEXT_GREY = (128, 128, 128)
DISABLED = (204, 204, 204)
DISABLED_FILL = (240, 240, 240)
RED = (229, 57, 53)
GOLD = (255, 179, 0)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"

# Supersampling factor of the anti-aliased drawing.
SS = 4


def font(size, bold=True):
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, name), size)


def rgba(colour, alpha=255):
    if len(colour) == 4:
        return tuple(colour)
    return (colour[0], colour[1], colour[2], alpha)


class Sketch:
    """A w x h drawing made at SS times the size and reduced with a box filter over premultiplied
    pixels, so edges are anti-aliased and transparent surroundings do not darken them. Coordinates
    are in final pixels (floats allowed)."""

    def __init__(self, w, h, background=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.img = Image.new("RGBA", (w * SS, h * SS), rgba(background))
        self.draw = ImageDraw.Draw(self.img)

    @staticmethod
    def _s(v):
        return v * SS

    def _box(self, box):
        x0, y0, x1, y1 = box
        return [self._s(x0), self._s(y0), self._s(x1) - 1, self._s(y1) - 1]

    def rect(self, box, fill):
        self.draw.rectangle(self._box(box), fill=rgba(fill))

    def round_rect(self, box, radius, fill=None, outline=None, width=1.0):
        kw = {"radius": self._s(radius)}
        if fill is not None:
            kw["fill"] = rgba(fill)
        if outline is not None:
            kw["outline"] = rgba(outline)
            kw["width"] = max(1, int(round(self._s(width))))
        self.draw.rounded_rectangle(self._box(box), **kw)

    def ellipse(self, box, fill=None, outline=None, width=1.0):
        kw = {}
        if fill is not None:
            kw["fill"] = rgba(fill)
        if outline is not None:
            kw["outline"] = rgba(outline)
            kw["width"] = max(1, int(round(self._s(width))))
        self.draw.ellipse(self._box(box), **kw)

    def polygon(self, points, fill):
        self.draw.polygon([(self._s(x), self._s(y)) for x, y in points], fill=rgba(fill))

    def line(self, points, colour, width=1.0, round_caps=True):
        pts = [(self._s(x), self._s(y)) for x, y in points]
        w = max(1, int(round(self._s(width))))
        self.draw.line(pts, fill=rgba(colour), width=w, joint="curve")
        if round_caps:
            r = w / 2.0
            for x, y in (pts[0], pts[-1]):
                self.draw.ellipse([x - r, y - r, x + r, y + r], fill=rgba(colour))

    def text(self, centre, text, size, colour, bold=True):
        f = font(self._s(size), bold)
        x0, y0, x1, y1 = self.draw.textbbox((0, 0), text, font=f)
        cx, cy = self._s(centre[0]), self._s(centre[1])
        self.draw.text((cx - (x0 + x1) / 2.0, cy - (y0 + y1) / 2.0), text, font=f, fill=rgba(colour))

    def image(self):
        small = self.img.convert("RGBa").resize((self.w, self.h), Image.BOX)
        return small.convert("RGBA")


def crisp(w, h, background=(0, 0, 0, 0)):
    """A drawing at the final size for pixel-exact lines."""
    img = Image.new("RGBA", (w, h), rgba(background))
    return img, ImageDraw.Draw(img)


def sheet(cells, columns=1):
    """Cells of one size laid out row by row: cell i at column i mod columns, row i div columns."""
    cw, ch = cells[0].size
    rows = (len(cells) + columns - 1) // columns
    out = Image.new("RGBA", (cw * columns, ch * rows), (0, 0, 0, 0))
    for i, cell in enumerate(cells):
        assert cell.size == (cw, ch), "cells differ in size"
        out.paste(cell, ((i % columns) * cw, (i // columns) * ch))
    return out


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=False, compress_level=9)
    return buf.getvalue()

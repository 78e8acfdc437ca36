"""Shared drawing primitives for the schematic pictures of the service tool.

Every picture is drawn at SCALE times its final size and reduced at the end,
which gives smooth edges without an anti-aliasing API. Coordinates passed to
the helpers are in final-picture pixels; the helpers scale them.

The mower outlines are deliberately plain: a technician has to see at a glance
which side of the mower a step is about and what to do with it, not a product
rendering.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

SCALE = 3

# Palette: few flat colours keep the PNGs small after quantisation.
WHITE = (255, 255, 255)
BLACK = (30, 30, 30)
GREY = (150, 150, 150)
LIGHT_GREY = (225, 225, 225)
DARK_GREY = (85, 85, 85)
BACKGROUND = (246, 246, 242)
OSTREL_BODY = (236, 120, 34)     # first family: orange shell
ZARBE_BODY = (70, 140, 80)       # second family: green shell
CHASSIS = (60, 60, 60)
ARROW = (200, 30, 40)
ACCENT = (30, 100, 200)
GREEN = (40, 170, 60)
RED = (215, 35, 35)
YELLOW = (240, 200, 40)
GRASS = (120, 180, 90)
R_BODY = (95, 115, 150)          # R model: blue-grey shell

BODY_COLOURS = {"ostrel": OSTREL_BODY, "zarbe": ZARBE_BODY, "ostrel_r": R_BODY}


def led_off(colour):
    """The dark shade an LED of `colour` shows while it is off."""
    return tuple(int(round(v * 0.4 + 40 * 0.6)) for v in colour)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
_font_cache = {}


def font(size, bold=False):
    """DejaVu Sans at `size` final pixels."""
    key = (size, bold)
    if key not in _font_cache:
        name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
        _font_cache[key] = ImageFont.truetype(os.path.join(FONT_DIR, name), int(size * SCALE))
    return _font_cache[key]


def _s(v):
    return int(round(v * SCALE))


def _pts(points):
    return [(_s(x), _s(y)) for x, y in points]


class Canvas:
    """A picture under construction; `d` draws in final-pixel coordinates."""

    def __init__(self, width, height, background=BACKGROUND):
        self.width = width
        self.height = height
        self.image = Image.new("RGB", (_s(width), _s(height)), background)
        self.draw = ImageDraw.Draw(self.image)

    # --- basic shapes -------------------------------------------------
    def rect(self, box, fill=None, outline=BLACK, width=2, radius=0):
        x0, y0, x1, y1 = box
        b = [_s(x0), _s(y0), _s(x1), _s(y1)]
        if radius:
            self.draw.rounded_rectangle(b, radius=_s(radius), fill=fill,
                                        outline=outline, width=_s(width) if outline else 0)
        else:
            self.draw.rectangle(b, fill=fill, outline=outline, width=_s(width) if outline else 0)

    def ellipse(self, box, fill=None, outline=BLACK, width=2):
        x0, y0, x1, y1 = box
        self.draw.ellipse([_s(x0), _s(y0), _s(x1), _s(y1)], fill=fill,
                          outline=outline, width=_s(width) if outline else 0)

    def circle(self, centre, radius, fill=None, outline=BLACK, width=2):
        cx, cy = centre
        self.ellipse((cx - radius, cy - radius, cx + radius, cy + radius), fill, outline, width)

    def polygon(self, points, fill=None, outline=BLACK, width=2):
        self.draw.polygon(_pts(points), fill=fill)
        if outline:
            self.line(list(points) + [points[0]], outline, width)

    def line(self, points, color=BLACK, width=2):
        self.draw.line(_pts(points), fill=color, width=_s(width), joint="curve")

    def arc(self, box, start, end, color=BLACK, width=2):
        x0, y0, x1, y1 = box
        self.draw.arc([_s(x0), _s(y0), _s(x1), _s(y1)], start, end, fill=color, width=_s(width))

    # --- text ---------------------------------------------------------
    def text(self, xy, text, size=14, color=BLACK, bold=False, anchor="la"):
        x, y = xy
        self.draw.text((_s(x), _s(y)), text, font=font(size, bold), fill=color, anchor=anchor)

    def text_width(self, text, size=14, bold=False):
        return self.draw.textlength(text, font=font(size, bold)) / SCALE

    def title(self, text, size=18):
        """A heading strip across the top."""
        self.rect((0, 0, self.width, 30), fill=DARK_GREY, outline=None)
        self.text((self.width / 2, 15), text, size=size, color=WHITE, bold=True, anchor="mm")

    def caption(self, text, size=14, color=BLACK):
        """One instruction line across the bottom."""
        self.rect((0, self.height - 28, self.width, self.height), fill=LIGHT_GREY, outline=None)
        self.text((self.width / 2, self.height - 14), text, size=size, color=color, anchor="mm")

    def corner_tag(self, text):
        """A small tag in the top right corner naming the family, so similar pictures are told apart."""
        self.label((self.width - 8, 44), text, size=11, anchor="r", color=DARK_GREY)

    def label(self, xy, text, size=12, color=BLACK, box=True, anchor="mm", bold=False):
        """A text tag with a white box behind it, for naming a part of a drawing."""
        x, y = xy
        if box:
            w = self.text_width(text, size, bold) + 10
            h = size + 8
            if anchor[0] == "l":
                bx = x
            elif anchor[0] == "r":
                bx = x - w
            else:
                bx = x - w / 2
            self.rect((bx, y - h / 2, bx + w, y + h / 2), fill=WHITE, outline=GREY, width=1, radius=3)
            self.text((bx + w / 2, y), text, size=size, color=color, anchor="mm", bold=bold)
        else:
            self.text(xy, text, size=size, color=color, anchor=anchor, bold=bold)

    # --- arrows -------------------------------------------------------
    def arrow(self, start, end, color=ARROW, width=4, head=12):
        """A straight arrow from start to end with a filled head at end."""
        (x0, y0), (x1, y1) = start, end
        ang = math.atan2(y1 - y0, x1 - x0)
        bx, by = x1 - head * 0.8 * math.cos(ang), y1 - head * 0.8 * math.sin(ang)
        self.line([(x0, y0), (bx, by)], color, width)
        self._head((x1, y1), ang, color, head)

    def _head(self, tip, ang, color, head):
        x1, y1 = tip
        left = (x1 - head * math.cos(ang - 0.45), y1 - head * math.sin(ang - 0.45))
        right = (x1 - head * math.cos(ang + 0.45), y1 - head * math.sin(ang + 0.45))
        self.draw.polygon(_pts([(x1, y1), left, right]), fill=color)

    def curved_arrow(self, centre, radius, start_deg, end_deg, color=ARROW, width=4, head=12):
        """An arc arrow around centre, drawn clockwise from start_deg to end_deg (PIL angles)."""
        cx, cy = centre
        self.arc((cx - radius, cy - radius, cx + radius, cy + radius), start_deg, end_deg - 6, color, width)
        a = math.radians(end_deg)
        tip = (cx + radius * math.cos(a), cy + radius * math.sin(a))
        tangent = a + math.pi / 2
        self._head(tip, tangent, color, head)

    def double_arrow(self, start, end, color=ARROW, width=3, head=10):
        mid = ((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        self.arrow(mid, start, color, width, head)
        self.arrow(mid, end, color, width, head)

    # --- symbols ------------------------------------------------------
    def tick(self, centre, size=20, color=GREEN, width=5):
        cx, cy = centre
        self.line([(cx - size * 0.5, cy), (cx - size * 0.15, cy + size * 0.4), (cx + size * 0.55, cy - size * 0.45)],
                  color, width)

    def cross(self, centre, size=20, color=RED, width=5):
        cx, cy = centre
        h = size * 0.45
        self.line([(cx - h, cy - h), (cx + h, cy + h)], color, width)
        self.line([(cx - h, cy + h), (cx + h, cy - h)], color, width)

    def led(self, centre, colour, on, radius=12):
        """A round LED in its own colour: bright with a halo when on, a dark shade of
        the same colour when off, so each LED is known by its colour alone."""
        if on:
            self.circle(centre, radius + 5, fill=None, outline=colour, width=3)
            self.circle(centre, radius, fill=colour, outline=BLACK, width=2)
        else:
            self.circle(centre, radius, fill=led_off(colour), outline=BLACK, width=2)

    def key(self, box, text="", highlight=False, size=12):
        """A keypad key; the key to press is drawn highlighted."""
        fill = YELLOW if highlight else WHITE
        self.rect(box, fill=fill, outline=BLACK, width=3 if highlight else 2, radius=5)
        if text:
            x0, y0, x1, y1 = box
            self.text(((x0 + x1) / 2, (y0 + y1) / 2), text, size=size, anchor="mm", bold=highlight)

    def space_bar(self, box, pressed=False):
        """A PC keyboard's SPACE bar."""
        x0, y0, x1, y1 = box
        if pressed:
            y0 += 3
        self.rect((x0, y0, x1, y1), fill=WHITE, outline=BLACK, width=2, radius=6)
        self.text(((x0 + x1) / 2, (y0 + y1) / 2), "SPACE", size=14, bold=True, anchor="mm")

    def ground(self, y, x0=0, x1=None, color=GRASS):
        x1 = self.width if x1 is None else x1
        self.rect((x0, y, x1, y + 6), fill=color, outline=None)

    # --- mower outlines -----------------------------------------------
    def mower_side(self, origin, length=220, family="ostrel", tilt=0.0, pivot="rear", facing="right"):
        """The mower seen from its left side, front to the right unless facing="left".

        origin is the point on the ground under the rear wheel's centre; tilt lifts
        the front (degrees, positive raises the side away from the pivot).
        Returns a dict of named points (front, rear, top, panel) in picture pixels.
        """
        body = BODY_COLOURS.get(family, OSTREL_BODY)
        ox, oy = origin
        sgn = 1 if facing == "right" else -1
        L = length
        H = L * 0.30
        rear_r = L * 0.16
        front_r = L * 0.07
        # shape in a local frame: x along the mower from the rear wheel, y up
        shell = [(-0.12 * L, 0.10 * L), (-0.10 * L, 0.27 * L), (0.10 * L, H), (0.60 * L, H),
                 (0.86 * L, 0.20 * L), (0.92 * L, 0.08 * L), (0.80 * L, 0.06 * L), (-0.05 * L, 0.06 * L)]
        chassis = [(-0.06 * L, 0.06 * L), (0.86 * L, 0.06 * L), (0.84 * L, 0.03 * L), (-0.04 * L, 0.03 * L)]
        rear_c = (0.0, rear_r)
        front_c = (0.78 * L, front_r)
        panel = (0.35 * L, H)
        ang = math.radians(tilt)
        if pivot == "rear":
            px, py = (0.0, 0.0)
        else:
            px, py = (0.78 * L, 0.0)
            ang = -ang

        def tf(p):
            x, y = p[0] - px, p[1] - py
            xr = x * math.cos(ang) - y * math.sin(ang)
            yr = x * math.sin(ang) + y * math.cos(ang)
            xr += px
            yr += py
            return (ox + sgn * xr, oy - yr)

        self.polygon([tf(p) for p in chassis], fill=CHASSIS, outline=BLACK, width=2)
        self.polygon([tf(p) for p in shell], fill=body, outline=BLACK, width=2)
        # a lighter top panel and the handle recess
        top = [(0.16 * L, H - 0.02 * L), (0.56 * L, H - 0.02 * L), (0.52 * L, H - 0.07 * L), (0.20 * L, H - 0.07 * L)]
        self.polygon([tf(p) for p in top], fill=LIGHT_GREY, outline=BLACK, width=1)
        rc = tf(rear_c)
        fc = tf(front_c)
        self.circle(rc, rear_r, fill=DARK_GREY, outline=BLACK, width=2)
        self.circle(rc, rear_r * 0.45, fill=GREY, outline=BLACK, width=1)
        self.circle(fc, front_r, fill=DARK_GREY, outline=BLACK, width=2)
        self.circle(fc, front_r * 0.4, fill=GREY, outline=None)
        return {"front": tf((0.92 * L, 0.10 * L)), "rear": tf((-0.12 * L, 0.18 * L)),
                "top": tf((0.35 * L, H)), "panel": tf(panel), "rear_wheel": rc, "front_wheel": fc,
                "under": tf((0.40 * L, 0.03 * L))}

    def mower_top(self, centre, length=220, family="ostrel", show_panel=True):
        """The mower seen from above, front pointing up. Returns named points."""
        body = BODY_COLOURS.get(family, OSTREL_BODY)
        cx, cy = centre
        L = length
        W = L * 0.72
        top, bottom = cy - L / 2, cy + L / 2
        # wheels stick out at the rear sides
        for sx in (-1, 1):
            self.rect((cx + sx * W / 2 - (6 if sx > 0 else 16), cy + L * 0.12,
                       cx + sx * W / 2 + (16 if sx > 0 else 6), cy + L * 0.42),
                      fill=DARK_GREY, outline=BLACK, width=2, radius=4)
        self.ellipse((cx - W / 2, top, cx + W / 2, bottom), fill=body, outline=BLACK, width=2)
        if show_panel:
            self.rect((cx - W * 0.28, cy - L * 0.18, cx + W * 0.28, cy + L * 0.10),
                      fill=LIGHT_GREY, outline=BLACK, width=2, radius=8)
        return {"front": (cx, top), "rear": (cx, bottom), "left": (cx - W / 2, cy), "right": (cx + W / 2, cy),
                "panel": (cx, cy - L * 0.04), "width": W}

    def mower_underside(self, centre, length=220, family="ostrel", blades=True):
        """The mower upside down, seen from below: blade disc, wheels, castor."""
        body = BODY_COLOURS.get(family, OSTREL_BODY)
        cx, cy = centre
        L = length
        W = L * 0.72
        self.ellipse((cx - W / 2, cy - L / 2, cx + W / 2, cy + L / 2), fill=body, outline=BLACK, width=2)
        self.ellipse((cx - W * 0.42, cy - L * 0.44, cx + W * 0.42, cy + L * 0.44), fill=CHASSIS, outline=BLACK, width=2)
        disc_r = W * 0.26
        self.circle((cx, cy - L * 0.05), disc_r, fill=GREY, outline=BLACK, width=2)
        self.circle((cx, cy - L * 0.05), disc_r * 0.2, fill=DARK_GREY, outline=BLACK, width=1)
        if blades:
            for k in range(3):
                a = math.radians(90 + 120 * k)
                bx = cx + disc_r * 0.85 * math.cos(a)
                by = cy - L * 0.05 + disc_r * 0.85 * math.sin(a)
                self.rect((bx - 7, by - 3, bx + 7, by + 3), fill=WHITE, outline=BLACK, width=1)
        for sx in (-1, 1):
            self.rect((cx + sx * W * 0.40 - 10, cy + L * 0.12, cx + sx * W * 0.40 + 10, cy + L * 0.40),
                      fill=DARK_GREY, outline=BLACK, width=2, radius=4)
        self.circle((cx, cy - L * 0.38), 8, fill=DARK_GREY, outline=BLACK, width=2)
        return {"disc": (cx, cy - L * 0.05), "disc_r": disc_r, "castor": (cx, cy - L * 0.38),
                "left_wheel": (cx - W * 0.40, cy + L * 0.26), "right_wheel": (cx + W * 0.40, cy + L * 0.26)}

    def dock(self, ground_x, ground_y, length=150, facing="right"):
        """A charging station seen from the side: base plate and a tower at the far end."""
        sgn = 1 if facing == "right" else -1
        x0 = ground_x
        x1 = ground_x + sgn * length
        self.polygon([(x0, ground_y), (x1, ground_y), (x1, ground_y - 8), (x0 + sgn * 10, ground_y - 4)],
                     fill=GREY, outline=BLACK, width=2)
        tx = x1 - sgn * 34
        self.rect((min(tx, x1), ground_y - 70, max(tx, x1), ground_y - 6), fill=DARK_GREY, outline=BLACK, width=2,
                  radius=6)
        self.circle(((tx + x1) / 2, ground_y - 56), 5, fill=GREEN, outline=BLACK, width=1)
        return {"tower": ((tx + x1) / 2, ground_y - 40)}

    def jack_stand(self, x, ground_y, height):
        """A block under the mower that keeps the drive wheels off the ground."""
        self.rect((x - 24, ground_y - height, x + 24, ground_y), fill=YELLOW, outline=BLACK, width=2)
        self.line([(x - 24, ground_y - height), (x + 24, ground_y)], BLACK, 1)
        self.line([(x + 24, ground_y - height), (x - 24, ground_y)], BLACK, 1)

    def usb_cable(self, start, end):
        """A cable with a USB plug at `end`."""
        (x0, y0), (x1, y1) = start, end
        mx = (x0 + x1) / 2
        self.line([(x0, y0), (mx, y0), (mx, y1), (x1 - 18, y1)], BLACK, 3)
        self.rect((x1 - 22, y1 - 7, x1, y1 + 7), fill=LIGHT_GREY, outline=BLACK, width=2)
        self.rect((x1, y1 - 4, x1 + 8, y1 + 4), fill=GREY, outline=BLACK, width=1)

    def laptop(self, box, text=""):
        """A PC: screen over a keyboard."""
        x0, y0, x1, y1 = box
        mid = y0 + (y1 - y0) * 0.68
        self.rect((x0 + 8, y0, x1 - 8, mid), fill=DARK_GREY, outline=BLACK, width=2, radius=4)
        self.rect((x0 + 14, y0 + 6, x1 - 14, mid - 6), fill=(200, 225, 245), outline=None)
        if text:
            self.text(((x0 + x1) / 2, (y0 + mid) / 2), text, size=11, anchor="mm", bold=True)
        self.polygon([(x0 + 8, mid), (x1 - 8, mid), (x1, y1), (x0, y1)], fill=LIGHT_GREY, outline=BLACK, width=2)

    # --- output -------------------------------------------------------
    def _palette(self, reduced, colours):
        """A palette that keeps every colour the drawing fills an area with exactly (a
        small area in a colour of its own, like an LED, must not fall to its nearest
        neighbour) and adds `colours` shades of the edges between them."""
        solid = [colour for count, colour in sorted(self.image.getcolors(1 << 24), reverse=True)
                 if count >= 3 * SCALE * SCALE][:256 - colours]
        shades = reduced.quantize(colors=colours, method=Image.MEDIANCUT, dither=Image.NONE)
        flat = shades.getpalette()[:3 * colours]
        edges = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
        entries = solid + [c for c in edges if c not in solid]
        entries = entries[:256]
        palette = Image.new("P", (1, 1))
        palette.putpalette([v for c in entries for v in c] + [0, 0, 0] * (256 - len(entries)))
        return palette

    def save(self, path, colours=48):
        """Reduces to the final size and writes a palette picture (PNG or BMP by suffix)."""
        img = self.image.resize((self.width, self.height), Image.LANCZOS)
        img = img.quantize(palette=self._palette(img, colours), dither=Image.NONE)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if path.lower().endswith(".bmp"):
            img.save(path, format="BMP")
        else:
            img.save(path, format="PNG", optimize=True)
        return path

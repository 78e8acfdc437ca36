"""Pictures of the main window and the dialogs: logos, model front pages, the
Connect and Disconnect button faces, the comms state icons, the authentication
pop-ups, the dock choice and the animated loader.

Run through the shared driver:
    /usr/bin/python3 tools/images/generate.py gui_pictures

The drawings are schematic on purpose: the technician has to tell the model on
the bench and the state of the link at a glance.
"""

import math
import os

from PIL import Image, ImageDraw

import drawing as d
from drawing import Canvas

# Brand colours of the two window palettes: the logos sit on them.
MAKER_GREEN = (0, 85, 0)
CUSTOMER_WHITE = (255, 255, 255)


def _out(resources, *parts):
    return os.path.join(resources, *parts)


# --- logos -----------------------------------------------------------------
def logo(path, word, tagline, background, ink, accent):
    c = Canvas(140, 50, background=background)
    # a small mower-blade mark left of the word
    c.circle((22, 25), 15, fill=accent, outline=ink, width=2)
    for k in range(3):
        a = math.radians(90 + 120 * k)
        c.line([(22, 25), (22 + 13 * math.cos(a), 25 + 13 * math.sin(a))], ink, 3)
    c.circle((22, 25), 4, fill=ink, outline=None)
    c.text((44, 22), word, size=21, color=ink, bold=True, anchor="lm")
    c.text((45, 40), tagline, size=8, color=ink, anchor="lm")
    return c.save(path)


# --- model front pages -----------------------------------------------------
MODELS = [
    # file, heading, family, body length, size word
    ("KAVRO_OSTREL_K40_FRONT_PAGE.png", "Ostrel S", "ostrel", 230, "K40"),
    ("KAVRO_OSTREL_K70_FRONT_PAGE.png", "Ostrel M", "ostrel", 270, "K70"),
    ("KAVRO_OSTREL_K100_FRONT_PAGE.png", "Ostrel R", "ostrel", 300, "K100"),
    ("KAVRO_OSTREL_XK_30.png", "Ostrel XK 30", "ostrel", 215, "XK 30"),
    ("KAVRO_OSTREL_SK_50.png", "Ostrel SK 50", "ostrel", 245, "SK 50"),
    ("KAVRO_OSTREL_MK_70.png", "Ostrel MK 70", "ostrel", 275, "MK 70"),
    ("PELIX_ZARBE_FRONT_PAGE.png", "Zarbe TKV40 / TKV70", "zarbe", 260, "TKV"),
]


def front_page(path, heading, family, length, size_word):
    c = Canvas(400, 300, background=(250, 250, 246))
    c.title(heading, size=20)
    ground_y = 240
    c.ground(ground_y)
    x0 = (400 - length * 0.92) / 2 + length * 0.10
    pts = c.mower_side((x0, ground_y), length=length, family=family)
    # the model's size word on the shell, where the decal sits
    px, py = pts["panel"]
    c.label((px, py + length * 0.10), size_word, size=13, bold=True)
    return c.save(path)


# --- Connect / Disconnect button faces -------------------------------------
def plug(c, x, y, color):
    """A mains-style plug body pointing right, pins at x+30."""
    c.rect((x, y - 10, x + 22, y + 10), fill=color, outline=d.BLACK, width=2, radius=3)
    c.line([(x + 22, y - 5), (x + 30, y - 5)], d.BLACK, 3)
    c.line([(x + 22, y + 5), (x + 30, y + 5)], d.BLACK, 3)
    c.line([(x - 10, y), (x, y)], d.BLACK, 3)


def socket(c, x, y, color):
    c.rect((x, y - 12, x + 20, y + 12), fill=color, outline=d.BLACK, width=2, radius=3)
    c.line([(x + 20, y), (x + 30, y)], d.BLACK, 3)


def connect_face(path, joined):
    c = Canvas(120, 40, background=(240, 240, 240))
    colour = d.GREEN if joined else d.RED
    if joined:
        plug(c, 10, 20, colour)
        socket(c, 36, 20, colour)
        word = "Connect"
    else:
        plug(c, 4, 20, colour)
        socket(c, 38, 20, colour)
        c.line([(33, 9), (39, 31)], d.BLACK, 2)
        word = "Disconnect"
    # the word fills what the plug leaves free, shrunk until it fits
    left, right = 70 if joined else 71, 118
    size = 11
    while size > 6 and c.text_width(word, size, bold=True) > right - left:
        size -= 0.5
    c.text(((left + right) / 2, 20), word, size=size, bold=True, anchor="mm")
    return c.save(path)


# --- comms state icons -----------------------------------------------------
def comms_icon(path, fill, symbol):
    c = Canvas(45, 45, background=(240, 240, 240))
    c.circle((22.5, 22.5), 19, fill=fill, outline=d.BLACK, width=2)
    if symbol == "cross":
        c.cross((22.5, 22.5), size=20, color=d.WHITE, width=4)
    elif symbol == "dots":
        for k, x in enumerate((13, 22.5, 32)):
            c.circle((x, 22.5), 3, fill=d.WHITE, outline=None)
    elif symbol == "tick":
        c.tick((22.5, 23), size=22, color=d.WHITE, width=4)
    elif symbol == "waves":
        c.tick((22.5, 23), size=22, color=d.WHITE, width=4)
        # the flash frame: a bright ring around the steady tick
        c.circle((22.5, 22.5), 21, fill=None, outline=(20, 110, 30), width=3)
    elif symbol == "stop":
        c.rect((15, 15, 30, 30), fill=d.WHITE, outline=None)
    return c.save(path)


# --- authentication pop-ups ------------------------------------------------
KEYS = ["back", "up", "enter", "left", "down", "right"]


def keypad(c, origin, highlight, key_w=58, key_h=34):
    ox, oy = origin
    for i, name in enumerate(KEYS):
        col, row = i % 3, i // 3
        box = (ox + col * (key_w + 8), oy + row * (key_h + 8), ox + col * (key_w + 8) + key_w,
               oy + row * (key_h + 8) + key_h)
        c.key(box, name, highlight=(name in highlight), size=12)


def authentication(path, family, failed, r_model=False):
    c = Canvas(400, 300, background=(250, 250, 246))
    top = c.mower_top((95, 160), length=190, family=family, show_panel=True)
    px, py = top["panel"]
    c.circle((px, py), 10, fill=d.YELLOW, outline=d.BLACK, width=2)
    if r_model:
        keypad(c, (190, 95), highlight=("enter", "back"))
    else:
        keypad(c, (190, 95), highlight=("enter",))
    c.arrow((px + 14, py), (185, 140), color=d.ACCENT, width=2, head=9)
    if failed:
        c.circle((330, 230), 26, fill=d.RED, outline=d.BLACK, width=2)
        c.cross((330, 230), size=26, color=d.WHITE, width=5)
    return c.save(path)


# --- dock choice -----------------------------------------------------------
def dock_picture(path, service):
    c = Canvas(200, 150, background=(250, 250, 246))
    ground = 118
    c.ground(ground)
    c.dock(20, ground, length=165, facing="right")
    c.mower_side((48, ground - 6), length=105, family="ostrel")
    if service:
        # the workshop dock carries a spanner mark
        c.circle((170, 30), 14, fill=d.ACCENT, outline=d.BLACK, width=2)
        c.line([(163, 37), (177, 23)], d.WHITE, 4)
    else:
        c.circle((170, 30), 14, fill=d.GREEN, outline=d.BLACK, width=2)
        c.polygon([(162, 33), (170, 24), (178, 33)], fill=d.WHITE, outline=None)
        c.rect((165, 33, 175, 39), fill=d.WHITE, outline=None)
    return c.save(path)


# --- animated loader -------------------------------------------------------
def loader_gif(path, frames=12, size=96):
    """A ring of dots whose dark head runs round; transparent outside the dots."""
    scale = 3
    # The background is the usual dialog grey, so the smoothed edges blend into
    # it; the grey itself is then made transparent.
    key = (240, 240, 240)
    images = []
    for f in range(frames):
        img = Image.new("RGB", (size * scale, size * scale), key)
        dr = ImageDraw.Draw(img)
        cx = cy = size * scale / 2
        for k in range(frames):
            a = 2 * math.pi * k / frames - math.pi / 2
            # the lead dot is darkest; the tail fades out behind it
            age = (f - k) % frames
            shade = int(40 + 200 * age / frames)
            colour = (shade // 3, min(255, 85 + shade // 2), shade // 3)
            r = (size * 0.08 if age == 0 else size * 0.06) * scale
            x = cx + math.cos(a) * size * 0.36 * scale
            y = cy + math.sin(a) * size * 0.36 * scale
            dr.ellipse([x - r, y - r, x + r, y + r], fill=colour)
        images.append(img.resize((size, size), Image.LANCZOS))
    # one palette for all frames, so the transparent index is the same in each
    first = images[0].quantize(colors=32, method=Image.MEDIANCUT, dither=Image.NONE)
    frames_p = [first] + [im.quantize(palette=first, dither=Image.NONE) for im in images[1:]]
    palette = first.getpalette()[:96]
    index = min(range(32), key=lambda i: sum(abs(palette[3 * i + c] - key[c]) for c in range(3)))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    frames_p[0].save(path, save_all=True, append_images=frames_p[1:], duration=80, loop=0, disposal=2,
                     transparency=index, optimize=False)
    return path


def generate(resources):
    images = _out(resources, "images")
    zarbe = _out(resources, "images", "Zarbe Images")
    test_images = _out(resources, "test_images", "images")
    written = []
    written.append(logo(_out(test_images, "KAVRO_LOGO.png"), "KAVRO", "SERVICE", MAKER_GREEN, d.WHITE,
                        (120, 170, 90)))
    written.append(logo(_out(images, "PELIX_LOGO.png"), "PELIX", "SERVICE", CUSTOMER_WHITE, (20, 60, 30),
                        d.ZARBE_BODY))
    for name, heading, family, length, word in MODELS:
        written.append(front_page(_out(images, name), heading, family, length, word))
    written.append(connect_face(_out(images, "Connect.png"), joined=True))
    written.append(connect_face(_out(images, "Disconnect.png"), joined=False))
    written.append(comms_icon(_out(images, "comms_disconnected.png"), d.GREY, "cross"))
    written.append(comms_icon(_out(images, "comms_starting.png"), d.YELLOW, "dots"))
    written.append(comms_icon(_out(images, "comms_connected.png"), d.GREEN, "tick"))
    written.append(comms_icon(_out(images, "comms_connected2.png"), (90, 215, 100), "waves"))
    written.append(comms_icon(_out(images, "comms_stopping.png"), (240, 140, 30), "stop"))
    written.append(authentication(_out(images, "authenticating.png"), "ostrel", False))
    written.append(authentication(_out(images, "authentication_fail.png"), "ostrel", True))
    written.append(authentication(_out(images, "KAVRO_OSTRELR_AUTHENTICATE.png"), "ostrel", False,
                                  r_model=True))
    written.append(authentication(_out(zarbe, "PELIX_ZARBE_AUTHENTICATION.png"), "zarbe", False))
    written.append(authentication(_out(zarbe, "PELIX_ZARBE_AUTHENTICATION_FAIL.png"), "zarbe", True))
    written.append(dock_picture(_out(test_images, "dock_service.png"), True))
    written.append(dock_picture(_out(test_images, "dock_customer.png"), False))
    written.append(loader_gif(_out(test_images, "loader.gif")))
    return written

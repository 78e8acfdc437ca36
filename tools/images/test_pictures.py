"""The pictures of the built-in test records: main pictures, the small icons
shown under them and the pictures a staged test shows stage by stage.

Every drawing shows the mower from the side the step is about, with the part
concerned named and an arrow for what the technician does. First-family
pictures use the orange shell, second-family (Zarbe) pictures the green one and
R-model pictures the blue-grey one, so a wrong picture for a model stands out.

generate(resources) writes the pictures under resources/test_images/images and
resources/images and the resource list resources/test_images.qrc.
"""

import math

import drawing as dr
import picture_set
from drawing import Canvas
from picture_set import MAIN

ICON = (200, 150)


# --- scenes shared by several pictures ------------------------------------

def _side(c, family, x=70, ground=245, length=230, tilt=0.0, pivot="rear"):
    c.ground(ground)
    return c.mower_side((x, ground), length, family, tilt=tilt, pivot=pivot)


def _family_name(family):
    return {"ostrel": "", "zarbe": "Zarbe", "ostrel_r": "R model"}[family]


def _tag(c, family):
    name = _family_name(family)
    if name:
        c.corner_tag(name)


def picture_question_mark():
    c = Canvas(*MAIN)
    c.circle((200, 150), 90, fill=dr.WHITE, outline=dr.GREY, width=4)
    c.text((200, 150), "?", size=120, bold=True, color=dr.GREY, anchor="mm")
    return c


def picture_blank():
    return Canvas(*ICON, background=dr.WHITE)


# --- icons -----------------------------------------------------------------

def icon_undocked(family):
    c = Canvas(*ICON)
    c.ground(125)
    c.dock(150, 125, 50, facing="right")
    c.mower_side((30, 125), 95, family)
    c.arrow((120, 60), (40, 60), width=4, head=12)
    return c


def icon_docked(family):
    c = Canvas(*ICON)
    c.ground(125)
    c.dock(60, 125, 130, facing="right")
    c.mower_side((62, 117), 100, family)
    c.tick((175, 60), 22)
    return c


def icon_space():
    c = Canvas(*ICON)
    c.rect((15, 40, 185, 120), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2, radius=8)
    for row in range(2):
        for k in range(7):
            x = 24 + k * 23
            y = 48 + row * 22
            c.rect((x, y, x + 18, y + 17), fill=dr.WHITE, outline=dr.GREY, width=1, radius=3)
    c.rect((50, 94, 150, 114), fill=dr.YELLOW, outline=dr.BLACK, width=2, radius=4)
    c.text((100, 104), "SPACE", size=11, bold=True, anchor="mm")
    c.arrow((100, 12), (100, 88), width=4, head=12)
    return c


def icon_jack(family):
    c = Canvas(*ICON)
    c.ground(130)
    c.jack_stand(60, 130, 28)
    c.mower_side((40, 102), 120, family)
    c.arrow((170, 110), (170, 70), width=4, head=12)
    return c


def icon_cable(family):
    c = Canvas(*ICON)
    c.ground(130)
    c.laptop((8, 70, 70, 128))
    p = c.mower_side((115, 130), 75, family)
    c.usb_cable((60, 110), (p["rear"][0] + 4, p["rear"][1]))
    c.double_arrow((40, 40), (150, 40))
    return c


def icon_trim(family):
    c = Canvas(*ICON)
    c.ground(130)
    p = c.mower_side((40, 130), 130, family)
    x, y = p["top"]
    c.rect((x - 30, y - 45, x + 30, y - 35), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2, radius=3)
    c.arrow((x, y - 2), (x, y - 30), width=3, head=10)
    return c


def icon_switch_on(family="ostrel"):
    c = Canvas(*ICON)
    c.rect((60, 30, 140, 120), fill=dr.DARK_GREY, outline=dr.BLACK, width=2, radius=8)
    c.polygon([(72, 40), (128, 48), (128, 110), (72, 102)], fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2)
    c.text((100, 62), "I", size=20, bold=True, color=dr.GREEN, anchor="mm")
    c.text((100, 92), "O", size=16, color=dr.DARK_GREY, anchor="mm")
    c.arrow((165, 40), (132, 58), width=4, head=12)
    if family == "zarbe":
        c.rect((10, 60, 40, 90), fill=dr.ZARBE_BODY, outline=dr.BLACK, width=2, radius=4)
    return c


def icon_switch_plug_zarbe():
    c = Canvas(*ICON)
    c.rect((20, 30, 90, 115), fill=dr.ZARBE_BODY, outline=dr.BLACK, width=2, radius=8)
    c.polygon([(34, 40), (76, 46), (76, 104), (34, 98)], fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2)
    c.text((55, 60), "I", size=18, bold=True, color=dr.GREEN, anchor="mm")
    c.text((55, 88), "O", size=14, color=dr.DARK_GREY, anchor="mm")
    # the plug that has to sit in its socket before the switch works
    c.rect((120, 55, 160, 90), fill=dr.DARK_GREY, outline=dr.BLACK, width=2, radius=4)
    c.line([(160, 72), (192, 72)], dr.BLACK, 4)
    c.arrow((118, 72), (95, 72), width=3, head=10)
    return c


def icon_connect_usb():
    c = Canvas(*ICON)
    c.laptop((10, 30, 90, 110), "PC")
    c.usb_cable((85, 95), (170, 70))
    c.rect((175, 55, 195, 85), fill=dr.OSTREL_BODY, outline=dr.BLACK, width=2, radius=3)
    return c


def icon_connect_button():
    c = Canvas(*ICON)
    c.rect((30, 45, 170, 95), fill=dr.WHITE, outline=dr.BLACK, width=2, radius=8)
    c.text((100, 70), "Connect", size=18, bold=True, anchor="mm")
    # a mouse pointer on the button
    c.polygon([(140, 80), (140, 118), (150, 108), (158, 124), (164, 121), (156, 105), (170, 105)],
              fill=dr.WHITE, outline=dr.BLACK, width=2)
    return c


# --- inspections ---------------------------------------------------------------

def magnifier(c, centre, radius=34):
    cx, cy = centre
    c.circle(centre, radius, fill=None, outline=dr.ACCENT, width=5)
    a = math.radians(45)
    c.line([(cx + radius * math.cos(a), cy + radius * math.sin(a)),
            (cx + (radius + 34) * math.cos(a), cy + (radius + 34) * math.sin(a))], dr.ACCENT, 9)


def main_remove_blades():
    c = Canvas(*MAIN)
    p = c.mower_underside((170, 165), 230, "ostrel")
    dx, dy = p["disc"]
    r = p["disc_r"]
    bx, by = dx + r * 0.85 * math.cos(math.radians(90)), dy + r * 0.85 * math.sin(math.radians(90))
    c.arrow((bx + 10, by), (330, 230), width=4)
    c.rect((325, 222, 355, 232), fill=dr.WHITE, outline=dr.BLACK, width=1)
    return c


def main_vacuum():
    c = Canvas(*MAIN)
    p = _side(c, "ostrel", x=60, length=220)
    tx, ty = p["top"]
    c.line([(tx, ty), (tx, ty - 40), (300, ty - 40), (300, 150)], dr.DARK_GREY, 5)
    c.rect((270, 150, 340, 230), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2, radius=6)
    c.circle((305, 205), 18, fill=dr.WHITE, outline=dr.BLACK, width=2)
    c.line([(305, 205), (318, 194)], dr.RED, 3)
    return c


def main_dead_on_arrival(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=60, length=200)
    c.rect((280, 90, 360, 140), fill=dr.WHITE, outline=dr.BLACK, width=3, radius=4)
    c.rect((360, 105, 368, 125), fill=dr.BLACK, outline=None)
    c.cross((320, 115), 30)
    c.arrow((270, 120), p["top"], width=3, color=dr.GREY)
    _tag(c, family)
    return c


def main_case_inspection(family):
    c = Canvas(*MAIN)
    c.mower_top((170, 165), 210, family, show_panel=True)
    magnifier(c, (250, 120))
    _tag(c, family)
    return c


def main_switch_inspection():
    c = Canvas(*MAIN)
    p = _side(c, "ostrel", x=90, length=230)
    rx, ry = p["rear"]
    c.rect((rx - 4, ry - 14, rx + 12, ry + 10), fill=dr.YELLOW, outline=dr.BLACK, width=2)
    magnifier(c, (rx + 4, ry - 2), 30)
    return c


def main_usb_inspection():
    c = Canvas(*MAIN)
    c.rect((80, 80, 320, 220), fill=dr.OSTREL_BODY, outline=dr.BLACK, width=2, radius=10)
    c.rect((170, 130, 230, 160), fill=dr.DARK_GREY, outline=dr.BLACK, width=2, radius=3)
    c.rect((180, 140, 220, 150), fill=dr.LIGHT_GREY, outline=None)
    c.arrow((200, 250), (200, 168), width=4)
    c.rect((185, 250, 215, 285), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2)
    return c


def main_height_of_cut():
    c = Canvas(*MAIN)
    p = _side(c, "ostrel", x=50, length=230)
    tx, ty = p["top"]
    c.circle((tx, ty - 25), 18, fill=dr.WHITE, outline=dr.BLACK, width=2)
    c.curved_arrow((tx, ty - 25), 28, 200, 340, width=3, head=10)
    for k in range(3):
        y = 215 - k * 18
        c.line([(320, y), (350, y)], dr.ACCENT, 3)
    c.double_arrow((335, 250), (335, 175), color=dr.ACCENT)
    return c


def main_castor_wheels():
    c = Canvas(*MAIN)
    p = _side(c, "ostrel", x=60, length=240)
    fx, fy = p["front_wheel"]
    magnifier(c, (fx, fy), 30)
    c.curved_arrow((fx, fy - 70), 22, 180, 0 + 360, width=3, head=10)
    return c


def main_wheel_inspection(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=110, length=230)
    rx, ry = p["rear_wheel"]
    magnifier(c, (rx, ry), 44)
    _tag(c, family)
    return c


def main_connect_mower(family):
    c = Canvas(*MAIN)
    c.ground(250)
    c.dock(140, 250, 230, facing="right")
    p = c.mower_side((150, 242), 190, family)
    c.laptop((10, 140, 110, 245), "YAVO")
    c.usb_cable((100, 225), (p["rear"][0] + 4, p["rear"][1]))
    _tag(c, family)
    return c


# --- measurement and actuator tests ----------------------------------------

def panel_leds(family, red_on, green_on):
    c = Canvas(*MAIN)
    m = c.mower_top((200, 175), 220, family, show_panel=True)
    px, py = m["panel"]
    c.led((px - 24, py), dr.RED, red_on)
    c.led((px + 24, py), dr.GREEN, green_on)
    _tag(c, family)
    return c


def main_self_test(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=170, length=200)
    c.laptop((10, 130, 120, 240), "running")
    c.usb_cable((110, 220), (p["rear"][0] - 6, p["rear"][1]))
    c.curved_arrow((265, 95), 28, 0, 300, color=dr.ACCENT, width=4)
    _tag(c, family)
    return c


def battery_symbol(c, box, level=0.6, bolt=True):
    x0, y0, x1, y1 = box
    c.rect(box, fill=dr.WHITE, outline=dr.BLACK, width=3, radius=4)
    c.rect((x1, y0 + (y1 - y0) * 0.3, x1 + 8, y0 + (y1 - y0) * 0.7), fill=dr.BLACK, outline=None)
    c.rect((x0 + 5, y0 + 5, x0 + 5 + (x1 - x0 - 10) * level, y1 - 5), fill=dr.GREEN, outline=None)
    if bolt:
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        h = (y1 - y0) * 0.4
        c.polygon([(mx + 4, my - h), (mx - 8, my + 2), (mx, my + 2), (mx - 4, my + h), (mx + 8, my - 2), (mx, my - 2)],
                  fill=dr.YELLOW, outline=dr.BLACK, width=1)


def main_battery(family):
    c = Canvas(*MAIN)
    c.ground(250)
    c.dock(120, 250, 250, facing="right")
    c.mower_side((130, 242), 200, family)
    battery_symbol(c, (40, 70, 140, 120))
    _tag(c, family)
    return c


def main_drive_motor(family):
    c = Canvas(*MAIN)
    c.ground(255)
    c.jack_stand(150, 255, 40)
    p = c.mower_side((90, 215), 230, family)
    rx, ry = p["rear_wheel"]
    c.curved_arrow((rx, ry), 52, 200, 330, width=4)
    _tag(c, family)
    return c


def main_tilt(family, side="left"):
    c = Canvas(*MAIN)
    if side in ("front", "back"):
        p = _side(c, family, x=80, length=220, tilt=18, pivot="rear" if side == "front" else "front")
        c.arrow((p["front"][0] + 10, 200), (p["front"][0] + 10, 120), width=4)
    else:
        c.ground(250)
        cx = 200
        # seen from the rear: a body with both wheels, one side raised
        ang = math.radians(14 if side == "left" else -14)
        pts = [(-110, 0), (110, 0), (100, -70), (-100, -70)]
        rot = [(cx + x * math.cos(ang) - y * math.sin(ang), 240 + x * math.sin(ang) + y * math.cos(ang))
               for x, y in pts]
        c.polygon(rot, fill=dr.BODY_COLOURS[family], outline=dr.BLACK, width=2)
        c.arrow((cx + (-150 if side == "left" else 150), 230), (cx + (-150 if side == "left" else 150), 140), width=4)
    _tag(c, family)
    return c


def main_tilt_sequence(family):
    c = Canvas(*MAIN)
    cx, cy = 200, 152
    m = c.mower_top((cx, cy), 130, family, show_panel=False)
    # the order of the lifts, by number only: a word would stay English in any language
    sides = ((m["left"], "1"), (m["front"], "2"), (m["right"], "3"), (m["rear"], "4"))
    for (x, y), number in sides:
        dx, dy = x - cx, y - cy
        n = math.hypot(dx, dy)
        c.arrow((x + dx / n * 8, y + dy / n * 8), (x + dx / n * 40, y + dy / n * 40), width=4)
        if dx == 0:
            c.label((x + 48, y + dy / n * 26), number, size=12, bold=True)
        else:
            c.label((x + dx / n * 56, y), number, size=12, bold=True)
    _tag(c, family)
    return c


def main_cutter(family):
    c = Canvas(*MAIN)
    p = c.mower_underside((170, 165), 230, family, blades=False)
    c.curved_arrow(p["disc"], p["disc_r"] + 14, 220, 500, width=4)
    _tag(c, family)
    return c


def main_put_down(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=80, length=230)
    c.arrow((p["front"][0], 80), (p["front"][0], 180), width=4)
    _tag(c, family)
    return c


def main_lift_front(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=80, length=230, tilt=16)
    c.arrow((p["front"][0] + 5, 190), (p["front"][0] + 5, 100), width=4)
    _tag(c, family)
    return c


def main_sound(family):
    c = Canvas(*MAIN)
    p = _side(c, family, x=50, length=230)
    tx, ty = p["top"]
    for k in range(3):
        r = 30 + k * 22
        c.arc((tx + 40 - r, ty - 40 - r, tx + 40 + r, ty - 40 + r), 300, 360 + 20, dr.ACCENT, 4)
    _tag(c, family)
    return c


KEYPAD_KEYS = ["back", "enter", "left", "right", "down", "up"]


def keypad_step(family, index):
    """Keypad of the first and second family; `index` is the key to press (0 to 5)."""
    c = Canvas(*MAIN)
    c.rect((70, 50, 330, 260), fill=dr.BODY_COLOURS[family], outline=dr.BLACK, width=2, radius=16)
    c.rect((95, 70, 305, 240), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=2, radius=10)
    enter = "\u2713" if family == "zarbe" else "OK"
    layout = {"back": ((110, 85, 170, 125), "\u21a9"), "enter": ((230, 85, 290, 125), enter),
              "up": ((170, 135, 230, 170), "\u25b2"), "left": ((110, 170, 170, 205), "\u25c0"),
              "right": ((230, 170, 290, 205), "\u25b6"), "down": ((170, 195, 230, 230), "\u25bc")}
    for name, (box, text) in layout.items():
        c.key(box, text, highlight=(name == KEYPAD_KEYS[index]), size=16)
    _tag(c, family)
    return c


def keypad_r_step(index):
    c = Canvas(*MAIN)
    c.rect((60, 60, 340, 250), fill=dr.R_BODY, outline=dr.BLACK, width=2, radius=16)
    c.rect((80, 75, 320, 120), fill=(200, 225, 200), outline=dr.BLACK, width=2, radius=4)
    for k in range(6):
        col, row = k % 3, k // 3
        x, y = 95 + col * 75, 135 + row * 55
        c.key((x, y, x + 60, y + 45), str(k + 1), highlight=(k == index), size=16)
    _tag(c, "ostrel_r")
    return c


def stop_button_step(index):
    """Top view: the stop button is pressed at five positions around its edge."""
    c = Canvas(*MAIN)
    c.mower_top((200, 170), 230, "ostrel", show_panel=False)
    c.circle((200, 150), 48, fill=dr.RED, outline=dr.BLACK, width=3)
    c.text((200, 150), "STOP", size=16, bold=True, color=dr.WHITE, anchor="mm")
    for k in range(5):
        a = math.radians(-90 + k * 72)
        x, y = 200 + 66 * math.cos(a), 150 + 66 * math.sin(a)
        on = (k == index)
        c.circle((x, y), 11, fill=dr.YELLOW if on else dr.WHITE, outline=dr.BLACK, width=2)
        c.text((x, y), str(k + 1), size=11, bold=on, anchor="mm")
        if on:
            c.arrow((200 + 108 * math.cos(a), 150 + 108 * math.sin(a)), (200 + 80 * math.cos(a), 150 + 80 * math.sin(a)),
                    width=4)
    return c


def main_yaw(family):
    c = Canvas(*MAIN)
    c.mower_top((200, 165), 170, family, show_panel=False)
    c.curved_arrow((200, 165), 115, 200, 380, width=5)
    _tag(c, family)
    return c


def main_perimeter(family):
    c = Canvas(*MAIN)
    c.rect((20, 50, 380, 270), fill=None, outline=dr.ACCENT, width=4, radius=20)
    c.ground(250, 40, 360)
    c.dock(150, 250, 200, facing="right")
    c.mower_side((160, 242), 170, family)
    _tag(c, family)
    return c


def main_connect_test(family):
    c = Canvas(*MAIN)
    c.ground(250)
    c.dock(100, 250, 250, facing="right")
    p = c.mower_side((110, 242), 200, family)
    tx, ty = p["top"]
    for k in range(4):
        h = 12 + k * 12
        c.rect((270 + k * 18, 120 - h, 282 + k * 18, 120), fill=dr.GREEN, outline=dr.BLACK, width=1)
    _tag(c, family)
    return c


def main_connectivity_zarbe():
    c = main_connect_test("zarbe")
    return c


# --- R-model pictures ---------------------------------------------------------

def tactile_step(side):
    c = Canvas(*MAIN)
    m = c.mower_top((200, 152), 130, "ostrel_r", show_panel=True)
    target = {"front": m["front"], "rear": m["rear"], "left": m["left"], "right": m["right"], None: None}[side]
    if target:
        x, y = target
        dx, dy = x - 200, y - 152
        n = math.hypot(dx, dy)
        c.arrow((x + dx / n * 48, y + dy / n * 48), (x + dx / n * 6, y + dy / n * 6), width=5)
    else:
        for t in (m["front"], m["rear"], m["left"], m["right"]):
            x, y = t
            dx, dy = x - 200, y - 152
            n = math.hypot(dx, dy)
            c.arrow((x + dx / n * 44, y + dy / n * 44), (x + dx / n * 6, y + dy / n * 6), width=3)
    _tag(c, "ostrel_r")
    return c


def lcd_screen(pattern):
    c = Canvas(*MAIN)
    c.rect((60, 50, 340, 260), fill=dr.R_BODY, outline=dr.BLACK, width=2, radius=14)
    x0, y0, x1, y1 = 85, 70, 315, 220
    if pattern == "normal":
        c.rect((x0, y0, x1, y1), fill=(200, 225, 200), outline=dr.BLACK, width=2)
        c.text(((x0 + x1) / 2, (y0 + y1) / 2), "LCD", size=36, bold=True, anchor="mm")
    elif pattern in ("black", "white"):
        c.rect((x0, y0, x1, y1), fill=dr.BLACK if pattern == "black" else dr.WHITE, outline=dr.BLACK, width=2)
    elif pattern.startswith("chess"):
        invert = pattern.endswith("invert")
        n = 23
        for i in range(10):
            for j in range(6):
                dark = (i + j) % 2 == (1 if invert else 0)
                c.rect((x0 + i * n, y0 + j * 25, x0 + (i + 1) * n, y0 + (j + 1) * 25),
                       fill=dr.BLACK if dark else dr.WHITE, outline=None)
        c.rect((x0, y0, x1, y1), fill=None, outline=dr.BLACK, width=2)
    elif pattern.startswith("lines"):
        invert = pattern.endswith("invert")
        for j in range(10):
            dark = j % 2 == (1 if invert else 0)
            c.rect((x0, y0 + j * 15, x1, y0 + (j + 1) * 15), fill=dr.BLACK if dark else dr.WHITE, outline=None)
        c.rect((x0, y0, x1, y1), fill=None, outline=dr.BLACK, width=2)
    names = {"normal": "Check every pixel of the display", "black": "All black", "white": "All white",
             "chess": "Chessboard", "chess_invert": "Chessboard, inverted", "lines": "Lines",
             "lines_invert": "Lines, inverted"}
    return c


def main_clear_errors():
    c = Canvas(*MAIN)
    c.rect((60, 50, 340, 260), fill=dr.R_BODY, outline=dr.BLACK, width=2, radius=14)
    c.rect((85, 70, 315, 170), fill=(200, 225, 200), outline=dr.BLACK, width=2)
    c.text((200, 105), "ERROR", size=26, bold=True, color=dr.RED, anchor="mm")
    c.key((165, 190, 235, 240), "OK", highlight=True, size=16)
    return c


# --- pictures of the test base and the results page ---------------------------

# The result icon's label gets about 150 x 114 pixels above the page's PASS and FAIL
# buttons; the picture keeps a margin inside that.
RESULT = (100, 100)


def result_picture(passed):
    """The result icon of a finished test or operation and of the result box."""
    c = Canvas(*RESULT, background=dr.WHITE)
    colour = dr.GREEN if passed else dr.RED
    c.circle((50, 38), 32, fill=colour, outline=dr.BLACK, width=3)
    if passed:
        c.tick((50, 40), size=38, color=dr.WHITE, width=7)
    else:
        c.cross((50, 38), size=36, color=dr.WHITE, width=7)
    c.text((50, 88), "PASS" if passed else "FAIL", size=17, bold=True, color=colour, anchor="mm")
    return c


HOURGLASS = (40, 56)


def hour_glass(frame):
    """Frame 0 to 4 of the hour-glass a test shows while it waits on the mower: the
    sand runs from the upper bulb into the lower one, frame by frame."""
    c = Canvas(*HOURGLASS, background=dr.WHITE)
    sand = dr.YELLOW
    top, neck, bottom = 8, 28, 48
    left, right, mid = 8, 32, 20
    c.rect((4, 3, 36, 8), fill=dr.DARK_GREY, outline=None)
    c.rect((4, 48, 36, 53), fill=dr.DARK_GREY, outline=None)
    upper = 1.0 - frame / 4.0      # share of the sand still above the neck
    if upper > 0:
        y = neck - (neck - top) * upper
        half = (right - left) / 2 * (neck - y) / (neck - top)
        c.polygon([(mid - half, y), (mid + half, y), (mid, neck)], fill=sand, outline=None)
    if upper < 1:
        y = bottom - (bottom - neck) * (1 - upper) * 0.8
        half = (right - left) / 2 * (y - neck) / (bottom - neck)
        c.polygon([(mid - half, y), (mid + half, y), (right, bottom), (left, bottom)], fill=sand, outline=None)
        c.line([(mid, neck), (mid, y)], sand, 2)
    c.polygon([(left, top), (right, top), (mid, neck)], fill=None, outline=dr.BLACK, width=2)
    c.polygon([(mid, neck), (right, bottom), (left, bottom)], fill=None, outline=dr.BLACK, width=2)
    return c


def redo_icon():
    """The face of the Re-Run button of a row on the results page."""
    c = Canvas(36, 36, background=dr.WHITE)
    c.curved_arrow((18, 18), 12, 20, 320, color=dr.ACCENT, width=4, head=10)
    return c


def vacuum_tester():
    """The customer edition's vacuum tester, which both vacuum tests show."""
    c = Canvas(*MAIN)
    # the tester: a case with a gauge, a pump handle and the hose with its seal cup
    c.rect((60, 70, 220, 230), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=3, radius=10)
    c.circle((140, 130), 42, fill=dr.WHITE, outline=dr.BLACK, width=3)
    for k in range(7):
        a = math.radians(150 + 40 * k)
        c.line([(140 + 34 * math.cos(a), 130 + 34 * math.sin(a)),
                (140 + 40 * math.cos(a), 130 + 40 * math.sin(a))], dr.BLACK, 2)
    c.line([(140, 130), (140 + 30 * math.cos(math.radians(250)), 130 + 30 * math.sin(math.radians(250)))],
           dr.RED, 3)
    c.circle((140, 130), 4, fill=dr.BLACK, outline=None)
    c.text((140, 196), "VACUUM", size=13, bold=True, anchor="mm")
    c.rect((90, 44, 190, 56), fill=dr.DARK_GREY, outline=dr.BLACK, width=2, radius=4)
    c.rect((134, 56, 146, 70), fill=dr.DARK_GREY, outline=None)
    c.line([(220, 200), (270, 200), (300, 170), (330, 170)], dr.DARK_GREY, 6)
    c.polygon([(330, 150), (360, 140), (360, 200), (330, 190)], fill=dr.ACCENT, outline=dr.BLACK, width=2)
    return c


# --- the list of pictures -------------------------------------------------------

def pictures():
    """(resource path relative to resources/, drawing) for every picture."""
    T, Z, I = picture_set.TEST, picture_set.ZARBE, picture_set.IMAGES
    out = [
        (T + "blank.png", picture_blank()),
        (T + "questionMark.png", picture_question_mark()),
        (T + "undocked.png", icon_undocked("ostrel")),
        (T + "docked.png", icon_docked("ostrel")),
        (T + "space_bar.png", icon_space()),
        (T + "jack up mower.png", icon_jack("ostrel")),
        (T + "check_cable_length.png", icon_cable("ostrel")),
        (T + "remove_trim.png", icon_trim("ostrel")),
        (Z + "PELIX_ZARBE_UNDOCKED.png", icon_undocked("zarbe")),
        (Z + "PELIX_ZARBE_DOCKED.png", icon_docked("zarbe")),
        (Z + "PELIX_ZARBE_JACK_UP_MOWER.png", icon_jack("zarbe")),
        (Z + "PELIX_ZARBE_Cable_Length.png", icon_cable("zarbe")),
        (Z + "PELIX_ZARBE_REMOVE_TRIM.png", icon_trim("zarbe")),
        (I + "switch_on.png", icon_switch_on()),
        (I + "connect_usb.png", icon_connect_usb()),
        (I + "Switch_on-Plug_Zarbe_200-150.png", icon_switch_plug_zarbe()),
        (I + "Connect_Button_200-150.png", icon_connect_button()),
        # inspections and operator checks
        (T + "remove_blades.png", main_remove_blades()),
        (T + "vacuum_test.png", main_vacuum()),
        (T + "dead_on_arrival.png", main_dead_on_arrival("ostrel")),
        (Z + "PELIX_ZARBE_DEAD_ON_ARRIVAL.png", main_dead_on_arrival("zarbe")),
        (T + "shell_inspection.bmp", main_case_inspection("ostrel")),
        (Z + "PELIX_ZARBE_CASE_INSPECTION.png", main_case_inspection("zarbe")),
        (T + "test_switch_inspection.png", main_switch_inspection()),
        (T + "test_usb_inspection.png", main_usb_inspection()),
        (T + "test_height_of_cut.png", main_height_of_cut()),
        (T + "test_check_castor_wheels.png", main_castor_wheels()),
        (T + "wheel_inspection.png", main_wheel_inspection("ostrel")),
        (Z + "PELIX_ZARBE_WHEEL_INSPECTION.png", main_wheel_inspection("zarbe")),
        (T + "connect_mower.png", main_connect_mower("ostrel")),
        (Z + "PELIX_ZARBE_CONNECT_MOWER.png", main_connect_mower("zarbe")),
        # measurement and actuator tests
        (T + "test_leds.png", panel_leds("ostrel", True, True)),
        (T + "test_self_test.png", main_self_test("ostrel")),
        (Z + "PELIX_ZARBE_TEST_SELF_TEST.png", main_self_test("zarbe")),
        (T + "test_battery_charging.png", main_battery("ostrel")),
        (Z + "PELIX_ZARBE_TEST_BATTERY_CHARGING.png", main_battery("zarbe")),
        (T + "drive_motor_test.bmp", main_drive_motor("ostrel")),
        (Z + "PELIX_ZARBE_TEST_DRIVE_MOTOR.png", main_drive_motor("zarbe")),
        (T + "test_tilt.png", main_tilt_sequence("ostrel")),
        (Z + "PELIX_ZARBE_TILT_TEST.png", main_tilt_sequence("zarbe")),
        (T + "test_cutter.png", main_cutter("ostrel")),
        (Z + "PELIX_ZARBE_TEST_CUTTER.png", main_cutter("zarbe")),
        (I + "Kavro_OstrelS_Down.png", main_put_down("ostrel")),
        (Z + "PELIX_ZARBE_PUT_DOWN.png", main_put_down("zarbe")),
        (T + "liftup_test.png", main_lift_front("ostrel")),
        (Z + "PELIX_ZARBE_TEST_LIFTUP.png", main_lift_front("zarbe")),
        (T + "sound_test.png", main_sound("ostrel")),
        (Z + "PELIX_ZARBE_SOUND_TEST.png", main_sound("zarbe")),
        (T + "test_yaw_sensor.png", main_yaw("ostrel")),
        (Z + "PELIX_ZARBE_TEST_YAW_SENSOR.png", main_yaw("zarbe")),
        (T + "test_perimeter_wire.png", main_perimeter("ostrel")),
        (Z + "PELIX_ZARBE_TEST_PEIMETER_WIRE.png", main_perimeter("zarbe")),
        (T + "connect_test.png", main_connect_test("ostrel")),
        (Z + "PELIX_ZARBE_SET_CONNECTIVITY.png", main_connectivity_zarbe()),
        # R-model tests
        (T + "KAVRO_OSTREL_R_TACTILE_TEST.png", tactile_step(None)),
        (T + "tilt_test_r.png", main_tilt_sequence("ostrel_r")),
        (T + "KAVRO_OSTREL_R_LIFT_UP_TEST.png", main_lift_front("ostrel_r")),
        (T + "KAVRO_OSTREL_R_BATTERY_TEST.png", main_battery("ostrel_r")),
        (T + "drive_motor_test_r.png", main_drive_motor("ostrel_r")),
        (T + "KAVRO_OSTREL_R_CLEAR_ERRORS.png", main_clear_errors()),
        # the test base, the results page and the customer edition's vacuum tests
        (I + "Pass.png", result_picture(True)),
        (I + "Fail.png", result_picture(False)),
        (I + "redo_test.png", redo_icon()),
        (I + "YAVO_for_Pelix/Pelix_Vacuum Tester.png", vacuum_tester()),
    ]
    for k in range(5):
        out.append((I + "HourGlass%d.png" % (k + 1), hour_glass(k)))
    leds = [("BOTH_OFF", False, False), ("BOTH_ON", True, True), ("GREEN_ON", False, True), ("RED_ON", True, False)]
    for name, red, green in leds:
        out.append((T + "KAVRO_OSTREL_TEST_LEDS_%s.png" % name, panel_leds("ostrel", red, green)))
        out.append((Z + "PELIX_ZARBE_TEST_LEDS_%s.png" % name, panel_leds("zarbe", red, green)))
    for k in range(6):
        out.append((T + "KAVRO_OSTREL_TEST_KEYPAD_%d.png" % (k + 1), keypad_step("ostrel", k)))
        out.append((Z + "PELIX_ZARBE_TEST_KEYPAD_%d.png" % (k + 1), keypad_step("zarbe", k)))
        out.append((T + "KAVRO_OSTRELR_KEYPAD_TEST_%d.png" % (k + 1), keypad_r_step(k)))
    for k in range(5):
        out.append((T + "StopButton_%d.png" % (k + 1), stop_button_step(k)))
    for side in ("front", "rear", "left", "right"):
        out.append((T + "KAVRO_OSTREL_R_TACTILE_TEST_%s.png" % side.upper(), tactile_step(side)))
    lcd = [("test_lcd.png", "normal"), ("test_lcd_black_box.png", "black"), ("test_lcd_white_box.png", "white"),
           ("test_lcd_chessboard.png", "chess"), ("test_lcd_chessboard_invert.png", "chess_invert"),
           ("test_lcd_lines.png", "lines"), ("test_lcd_lines_invert.png", "lines_invert")]
    for name, pattern in lcd:
        out.append((T + name, lcd_screen(pattern)))
    return out


def generate(resources):
    return picture_set.write(resources, pictures(), "test_images.qrc")

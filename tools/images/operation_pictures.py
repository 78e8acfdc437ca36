"""Pictures of the service operations: the mower settings (connect mode, flash
reset, region, mode, model, PIN reset, serial number), the firmware update and
the repair work that the built-in operation records and the setting pages name.

Run through the shared driver:
    /usr/bin/python3 tools/images/generate.py operation_pictures

As with the test pictures, first-family drawings use the orange shell and
second-family (Zarbe) drawings the green one, so a picture of the wrong family
stands out on a page. Each setting picture shows the state the technician is
about to choose, so the two pictures of a choice are told apart at a glance.

generate(resources) writes the pictures under resources/test_images/images and
resources/images and the resource list resources/operation_pictures.qrc.
"""

import drawing as dr
import picture_set
from drawing import Canvas
from picture_set import MAIN

FAMILY_NAME = {"ostrel": "Kavro Ostrel", "zarbe": "Pelix Zarbe"}


def _mower(c, family, x=60, ground=240, length=210):
    c.ground(ground)
    return c.mower_side((x, ground), length, family)


def _tag(c, family):
    c.corner_tag(FAMILY_NAME[family])


def _signal_bars(c, x, y, on):
    """Four rising bars; struck through when the mower keeps no connection."""
    for k in range(4):
        h = 12 + k * 12
        fill = dr.GREEN if on else dr.LIGHT_GREY
        c.rect((x + k * 18, y - h, x + 12 + k * 18, y), fill=fill, outline=dr.BLACK, width=1)
    if not on:
        c.line([(x - 8, y + 6), (x + 72, y - 62)], dr.RED, 5)


def connect_mode(family, connected):
    c = Canvas(*MAIN)
    p = _mower(c, family)
    tx, ty = p["top"]
    c.line([(tx, ty), (tx, ty - 40)], dr.BLACK, 3)
    c.circle((tx, ty - 44), 5, fill=dr.ACCENT if connected else dr.GREY, outline=dr.BLACK, width=1)
    _signal_bars(c, 290, 130, connected)
    _tag(c, family)
    return c


def reset_flash(family):
    c = Canvas(*MAIN)
    _mower(c, family, x=40, length=180)
    # a memory chip with its legs and an arrow going round it
    c.rect((250, 90, 340, 170), fill=dr.CHASSIS, outline=dr.BLACK, width=2, radius=4)
    for k in range(5):
        y = 98 + k * 15
        c.line([(240, y), (250, y)], dr.BLACK, 3)
        c.line([(340, y), (350, y)], dr.BLACK, 3)
    c.curved_arrow((295, 130), 68, 200, 500, color=dr.ARROW, width=4)
    _tag(c, family)
    return c


def reset_pin(family):
    c = Canvas(*MAIN)
    m = c.mower_top((110, 160), 190, family, show_panel=True)
    # the keypad on the panel, the PIN dots crossed out
    c.rect((230, 70, 380, 230), fill=dr.WHITE, outline=dr.BLACK, width=2, radius=8)
    for row in range(3):
        for col in range(3):
            x0 = 245 + col * 45
            y0 = 120 + row * 35
            c.key((x0, y0, x0 + 35, y0 + 28), str(1 + col + 3 * row), size=11)
    c.rect((245, 80, 365, 110), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=1, radius=4)
    c.text((305, 95), "* * * *", size=16, bold=True, anchor="mm")
    c.line([(245, 110), (365, 80)], dr.RED, 3)
    c.arrow((200, 160), (m["panel"][0] + 20, m["panel"][1]), width=3)
    _tag(c, family)
    return c


def serial_plate(family):
    c = Canvas(*MAIN)
    m = c.mower_underside((110, 160), 190, family, blades=False)
    # the type plate under the mower, drawn large beside it
    c.rect((220, 90, 385, 200), fill=dr.WHITE, outline=dr.BLACK, width=2, radius=6)
    c.text((302, 108), FAMILY_NAME[family], size=12, bold=True, anchor="mm")
    c.text((232, 135), "S/N", size=12, anchor="lm")
    c.rect((270, 124, 375, 146), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=1)
    c.text((322, 135), "#########" if family == "ostrel" else "####-#######", size=11, anchor="mm")
    c.arrow((215, 145), (m["castor"][0] + 40, m["castor"][1] + 60), width=3)
    _tag(c, family)
    return c


def mode(family, development):
    c = Canvas(*MAIN)
    _mower(c, family, x=40, length=180)
    if development:
        # a wrench over a screen of code
        c.rect((240, 70, 380, 170), fill=dr.DARK_GREY, outline=dr.BLACK, width=2, radius=4)
        for k, w in enumerate((90, 60, 110, 70)):
            c.line([(255, 88 + k * 20), (255 + w, 88 + k * 20)], dr.YELLOW, 3)
        c.line([(250, 215), (330, 150)], dr.GREY, 10)
        c.circle((335, 146), 14, fill=dr.GREY, outline=dr.BLACK, width=2)
    else:
        # a sealed box with a tick: the mower as the owner gets it
        c.rect((255, 90, 365, 180), fill=(205, 170, 120), outline=dr.BLACK, width=2)
        c.line([(255, 120), (365, 120)], dr.BLACK, 2)
        c.tick((310, 150), 40)
    _tag(c, family)
    return c


def region(korea):
    c = Canvas(*MAIN)
    c.circle((200, 155), 95, fill=(200, 225, 245), outline=dr.BLACK, width=2)
    # rough land masses; Korea's peninsula is marked with a pin when chosen
    c.polygon([(140, 100), (205, 85), (240, 120), (215, 170), (160, 160)], fill=dr.GRASS, outline=dr.BLACK, width=1)
    c.polygon([(150, 190), (200, 185), (215, 225), (170, 235)], fill=dr.GRASS, outline=dr.BLACK, width=1)
    c.polygon([(250, 125), (262, 122), (266, 150), (256, 158)], fill=dr.GRASS, outline=dr.BLACK, width=1)
    if korea:
        c.circle((258, 118), 11, fill=dr.RED, outline=dr.BLACK, width=2)
        c.line([(258, 129), (258, 142)], dr.RED, 3)
    else:
        for k in (-1, 0, 1):
            c.arc((105 + 30 * abs(k), 60, 295 - 30 * abs(k), 250), 0, 360, dr.DARK_GREY, 1)
    return c


def model_choice(highlight):
    """Both models of a pair; `highlight` is the family chosen, None for the pair itself."""
    c = Canvas(*MAIN)
    c.ground(235)
    for family, x in (("ostrel", 20), ("zarbe", 215)):
        c.mower_side((x + 20, 235), 150, family)
        c.label((x + 85, 80), FAMILY_NAME[family], size=12, bold=highlight == family)
        if highlight == family:
            c.rect((x, 60, x + 170, 250), fill=None, outline=dr.ARROW, width=4, radius=10)
    if highlight is None:
        c.double_arrow((150, 120), (250, 120))
    return c


def firmware_update(family):
    c = Canvas(*MAIN)
    c.ground(250)
    c.dock(160, 250, 220, facing="right")
    p = c.mower_side((170, 242), 180, family)
    c.laptop((10, 110, 130, 230), "SW")
    c.usb_cable((120, 215), (p["rear"][0] - 6, p["rear"][1]))
    # the image going down the cable into the mower
    c.arrow((70, 60), (70, 100), color=dr.ACCENT, width=5)
    c.rect((45, 40, 95, 60), fill=dr.WHITE, outline=dr.BLACK, width=1)
    c.text((70, 50), "1.0.2", size=10, anchor="mm")
    _tag(c, family)
    return c


def module_swap(family, name, colour):
    c = Canvas(*MAIN)
    m = c.mower_top((120, 160), 200, family, show_panel=False)
    cx, cy = m["panel"]
    c.rect((cx - 40, cy - 25, cx + 40, cy + 25), fill=dr.CHASSIS, outline=dr.BLACK, width=2, radius=3)
    c.rect((270, 90, 370, 150), fill=colour, outline=dr.BLACK, width=2, radius=3)
    c.arrow((cx + 45, cy - 10), (262, 105), width=3)
    c.arrow((265, 140), (cx + 45, cy + 12), color=dr.GREEN, width=3)
    _tag(c, family)
    return c


def pictures():
    """(resource path relative to resources/, drawing) for every picture."""
    T, Z, I = picture_set.TEST, picture_set.ZARBE, picture_set.IMAGES
    out = [
        # settings
        (T + "set_connectivity.png", connect_mode("ostrel", True)),
        (I + "Kavro_OstrelS_NonConnect.png", connect_mode("ostrel", False)),
        (Z + "PELIX_ZARBE_NON_CONNECT.png", connect_mode("zarbe", False)),
        (T + "set_resetflash.png", reset_flash("ostrel")),
        (Z + "PELIX_ZARBE_RESET_FLASH.png", reset_flash("zarbe")),
        (T + "reset_pin.png", reset_pin("ostrel")),
        (Z + "PELIX_ZARBE_RESET_PIN.png", reset_pin("zarbe")),
        (T + "set_mode.png", serial_plate("ostrel")),
        (Z + "PELIX_ZARBE_SET_MODE.png", serial_plate("zarbe")),
        (T + "set_mode_production.png", mode("ostrel", False)),
        (T + "set_mode_development.png", mode("ostrel", True)),
        (Z + "PELIX_ZARBE_SET_MODE_PRODUCTION.png", mode("zarbe", False)),
        (Z + "PELIX_ZARBE_SET_MODE_DEVELOPMENT.png", mode("zarbe", True)),
        (T + "set_korea_region.png", region(True)),
        (I + "set_other_region.png", region(False)),
        (I + "set_model.png", model_choice(None)),
        (I + "set_model_ostrels.png", model_choice("ostrel")),
        (I + "set_model_zarbe.png", model_choice("zarbe")),
        # firmware update and repair work
        (T + "firmware_update.png", firmware_update("ostrel")),
        (Z + "PELIX_ZARBE_FIRMWARE_UPDATE.png", firmware_update("zarbe")),
        (T + "replace_comms_module.png", module_swap("ostrel", "comms module", dr.ACCENT)),
        (Z + "PELIX_ZARBE_SWAP_COMMS_MODULE.png", module_swap("zarbe", "comms module", dr.ACCENT)),
        (T + "replace_main_module.png", module_swap("ostrel", "main module", dr.R_BODY)),
        (Z + "PELIX_ZARBE_REPLACE_MAIN_MODULE.png", module_swap("zarbe", "main module", dr.R_BODY)),
    ]
    return out


def generate(resources):
    return picture_set.write(resources, pictures(), "operation_pictures.qrc")

"""The pictures of the repair-work records that no other module draws: the exchange
of the comms module and the replacement of the main module, for the first family
(orange shell) and the second family (Zarbe, green shell); and the Pass and Fail
pictures that every operation page shows as its outcome.

Each shows the mower from above with its cover off, the old module coming out and
the new one going in, and the unplugged USB cable, because the swap is done with
the mower disconnected. Run through the shared driver:
    /usr/bin/python3 tools/images/generate.py work_pictures

generate(resources) writes the pictures and their resource list resources/work_pictures.qrc.
"""

import os

import drawing as dr
from drawing import Canvas

MAIN = (400, 300)

TEST_DIR = "test_images/images"
ZARBE_DIR = "images/Zarbe Images"

COMMS_BOARD = (40, 120, 70)
MAIN_BOARD = (30, 90, 140)


def _open_mower(c, family):
    """The mower from above with its cover off: the bay the modules sit in."""
    m = c.mower_top((130, 160), 190, family, show_panel=False)
    c.rect((82, 105, 178, 215), fill=dr.CHASSIS, outline=dr.BLACK, width=2, radius=6)
    return m


def _empty_slot(c, box):
    """Where the module sits: an outline in the bay."""
    c.rect(box, fill=dr.DARK_GREY, outline=dr.LIGHT_GREY, width=2, radius=3)


def _unplugged_cable(c):
    c.usb_cable((20, 275), (70, 262))
    c.cross((92, 262), 9, width=3)


def _comms_module(c, box, new):
    x0, y0, x1, y1 = box
    c.rect(box, fill=COMMS_BOARD, outline=dr.BLACK, width=2, radius=3)
    # the SIM in its holder and the antenna lead
    c.rect((x0 + 8, y0 + 8, x0 + 30, y0 + 24), fill=dr.YELLOW, outline=dr.BLACK, width=1, radius=2)
    c.line([(x1 - 10, y0 + 8), (x1 - 10, y0 - 10)], dr.BLACK, 2)
    c.circle((x1 - 10, y0 - 12), 3, fill=dr.BLACK, outline=None)
    c.text(((x0 + x1) / 2, y1 - 10), "new SIM" if new else "old SIM", size=9, color=dr.WHITE, anchor="mm", bold=True)


def _main_module(c, box, new):
    x0, y0, x1, y1 = box
    c.rect(box, fill=MAIN_BOARD, outline=dr.BLACK, width=2, radius=3)
    for k in range(3):
        cx = x0 + 14 + k * 22
        c.rect((cx - 7, y0 + 10, cx + 7, y0 + 24), fill=dr.DARK_GREY, outline=dr.BLACK, width=1)
    c.rect((x0 + 6, y1 - 24, x0 + 20, y1 - 12), fill=dr.LIGHT_GREY, outline=dr.BLACK, width=1)
    c.text(((x0 + x1) / 2, y1 - 8), "new" if new else "old", size=9, color=dr.WHITE, anchor="mm", bold=True)


def _family_tag(c, family):
    if family == "zarbe":
        c.label((c.width - 8, 44), "Zarbe", size=11, anchor="r", color=dr.DARK_GREY)


def _replacement(family, title, verb, draw_module, slot, old, new, note_at, note):
    """The bay with its module gone, the old module coming out and the new one going in."""
    c = Canvas(*MAIN)
    c.title(title)
    _open_mower(c, family)
    _empty_slot(c, slot)
    c.arrow((slot[2] - 4, slot[1] + 10), (old[0] - 8, old[1] + 26), width=4)
    draw_module(c, old, new=False)
    draw_module(c, new, new=True)
    c.arrow((new[0] - 4, new[1] + 26), (slot[2] + 8, new[1] + 14), color=dr.ACCENT, width=4)
    c.label(note_at, note, size=10)
    _unplugged_cable(c)
    c.caption("Cable out: %s, reconnect, Authenticate" % verb)
    _family_tag(c, family)
    return c


def replace_comms_module(family):
    return _replacement(family, "Replace comms module", "swap", _comms_module, (96, 128, 164, 168), (240, 74, 308, 114),
                        (290, 170, 358, 210), (315, 236), "IccID read before and after")


def replace_main_module(family):
    return _replacement(family, "Replace main module", "replace", _main_module, (92, 120, 168, 196), (240, 60, 316, 136),
                        (290, 160, 366, 236), (200, 250), "serial no. and settings written back")


def verdict(passed):
    """The outcome beside the steps: a green tick or a red cross with its word."""
    c = Canvas(200, 90, background=dr.WHITE)
    colour = dr.GREEN if passed else dr.RED
    c.rect((4, 4, 196, 86), fill=dr.WHITE, outline=colour, width=4, radius=10)
    if passed:
        c.tick((48, 45), 26, color=colour, width=8)
    else:
        c.cross((48, 45), 24, color=colour, width=8)
    c.text((128, 45), "PASS" if passed else "FAIL", size=30, bold=True, color=colour, anchor="mm")
    return c


def pictures():
    """(resource path relative to resources/, drawing) for every picture."""
    T = TEST_DIR + "/"
    Z = ZARBE_DIR + "/"
    return [
        ("images/Pass.png", verdict(True)),
        ("images/Fail.png", verdict(False)),
        (T + "replace_comms_module.png", replace_comms_module("ostrel")),
        (Z + "PELIX_ZARBE_SWAP_COMMS_MODULE.png", replace_comms_module("zarbe")),
        (T + "replace_main_module.png", replace_main_module("ostrel")),
        (Z + "PELIX_ZARBE_REPLACE_MAIN_MODULE.png", replace_main_module("zarbe")),
    ]


def write_qrc(resources, paths):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/">']
    lines += ['        <file>%s</file>' % p for p in sorted(paths)]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(resources, "work_pictures.qrc"), "w") as f:
        f.write("\n".join(lines))


def generate(resources):
    written = []
    for rel, canvas in pictures():
        canvas.save(os.path.join(resources, rel))
        written.append(rel)
    write_qrc(resources, written)
    return written

"""The main pictures of the firmware update: the mower in its dock, joined to the PC by
the USB cable, with the new image on its way from the PC to the mower. First-family
pictures use the orange shell, the second family (Zarbe) the green one.

generate(resources) writes the pictures and the resource list resources/update_images.qrc.
"""

import os

import drawing as dr
from drawing import Canvas

MAIN = (500, 300)


def firmware_update(family):
    c = Canvas(*MAIN)
    c.title("Update the mower's firmware")
    c.ground(250)
    c.dock(230, 250, 240, facing="right")
    p = c.mower_side((240, 242), 200, family)
    c.laptop((20, 130, 150, 245), "YAVO")
    c.usb_cable((140, 228), (p["rear"][0] + 4, p["rear"][1]))
    # the image travels from the PC to the mower, block after block
    for i in range(5):
        x = 165 + i * 14
        c.rect((x, 96, x + 10, 106), fill=dr.ACCENT, outline=dr.BLACK, width=1)
    c.arrow((160, 120), (300, 120), color=dr.ACCENT)
    c.label((330, 74), "1 in dock   2 SPACE   3 wait   4 Authenticate", size=12)
    c.caption("The mower restarts with the new firmware")
    if family == "zarbe":
        c.label((c.width - 8, 44), "Zarbe", size=11, anchor="r", color=dr.DARK_GREY)
    return c


def pictures():
    """(resource path relative to resources/, drawing) for every picture."""
    return [
        ("test_images/images/firmware_update.png", firmware_update("ostrel")),
        ("images/Zarbe Images/PELIX_ZARBE_FIRMWARE_UPDATE.png", firmware_update("zarbe")),
    ]


def write_qrc(resources, paths):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/">']
    lines += ['        <file>%s</file>' % p for p in sorted(paths)]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(resources, "update_images.qrc"), "w") as f:
        f.write("\n".join(lines))


def generate(resources):
    written = []
    for rel, canvas in pictures():
        canvas.save(os.path.join(resources, rel))
        written.append(rel)
    write_qrc(resources, written)
    return written

"""What the picture modules of the generator share: the size of a main picture,
the resource folders the pictures go to, and writing a module's pictures with the
resource list (.qrc) that builds them into the program.
"""

import os

MAIN = (400, 300)

# Resource folders below resources/, as the records and pages name them.
TEST = "test_images/images/"
ZARBE = "images/Zarbe Images/"
IMAGES = "images/"


def write_qrc(resources, name, paths):
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '    <qresource prefix="/">']
    lines += ['        <file>%s</file>' % p for p in sorted(paths)]
    lines += ['    </qresource>', '</RCC>', '']
    with open(os.path.join(resources, name), "w") as f:
        f.write("\n".join(lines))


def write(resources, pictures, qrc_name):
    """Saves each (resource path relative to resources/, drawing) and writes the
    resource list `qrc_name` of them; returns the paths written."""
    written = []
    for rel, canvas in pictures:
        canvas.save(os.path.join(resources, rel))
        written.append(rel)
    assert len(set(written)) == len(written), "a picture is listed twice"
    write_qrc(resources, qrc_name, written)
    return written

#pragma once

#include "config/ResourcePicture.h"

#include <QPixmap>
#include <QString>

// The pictures compiled into the program never change, yet every test and operation
// object shows the same hour-glass, verdict and thumbnail pictures: each is decoded
// once for the process and handed out as a copy that shares its data. A picture is
// kept in its file's own pixel format (the generated ones have a palette, a quarter
// of the memory of 32-bit pixels) and converted only when it is painted. Paths
// outside the resources (a file on disk can change) are decoded on every call. GUI
// thread only, as QPixmap is.
class ResourcePictures
{
public:
    // The picture at `path`, decoded when it is first used.
    static ResourcePicture get(const QString &path) { return ResourcePicture(path); }
    // The picture at `path`, decoded now (or taken from the earlier decoding).
    static QPixmap decoded(const QString &path);
    // How many resource pictures this process has decoded so far.
    static int decodedCount();
};

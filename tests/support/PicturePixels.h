#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

// The program keeps a resource picture in its file's pixel format, a picture loaded
// plainly comes in the screen's: pictures are compared by their pixels in one format.
inline QImage pixelsOf(const QPixmap &picture)
{
    return picture.toImage().convertToFormat(QImage::Format_ARGB32);
}

inline QImage pixelsOf(const QString &path)
{
    return pixelsOf(QPixmap(path));
}

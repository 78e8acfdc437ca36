/*
 * Decodes pictures by path and keeps those with a leading colon in one process-wide cache; other
 * paths go straight to QPixmap and stay out of the count.
 */
#include "config/ResourcePictures.h"

#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

namespace {

QHash<QString, QPixmap> &cache()
{
    static QHash<QString, QPixmap> pictures;
    return pictures;
}

} // namespace

QPixmap ResourcePictures::decoded(const QString &path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return QPixmap(path);
    // one resource, written with one slash or two after the colon
    static const QRegularExpression leadingSlashes(QStringLiteral("^:/+"));
    // Both ":/a.png" and "://a.png" become ":/a.png" and share one entry. A failed read is stored
    // as a null pixmap, so it is not tried again.
    QString key = path;
    key.replace(leadingSlashes, QStringLiteral(":/"));
    auto it = cache().constFind(key);
    if (it == cache().constEnd())
        it = cache().insert(key, QPixmap::fromImage(QImageReader(key).read(), Qt::NoFormatConversion));
    return it.value();
}

int ResourcePictures::decodedCount()
{
    return cache().size();
}

#include "config/ResourcePictures.h"

#include <QHash>
#include <QImageReader>
#include <QRegularExpression>

QPixmap ResourcePictures::get(const QString &path)
{
    if (!path.startsWith(QLatin1Char(':')))
        return QPixmap(path);
    // one resource, written with one slash or two after the colon
    static const QRegularExpression leadingSlashes(QStringLiteral("^:/+"));
    QString key = path;
    key.replace(leadingSlashes, QStringLiteral(":/"));
    static QHash<QString, QPixmap> decoded;
    auto it = decoded.constFind(key);
    if (it == decoded.constEnd())
        it = decoded.insert(key, QPixmap::fromImage(QImageReader(key).read(), Qt::NoFormatConversion));
    return it.value();
}

#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

// The lines of a service report file that begin with `prefix` ("<Test " for every
// test's line), in the order written; none when the file cannot be read.
inline QStringList reportLines(const QString &path, const QString &prefix = QStringLiteral("<Test "))
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(prefix))
            lines << line;
    }
    return lines;
}

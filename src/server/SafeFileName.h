#pragma once

#include <QString>

namespace server_files {

// True when `name` can be used as a single file name inside a folder we choose:
// not empty, at most 255 bytes, no folder separator, not "." or "..", no control
// characters and none of the characters Windows refuses in names. Names made from a
// serial number or from server data pass through here before they become paths.
inline bool isSafeFileName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.toUtf8().size() > 255)
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
        switch (c.unicode()) {
        case '/': case '\\': case ':': case '*': case '?': case '"': case '<': case '>': case '|':
            return false;
        default:
            break;
        }
    }
    return !name.endsWith(QLatin1Char(' ')) && !name.endsWith(QLatin1Char('.'));
}

}  // namespace server_files

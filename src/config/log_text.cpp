/*
 * Makes a text fit for one log line by walking its UTF-16 units once, replacing those that could
 * break, hide or reorder the line with visible escapes and copying the rest.
 */
#include "config/log_text.h"

namespace {

bool hidesOrBreaksText(ushort u)
{
    return u == 0x2028 || u == 0x2029                 // line and paragraph separators
           || u == 0x200E || u == 0x200F || u == 0x061C  // direction marks
           || (u >= 0x202A && u <= 0x202E)            // embeddings and overrides
           || (u >= 0x2066 && u <= 0x2069)            // isolates
           || u == 0xFEFF;
}

void appendHex(QString &out, const char *prefix, uint value, int width, const char *suffix)
{
    out += QLatin1String(prefix);
    out += QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0'));
    out += QLatin1String(suffix);
}

}  // namespace

QString escapeForLog(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '\n': out += QLatin1String("\\n"); continue;
        case '\r': out += QLatin1String("\\r"); continue;
        case '\t': out += QLatin1String("\\t"); continue;
        default: break;
        }
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            // The fixed width of two digits keeps the text that follows apart: unit 1 before the
            // letter "2" gives \x012, which reads back as \x01 and 2.
            appendHex(out, "\\x", u, 2, "");
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            // The pair is copied whole and ++i steps over its low half, which the next turn would
            // otherwise escape as a lone surrogate.
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate() || hidesOrBreaksText(u)) {
            appendHex(out, "\\u{", u, 4, "}");
        } else {
            out += c;
        }
    }
    return out;
}

QString escapeForLog(const QByteArray &bytes)
{
    return escapeForLog(QString::fromLatin1(bytes));
}

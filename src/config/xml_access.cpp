/*
 * Loads XML files into DOM documents, looks elements up in them by tag path and writes them back.
 * There are two ways in: loadXmlFile parses directly and keeps whatever came before an error,
 * while loadExternalXmlFile first checks size and nesting and hands out either a whole document or
 * an empty one. Lookups start from an element, usually the one getDocumentElement returns, and
 * getElementByPath goes down one level per path step with findElementByTag. Nothing is shared
 * between calls; the caller owns the document and passes it in again to save it.
 */
#include "config/xml_access.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>
#include <QXmlStreamReader>

#include "config/log_text.h"

namespace {

// Also reports failed writes: saveXmlFile calls it when write, flush or commit fails, so this log
// line does not prove that the open itself failed.
void logOpenFailure(const QString &path, const QString &error)
{
    qDebug().noquote() << "XML file namaner, failed to open file: " + escapeForLog(path) + " " + escapeForLog(error);
}

// Walks the whole document without building it: QXmlStreamReader keeps its open
// elements in a list rather than on the stack, so any depth is safe here.
bool checkNesting(const QByteArray &bytes, QString *error)
{
    QXmlStreamReader reader(bytes);
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            // The root element counts as depth 1, so with a limit of 32 the 32nd nested level
            // passes and the 33rd ends the walk at once.
            if (++depth > kExternalXmlMaxDepth) {
                *error = QStringLiteral("elements nested deeper than %1 levels (line %2)")
                             .arg(kExternalXmlMaxDepth)
                             .arg(reader.lineNumber());
                return false;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // atEnd() also turns true on a parse error, so leaving the loop does not yet mean that the
    // document was complete.
    if (reader.hasError()) {
        *error = QStringLiteral("not well-formed XML: %1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
        return false;
    }
    return true;
}

// Splits a path the way a file path is split: the last step is the text after the
// last "/", cut before its first "."; the parent is what stands before that "/".
void splitPath(const QString &path, QString *parent, QString *last)
{
    // Example: "a/b.c" gives parent "a" and last "b". A path without "/" gets the parent ".",
    // which itself splits into an empty last step; that is what ends the recursion in
    // getElementByPath.
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    QString step = slash < 0 ? path : path.mid(slash + 1);
    const int dot = step.indexOf(QLatin1Char('.'));
    if (dot >= 0)
        step.truncate(dot);
    *last = step;
    if (slash < 0)
        *parent = QStringLiteral(".");
    else if (slash == 0)
        *parent = QStringLiteral("/");
    else
        *parent = path.left(slash);
}

}  // namespace

QDomDocument loadXmlFile(const QString &path)
{
    bool parsed = false;
    return loadXmlFile(path, &parsed);
}

QDomDocument loadXmlFile(const QString &path, bool *parsed)
{
    *parsed = false;
    QDomDocument doc;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logOpenFailure(path, file.errorString());
        return doc;
    }
    // Parse errors are not logged: a broken file keeps what stood before the error.
    *parsed = doc.setContent(&file);
    return doc;
}

bool loadExternalXmlFile(const QString &path, QDomDocument *doc, QString *error)
{
    *doc = QDomDocument();
    QString why;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        logOpenFailure(path, file.errorString());
        if (error)
            *error = file.errorString();
        return false;
    }
    // Reads one byte past the limit, so a file that grows while it is read, or a
    // device without a size, is measured by what it gives.
    const QByteArray bytes = file.read(kExternalXmlMaxBytes + 1);
    // A file of exactly 1048576 bytes passes; one more byte is refused. This test comes before the
    // nesting check, so a cut-off buffer is never parsed.
    if (bytes.size() > kExternalXmlMaxBytes)
        why = QStringLiteral("larger than %1 bytes").arg(kExternalXmlMaxBytes);
    else if (file.error() != QFileDevice::NoError)
        why = file.errorString();
    else if (checkNesting(bytes, &why)) {
        QString parseError;
        int line = 0;
        if (doc->setContent(bytes, &parseError, &line))
            return true;
        *doc = QDomDocument();
        why = QStringLiteral("not well-formed XML: %1 (line %2)").arg(parseError).arg(line);
    }
    // the parser's text quotes the file (an encoding name, say)
    qDebug().noquote() << "XML file refused: " + escapeForLog(path) + ": " + escapeForLog(why);
    if (error)
        *error = why;
    return false;
}

QString xmlCarriableText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const ushort u = c.unicode();
        if (c.isHighSurrogate()) {
            // A valid pair is copied as two units and the extra ++i steps over the low half. After
            // a lone high surrogate only that unit is dropped, and the next one is judged by
            // itself.
            if (i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                out += c;
                out += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        out += c;
    }
    return out;
}

bool saveXmlFile(const QString &path, const QDomNode &node, qint64 maxBytes)
{
    // The document is serialised in memory first, so its size is known before the target file is
    // touched.
    QByteArray bytes;
    {
        QTextStream out(&bytes, QIODevice::WriteOnly);
        out.setCodec("UTF-8");
        node.save(out, 1);
        out.flush();
    }
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        qDebug().noquote() << QStringLiteral("XML file not written: %1 would be %2 bytes, more than the %3 it may have.")
                                  .arg(escapeForLog(path))
                                  .arg(bytes.size())
                                  .arg(maxBytes);
        return false;
    }
    // The bytes go to a temporary file that replaces the target only in commit(); returning
    // earlier discards it and leaves the old file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        logOpenFailure(path, file.errorString());
        return false;
    }
    // commit() alone can report success for bytes a full disk never took
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit()) {
        logOpenFailure(path, file.errorString());
        return false;
    }
    return true;
}

QDomElement getDocumentElement(const QDomDocument &doc)
{
    return doc.documentElement();
}

// Resolves the parent path first, then looks for the last step among the parent's children. For
// "A/B" it goes down to ".", which yields `start`, then finds A below it and B below A. Only the
// first match of each step is followed: if a second A holds the B, the result is null.
QDomElement getElementByPath(const QDomNode &start, const QString &path)
{
    if (start.isNull())
        return QDomElement();
    QString parentPath;
    QString last;
    splitPath(path, &parentPath, &last);
    // `start` has to be an element: a document node converts to a null element here, and every
    // path from it then resolves to null.
    if (last.isEmpty())
        return start.toElement();
    const QDomElement parent = getElementByPath(start, parentPath);
    if (parent.isNull())
        return QDomElement();
    return findElementByTag(parent.firstChild(), last);
}

// In "A, comment, B" a search for B from A returns null, because the comment converts to a null
// element and ends the loop. Indentation does no such harm, since the parser drops whitespace-only
// text.
QDomElement findElementByTag(const QDomNode &first, const QString &tag)
{
    QDomElement element = first.toElement();
    while (!element.isNull()) {
        if (element.tagName() == tag)
            return element;
        element = getNextSiblingElement(element);
    }
    return QDomElement();
}

QDomElement getNextSiblingElement(const QDomElement &element)
{
    return element.nextSibling().toElement();
}

// The keys cannot be derived from the enumerator names: ALM_ZARBE_TKV40 gives plain "Zarbe", while
// ALM_ZARBE_TKV70 keeps its suffix.
QString getModelKey(E_ALM_Type type)
{
    switch (type) {
    case ALM_OSTREL_S: return QStringLiteral("OstrelS");
    case ALM_OSTREL_R: return QStringLiteral("OstrelR");
    case ALM_OSTREL_M: return QStringLiteral("OstrelM");
    case ALM_ZARBE_TKV40: return QStringLiteral("Zarbe");
    case ALM_ZARBE_TKV70: return QStringLiteral("ZarbeTKV70");
    case ALM_OSTREL_XK30: return QStringLiteral("OstrelXK30");
    case ALM_OSTREL_SK50: return QStringLiteral("OstrelSK50");
    case ALM_OSTREL_MK70: return QStringLiteral("OstrelMK70");
    default: return QString();
    }
}

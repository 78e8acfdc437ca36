#include "config/xml_access.h"

#include <QDebug>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace {

void logOpenFailure(const QString &path, const QString &error)
{
    qDebug().noquote() << "XML file namaner, failed to open file: " + path + " " + error;
}

// Splits a path the way a file path is split: the last step is the text after the
// last "/", cut before its first "."; the parent is what stands before that "/".
void splitPath(const QString &path, QString *parent, QString *last)
{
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

bool saveXmlFile(const QString &path, const QDomNode &node)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        logOpenFailure(path, file.errorString());
        return false;
    }
    QTextStream out(&file);
    out.setCodec("UTF-8");
    node.save(out, 1);
    out.flush();
    if (out.status() != QTextStream::Ok || !file.commit()) {
        logOpenFailure(path, file.errorString());
        return false;
    }
    return true;
}

QDomElement getDocumentElement(const QDomDocument &doc)
{
    return doc.documentElement();
}

QDomElement getElementByPath(const QDomNode &start, const QString &path)
{
    if (start.isNull())
        return QDomElement();
    QString parentPath;
    QString last;
    splitPath(path, &parentPath, &last);
    if (last.isEmpty())
        return start.toElement();
    const QDomElement parent = getElementByPath(start, parentPath);
    if (parent.isNull())
        return QDomElement();
    return findElementByTag(parent.firstChild(), last);
}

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

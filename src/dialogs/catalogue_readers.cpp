/*
 * Turns one edition section of an XML catalogue into plain values. LoadCatalogueSection opens the
 * document and finds the section; the descriptor readers then step through a container's items
 * with walkItems, and walkChildren hands the child elements to a tag comparison that fills one
 * descriptor. A descriptor starts from its struct defaults, so a tag absent from the file leaves
 * its field as it was. Results are returned by value and nothing is kept here, so the readers can
 * run in any order.
 */
#include "dialogs/catalogue_readers.h"

#include <QDebug>
#include <QDomDocument>

#include "config/xml_access.h"

namespace {

// Only the first child counts: an empty element, or one that starts with a comment or a nested
// element, gives an empty text.
QString firstChildText(const QDomElement &element)
{
    return element.firstChild().toText().data();
}

// An element that is present but empty reads false, whereas an absent one leaves the descriptor's
// default, which is true for visible and enabled.
bool readBool(const QDomElement &element)
{
    return firstChildText(element) == QLatin1String("true");
}

int readId(const QDomElement &item)
{
    if (!item.hasAttribute(QStringLiteral("ID")))
        return -1;
    bool ok = false;
    // toInt also fails on an empty attribute, so ID="" gives 0 just as ID="abc" does. The apply
    // step skips only -1, so 0 is looked up like an ordinary id.
    const int id = item.attribute(QStringLiteral("ID")).toInt(&ok, 10);
    return ok ? id : 0;
}

// The first item of the container, then its siblings; `read` sees every item of
// the item tag, other tags are skipped.
template <typename Read>
void walkItems(const QDomElement &section, const QString &container, const QString &itemTag, Read read)
{
    // For the container labels and the tag label the path is /labels/label, which leads to the
    // first item; the loop continues from there through its siblings.
    QDomElement item = getElementByPath(section, QStringLiteral("/%1/%2").arg(container, itemTag));
    while (!item.isNull()) {
        if (item.tagName() == itemTag)
            read(item);
        item = getNextSiblingElement(item);
    }
}

template <typename Visit>
void walkChildren(const QDomElement &item, Visit visit)
{
    // If the first child is not an element, toElement gives a null element and no child is
    // visited; the item then has its id and otherwise the defaults.
    for (QDomElement child = item.firstChild().toElement(); !child.isNull(); child = getNextSiblingElement(child))
        visit(child);
}

QList<WidgetDescriptor> readWidgets(const QDomElement &section, const QString &container, const QString &itemTag,
                                    const QString &prefix)
{
    // The prefix gb, for example, gives gbObjectText, gbObjectVisible and gbObjectEnabled. The
    // names are built once before the walk; the lambdas may capture them by reference because they
    // run before this function returns.
    const QString textTag = prefix + QLatin1String("ObjectText");
    const QString visibleTag = prefix + QLatin1String("ObjectVisible");
    const QString enabledTag = prefix + QLatin1String("ObjectEnabled");
    QList<WidgetDescriptor> list;
    walkItems(section, container, itemTag, [&](const QDomElement &item) {
        WidgetDescriptor d;
        d.id = readId(item);
        walkChildren(item, [&](const QDomElement &child) {
            const QString tag = child.tagName();
            if (tag == textTag)
                d.text = firstChildText(child);
            else if (tag == visibleTag)
                d.visible = readBool(child);
            else if (tag == enabledTag)
                d.enabled = readBool(child);
        });
        // Appended even when no child tag matched, so an item always yields a record. If a tag
        // occurs twice within an item, the later one wins.
        list.append(d);
    });
    return list;
}

quint32 component(const QDomElement &colour, const char *name)
{
    bool ok = false;
    // A missing, negative or non-numeric attribute does not parse and counts as 0; 300 parses and
    // is cut to 255 below.
    const uint v = colour.attribute(QLatin1String(name)).toUInt(&ok, 10);
    if (!ok)
        return 0;
    return v > 255 ? 255 : v;
}

QRgb readColour(const QDomElement &colour)
{
    // Alpha is fixed at 255. With R=300, G=16 and no B the result is an opaque (255, 16, 0).
    return qRgba(int(component(colour, "R")), int(component(colour, "G")), int(component(colour, "B")), 255);
}

}  // namespace

QString ReadWindowTitle(const QDomElement &section)
{
    // Without a title element the result is empty, and gui_base::setTitle then leaves the window's
    // title alone.
    const QDomElement title = findElementByTag(section.firstChild(), QStringLiteral("windowTitle"));
    return title.isNull() ? QString() : firstChildText(title);
}

QList<WidgetDescriptor> ReadGroupBoxDescriptors(const QDomElement &section)
{
    return readWidgets(section, QStringLiteral("groupBoxes"), QStringLiteral("groupBox"), QStringLiteral("gb"));
}

QList<WidgetDescriptor> ReadLabelDescriptors(const QDomElement &section)
{
    return readWidgets(section, QStringLiteral("labels"), QStringLiteral("label"), QStringLiteral("l"));
}

QList<WidgetDescriptor> ReadLineEditDescriptors(const QDomElement &section)
{
    return readWidgets(section, QStringLiteral("lineEdits"), QStringLiteral("lineEdit"), QStringLiteral("le"));
}

QList<WidgetDescriptor> ReadPushButtonDescriptors(const QDomElement &section)
{
    return readWidgets(section, QStringLiteral("pushButtons"), QStringLiteral("pushButton"), QStringLiteral("pb"));
}

QList<RadioButtonDescriptor> ReadRadioButtonDescriptors(const QDomElement &section)
{
    QList<RadioButtonDescriptor> list;
    // Has its own tag chain instead of using readWidgets because these records carry two more
    // fields, the variable and the default check.
    walkItems(section, QStringLiteral("radioButtons"), QStringLiteral("radioButton"), [&](const QDomElement &item) {
        RadioButtonDescriptor d;
        d.id = readId(item);
        walkChildren(item, [&](const QDomElement &child) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("rbObjectText"))
                d.text = firstChildText(child);
            else if (tag == QLatin1String("rbObjectVisible"))
                d.visible = readBool(child);
            else if (tag == QLatin1String("rbObjectEnabled"))
                d.enabled = readBool(child);
            else if (tag == QLatin1String("rbObjectVariable"))
                d.variable = firstChildText(child);
            else if (tag == QLatin1String("rbObjectCheckedByDefault"))
                d.checkedByDefault = readBool(child);
        });
        list.append(d);
    });
    return list;
}

QList<PaletteDescriptor> ReadPaletteDescriptors(const QDomElement &section)
{
    QList<PaletteDescriptor> list;
    walkItems(section, QStringLiteral("palettes"), QStringLiteral("palette"), [&](const QDomElement &item) {
        PaletteDescriptor d;
        d.id = readId(item);
        walkChildren(item, [&](const QDomElement &child) {
            const QString tag = child.tagName();
            if (tag == QLatin1String("base"))
                d.base = readColour(child);
            else if (tag == QLatin1String("background"))
                d.background = readColour(child);
            else if (tag == QLatin1String("windowText"))
                d.windowText = readColour(child);
        });
        list.append(d);
    });
    return list;
}

QStringList ReadSupportedMowerNames(const QDomElement &section)
{
    QStringList names;
    const QDomElement container = getElementByPath(section, QStringLiteral("mowerTypesSupported"));
    QDomElement item = getElementByPath(container, QStringLiteral("mowerName"));
    // Logs the first name only; the loop below collects them all.
    if (!item.isNull())
        qDebug().noquote() << "Mower supported " << item.tagName() << firstChildText(item);
    while (!item.isNull()) {
        if (item.tagName() == QLatin1String("mowerName"))
            names.append(firstChildText(item));
        item = getNextSiblingElement(item);
    }
    return names;
}

QDomElement LoadCatalogueSection(const QString &path, const QString &edition, QDomDocument *doc)
{
    *doc = loadXmlFile(path);
    // The document is assigned before this lookup because the returned element belongs to it.
    return getElementByPath(getDocumentElement(*doc), QStringLiteral("/%1").arg(edition));
}

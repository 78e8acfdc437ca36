#pragma once

#include <QDomElement>
#include <QString>

#include <cstdint>

#include "config/xml_access.h"

// Value reading shared by the operation and test catalogue readers. Every
// consumer treats -1 as "no id", so an absent attribute must read as -1 while a
// present but unreadable one reads as 0.
namespace catalogue_reading {

inline int32_t intAttribute(const QDomElement &element, const QString &name)
{
    if (!element.hasAttribute(name))
        return -1;
    bool ok = false;
    const int value = element.attribute(name).toInt(&ok, 10);
    return ok ? value : 0;
}

// The text of the element's first child; empty when it has none or it is no text.
inline QString value(const QDomElement &element)
{
    return element.firstChild().toText().data();
}

inline int32_t intValue(const QDomElement &element)
{
    bool ok = false;
    const int v = value(element).toInt(&ok, 10);
    return ok ? v : 0;
}

// A negative number is no unsigned value and reads as 0, like any other bad text.
inline uint32_t unsignedValue(const QDomElement &element)
{
    bool ok = false;
    const uint v = value(element).toUInt(&ok, 10);
    return ok ? v : 0u;
}

// Calls `visit` for every element tagged `tag` among `first` and its following
// sibling elements; the walk ends at the first node that is not an element.
template <typename Visit>
void forEachItem(const QDomElement &first, const QString &tag, Visit visit)
{
    for (QDomElement e = first; !e.isNull(); e = getNextSiblingElement(e)) {
        if (e.tagName() == tag)
            visit(e);
    }
}

// Every child element of `parent`, whatever its tag.
template <typename Visit>
void forEachChild(const QDomElement &parent, Visit visit)
{
    for (QDomElement e = parent.firstChild().toElement(); !e.isNull(); e = getNextSiblingElement(e))
        visit(e);
}

// Inserts a step at its position; an idx at or beyond the end appends, so that
// of two steps with the same idx the later one lands in front of the earlier.
inline void insertStep(QStringList &steps, int idx, const QString &text)
{
    if (idx < 0)
        return;
    if (idx >= steps.size())
        steps.append(text);
    else
        steps.insert(idx, text);
}

// A per-model step changes the text at its position or, past the end, appends.
inline void overrideStep(QStringList &steps, int idx, const QString &text)
{
    if (idx < 0)
        return;
    if (idx < steps.size())
        steps[idx] = text;
    else
        steps.append(text);
}

}  // namespace catalogue_reading

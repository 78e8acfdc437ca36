#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include "dialogs/WidgetDescriptor.h"

// Readers of one edition section of a dialog or main-window catalogue. Each takes
// the section element and returns what it found; a missing container gives an
// empty list, a missing windowTitle an empty text. Item lists keep document order
// and keep duplicate ids. A walk ends at the first sibling that is not an element.
//
// An item without an ID attribute reads -1, a non-numeric ID 0. A boolean element
// is true only for the exact text "true". An item that lacks its visible or
// enabled element is visible and enabled; a palette that lacks a colour element
// has black for that role; colour components above 255 are taken as 255.
QString ReadWindowTitle(const QDomElement &section);
QList<WidgetDescriptor> ReadGroupBoxDescriptors(const QDomElement &section);
QList<WidgetDescriptor> ReadLabelDescriptors(const QDomElement &section);
QList<WidgetDescriptor> ReadLineEditDescriptors(const QDomElement &section);
QList<WidgetDescriptor> ReadPushButtonDescriptors(const QDomElement &section);
QList<RadioButtonDescriptor> ReadRadioButtonDescriptors(const QDomElement &section);
QList<PaletteDescriptor> ReadPaletteDescriptors(const QDomElement &section);
QStringList ReadSupportedMowerNames(const QDomElement &section);

// The edition section of the catalogue at `path` ("/<edition>" from the root);
// a null element when the file or the section is missing. `doc` keeps the
// document alive for as long as the caller uses the element.
QDomElement LoadCatalogueSection(const QString &path, const QString &edition, QDomDocument *doc);

#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include "config/E_ALM_Type.h"

// Access to every XML file of the program: the local configuration file and the
// compiled-in catalogues. All functions are stateless and re-entrant.

// Parses the whole file; an unreadable file gives an empty document and one log line.
QDomDocument loadXmlFile(const QString &path);
// The same, telling whether the whole file parsed (false also when it cannot be
// opened), for readers that must not take a truncated file for a whole one.
QDomDocument loadXmlFile(const QString &path, bool *parsed);
// Writes `node` with an indentation of one space per level. Returns false, leaving
// the file as it was, when it cannot be opened. Writes through QSaveFile, so a
// failed write never leaves a truncated file behind.
bool saveXmlFile(const QString &path, const QDomNode &node);
QDomElement getDocumentElement(const QDomDocument &doc);
// Resolves a "/"-separated path of tag names from `start`; see the source for how
// a path is split. A path whose last step is empty names `start` itself.
QDomElement getElementByPath(const QDomNode &start, const QString &path);
// First element tagged `tag` among `first` and its following siblings; the scan ends
// at the first sibling that is not an element.
QDomElement findElementByTag(const QDomNode &first, const QString &tag);
// The next sibling as an element; null when there is none or it is not an element.
QDomElement getNextSiblingElement(const QDomElement &element);
// "OstrelS" ... "OstrelMK70" for the types 1 to 8, an empty text otherwise.
QString getModelKey(E_ALM_Type type);

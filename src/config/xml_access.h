#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QString>

#include "config/E_ALM_Type.h"

// Access to every XML file of the program: the local configuration file, the
// compiled-in catalogues and the files downloaded from the SFTP server. All functions
// are stateless and re-entrant.

// Parses the whole file; an unreadable file gives an empty document and one log line.
QDomDocument loadXmlFile(const QString &path);
// The same, telling whether the whole file parsed (false also when it cannot be
// opened), for readers that must not take a truncated file for a whole one.
QDomDocument loadXmlFile(const QString &path, bool *parsed);
// Limits of an XML file that comes from outside the program. No such file of this
// program is nested more than a few levels deep or larger than some kilobytes; the DOM
// parser and the DOM itself recurse once per level, so a document nested thousands of
// levels deep would overflow the stack before any reader saw it.
constexpr int kExternalXmlMaxDepth = 32;
constexpr qint64 kExternalXmlMaxBytes = 1024 * 1024;

// Reads an XML file that comes from outside the program's resources: the local
// configuration file, the firmware-update configuration file and any other downloaded
// XML. The file is refused, before the DOM parser sees it, when it cannot be opened,
// is larger than kExternalXmlMaxBytes, nests elements deeper than
// kExternalXmlMaxDepth or is not well-formed; `doc` is then empty, the result false,
// `error` (when given) says why, and one log line names the file. Otherwise `doc`
// holds the whole document and the result is true.
bool loadExternalXmlFile(const QString &path, QDomDocument *doc, QString *error = nullptr);

// The text without the characters an XML 1.0 document cannot carry: control
// characters other than tab, line feed and carriage return, U+FFFE, U+FFFF and
// surrogates without their partner. A value written with such a character would make
// the whole file unreadable.
QString xmlCarriableText(const QString &text);

// Writes `node` with an indentation of one space per level. Returns false, leaving
// the file as it was, when it cannot be opened. Writes through QSaveFile, so a
// failed write never leaves a truncated file behind. With `maxBytes` of 0 or more a
// document that would be larger is not written either (one log line says so): a
// file read back through loadExternalXmlFile passes kExternalXmlMaxBytes.
bool saveXmlFile(const QString &path, const QDomNode &node, qint64 maxBytes = -1);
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

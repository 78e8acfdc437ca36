#pragma once

#include <QByteArray>
#include <QString>

// Texts from outside the program (the mower, a server, a file, the technician's typing)
// reach a log line only through escapeForLog: a line feed in them would start a forged
// log line, and other control characters could hide or reorder what the line shows.
//
// Line feed, carriage return and tab become "\n", "\r" and "\t"; every other control
// character (C0, DEL, C1) becomes "\xNN"; the Unicode line and paragraph separators, the
// bidirectional marks, overrides and isolates, the byte-order mark and a surrogate
// without its partner become "\u{NNNN}"; a backslash becomes "\\", so the escaped text
// reads back unambiguously. Everything else, letters of any script included, is kept.
QString escapeForLog(const QString &text);
// Bytes as the mower sends them, each byte taken as one Latin-1 character.
QString escapeForLog(const QByteArray &bytes);

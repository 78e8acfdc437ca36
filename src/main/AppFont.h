#pragma once

#include <QFont>
#include <QList>
#include <QString>

// One resource font added to the application's font database.
struct AppFont {
    int fontId = -1;
    QString resourcePath;
    QString family;
    QFont font;
};

// Every font loaded so far, for the whole run.
QList<AppFont> &applicationFonts();
// Adds the ten Kavro Sans faces and gives every widget that exists now the regular
// face at the widget's own point size.
void LoadApplicationFonts();
// The font of the last record loaded from `resourcePath` (case-sensitive), or null.
QFont *FindApplicationFont(const QString &resourcePath);

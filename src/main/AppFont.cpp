/*
 * Loads the application's font files from the resources, keeps one record for each and puts the
 * regular face on the widgets that already exist. Widgets created later are not touched, so the
 * call belongs after the form is set up.
 */
#include "main/AppFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QWidget>

QList<AppFont> &applicationFonts()
{
    static QList<AppFont> fonts;
    return fonts;
}

void LoadApplicationFonts()
{
    static const char *const kPaths[] = {
        ":/Fonts/KavroSans-Black.ttf",  ":/Fonts/KavroSans-BlackItalic.ttf",
        ":/Fonts/KavroSans-Bold.ttf",   ":/Fonts/KavroSans-BoldItalic.ttf",
        ":/Fonts/KavroSans-Light.ttf",  ":/Fonts/KavroSans-LightItalic.ttf",
        ":/Fonts/KavroSans-Medium.ttf", ":/Fonts/KavroSans-MediumItalic.ttf",
        ":/Fonts/KavroSans-Regular.ttf", ":/Fonts/KavroSans-RegularItalic.ttf",
    };
    for (const char *path : kPaths) {
        AppFont record;
        record.resourcePath = QString::fromLatin1(path);
        record.fontId = QFontDatabase::addApplicationFont(record.resourcePath);
        // A font that failed to load has id -1 and no families. Its record is still kept, with an
        // empty family.
        const QStringList families = QFontDatabase::applicationFontFamilies(record.fontId);
        if (!families.isEmpty())
            record.family = families.first();
        record.font = QFont(record.family);
        record.font.setItalic(false);
        applicationFonts().append(record);
    }
    QFont *regular = FindApplicationFont(QStringLiteral(":/Fonts/KavroSans-Regular.ttf"));
    // Without a usable regular face the widgets keep the fonts they have.
    if (!regular || regular->family().isEmpty())
        return;
    for (QWidget *widget : QApplication::allWidgets()) {
        // pointSize() is -1 for a font sized in pixels, and setPointSize needs a value above 0.
        // Such a widget takes the size the record's font holds at that moment.
        regular->setPointSize(widget->font().pointSize() > 0 ? widget->font().pointSize() : regular->pointSize());
        widget->setFont(*regular);
        widget->update();
    }
}

QFont *FindApplicationFont(const QString &resourcePath)
{
    // Searched from the end, so the newest record of a path wins. The pointer leads into the list
    // and holds only until the list changes.
    QList<AppFont> &fonts = applicationFonts();
    for (int i = fonts.size() - 1; i >= 0; --i) {
        if (fonts[i].resourcePath == resourcePath)
            return &fonts[i].font;
    }
    return nullptr;
}

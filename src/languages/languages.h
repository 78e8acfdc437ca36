#pragma once

#include <QDomElement>
#include <QList>
#include <QString>
#include <QStringList>

#include "languages/E_STRINGID.h"

// One text of a compiled-in translation table; `text` is UTF-8.
struct LanguageTableEntry {
    int stringId;
    const char *text;
};

// The compiled-in texts of one language; entry n holds identifier n. The tables are
// generated at build time from languages/texts/<Language>.txt.
struct LanguageTable {
    int langId;
    LanguageTableEntry entries[STRINGID_Count];
};

// One row of the built-in language list.
struct LanguageEntry {
    QString name;
    int langId;
    bool available;
};

// One `language` element of the languages catalogue.
struct SupportedLanguage {
    QString languageName;
    bool languageAvailable = false;
};

// Mix-in base of every translatable window, dialog, widget-text descriptor, test and
// service operation. It has no data of its own: the translation state is class-wide
// and filled by the first construction in the process. GUI thread only; the state
// has no lock.
class languages
{
public:
    static constexpr int kLanguageCount = 11;
    // Path of the catalogue that says which languages the edition offers.
    static const char kLanguagesCatalog[];

    languages();

    // The current language's text when `text` is an identifier name or an English text
    // of the tables, else `text` unchanged. An English text shared by several
    // identifiers gives the text of the highest one.
    static QString translate(const QString &text);
    // The current language's text of `stringId`; "NULL" when it has none (no language
    // loaded, or an identifier outside 0 to STRINGID_Count).
    static QString getString(int stringId);
    static QString getCurrentLanguage();
    // Available language names in ascending order.
    static QStringList getAvailableLanguages();
    // False, changing nothing, when `name` is not available (names are case-sensitive).
    static bool selectLanguage(const QString &name);
    // Replaces the current texts and the lookup with those of the table `langId`;
    // an unknown langId leaves no texts loaded.
    static void loadLanguage(int langId);
    // Applies the supported-language list to the language list and fills the
    // available-language map, which never loses a name.
    static void updateAvailableLanguages();
    // The identifier's name, for 0 to STRINGID_Count; an empty text outside.
    static const char *getStringIdName(int stringId);
    // The kLanguageCount tables, in langId order.
    static const LanguageTable *getLanguageTables();

    // The built-in language list: 11 rows, English alone available before the
    // catalogue is applied. The names are the values of the `Language` key.
    static LanguageEntry languageList[kLanguageCount];

    // Tests only: returns the class-wide state to program start, so the next
    // construction initialises again, reading the catalogue at `catalogPath`.
    static void resetForTesting(const QString &catalogPath = QString::fromLatin1(kLanguagesCatalog));
};

// Reads the edition's section of the languages catalogue into the supported-language
// list; an unreadable catalogue leaves the list empty.
void loadSupportedLanguages();
// The `language` records of a catalogue section, in catalogue order.
QList<SupportedLanguage> readSupportedLanguages(const QDomElement &section);
QList<SupportedLanguage> getSupportedLanguages();

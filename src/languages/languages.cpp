/*
 * Holds the process-wide translation state and answers text lookups in the current language. The
 * first languages object reads the catalogue, marks which built-in languages are available and
 * loads English; later objects find the state ready. translate() turns a name or an English text
 * into an identifier, and getString() turns the identifier into the current text. Changing
 * language rebuilds both maps, so texts fetched earlier stay as they were until the caller asks
 * again.
 */
#include "languages/languages.h"

#include <QHash>
#include <QMap>
#include <QMultiHash>

#include "config/xml_access.h"
#include "languages/language_tables.h"
#include "yavo_build_settings.h"

const char languages::kLanguagesCatalog[] = ":/tools/YAVO_Languages.xml";

namespace {

const LanguageEntry kInitialLanguageList[languages::kLanguageCount] = {
    {QStringLiteral("English"), 0, true},
    {QStringLiteral("Deutsch"), 1, false},
    {QStringLiteral("French"), 5, false},
    {QStringLiteral("Italian"), 6, false},
    {QStringLiteral("Dutch"), 7, false},
    {QStringLiteral("Swedish"), 9, false},
    {QStringLiteral("Norwegian"), 10, false},
    {QStringLiteral("Spanish"), 4, false},
    {QStringLiteral("Polish"), 8, false},
    {QStringLiteral("Danish"), 3, false},
    {QStringLiteral("Czech"), 2, false},
};

const QString kEnglish = QStringLiteral("English");
const QString kNull = QStringLiteral("NULL");

// One copy per process; GUI thread only, so no lock.
struct TranslationState {
    QList<SupportedLanguage> supported;
    QMap<QString, int> available;  // ordered by name: the order the dialogs list them in
    QHash<int, QString> texts;
    // Keyed by identifier names and by the English texts whatever the current language,
    // so English source texts of catalogues and records translate into any language.
    // Several identifiers may share one English text: the one inserted last wins.
    QMultiHash<QString, int> lookup;
    QString current;
    bool initialised = false;
    const LanguageTable *tables = language_tables::kTables;
    QString catalogPath = QString::fromLatin1(languages::kLanguagesCatalog);
};

// A function-local static is built on first use, so a languages object constructed during program
// start already finds a complete state.
TranslationState &state()
{
    static TranslationState s;
    return s;
}

// Searches by langId and not by position, because the built-in list has its own order: Swedish is
// row 5 there but has langId 9. Returns null for an unknown langId.
const LanguageTable *findTable(int langId)
{
    const LanguageTable *tables = state().tables;
    for (int i = 0; i < language_tables::kTableCount; ++i) {
        if (tables[i].langId == langId)
            return &tables[i];
    }
    return nullptr;
}

// An empty element has no first child; the null node then gives an empty text.
QString firstChildText(const QDomElement &element)
{
    return element.firstChild().nodeValue();
}

}  // namespace

// A writable copy of the constant list, which must stay defined above it: objects of one source
// file are initialised in order of definition. resetForTesting copies the same rows back.
LanguageEntry languages::languageList[kLanguageCount] = {
    kInitialLanguageList[0], kInitialLanguageList[1], kInitialLanguageList[2],
    kInitialLanguageList[3], kInitialLanguageList[4], kInitialLanguageList[5],
    kInitialLanguageList[6], kInitialLanguageList[7], kInitialLanguageList[8],
    kInitialLanguageList[9], kInitialLanguageList[10],
};

// The order matters: the catalogue's records are read, then applied to the language list, and only
// then can English be looked up. If the catalogue marks English unavailable, no texts are loaded
// and the current language stays empty.
languages::languages()
{
    TranslationState &s = state();
    if (s.initialised)
        return;
    loadSupportedLanguages();
    updateAvailableLanguages();
    const auto english = s.available.constFind(kEnglish);
    if (english != s.available.constEnd()) {
        loadLanguage(english.value());
        s.current = kEnglish;
    }
    s.initialised = true;
}

// Two steps: the lookup gives an identifier, then getString gives its text. An unknown text comes
// back as it is, so callers may pass text that needs no translation.
QString languages::translate(const QString &text)
{
    const TranslationState &s = state();
    const auto it = s.lookup.constFind(text);
    if (it == s.lookup.constEnd())
        return text;
    return getString(it.value());
}

QString languages::getString(int stringId)
{
    const TranslationState &s = state();
    const auto it = s.texts.constFind(stringId);
    if (it == s.texts.constEnd())
        return kNull;
    return it.value();
}

QString languages::getCurrentLanguage()
{
    return state().current;
}

QStringList languages::getAvailableLanguages()
{
    return state().available.keys();
}

// The name is checked before anything is loaded, so a refused name leaves the current texts in
// place.
bool languages::selectLanguage(const QString &name)
{
    TranslationState &s = state();
    const auto it = s.available.constFind(name);
    if (it == s.available.constEnd())
        return false;
    loadLanguage(it.value());
    s.current = name;
    return true;
}

void languages::loadLanguage(int langId)
{
    TranslationState &s = state();
    // Cleared before the tables are searched, so an unknown langId ends with both maps empty and
    // getString answers "NULL".
    s.texts.clear();
    s.lookup.clear();
    const LanguageTable *table = findTable(langId);
    const LanguageTable *english = findTable(0);
    if (!table || !english)
        return;
    s.texts.reserve(STRINGID_Count + 1);
    // Each identifier brings two keys, its name and its English text, and the end marker brings
    // one more.
    s.lookup.reserve(2 * STRINGID_Count + 1);
    for (int n = 0; n < STRINGID_Count; ++n) {
        s.texts.insert(n, QString::fromUtf8(table->entries[n].text));
        s.lookup.replace(QString::fromLatin1(getStringIdName(n)), n);
        s.lookup.insert(QString::fromUtf8(english->entries[n].text), n);
    }
    // The end marker has no table entry, so its name serves as its text in whatever language is
    // loaded.
    s.texts.insert(STRINGID_Count, QStringLiteral("STRINGID_Count"));
    s.lookup.replace(QStringLiteral("STRINGID_Count"), STRINGID_Count);
}

// A language without a catalogue record keeps its flag, so English stays available when the
// catalogue is empty. With several records of one name the last decides, as the inner loop does
// not stop at a match.
void languages::updateAvailableLanguages()
{
    TranslationState &s = state();
    for (LanguageEntry &row : languageList) {
        for (const SupportedLanguage &entry : qAsConst(s.supported)) {
            if (entry.languageName == row.name)
                row.available = entry.languageAvailable;
        }
        if (row.available)
            s.available.insert(row.name, row.langId);
    }
}

const char *languages::getStringIdName(int stringId)
{
    // STRINGID_Count itself is allowed, because the name table has one element more than there are
    // texts.
    if (stringId < 0 || stringId > STRINGID_Count)
        return "";
    return language_tables::kStringIdNames[stringId];
}

const LanguageTable *languages::getLanguageTables()
{
    return state().tables;
}

void languages::resetForTesting(const QString &catalogPath)
{
    TranslationState &s = state();
    s = TranslationState();
    // Set after the assignment, which has just put the default path back.
    s.catalogPath = catalogPath;
    for (int i = 0; i < kLanguageCount; ++i)
        languageList[i] = kInitialLanguageList[i];
}

void loadSupportedLanguages()
{
    TranslationState &s = state();
    const QDomDocument doc = loadXmlFile(s.catalogPath);
    const QDomElement section = getElementByPath(
        getDocumentElement(doc), QStringLiteral("/%1").arg(QLatin1String(build_settings::kEdition)));
    s.supported = readSupportedLanguages(section);
}

// Starts at the first language element and walks its siblings, skipping other tags. Missing fields
// keep their defaults: an empty name and not available. Only the exact text "true" makes a
// language available; "True" or "1" does not.
QList<SupportedLanguage> readSupportedLanguages(const QDomElement &section)
{
    QList<SupportedLanguage> result;
    QDomElement element = getElementByPath(
        section, QStringLiteral("/%1/%2").arg(QStringLiteral("languagesSupported"), QStringLiteral("language")));
    for (; !element.isNull(); element = getNextSiblingElement(element)) {
        if (element.tagName() != QLatin1String("language"))
            continue;
        SupportedLanguage record;
        for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
            const QDomElement field = child.toElement();
            // Comments and stray text between the fields are not elements and convert to null.
            if (field.isNull())
                continue;
            if (field.tagName() == QLatin1String("languageName"))
                record.languageName = firstChildText(field);
            else if (field.tagName() == QLatin1String("languageAvailable"))
                record.languageAvailable = firstChildText(field) == QLatin1String("true");
        }
        result.append(record);
    }
    return result;
}

QList<SupportedLanguage> getSupportedLanguages()
{
    return state().supported;
}

/*
 * Exercises the lookup of display texts by identifier number, identifier name or English text, and
 * the choice of language that decides what those lookups return. A test writes a small XML
 * catalogue or takes the shipped one, resets the shared state, and constructs a `languages`
 * object, which fills that state and may be destroyed at once. Queries then go through static
 * calls, with `selectLanguage` switching the texts in between. Expected translations are mostly
 * read straight from the language tables, so rewording a German text does not break these tests.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "languages/languages.h"
#include "yavo_build_settings.h"

// The translation state is class-wide, so every test starts it afresh from a
// catalogue of its own choosing.

namespace {

// Alphabetical by the name shown, so "Deutsch" stands between "Danish" and "Dutch".
// `getAvailableLanguages` is expected in this order, unlike `getSupportedLanguages`, which keeps
// the order of the catalogue.
const QStringList kAllLanguagesSorted = {
    "Czech", "Danish", "Deutsch", "Dutch", "English", "French",
    "Italian", "Norwegian", "Polish", "Spanish", "Swedish"};

// Reads the table directly, so the result does not depend on the selected language: `langId` 0 is
// English and 1 is German. Neither index is checked here, so callers must pass valid ones.
QString tableText(int langId, int stringId)
{
    return QString::fromUtf8(languages::getLanguageTables()[langId].entries[stringId].text);
}

// The highest identifier whose English text is `english`, or -1.
int highestIdOfEnglish(const QString &english)
{
    int found = -1;
    // The loop runs to the end instead of stopping at the first match: a text held by identifiers
    // 68 and 377 would give 377.
    for (int n = 0; n < STRINGID_Count; ++n) {
        if (tableText(0, n) == english)
            found = n;
    }
    return found;
}

class LanguagesTest : public ::testing::Test
{
protected:
    // Drops the path of the temporary catalogue before `m_dir` is destroyed, so the next test does
    // not inherit it.
    void TearDown() override { languages::resetForTesting(); }

    // Starts the class-wide state from the shipped catalogue.
    void startShipped()
    {
        languages::resetForTesting();
        // The object dies at the end of this function, but what its constructor loaded is
        // class-wide and stays for the test to query.
        languages first;
    }

    // Starts it from a catalogue whose section for this build's edition holds `languagesXml`.
    void startWith(const QString &languagesXml)
    {
        // A failed ASSERT leaves just this helper, not the test that called it; that test carries
        // on with whatever state is there.
        ASSERT_TRUE(m_dir.isValid());
        const QString path = m_dir.filePath(QStringLiteral("YAVO_Languages.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QString edition = QString::fromLatin1(build_settings::kEdition);
        // The edition becomes the name of the enclosing element, and both `%1` places receive it.
        // Passing both values to one `arg` call replaces them in a single pass, so a percent sign
        // inside `languagesXml` is not taken for a placeholder.
        file.write(QStringLiteral("<YAVO><%1><languagesSupported>%2</languagesSupported></%1></YAVO>")
                       .arg(edition, languagesXml)
                       .toUtf8());
        // Closing flushes the buffered text to disk, which has to happen before the catalogue is
        // read below.
        file.close();
        languages::resetForTesting(path);
        languages first;
    }

    // Availability is passed as text rather than as a bool so that a test can also write spellings
    // such as "True". Nothing is escaped, so the arguments must be valid XML content.
    static QString entry(const QString &name, const QString &available)
    {
        return QStringLiteral("<language><languageName>%1</languageName>"
                              "<languageAvailable>%2</languageAvailable></language>")
            .arg(name, available);
    }

    // English is listed as well because the initial state depends on it: without an available
    // English no texts are loaded until a language is selected.
    void startWithGerman() { startWith(entry("English", "true") + entry("Deutsch", "true")); }

    // GoogleTest builds a new fixture object for each test, so every test gets its own directory,
    // which is deleted with its contents afterwards.
    QTemporaryDir m_dir;
};

}  // namespace

TEST_F(LanguagesTest, ShippedCatalogueOffersTheEditionsLanguages)
{
    startShipped();
    if (build_settings::kIsPelix)
        EXPECT_EQ(languages::getAvailableLanguages(), kAllLanguagesSorted);
    else
        EXPECT_EQ(languages::getAvailableLanguages(), QStringList{"English"});
    EXPECT_EQ(languages::getCurrentLanguage(), QStringLiteral("English"));
    EXPECT_EQ(languages::getString(STRINGID_YES), QStringLiteral("Yes"));
}

TEST_F(LanguagesTest, ShippedCatalogueListsTheSectionInCatalogueOrder)
{
    startShipped();
    const QList<SupportedLanguage> supported = getSupportedLanguages();
    QStringList names;
    for (const SupportedLanguage &s : supported) {
        names << s.languageName;
        EXPECT_TRUE(s.languageAvailable) << s.languageName.toStdString();
    }
    if (build_settings::kIsPelix)
        EXPECT_EQ(names, (QStringList{"English", "Deutsch", "French", "Italian", "Dutch", "Swedish",
                                      "Norwegian", "Spanish", "Polish", "Danish", "Czech"}));
    else
        EXPECT_EQ(names, QStringList{"English"});
}

TEST_F(LanguagesTest, LanguageListRowsAndLangIds)
{
    // There is deliberately no construction after the reset: the rows are checked in their initial
    // state, where English alone is available.
    languages::resetForTesting();
    struct Row {
        const char *name;
        int langId;
    };
    // The position in the list and the `langId` are separate numbers: French is row 2 but has
    // `langId` 5. The array needs a row for every language, since the loop below runs to
    // `kLanguageCount`.
    const Row rows[] = {{"English", 0}, {"Deutsch", 1}, {"French", 5}, {"Italian", 6},
                        {"Dutch", 7},   {"Swedish", 9}, {"Norwegian", 10}, {"Spanish", 4},
                        {"Polish", 8},  {"Danish", 3},  {"Czech", 2}};
    for (int i = 0; i < languages::kLanguageCount; ++i) {
        EXPECT_EQ(languages::languageList[i].name, QString::fromLatin1(rows[i].name));
        EXPECT_EQ(languages::languageList[i].langId, rows[i].langId);
        EXPECT_EQ(languages::languageList[i].available, i == 0) << rows[i].name;
    }
}

TEST_F(LanguagesTest, GermanTranslatesIdentifierNamesAndEnglishTexts)
{
    startWithGerman();
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    const QString germanYes = tableText(1, STRINGID_YES);
    EXPECT_EQ(languages::getCurrentLanguage(), QStringLiteral("Deutsch"));
    EXPECT_EQ(languages::getString(STRINGID_YES), germanYes);
    EXPECT_EQ(languages::translate(QStringLiteral("STRINGID_YES")), germanYes);
    EXPECT_EQ(languages::translate(QStringLiteral("Yes")), germanYes);
}

TEST_F(LanguagesTest, TextsOfOtherLanguagesComeBackUnchanged)
{
    startWithGerman();
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    EXPECT_EQ(languages::translate(QStringLiteral("Quillanor")), QStringLiteral("Quillanor"));
    for (int n = 0; n < STRINGID_Count; ++n) {
        const QString german = tableText(1, n);
        // Skips German texts that are also an English text or look like an identifier name,
        // because `translate` may rightly turn those into something else.
        if (highestIdOfEnglish(german) < 0 && !german.startsWith(QLatin1String("STRINGID_"))) {
            EXPECT_EQ(languages::translate(german), german) << languages::getStringIdName(n);
        }
    }
}

TEST_F(LanguagesTest, EveryIdentifierNameAndEnglishTextTranslates)
{
    startWithGerman();
    for (const QString &lang : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        ASSERT_TRUE(languages::selectLanguage(lang));
        for (int n = 0; n < STRINGID_Count; ++n) {
            const QString name = QString::fromLatin1(languages::getStringIdName(n));
            EXPECT_EQ(languages::translate(name), languages::getString(n)) << name.toStdString();
            // When several identifiers share an English text, `translate` answers for the highest
            // one. Their German texts may differ, so the expectation uses that owner rather than
            // `n`. It cannot be -1 here, as `n` itself matches.
            const int owner = highestIdOfEnglish(tableText(0, n));
            EXPECT_EQ(languages::translate(tableText(0, n)), languages::getString(owner)) << name.toStdString();
        }
    }
}

struct LookupCase {
    const char *input;
    int expectedId;  // -1: the input comes back unchanged
};

TEST_F(LanguagesTest, TranslateTable)
{
    startWithGerman();
    // An identifier name and an English text are resolved separately: "Set" leads to 377, but
    // "STRINGID_MW_SET" to 68. Matching is exact, so a change of case or a trailing space makes
    // the input come back as it was.
    const LookupCase cases[] = {
        {"Set", 377},
        {"STRINGID_MW_SET", 68},
        {"Connected.", 332},
        {"STRINGID_MW_STATUS_MOWER_CONNECTED", 91},
        {"STRINGID_Count", -1},
        {"Yes ", -1},
        {"yes", -1},
        {"STRINGID_YES ", -1},
        {"Region change", -1},
        {"", 0},
    };
    for (const QString &lang : {QStringLiteral("English"), QStringLiteral("Deutsch")}) {
        ASSERT_TRUE(languages::selectLanguage(lang));
        for (const LookupCase &c : cases) {
            const QString input = QString::fromUtf8(c.input);
            // The -1 must not reach `getString`, which would answer "NULL" instead of the
            // unchanged input.
            const QString expected = c.expectedId < 0 ? input : languages::getString(c.expectedId);
            EXPECT_EQ(languages::translate(input), expected) << lang.toStdString() << " '" << c.input << "'";
        }
        // The cases above compare `translate` with `getString`, which would still agree if the
        // switch of language had no effect. Comparing with the table itself catches that.
        EXPECT_EQ(languages::translate(QStringLiteral("Set")), tableText(lang == "English" ? 0 : 1, 377));
    }
}

TEST_F(LanguagesTest, GetStringTable)
{
    startShipped();
    struct Case {
        int id;
        const char *expected;
    };
    // Identifier 483 still has an ordinary text and 484 reads "STRINGID_Count"; from 485 on, and
    // for negative numbers, the answer is the text "NULL" rather than an error.
    const Case cases[] = {
        {STRINGID_YES, "Yes"},          {STRINGID_NO, "No"},
        {STRINGID_RESULTS, "Results"},  {STRINGID_EMPTY, ""},
        {483, "Frame Number"},          {484, "STRINGID_Count"},
        {485, "NULL"},                  {-1, "NULL"},
        {100000, "NULL"},               {-100000, "NULL"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(languages::getString(c.id), QString::fromUtf8(c.expected)) << c.id;
}

TEST_F(LanguagesTest, SelectingAnUnavailableNameKeepsTheCurrentLanguage)
{
    startWithGerman();
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    // Names must match exactly, including case and spaces. "French" is a known language that this
    // catalogue does not offer, so it is refused just like the unknown "Klingon".
    for (const char *name : {"deutsch", "DEUTSCH", "French", "Klingon", "", "Deutsch "}) {
        EXPECT_FALSE(languages::selectLanguage(QString::fromUtf8(name))) << name;
        EXPECT_EQ(languages::getCurrentLanguage(), QStringLiteral("Deutsch"));
        EXPECT_EQ(languages::getString(STRINGID_YES), tableText(1, STRINGID_YES));
    }
}

TEST_F(LanguagesTest, ASecondConstructionKeepsTheSelectedLanguage)
{
    startWithGerman();
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    // Construction fills the state once after a reset; a later object must not put the selection
    // back to English.
    languages second;
    (void)second;
    EXPECT_EQ(languages::getCurrentLanguage(), QStringLiteral("Deutsch"));
    EXPECT_EQ(languages::getString(STRINGID_RESULTS), tableText(1, STRINGID_RESULTS));
}

TEST_F(LanguagesTest, BackToEnglishAfterGerman)
{
    startWithGerman();
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("English")));
    EXPECT_EQ(languages::getString(STRINGID_MW_DIAG), QStringLiteral("Diagnostic"));
    EXPECT_EQ(languages::translate(QStringLiteral("Diagnostic")), QStringLiteral("Diagnostic"));
}

TEST_F(LanguagesTest, UnreadableCatalogueLeavesEnglishAlone)
{
    languages::resetForTesting(m_dir.filePath(QStringLiteral("no-such-catalogue.xml")));
    languages first;
    // The list read from the catalogue is empty, yet English stays available because the built-in
    // list starts out that way.
    EXPECT_TRUE(getSupportedLanguages().isEmpty());
    EXPECT_EQ(languages::getAvailableLanguages(), QStringList{"English"});
    EXPECT_EQ(languages::getCurrentLanguage(), QStringLiteral("English"));
    EXPECT_EQ(languages::getString(STRINGID_NO), QStringLiteral("No"));
    EXPECT_FALSE(languages::selectLanguage(QStringLiteral("Deutsch")));
}

TEST_F(LanguagesTest, EnglishMarkedUnavailableLoadsNoTexts)
{
    startWith(entry("English", "false") + entry("Deutsch", "true"));
    // Nothing is selected at the start, so `getString` gives "NULL" and `translate` hands its
    // input back until Deutsch is selected.
    EXPECT_TRUE(languages::getCurrentLanguage().isEmpty());
    EXPECT_EQ(languages::getAvailableLanguages(), QStringList{"Deutsch"});
    EXPECT_EQ(languages::getString(STRINGID_YES), QStringLiteral("NULL"));
    EXPECT_EQ(languages::getString(STRINGID_Count), QStringLiteral("NULL"));
    EXPECT_EQ(languages::translate(QStringLiteral("Yes")), QStringLiteral("Yes"));
    EXPECT_EQ(languages::translate(QStringLiteral("STRINGID_YES")), QStringLiteral("STRINGID_YES"));
    EXPECT_FALSE(languages::selectLanguage(QStringLiteral("English")));
    ASSERT_TRUE(languages::selectLanguage(QStringLiteral("Deutsch")));
    EXPECT_EQ(languages::getString(STRINGID_YES), tableText(1, STRINGID_YES));
}

TEST_F(LanguagesTest, CatalogueReadingRules)
{
    // The last entry of a name wins; unknown names, other tags and a missing
    // availability flag do not make a language available.
    startWith(entry("English", "true") + entry("Deutsch", "true") + entry("Deutsch", "false") +
              entry("French", "false") + entry("French", "true") + entry("Italian", "True") +
              entry("Klingon", "true") + QStringLiteral("<other><languageName>Dutch</languageName>"
                                                        "<languageAvailable>true</languageAvailable></other>") +
              QStringLiteral("<language><languageName>Polish</languageName></language>"));
    // Deutsch ends on "false" and drops out, while French ends on "true" and stays. Italian fails
    // because "True" is not the exact text "true".
    EXPECT_EQ(languages::getAvailableLanguages(), (QStringList{"English", "French"}));
    const QList<SupportedLanguage> supported = getSupportedLanguages();
    // The raw list keeps duplicates and unknown names: seven entries up to Klingon, none for the
    // `other` tag, then Polish, which makes eight.
    ASSERT_EQ(supported.size(), 8);
    EXPECT_EQ(supported[6].languageName, QStringLiteral("Klingon"));
    EXPECT_EQ(supported[7].languageName, QStringLiteral("Polish"));
    EXPECT_FALSE(supported[7].languageAvailable);
}

TEST_F(LanguagesTest, ReadSupportedLanguagesOfANullSectionIsEmpty)
{
    // A default-constructed `QDomElement` is null, as when the section looked for does not exist.
    EXPECT_TRUE(readSupportedLanguages(QDomElement()).isEmpty());
}

TEST_F(LanguagesTest, LoadingAnUnknownLangIdLeavesNoTexts)
{
    startShipped();
    // The language numbers run from 0 to 10, so 11 is the first without a table. Loading it
    // discards the English texts instead of keeping them, and loading 0 brings them back.
    languages::loadLanguage(11);
    EXPECT_EQ(languages::getString(STRINGID_YES), QStringLiteral("NULL"));
    EXPECT_EQ(languages::translate(QStringLiteral("Yes")), QStringLiteral("Yes"));
    languages::loadLanguage(0);
    EXPECT_EQ(languages::getString(STRINGID_YES), QStringLiteral("Yes"));
}

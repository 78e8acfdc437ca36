/*
 * Checks the compiled language tables as the program reads them, through the accessors in
 * languages. The first tests establish that position equals identifier and that no text is null;
 * the later ones rely on this when they index by language and identifier. Language 0 is English
 * and serves as the reference for placeholders, outer blanks and shared wording. Small helpers
 * reduce a text to the part that must match, so the rest is free to differ between languages.
 */
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <gtest/gtest.h>

#include <algorithm>

#include "languages/languages.h"

// Guards the generated data: a table out of order or a translation that lost a
// placeholder would show the wrong text or garble a message at run time.

namespace {

// Indexes directly without a range check, so callers stay below kLanguageCount and STRINGID_Count.
// A null text comes back as an empty string, which is why null is tested separately.
QString tableText(int langId, int stringId)
{
    return QString::fromUtf8(languages::getLanguageTables()[langId].entries[stringId].text);
}

// Lists the placeholders sorted and with repeats, so a translation may reorder them but not drop
// or double one: "%2 of %1" and "%1: %2" both give %1, %2. The pattern takes all digits, so %10 is
// not read as %1.
QStringList placeholders(const QString &text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%\\d+")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    std::sort(found.begin(), found.end());
    return found;
}

// Returns the blanks, line breaks and tabs before the first other character: "\n Hello" gives "\n
// ". A text made of blanks alone is returned whole, an empty one stays empty.
QString leadingEdge(const QString &text)
{
    int n = 0;
    while (n < text.size() && (text[n] == ' ' || text[n] == '\n' || text[n] == '\t'))
        ++n;
    return text.left(n);
}

// Counts from the end but returns the characters in their written order: "Name: \n" gives " \n".
// Testing n against the size first keeps the index from falling below 0.
QString trailingEdge(const QString &text)
{
    int n = 0;
    while (n < text.size()) {
        const QChar c = text[text.size() - 1 - n];
        if (c != ' ' && c != '\n' && c != '\t')
            break;
        ++n;
    }
    return text.right(n);
}

}  // namespace

TEST(LanguageTables, ElevenTablesInLangIdOrderWithEntryNHoldingIdentifierN)
{
    const LanguageTable *tables = languages::getLanguageTables();
    ASSERT_NE(tables, nullptr);
    for (int lang = 0; lang < languages::kLanguageCount; ++lang) {
        EXPECT_EQ(tables[lang].langId, lang);
        for (int n = 0; n < STRINGID_Count; ++n) {
            // ASSERT rather than EXPECT, because one missing or extra entry shifts all the
            // following ones and would report each of them.
            ASSERT_EQ(tables[lang].entries[n].stringId, n) << "language " << lang;
            ASSERT_NE(tables[lang].entries[n].text, nullptr) << "language " << lang << " id " << n;
        }
    }
}

TEST(LanguageTables, EveryTextButTheEmptyOneIsNonEmptyInEveryLanguage)
{
    for (int lang = 0; lang < languages::kLanguageCount; ++lang) {
        EXPECT_TRUE(tableText(lang, STRINGID_EMPTY).isEmpty());
        // Starts at 1, since identifier 0 is STRINGID_EMPTY, the one text that has to be empty.
        for (int n = 1; n < STRINGID_Count; ++n)
            EXPECT_FALSE(tableText(lang, n).isEmpty()) << "language " << lang << " " << languages::getStringIdName(n);
    }
}

TEST(LanguageTables, EveryLanguageCarriesThePlaceholdersAndEdgesOfTheEnglishText)
{
    // Starts at 1, because comparing English with itself would prove nothing.
    for (int lang = 1; lang < languages::kLanguageCount; ++lang) {
        for (int n = 0; n < STRINGID_Count; ++n) {
            const QString english = tableText(0, n);
            const QString text = tableText(lang, n);
            EXPECT_EQ(placeholders(text), placeholders(english))
                << "language " << lang << " " << languages::getStringIdName(n);
            EXPECT_EQ(leadingEdge(text), leadingEdge(english))
                << "language " << lang << " " << languages::getStringIdName(n);
            EXPECT_EQ(trailingEdge(text), trailingEdge(english))
                << "language " << lang << " " << languages::getStringIdName(n);
        }
    }
}

TEST(LanguageTables, TextsAreValidUtf8)
{
    for (int lang = 0; lang < languages::kLanguageCount; ++lang) {
        for (int n = 0; n < STRINGID_Count; ++n) {
            const QByteArray raw(languages::getLanguageTables()[lang].entries[n].text);
            // Decoding turns an invalid byte into U+FFFD, which encodes back to three other bytes.
            // A lone 0xE9 from a Latin-1 file therefore does not survive the round trip.
            EXPECT_EQ(QString::fromUtf8(raw).toUtf8(), raw) << "language " << lang << " id " << n;
        }
    }
}

struct NameCase {
    int id;
    const char *name;
};

TEST(LanguageTables, IdentifierNameTable)
{
    // STRINGID_Count itself, 484, has a name too. The values just outside, -1 and 485, must give
    // an empty string and not null, which EXPECT_STREQ tells apart.
    const NameCase cases[] = {
        {0, "STRINGID_EMPTY"},
        {1, "STRINGID_YES"},
        {28, "STRINGID_COMM_ERROR_TITLE"},
        {29, "STRINGID_COMMS_ERROR_TITLE"},
        {377, "STRINGID_SC_SERIALNO_SET"},
        {432, "STRINGID_WC_REPLACEMAIN_STEP11_PELIX"},
        {483, "STRINGID_PRINT_FRAMENUMBER"},
        {484, "STRINGID_Count"},
        {-1, ""},
        {485, ""},
    };
    for (const NameCase &c : cases)
        EXPECT_STREQ(languages::getStringIdName(c.id), c.name) << c.id;
}

TEST(LanguageTables, IdentifierNamesAreUnique)
{
    QSet<QString> seen;
    // The upper bound is included because the count has a name as well. An unnamed identifier
    // would give "" and fail the prefix check.
    for (int n = 0; n <= STRINGID_Count; ++n) {
        const QString name = QString::fromLatin1(languages::getStringIdName(n));
        EXPECT_TRUE(name.startsWith(QLatin1String("STRINGID_"))) << n;
        EXPECT_FALSE(seen.contains(name)) << name.toStdString();
        seen.insert(name);
    }
}

struct QuotedText {
    int id;
    const char *name;
    const char *english;
};

// The English texts that the windows, dialogs, tests and operations quote.
const QuotedText kQuotedTexts[] = {
#include "quoted_english_texts.inc"
};

TEST(LanguageTables, EnglishTextsAsTheProgramQuotesThem)
{
    for (const QuotedText &q : kQuotedTexts) {
        // Checking the name along with the number shows whether a wrong text comes from shifted
        // identifiers or from changed wording.
        EXPECT_STREQ(languages::getStringIdName(q.id), q.name);
        EXPECT_EQ(tableText(0, q.id), QString::fromUtf8(q.english)) << q.name;
    }
}

// Pins sample identifiers that must keep the same English text. Of the "Set" group, 377
// (STRINGID_SC_SERIALNO_SET) is the highest. Other identifiers sharing these texts would not fail
// this test.
TEST(LanguageTables, SharedEnglishTextsBelongToTheIdentifiersThatShareThem)
{
    // "Set" must stay the text of every Set button, so the lookup resolves it to the highest.
    for (int id : {68, 334, 353, 361, 377})
        EXPECT_EQ(tableText(0, id), QStringLiteral("Set")) << id;
    for (int id : {91, 332})
        EXPECT_EQ(tableText(0, id), QStringLiteral("Connected.")) << id;
}

// A text looked up by its English form (catalogue and record texts) gets the
// translation of the highest identifier that shares it, so a button the catalogue
// names "Set" and one named STRINGID_MW_SET would read differently unless every
// identifier of one English text is translated alike.
TEST(LanguageTables, IdentifiersSharingAnEnglishTextAgreeInEveryLanguage)
{
    // Maps each English text to its lowest identifier. value() falls back to the current id only
    // if the text is new, so a later insert writes the first id again: with "Set" stored for 68,
    // reaching 334 stores 68 once more.
    QHash<QString, int> firstOfText;
    for (int id = 1; id < STRINGID_Count; ++id)
        firstOfText.insert(tableText(0, id), firstOfText.value(tableText(0, id), id));
    int shared = 0;
    for (int id = 1; id < STRINGID_Count; ++id) {
        const int first = firstOfText.value(tableText(0, id));
        // The first holder has nothing to compare with. Matching every later one against it is
        // enough to make the whole group agree.
        if (first == id)
            continue;
        ++shared;
        for (int lang = 1; lang < languages::kLanguageCount; ++lang)
            EXPECT_EQ(tableText(lang, id), tableText(lang, first))
                << "language " << lang << ": " << languages::getStringIdName(id) << " and "
                << languages::getStringIdName(first) << " share \"" << tableText(0, id).toStdString() << "\"";
    }
    // Counts identifiers beyond the first of their group, so five "Set" entries add four. Without
    // this limit the test would pass unnoticed if no text were shared at all.
    EXPECT_GT(shared, 30);
}

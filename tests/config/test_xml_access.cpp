/*
 * Exercises the XML helpers on small documents built in memory and on files in temporary folders:
 * lookup of an element by path, loading and saving, the limits for files from outside, and the
 * removal of characters XML cannot hold. Failures are expected to show as null elements, null
 * documents or a false result. The table of external files is built around kExternalXmlMaxDepth
 * and kExternalXmlMaxBytes, so it follows those limits when they change.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include "config/xml_access.h"

namespace {

// Uses EXPECT because the ASSERT macros return without a value and do not compile in a function
// that returns one. A text that cannot be parsed is reported here, and the calling test still goes
// on.
QDomDocument parse(const char *text)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QByteArray(text)));
    return doc;
}

// Two PELIX sections with different children show which of them a path enters, and two tab
// elements with different ids show which match is returned.
const char *kDoc =
    "<root><PELIX><tabs><tab id='1'/><tab id='2'/></tabs></PELIX>"
    "<PELIX><second/></PELIX><KAVRO><a><b>x</b></a></KAVRO></root>";

// A null expectAttrId means the id is not compared.
struct PathCase {
    const char *path;
    const char *expectTag;  // nullptr: a null element
    const char *expectAttrId;
};

class ElementByPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(ElementByPath, ResolvesFromTheRoot)
{
    const QDomDocument doc = parse(kDoc);
    const PathCase c = GetParam();
    const QDomElement e = getElementByPath(getDocumentElement(doc), QString::fromUtf8(c.path));
    if (!c.expectTag) {
        EXPECT_TRUE(e.isNull()) << c.path;
        return;
    }
    ASSERT_FALSE(e.isNull()) << c.path;
    EXPECT_EQ(e.tagName().toStdString(), c.expectTag) << c.path;
    if (c.expectAttrId) {
        EXPECT_EQ(e.attribute("id").toStdString(), c.expectAttrId);
    }
}

// Each step takes the first child with the tag and does not go back: /PELIX/tabs/tab stops at id
// 1, and /PELIX/second fails because the first PELIX holds only tabs. A leading "/" makes no
// difference, but a trailing one does.
INSTANTIATE_TEST_SUITE_P(Paths, ElementByPath, ::testing::Values(
    PathCase{"", "root", nullptr},
    PathCase{"/", "root", nullptr},
    PathCase{".", "root", nullptr},
    PathCase{"PELIX/", "root", nullptr},        // a path ending in "/" names the start
    PathCase{"/PELIX", "PELIX", nullptr},
    PathCase{"PELIX", "PELIX", nullptr},
    PathCase{"/PELIX/tabs", "tabs", nullptr},
    PathCase{"/PELIX/tabs/tab", "tab", "1"},     // first match only
    PathCase{"/PELIX/second", nullptr, nullptr}, // the second PELIX section is never reached
    PathCase{"KAVRO/a.ext/b", "b", nullptr},     // every step is cut at its "." ...
    PathCase{"KAVRO/a/b.xml", "b", nullptr},     // ... looks for the tag before the "."
    PathCase{"/missing/tabs", nullptr, nullptr}));

// The walk looks at the very next node only. Here that is the comment, so the second i is not
// found from the first, and a comment placed between sibling elements hides those after it from
// such a walk.
TEST(XmlAccess, SiblingWalkEndsAtAComment)
{
    const QDomDocument doc = parse("<r><i>1</i><!-- c --><i>2</i></r>");
    const QDomElement first = getElementByPath(getDocumentElement(doc), "/i");
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(getNextSiblingElement(first).isNull());
    // Two steps of nextSibling pass the comment and land on the second i, which is the last node,
    // so the search for x runs off the end and must give null.
    EXPECT_TRUE(findElementByTag(first.nextSibling().nextSibling(), "x").isNull());
}

TEST(XmlAccess, NullStartGivesNull)
{
    EXPECT_TRUE(getElementByPath(QDomNode(), "").isNull());
    EXPECT_TRUE(findElementByTag(QDomNode(), "a").isNull());
}

// Numbers outside the known models, here 0, 9 and -1, must give an empty key. The names follow no
// single pattern, as 4 is plain Zarbe while 5 carries TKV70, so a key cannot be derived from its
// neighbour.
TEST(XmlAccess, ModelKeys)
{
    const std::pair<int, const char *> table[] = {
        {0, ""}, {1, "OstrelS"}, {2, "OstrelR"}, {3, "OstrelM"}, {4, "Zarbe"},
        {5, "ZarbeTKV70"}, {6, "OstrelXK30"}, {7, "OstrelSK50"}, {8, "OstrelMK70"}, {9, ""}, {-1, ""}};
    for (const auto &row : table)
        EXPECT_EQ(getModelKey(static_cast<E_ALM_Type>(row.first)).toStdString(), row.second) << row.first;
}

// Loading reports a missing file by a null document alone, so callers have to test isNull. Saving
// into a folder that does not exist must return false and not create the folder.
TEST(XmlAccess, MissingFileGivesEmptyDocumentAndSaveFailsCleanly)
{
    EXPECT_TRUE(loadXmlFile("/nonexistent/file.xml").isNull());
    const QDomDocument doc = parse("<r/>");
    EXPECT_FALSE(saveXmlFile("/nonexistent/dir/file.xml", doc));
}

// The ampersand, angle brackets and letters outside ASCII must be escaped or encoded on saving and
// restored on loading, so that the text comes back character for character.
TEST(XmlAccess, SaveAndLoadRoundTripKeepsSpecialAndNonAsciiText)
{
    QTemporaryDir dir;
    QDomDocument doc;
    QDomElement root = doc.createElement("YAVO");
    doc.appendChild(root);
    QDomElement v = doc.createElement("Dealer");
    v.appendChild(doc.createTextNode(QString::fromUtf8("A&B <Müller> \"Łódź\"")));
    root.appendChild(v);
    const QString path = dir.filePath("x.xml");
    ASSERT_TRUE(saveXmlFile(path, doc));
    const QDomDocument back = loadXmlFile(path);
    EXPECT_EQ(getElementByPath(getDocumentElement(back), "Dealer").text(),
              QString::fromUtf8("A&B <Müller> \"Łódź\""));
}

// --- files from outside the program ----------------------------------------------

QByteArray nested(int depth, const QByteArray &inner = QByteArray())
{
    // Both strings grow in step, so the result has exactly depth elements inside one another, the
    // root included. Depth 2 gives two opening tags, the inner text and two closing tags.
    QByteArray open;
    QByteArray close;
    for (int i = 0; i < depth; ++i) {
        open += "<a>";
        close += "</a>";
    }
    return "<?xml version=\"1.0\"?>" + open + inner + close;
}

// The bytes come from a function, so the large documents are built when their test runs and not
// when the table is registered. The name becomes part of the test's name and may hold only letters
// and digits.
struct ExternalCase {
    const char *name;
    std::function<QByteArray()> bytes;  // null: no file
    bool read;
    const char *errorPart;
};

void PrintTo(const ExternalCase &c, std::ostream *os)
{
    *os << c.name;
}

class ExternalXml : public ::testing::TestWithParam<ExternalCase> {};

// The DOM recurses once per level: a document nested thousands of levels deep must be
// turned away before it is built, and so must a file no file of ours could be.
TEST_P(ExternalXml, IsReadOnlyWhenWithinTheLimits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("downloaded.xml"));
    if (GetParam().bytes) {
        // The file is closed at the end of this block, which flushes it. If it stayed open, the
        // load below could read a file that is still incomplete.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(GetParam().bytes());
    }
    QDomDocument doc;
    // The document starts with content, so the test shows that a refused file also clears what the
    // caller passed in.
    doc.setContent(QByteArray("<stale/>"));
    QString error;
    const bool read = loadExternalXmlFile(path, &doc, &error);
    EXPECT_EQ(read, GetParam().read) << error.toStdString();
    if (read) {
        EXPECT_FALSE(doc.documentElement().isNull());
        EXPECT_TRUE(error.isEmpty());
    } else {
        EXPECT_TRUE(doc.isNull() || doc.documentElement().isNull()) << "a refused file left a document";
        EXPECT_TRUE(error.contains(QLatin1String(GetParam().errorPart))) << error.toStdString();
    }
}

// DeepButCutShort keeps 150000 bytes: the 21 of the declaration and 49993 opening tags, with no
// closing tag at all. It must still be refused for its depth, so the depth has to be noticed
// before the missing end of the document is.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExternalXml,
    ::testing::Values(
        ExternalCase{"AtTheDepthLimit", [] { return nested(kExternalXmlMaxDepth, "text"); }, true, ""},
        ExternalCase{"OneLevelTooDeep", [] { return nested(kExternalXmlMaxDepth + 1); }, false, "nested deeper"},
        ExternalCase{"TenThousandLevels", [] { return nested(10000); }, false, "nested deeper"},
        ExternalCase{"HundredThousandLevels", [] { return nested(100000); }, false, "nested deeper"},
        ExternalCase{"DeepButCutShort", [] { return nested(50000).left(150000); }, false, "nested deeper"},
        ExternalCase{"AtTheSizeLimit",
                     [] {
                         // The tags around the text take 3 + 4 = 7 bytes, so filling with the
                         // limit less 7 gives a file of exactly the limit. The next case fills
                         // with one byte more and must be refused.
                         QByteArray b = "<r>" + QByteArray(int(kExternalXmlMaxBytes) - 7, 'x') + "</r>";
                         return b;
                     },
                     true, ""},
        ExternalCase{"OneByteTooLarge",
                     [] { return "<r>" + QByteArray(int(kExternalXmlMaxBytes) - 6, 'x') + "</r>"; }, false,
                     "larger than"},
        ExternalCase{"NotWellFormed", [] { return QByteArray("<r><a></r>"); }, false, "not well-formed"},
        ExternalCase{"Empty", [] { return QByteArray(); }, false, "not well-formed"},
        ExternalCase{"Missing", nullptr, false, ""}),
    [](const ::testing::TestParamInfo<ExternalCase> &info) { return std::string(info.param.name); });

struct CarriedCase {
    const char *name;
    QString in;
    QString out;
};

class XmlCarriable : public ::testing::TestWithParam<CarriedCase> {};

TEST_P(XmlCarriable, DropsWhatXmlCannotCarryAndKeepsTheRest)
{
    EXPECT_EQ(xmlCarriableText(GetParam().in), GetParam().out);
}

// Below the space character, XML 1.0 allows only tab, line feed and carriage return. The
// control-character literal is split because a hex escape would otherwise swallow the letter b
// after it, and the explicit lengths 7 and 3 keep fromLatin1 from relying on a terminating NUL.
// The surrogates D83D and DE00 are dropped when alone, yet together they form the character that
// PairStays keeps.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlCarriable,
    ::testing::Values(
        CarriedCase{"Plain", QStringLiteral("Müller & Söhne <x>"), QStringLiteral("Müller & Söhne <x>")},
        CarriedCase{"TabLineFeedReturnStay", QStringLiteral("a\tb\nc\rd"), QStringLiteral("a\tb\nc\rd")},
        CarriedCase{"ControlCharacters", QString::fromLatin1("a\x01" "b\x1f" "c\x0b" "d", 7), QStringLiteral("abcd")},
        CarriedCase{"Nul", QString::fromLatin1("a\0b", 3), QStringLiteral("ab")},
        CarriedCase{"NonCharacters", QStringLiteral("a") + QChar(0xFFFF) + QChar(0xFFFE) + QStringLiteral("b"),
                    QStringLiteral("ab")},
        CarriedCase{"LoneHighSurrogate", QStringLiteral("a") + QChar(0xD83D) + QStringLiteral("b"), QStringLiteral("ab")},
        CarriedCase{"LoneLowSurrogate", QStringLiteral("a") + QChar(0xDE00), QStringLiteral("a")},
        CarriedCase{"PairStays", QString::fromUtf8("x\xF0\x9F\x98\x80y"), QString::fromUtf8("x\xF0\x9F\x98\x80y")},
        CarriedCase{"ReplacementCharacterStays", QStringLiteral("a") + QChar(0xFFFD),
                    QStringLiteral("a") + QChar(0xFFFD)}),
    [](const ::testing::TestParamInfo<CarriedCase> &info) { return std::string(info.param.name); });

}  // namespace

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "config/xml_access.h"

namespace {

QDomDocument parse(const char *text)
{
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QByteArray(text)));
    return doc;
}

const char *kDoc =
    "<root><PELIX><tabs><tab id='1'/><tab id='2'/></tabs></PELIX>"
    "<PELIX><second/></PELIX><KAVRO><a><b>x</b></a></KAVRO></root>";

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

TEST(XmlAccess, SiblingWalkEndsAtAComment)
{
    const QDomDocument doc = parse("<r><i>1</i><!-- c --><i>2</i></r>");
    const QDomElement first = getElementByPath(getDocumentElement(doc), "/i");
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(getNextSiblingElement(first).isNull());
    EXPECT_TRUE(findElementByTag(first.nextSibling().nextSibling(), "x").isNull());
}

TEST(XmlAccess, NullStartGivesNull)
{
    EXPECT_TRUE(getElementByPath(QDomNode(), "").isNull());
    EXPECT_TRUE(findElementByTag(QDomNode(), "a").isNull());
}

TEST(XmlAccess, ModelKeys)
{
    const std::pair<int, const char *> table[] = {
        {0, ""}, {1, "OstrelS"}, {2, "OstrelR"}, {3, "OstrelM"}, {4, "Zarbe"},
        {5, "ZarbeTKV70"}, {6, "OstrelXK30"}, {7, "OstrelSK50"}, {8, "OstrelMK70"}, {9, ""}, {-1, ""}};
    for (const auto &row : table)
        EXPECT_EQ(getModelKey(static_cast<E_ALM_Type>(row.first)).toStdString(), row.second) << row.first;
}

TEST(XmlAccess, MissingFileGivesEmptyDocumentAndSaveFailsCleanly)
{
    EXPECT_TRUE(loadXmlFile("/nonexistent/file.xml").isNull());
    const QDomDocument doc = parse("<r/>");
    EXPECT_FALSE(saveXmlFile("/nonexistent/dir/file.xml", doc));
}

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

}  // namespace

/*
 * Checks how XML catalogues turn into steps, titles and tabs, and how these are laid over built-in
 * records. The first tests hand small documents directly to the readers; the later ones write
 * files, load them, then ask for tabs or apply an entry by model and id. Loaded data outlives the
 * load call and serves the lookups after it, so the fixture loads its catalogues again before each
 * test. Applying an entry changes the title and steps it supplies and leaves the pictures alone.
 */
#include <gtest/gtest.h>

#include "config/operation_catalogue.h"
#include "test_catalogue_fixture.h"
#include "operations/variants/OperationRecord.h"
#include "operations/variants/UpdateRecord.h"

namespace {

// Gives the fields recognisable values that appear in no catalogue here, so a test can tell a kept
// value from a replaced or cleared one.
OperationRecord builtIn()
{
    OperationRecord r;
    r.title = QStringLiteral("Built-in title");
    r.picture = QStringLiteral(":/pic.png");
    r.steps = QStringList{QStringLiteral("built-in step")};
    r.icon1 = QStringLiteral(":/i1.png");
    r.icon2 = QStringLiteral(":/i2.png");
    r.icon3 = QStringLiteral(":/i3.png");
    r.stepPictures = QStringList{QStringLiteral(":/s1.png")};
    return r;
}

// Must produce the same texts as stepsXml for the same count: 3 gives s0, s1, s2 in both, and the
// variant test compares the two.
QStringList numberedSteps(int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i)
        list << QStringLiteral("s%1").arg(i);
    return list;
}

QByteArray stepsXml(const char *stepTag, int count)
{
    QByteArray xml;
    // Both markers occur twice in the pattern and arg fills every occurrence, so position 2 gets
    // idx 2 and the text s2.
    for (int i = 0; i < count; ++i)
        xml += QStringLiteral("<%1 idx='%2'>s%2</%1>").arg(QString::fromLatin1(stepTag)).arg(i).toUtf8();
    return xml;
}

QMap<int, OperationConfig> readSettings(const QByteArray &entries)
{
    const QByteArray xml = "<YAVO><settings><settingsConfigs>" + entries + "</settingsConfigs></settings></YAVO>";
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(xml));
    // The reader is given the settings element, not the document root, so the wrapper above has to
    // keep this nesting.
    return readSettingConfigs(doc.documentElement().firstChildElement(QStringLiteral("settings")));
}

TEST(OperationCatalogueReader, StepsComeOutInPositionOrderWhateverTheirDocumentOrder)
{
    // The document order is a, c, b; a reader that simply appended would return that instead of a,
    // b, c.
    const auto map = readSettings("<settingConfig ID='7'><settingSteps>"
                                  "<settingStep idx='0'>a</settingStep><settingStep idx='2'>c</settingStep>"
                                  "<settingStep idx='1'>b</settingStep></settingSteps></settingConfig>");
    ASSERT_TRUE(map.contains(7));
    EXPECT_EQ(map[7].steps, (QStringList{"a", "b", "c"}));
}

TEST(OperationCatalogueReader, OfTwoStepsWithOneIdxTheLaterStandsFirst)
{
    // s0 to s4 fill positions 0 to 4. Both extra steps ask for 5: the later one ends up there and
    // the earlier one moves to 6, so neither text is lost and the list has seven steps.
    const auto map = readSettings("<settingConfig ID='1'><settingSteps>" + stepsXml("settingStep", 5) +
                                  "<settingStep idx='5'>earlier</settingStep><settingStep idx='5'>later</settingStep>"
                                  "</settingSteps></settingConfig>");
    const QStringList steps = map.value(1).steps;
    ASSERT_EQ(steps.size(), 7);
    EXPECT_EQ(steps[5], "later");
    EXPECT_EQ(steps[6], "earlier");
}

TEST(OperationCatalogueReader, StepsWithoutOrWithNegativeIdxAreLeftOut)
{
    // A step needs an idx of 0 or more to be placed. The other two are dropped, not moved to the
    // front or the end.
    const auto map = readSettings("<settingConfig ID='1'><settingSteps><settingStep>none</settingStep>"
                                  "<settingStep idx='-1'>neg</settingStep><settingStep idx='0'>kept</settingStep>"
                                  "</settingSteps></settingConfig>");
    EXPECT_EQ(map.value(1).steps, QStringList{"kept"});
}

TEST(OperationCatalogueReader, AVariantChangesAndAppendsStepsOfItsModel)
{
    // the shape of the main-module replacement: steps 10 to 13 changed, one added
    const auto map = readSettings("<settingConfig ID='0'><settingSteps>" + stepsXml("settingStep", 14) +
                                  "</settingSteps><settingVariants><Zarbe><settingSteps>"
                                  "<settingStep idx='10'>v10</settingStep><settingStep idx='11'>v11</settingStep>"
                                  "<settingStep idx='12'>v12</settingStep><settingStep idx='13'>v13</settingStep>"
                                  "<settingStep idx='14'>v14</settingStep></settingSteps></Zarbe>"
                                  "<OstrelS><settingSteps><settingStep idx='20'>far</settingStep></settingSteps>"
                                  "</OstrelS></settingVariants></settingConfig>");
    const OperationConfig entry = map.value(0);
    // The variant works on a copy of the model's 14 steps. Positions 10 to 13 are overwritten and
    // 14, one past the end, is appended, which makes 15; the entry's own list must still hold the
    // original 14.
    EXPECT_EQ(entry.steps, numberedSteps(14));
    const QStringList zarbe = entry.variants.value("Zarbe");
    ASSERT_EQ(zarbe.size(), 15);
    EXPECT_EQ(zarbe.mid(0, 10), numberedSteps(10));
    EXPECT_EQ(zarbe.mid(10), (QStringList{"v10", "v11", "v12", "v13", "v14"}));
    // an idx far beyond the end appends rather than leaving a gap
    const QStringList s = entry.variants.value("OstrelS");
    // With 14 steps present, idx 20 lands at position 14, so the size is 15 and not 21. The
    // changes made for Zarbe must not show up here either, as each variant starts from the entry's
    // own steps.
    ASSERT_EQ(s.size(), 15);
    EXPECT_EQ(s.last(), "far");
}

TEST(OperationCatalogueReader, AVariantBeforeTheStepsStartsFromNothing)
{
    // Document order matters between the two blocks: the variant copies the steps read so far,
    // here none, so idx 3 is appended to an empty list. A catalogue whose variants build on the
    // common steps has to list those steps first.
    const auto map = readSettings("<settingConfig ID='0'><settingVariants><Zarbe><settingSteps>"
                                  "<settingStep idx='3'>only</settingStep></settingSteps></Zarbe></settingVariants>"
                                  "<settingSteps><settingStep idx='0'>a</settingStep></settingSteps></settingConfig>");
    EXPECT_EQ(map.value(0).variants.value("Zarbe"), QStringList{"only"});
}

TEST(OperationCatalogueReader, TheLaterOfTwoEntriesWithOneIdStands)
{
    const auto map = readSettings("<settingConfig ID='3'><settingCaseName>first</settingCaseName></settingConfig>"
                                  "<settingConfig ID='3'><settingCaseName>second</settingCaseName></settingConfig>"
                                  "<settingConfig><settingCaseName>no id</settingCaseName></settingConfig>"
                                  "<settingConfig ID='x'><settingCaseName>bad id</settingCaseName></settingConfig>");
    // Four entries leave three keys. The two with ID 3 share one, a missing ID is filed under -1,
    // and an ID that is no number under 0, the same key that a real ID 0 uses.
    EXPECT_EQ(map.size(), 3);
    EXPECT_EQ(map.value(3).caseName, "second");
    EXPECT_EQ(map.value(-1).caseName, "no id");
    EXPECT_EQ(map.value(0).caseName, "bad id");
}

// --- tab catalogue ---------------------------------------------------

QList<OperationTab> tabsOfModel(const char *modelXml)
{
    // The snippet's root is the model element itself, because the tab readers start at a model and
    // not at an edition or the whole catalogue.
    QDomDocument doc;
    EXPECT_TRUE(doc.setContent(QByteArray(modelXml)));
    return readSettingTabs(doc.documentElement());
}

TEST(OperationCatalogueTabs, OnlyTheExactTextTrueShowsATab)
{
    const auto tabs = tabsOfModel("<Zarbe><tabs>"
                                  "<tab ID='0'><settingObjectID>3</settingObjectID><showTab>true</showTab></tab>"
                                  "<tab ID='1'><settingObjectID>4</settingObjectID><showTab>True</showTab></tab>"
                                  "<tab ID='2'><settingObjectID>5</settingObjectID><showTab>TRUE</showTab></tab>"
                                  "</tabs></Zarbe>");
    // Tabs that aren't shown stay in the list with their object id, so callers have to look at
    // showTab and can't go by the size.
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_TRUE(tabs[0].showTab);
    EXPECT_FALSE(tabs[1].showTab);
    EXPECT_FALSE(tabs[2].showTab);
    EXPECT_EQ(tabs[1].objectId, 4);
}

TEST(OperationCatalogueTabs, TabsKeepDocumentOrderAndNeverInheritFromTheTabBefore)
{
    // The empty second tab follows a complete one, so a value carried over would show as object 3
    // or as a visible tab. It must have the defaults instead: -1 for a missing id and false for
    // showTab. The IDs 5 and 1 also prove that nothing is sorted.
    const auto tabs = tabsOfModel("<Zarbe><tabs>"
                                  "<tab ID='5'><settingObjectID>3</settingObjectID><showTab>true</showTab></tab>"
                                  "<tab ID='1'/>"
                                  "<tab><settingObjectID>9</settingObjectID></tab>"
                                  "</tabs></Zarbe>");
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs[0].tabId, 5);
    EXPECT_EQ(tabs[1].tabId, 1);
    EXPECT_EQ(tabs[1].objectId, -1);
    EXPECT_FALSE(tabs[1].showTab);
    EXPECT_EQ(tabs[2].tabId, -1);
    EXPECT_EQ(tabs[2].objectId, 9);
    EXPECT_FALSE(tabs[2].showTab);
}

TEST(OperationCatalogueTabs, ATabOutsideTabsIsNoTab)
{
    EXPECT_TRUE(tabsOfModel("<Zarbe><tab ID='0'><settingObjectID>3</settingObjectID>"
                            "<showTab>true</showTab></tab></Zarbe>").isEmpty());
}

TEST(OperationCatalogueTabs, WorkTabsReadTheWorkObjectId)
{
    // Both kinds of object id are present with different values, so reading the wrong tag would
    // give 7 instead of 2.
    QDomDocument doc = parseXml("<OstrelS><tabs><tab ID='0'><workObjectID>2</workObjectID>"
                                "<settingObjectID>7</settingObjectID><showTab>true</showTab></tab></tabs></OstrelS>");
    const auto tabs = readWorkTabs(doc.documentElement());
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs[0].objectId, 2);
}

// --- loading and applying ---------------------------------------------

const char *kTabs =
    "<YAVO><KAVRO><OstrelS><tabs><tab ID='0'><settingObjectID>1</settingObjectID><showTab>true</showTab></tab>"
    "</tabs></OstrelS></KAVRO>"
    "<PELIX><Zarbe><tabs><tab ID='0'><settingObjectID>3</settingObjectID><showTab>true</showTab></tab></tabs></Zarbe>"
    "<Zarbe><tabs><tab ID='0'><settingObjectID>4</settingObjectID><showTab>true</showTab></tab>"
    "<tab ID='1'><settingObjectID>5</settingObjectID><showTab>false</showTab></tab></tabs></Zarbe>"
    "<ZarbeTKV70/></PELIX></YAVO>";

// Entry 1 covers the variant cases: one with a step, one empty, and one whose name matches no
// model. Entry 2 exists but has an empty name and no steps, which is a different case from an id
// that isn't there.
const char *kConfigs =
    "<YAVO><settings><settingsConfigs>"
    "<settingConfig ID='1'><settingObjectID>1</settingObjectID><settingCaseName>Catalogue title</settingCaseName>"
    "<settingSteps><settingStep idx='0'>c0</settingStep><settingStep idx='1'>c1</settingStep></settingSteps>"
    "<settingVariants><Zarbe><settingSteps><settingStep idx='1'>z1</settingStep></settingSteps></Zarbe>"
    "<OstrelS/><NotAModel><settingSteps><settingStep idx='0'>n0</settingStep></settingSteps></NotAModel>"
    "</settingVariants></settingConfig>"
    "<settingConfig ID='2'><settingObjectID>2</settingObjectID><settingCaseName></settingCaseName></settingConfig>"
    "</settingsConfigs></settings></YAVO>";

class OperationCatalogueApply : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Loads as PELIX, so the KAVRO section of the tab file must leave no trace in the lookups.
        loadSettingsConfigs(m_files.write("tabs.xml", kTabs), m_files.write("configs.xml", kConfigs),
                            QStringLiteral("PELIX"));
    }
    CatalogueFixture m_files;
};

TEST_F(OperationCatalogueApply, OnlyTheRunningEditionsSectionIsRead)
{
    // OstrelS has a visible tab under KAVRO only; a result here would mean that the wrong section
    // was read.
    EXPECT_TRUE(getSettingsTabs(ALM_OSTREL_S).isEmpty());
    // the later of two elements with one model tag stands
    const auto zarbe = getSettingsTabs(ALM_ZARBE_TKV40);
    // The first Zarbe element has one tab with object 3, the second has two starting with object
    // 4. Two tabs, not three, show that the second replaces the first and isn't merged with it.
    ASSERT_EQ(zarbe.size(), 2);
    EXPECT_EQ(zarbe[0].objectId, 4);
    EXPECT_TRUE(getSettingsTabs(ALM_ZARBE_TKV70).isEmpty());
    EXPECT_TRUE(getSettingsTabs(ALM_NONE).isEmpty());
    EXPECT_TRUE(getSettingsTabs(static_cast<E_ALM_Type>(9)).isEmpty());
}

TEST_F(OperationCatalogueApply, TitleAndStepsReplacedPicturesKept)
{
    OperationRecord r = builtIn();
    // Entry 1 has no variant for this model, so the common steps apply. The record goes from one
    // step to two while stepPictures stays at one, so the two lists may differ in length.
    applySettingConfig(ALM_OSTREL_M, 1, &r);
    EXPECT_EQ(r.title, "Catalogue title");
    EXPECT_EQ(r.steps, (QStringList{"c0", "c1"}));
    const OperationRecord original = builtIn();
    EXPECT_EQ(r.picture, original.picture);
    EXPECT_EQ(r.icon1, original.icon1);
    EXPECT_EQ(r.icon2, original.icon2);
    EXPECT_EQ(r.icon3, original.icon3);
    EXPECT_EQ(r.stepPictures, original.stepPictures);
}

// A model and the complete step list expected after entry 1 is applied for it.
struct VariantCase {
    E_ALM_Type model;
    QStringList steps;
};

class OperationCatalogueVariants : public OperationCatalogueApply,
                                   public ::testing::WithParamInterface<VariantCase> {};

TEST_P(OperationCatalogueVariants, TheModelsListReplacesTheWholeList)
{
    OperationRecord r = builtIn();
    applySettingConfig(GetParam().model, 1, &r);
    EXPECT_EQ(r.steps, GetParam().steps);
}

// For the first model, z1 takes position 1 of c0, c1, giving c0, z1. The TKV70 model has an
// element name of its own, ZarbeTKV70 in the tab file, so it doesn't pick up the Zarbe variant.
INSTANTIATE_TEST_SUITE_P(Models, OperationCatalogueVariants, ::testing::Values(
    VariantCase{ALM_ZARBE_TKV40, {"c0", "z1"}},
    VariantCase{ALM_OSTREL_S, {"c0", "c1"}},        // a model element without steps changes nothing
    VariantCase{ALM_ZARBE_TKV70, {"c0", "c1"}},     // a model without an element
    VariantCase{ALM_NONE, {"c0", "c1"}}));           // "NotAModel" is kept but never applied

TEST_F(OperationCatalogueApply, NoEntryNullRecordOrEmptyTextsChangeNothing)
{
    // One record goes through the calls for 99, which has no entry, and for 2, whose texts are
    // empty. An empty catalogue text means that the built-in one is kept, not that it is cleared.
    OperationRecord r = builtIn();
    applySettingConfig(ALM_ZARBE_TKV40, 99, &r);
    EXPECT_EQ(r.title, builtIn().title);
    EXPECT_EQ(r.steps, builtIn().steps);
    applySettingConfig(ALM_ZARBE_TKV40, 1, nullptr);  // must not crash
    applySettingConfig(ALM_ZARBE_TKV40, 2, &r);       // empty case name, no steps
    EXPECT_EQ(r.title, builtIn().title);
    EXPECT_EQ(r.steps, builtIn().steps);
}

TEST_F(OperationCatalogueApply, AnUnreadableCatalogueEmptiesTheEntriesButKeepsTheTabs)
{
    // This second load follows the good one from SetUp. The failed read drops the entries, so
    // applying entry 1 leaves the built-in title, while the two tabs from the earlier load remain.
    loadSettingsConfigs(m_files.missing(), m_files.missing(), QStringLiteral("PELIX"));
    OperationRecord r = builtIn();
    applySettingConfig(ALM_ZARBE_TKV40, 1, &r);
    EXPECT_EQ(r.title, builtIn().title);
    EXPECT_EQ(getSettingsTabs(ALM_ZARBE_TKV40).size(), 2);
}

TEST(OperationCatalogueUpdate, TheUpdateFamilyReadsItsOwnTags)
{
    CatalogueFixture files;
    // The entry with ID 2 sits in the right container under the settings family's tag. It has to
    // be skipped, or the second record below would receive its title.
    loadUpdateConfigs(files.write("update.xml",
        "<YAVO><update><updateConfigs><updateConfig ID='1'><updateObjectID>1</updateObjectID>"
        "<updateCaseName>Update</updateCaseName><updateSteps><updateStep idx='0'>u0</updateStep></updateSteps>"
        "<updateVariants><OstrelR><updateSteps><updateStep idx='1'>r1</updateStep></updateSteps></OstrelR>"
        "</updateVariants></updateConfig>"
        "<settingConfig ID='2'><settingCaseName>wrong family</settingCaseName></settingConfig>"
        "</updateConfigs></update></YAVO>"));
    UpdateRecord r;
    r.title = "t";
    r.picture = ":/p.png";
    applyUpdateConfig(ALM_OSTREL_R, 1, &r);
    EXPECT_EQ(r.title, "Update");
    // The variant's idx 1 is one past the single common step, so r1 is appended after u0.
    EXPECT_EQ(r.steps, (QStringList{"u0", "r1"}));
    EXPECT_EQ(r.picture, ":/p.png");
    UpdateRecord other;
    applyUpdateConfig(ALM_OSTREL_R, 2, &other);
    EXPECT_TRUE(other.title.isEmpty());
}

}  // namespace

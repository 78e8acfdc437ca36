/*
 * Holds the XML catalogues that the program carries to literal expected values: tabs, work and
 * setting steps, update steps, test times and parameters. Data comes in by two routes. shippedTabs
 * and shippedTestConfigs parse a document themselves and so see sections and entries as written;
 * the other tests call a load function and then ask a getter, or lay an entry over a record with
 * an apply function. What was loaded is shared state behind those functions, so the load call has
 * to come first in each such test.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "config/operation_catalogue.h"
#include "config/test_catalogue.h"
#include "config/xml_access.h"
#include "operations/variants/OperationRecord.h"
#include "operations/variants/UpdateRecord.h"
#include "testcases/variants/TestRecord.h"
#include "yavo_build_settings.h"

namespace {

using Params = std::array<int32_t, 12>;

// Order is kept, so one comparison of the result checks both which objects a model has and where
// each one stands.
QList<int> tabObjects(const QList<OperationTab> &tabs)
{
    QList<int> ids;
    for (const OperationTab &t : tabs)
        ids << t.objectId;
    return ids;
}

// The tabs of one model in one edition's section, read straight from the shipped
// document, so that each build checks both editions.
QList<OperationTab> shippedTabs(const char *catalogue, const char *edition, const char *model, bool work)
{
    const QDomDocument doc = loadXmlFile(QString::fromLatin1(catalogue));
    // The path is looked up below the document element, for example /KAVRO/OstrelS for that
    // edition and model.
    const QDomElement m =
        getElementByPath(getDocumentElement(doc), QStringLiteral("/%1/%2").arg(edition, model));
    // A model that the edition does not list yields an empty list, which is what the PELIX cases
    // for OstrelS expect.
    if (m.isNull())
        return {};
    return work ? readWorkTabs(m) : readSettingTabs(m);
}

struct TabCase {
    const char *edition;
    const char *model;
    // Object ids in the order of the tabs; empty where the edition has no section for the model.
    QList<int> objects;
    // A position in objects, not an object id: 4 in {3, 0, 1, 2, 500} means the tab of object 500.
    int hiddenTab;  // -1: every tab shown
};

class ShippedSettingsTabs : public ::testing::TestWithParam<TabCase> {};

TEST_P(ShippedSettingsTabs, ModelsGetTheirTabsInOrder)
{
    const TabCase c = GetParam();
    const auto tabs = shippedTabs(kSettingsTabCatalogue, c.edition, c.model, false);
    EXPECT_EQ(tabObjects(tabs), c.objects);
    for (int i = 0; i < tabs.size(); ++i) {
        // Tab ids run from 0 without gaps, so a tab's id is also its position in the list.
        EXPECT_EQ(tabs[i].tabId, i);
        // With hiddenTab -1 no index matches and each tab has to be shown; with 4 the fifth has to
        // be hidden and the others shown.
        EXPECT_EQ(tabs[i].showTab, i != c.hiddenTab) << i;
    }
}

// The ids are the ones SettingCase gives titles for further down. There 4 and 100 are both "Set
// Mode", 500 and 501 both "Set Model", and a model here has at most one id of each pair.
INSTANTIATE_TEST_SUITE_P(Both, ShippedSettingsTabs, ::testing::Values(
    TabCase{"KAVRO", "OstrelS", {3, 4, 0, 1, 2, 5, 500}, -1},
    TabCase{"KAVRO", "OstrelXK30", {3, 4, 0, 1, 2, 5, 500}, -1},
    TabCase{"KAVRO", "OstrelSK50", {3, 4, 0, 1, 2, 5, 501}, -1},
    TabCase{"KAVRO", "OstrelMK70", {3, 4, 0, 1, 2, 5, 501}, -1},
    TabCase{"KAVRO", "OstrelM", {3, 4, 0, 1, 2, 5, 501}, -1},
    TabCase{"KAVRO", "OstrelR", {3, 100, 0, 1, 2}, -1},
    TabCase{"KAVRO", "Zarbe", {3, 4, 0, 1, 2, 500}, -1},
    TabCase{"KAVRO", "ZarbeTKV70", {3, 4, 0, 1, 2, 501}, -1},
    TabCase{"PELIX", "Zarbe", {3, 0, 1, 2, 500}, 4},
    TabCase{"PELIX", "ZarbeTKV70", {3, 0, 1, 2, 501}, 4},
    TabCase{"PELIX", "OstrelS", {}, -1}));

TEST(ShippedWorkTabs, EveryModelButTheRModelGetsThreeTabs)
{
    for (const char *model : {"OstrelS", "OstrelXK30", "OstrelSK50", "OstrelMK70", "OstrelM", "Zarbe", "ZarbeTKV70"})
        EXPECT_EQ(tabObjects(shippedTabs(kWorkTabCatalogue, "KAVRO", model, true)), (QList<int>{0, 1, 2})) << model;
    EXPECT_TRUE(shippedTabs(kWorkTabCatalogue, "KAVRO", "OstrelR", true).isEmpty());
    for (const char *model : {"Zarbe", "ZarbeTKV70"})
        EXPECT_EQ(tabObjects(shippedTabs(kWorkTabCatalogue, "PELIX", model, true)), (QList<int>{0, 1, 2})) << model;
    EXPECT_TRUE(shippedTabs(kWorkTabCatalogue, "PELIX", "OstrelS", true).isEmpty());
}

TEST(ShippedTabsOfThisEdition, TheLoadersTakeTheBuildsSection)
{
    loadSettingsConfigs();
    loadWorkConfigs();
    // A plain if: both branches have to compile in each edition, while only the one for the build
    // runs.
    if (build_settings::kIsPelix) {
        const auto zarbe = getSettingsTabs(ALM_ZARBE_TKV40);
        // Stops the test on an empty list, on which last() must not be called. The five tabs are
        // those of the PELIX Zarbe case above, where tab 4, the last, is hidden.
        ASSERT_EQ(zarbe.size(), 5);
        EXPECT_FALSE(zarbe.last().showTab);
        EXPECT_TRUE(getSettingsTabs(ALM_OSTREL_S).isEmpty());
        EXPECT_TRUE(getWorkTabs(ALM_OSTREL_S).isEmpty());
        EXPECT_EQ(getWorkTabs(ALM_ZARBE_TKV70).size(), 3);
    } else {
        EXPECT_EQ(tabObjects(getSettingsTabs(ALM_OSTREL_R)), (QList<int>{3, 100, 0, 1, 2}));
        // Six is the length of the KAVRO list {3, 4, 0, 1, 2, 500}.
        EXPECT_EQ(getSettingsTabs(ALM_ZARBE_TKV40).size(), 6);
        EXPECT_TRUE(getWorkTabs(ALM_OSTREL_R).isEmpty());
        EXPECT_EQ(getWorkTabs(ALM_OSTREL_MK70).size(), 3);
    }
    EXPECT_TRUE(getSettingsTabs(ALM_NONE).isEmpty());
}

TEST(ShippedWorkConfigs, MainModuleReplacementHasFifteenStepsOnBothZarbeModels)
{
    loadWorkConfigs();
    for (E_ALM_Type model : {ALM_ZARBE_TKV40, ALM_ZARBE_TKV70}) {
        // A new record for each model, so that steps filled in for the first cannot satisfy the
        // checks for the second.
        OperationRecord r;
        applyWorkConfig(model, 0, &r);
        // Thirteen numbered steps and two closing lines make 15. Index 9 therefore holds step 10,
        // and mid(12) takes step 13 with both closing lines.
        ASSERT_EQ(r.steps.size(), 15) << model;
        EXPECT_EQ(r.steps[9], "10. Writing serial no.");
        EXPECT_EQ(r.steps.mid(12), (QStringList{"13. Writing config.", "Done.", "Press SPACE to re-start."}));
    }
    OperationRecord s;
    applyWorkConfig(ALM_OSTREL_S, 0, &s);
    EXPECT_EQ(s.title, "Replace main module");
    // One numbered step fewer than on the Zarbe models: 12 + 2 = 14, so the tail starts at index
    // 11.
    ASSERT_EQ(s.steps.size(), 14);
    EXPECT_EQ(s.steps.mid(11), (QStringList{"12. Writing config.", "Done.", "Press SPACE to re-start."}));

    OperationRecord ldc;
    // The second argument picks the operation, as the titles show: 0 is the main module, 1 the LDC
    // calibration, 2 the comms module.
    applyWorkConfig(ALM_OSTREL_M, 1, &ldc);
    EXPECT_EQ(ldc.title, "Calibrate LDC");
    EXPECT_EQ(ldc.steps.size(), 9);
    OperationRecord comms;
    applyWorkConfig(ALM_ZARBE_TKV40, 2, &comms);
    EXPECT_EQ(comms.title, "Replace comms module");
    ASSERT_EQ(comms.steps.size(), 14);
    EXPECT_EQ(comms.steps[9], "10. Getting mower's IccID.");
}

struct SettingCase {
    int id;
    const char *title;
    int stepCount;
    const char *lastStep;
};

class ShippedSettingConfigs : public ::testing::TestWithParam<SettingCase> {};

TEST_P(ShippedSettingConfigs, EveryEntryGivesTitleAndSteps)
{
    loadSettingsConfigs();
    OperationRecord r;
    r.title = "before";
    // Five old steps are more than any entry below has (the longest has 4), so an overlay that
    // wrote over the list without shortening it would fail on the size.
    r.steps = QStringList{"a", "b", "c", "d", "e"};
    // One model serves for each id, also for 5, 100 and 500, which are not among its KAVRO tabs:
    // the text depends on the entry's id, not on whether the model shows that tab.
    applySettingConfig(ALM_ZARBE_TKV70, GetParam().id, &r);
    EXPECT_EQ(r.title, GetParam().title);
    ASSERT_EQ(r.steps.size(), GetParam().stepCount);
    EXPECT_EQ(r.steps.last(), GetParam().lastStep);
}

INSTANTIATE_TEST_SUITE_P(Entries, ShippedSettingConfigs, ::testing::Values(
    SettingCase{0, "Set serial no", 2, "2. Press Set."},
    SettingCase{1, "Set Connect Mode", 4, "4. Press Authenticate"},
    SettingCase{2, "Reset flash", 3, "3. Press Authenticate"},
    SettingCase{3, "Reset PIN", 1, "1. Press Reset PIN button."},
    SettingCase{4, "Set Mode", 2, "2. Press Set button."},
    SettingCase{5, "Set Region", 2, "2. Press Set button."},
    SettingCase{100, "Set Mode", 2, "2. Press Set button."},
    SettingCase{500, "Set Model", 2, "2. Press Set button."},
    SettingCase{501, "Set Model", 2, "2. Press Set button."}));

TEST(ShippedUpdateConfigs, BothEntriesGiveTwelveStepsAndNoTabCatalogueExists)
{
    loadUpdateConfigs();
    for (int id : {0, 1}) {
        UpdateRecord r;
        // A marker value: update entries carry no picture, so the record's own has to survive.
        r.picture = ":/keep.png";
        applyUpdateConfig(id == 1 ? ALM_OSTREL_R : ALM_OSTREL_S, id, &r);
        EXPECT_EQ(r.title, "Update Firmware");
        ASSERT_EQ(r.steps.size(), 12);
        EXPECT_EQ(r.steps.first(), "1. Place mower in dock.");
        EXPECT_EQ(r.steps[9], "10. Press authenticate button.");
        EXPECT_EQ(r.steps.last(), "12. Checking SW version.");
        EXPECT_EQ(r.picture, ":/keep.png");
    }
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/tools/YAVO_Update.xml")));
}

// --- test catalogue -----------------------------------------------------

QMap<int, TestConfig> shippedTestConfigs()
{
    const QDomDocument doc = loadXmlFile(QString::fromLatin1(kTestCatalogue));
    // These are the entries as the document gives them, before any model's override is laid over
    // them.
    return readTestConfigs(getElementByPath(getDocumentElement(doc), QStringLiteral("/tests")));
}

TEST(ShippedTestConfigs, ThirtyEightEntriesEachComplete)
{
    const auto map = shippedTestConfigs();
    QList<int> expected;
    for (int id = 0; id <= 41; ++id) {
        // Ids 24 to 27 are not in use: 42 ids from 0 to 41, less these 4, leave the 38 of the
        // test's name.
        if (id < 24 || id > 27)
            expected << id;
    }
    // QMap returns its keys in ascending order, so the ascending list compares directly.
    EXPECT_EQ(map.keys(), expected);
    for (const TestConfig &e : map) {
        EXPECT_EQ(e.objectId, e.id);
        EXPECT_FALSE(e.caseName.isEmpty()) << e.id;
        EXPECT_NE(e.allocatedTime, 0u) << e.id;
        // Works both ways: entry 34 must have no steps, and each other entry must have some.
        EXPECT_EQ(e.steps.isEmpty(), e.id == 34) << e.id;
        for (bool given : e.paramGiven)
            EXPECT_TRUE(given) << "entry " << e.id << " is the whole parameter set";
    }
}

// Filled with values that the cases below do not expect, so anything the overlay fails to replace
// shows up. The picture is the exception and has to stay.
TestRecord junkRecord()
{
    TestRecord r;
    r.title = "junk";
    r.allocatedTime = 999;
    r.steps = QStringList{"built-in"};
    r.params = {9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
    r.picture = ":/keep.png";
    return r;
}

struct TestCase_ {
    int id;
    E_ALM_Type model;
    int32_t time;
    // A shorter list is padded with zeros: {4000} means 4000 and then eleven zeros. Since the junk
    // record holds 9 everywhere, those zeros have to come from the catalogue.
    Params params;
};

class ShippedTestOverlay : public ::testing::TestWithParam<TestCase_> {};

TEST_P(ShippedTestOverlay, TimeAndAllTwelveParametersComeFromTheCatalogue)
{
    loadTestsConfigs();
    TestRecord r = junkRecord();
    applyTestConfig(GetParam().model, GetParam().id, &r);
    EXPECT_EQ(r.allocatedTime, GetParam().time);
    EXPECT_EQ(r.params, GetParam().params);
    EXPECT_EQ(r.picture, ":/keep.png");
}

// Several models appear for one id to pin their overrides. For test 12 the differences sit in the
// time and in parameters 4 and 11: OstrelS has 55, 2400 and 17500, OstrelMK70 has 45, 2600 and
// 3000, and OstrelR mixes them with 55, 2400 and 3000.
INSTANTIATE_TEST_SUITE_P(Values, ShippedTestOverlay, ::testing::Values(
    TestCase_{12, ALM_OSTREL_XK30, 55, {10000, 11750, 21000, 200, 2400, 16000, 21000, -10000, 0, 0, 60, 17500}},
    TestCase_{12, ALM_OSTREL_S, 55, {10000, 11750, 21000, 200, 2400, 16000, 21000, -10000, 0, 0, 60, 17500}},
    TestCase_{12, ALM_ZARBE_TKV40, 55, {10000, 11750, 21000, 200, 2400, 16000, 21000, -10000, 0, 0, 60, 17500}},
    TestCase_{12, ALM_OSTREL_MK70, 45, {10000, 11750, 21000, 200, 2600, 16000, 21000, -10000, 0, 0, 60, 3000}},
    TestCase_{12, ALM_ZARBE_TKV70, 45, {10000, 11750, 21000, 200, 2600, 16000, 21000, -10000, 0, 0, 60, 3000}},
    TestCase_{12, ALM_OSTREL_R, 55, {10000, 11750, 21000, 200, 2400, 16000, 21000, -10000, 0, 0, 60, 3000}},
    TestCase_{11, ALM_OSTREL_M, 20, {4000}},
    TestCase_{13, ALM_OSTREL_S, 120, {30, 20000, 4800, 7200, 100, 600}},
    TestCase_{13, ALM_OSTREL_SK50, 120, {30, 20000, 4800, 7200, 50, 600}},
    TestCase_{14, ALM_ZARBE_TKV70, 120, {30, 20000, 4800, 7200, 50, 600}},
    TestCase_{14, ALM_ZARBE_TKV40, 120, {30, 20000, 4800, 7200, 100, 600}},
    TestCase_{16, ALM_OSTREL_XK30, 60, {3100, 400, 2200, 5000, 15000}},
    TestCase_{16, ALM_OSTREL_M, 60, {3100, 200, 2200, 5000, 15000}},
    TestCase_{21, ALM_OSTREL_S, 30, {165, 195}},
    TestCase_{22, ALM_ZARBE_TKV40, 60, {6500}},
    TestCase_{23, ALM_OSTREL_S, 120, {-120}},
    TestCase_{30, ALM_OSTREL_R, 60, {2100, 400, 4000, 5000, 15000, 3800}},
    TestCase_{36, ALM_OSTREL_R, 45, {10000, 10000, 37500, 0, 2700, 22500, 38000, 0, 10000, 0, 60, 0}},
    TestCase_{39, ALM_OSTREL_R, 120, {2400, 2400, 20000, 5000, 8800}},
    TestCase_{9, ALM_ZARBE_TKV40, 1, {}},
    TestCase_{0, ALM_OSTREL_S, 180, {}}));

TEST(ShippedTestConfigs, TextsThatAreEasyToGetWrong)
{
    loadTestsConfigs();
    // Returns the whole record in spite of its name, so that the title and time can be checked
    // too. Each call starts from new junk.
    auto steps = [](int id, E_ALM_Type model = ALM_OSTREL_S) {
        TestRecord r = junkRecord();
        applyTestConfig(model, id, &r);
        return r;
    };
    EXPECT_EQ(steps(0).steps.last(), QString::fromUtf8("4. Press (\u221A)PASS."));
    EXPECT_EQ(steps(0, ALM_ZARBE_TKV40).steps, steps(0).steps);  // the Zarbe override repeats the text
    // Texts are compared character for character, including the two blanks after "Connect".
    EXPECT_EQ(steps(9).steps.last(), "4. Click Connect  button (bottom right)");
    EXPECT_EQ(steps(10).steps.size(), 9);
    EXPECT_EQ(steps(13).steps[6], "7. Reverse test");
    EXPECT_EQ(steps(33).steps.first(), "1. Remove mower form dock.");
    EXPECT_EQ(steps(41).steps[2], "3. Follow the test procedure described in the Dealer Guide of TKV40/70.");
    EXPECT_EQ(steps(1).steps[1], "2. Attach vaccum pump.");

    // Entry 34 has no steps, so the record's own "built-in" step stays while title and time come
    // from the catalogue.
    const TestRecord lcd = steps(34, ALM_OSTREL_R);
    EXPECT_EQ(lcd.title, "LCD test");
    EXPECT_EQ(lcd.allocatedTime, 60);
    EXPECT_EQ(lcd.steps, QStringList{"built-in"});

    QStringList tilt;
    // Builds the prefixes "1. " to "9. "; a step that is missing or out of order then fails at its
    // own index.
    for (int i = 1; i <= 9; ++i)
        tilt << QStringLiteral("%1. ").arg(i);
    const QStringList r29 = steps(29, ALM_OSTREL_R).steps;
    ASSERT_EQ(r29.size(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_TRUE(r29[i].startsWith(tilt[i])) << r29[i].toStdString();
    EXPECT_EQ(r29.last(), "9. Place mower flat.");
}

}  // namespace

/*
 * Checks how a test entry is laid over a record, using small catalogues written for each test
 * instead of the shipped one. load() wraps the entries in the document's outer elements, writes
 * them to a file and has loadTestsConfigs read it; applied() then lays one entry over a new
 * built-in record and returns the result. Whatever still has its built-in value was left alone by
 * the entry. The loaded catalogue outlives the call, so a test has to load its own before it
 * applies anything.
 */
#include <gtest/gtest.h>

#include "config/test_catalogue.h"
#include "log_capture.h"
#include "test_catalogue_fixture.h"
#include "testcases/variants/TestRecord.h"

namespace {

using Params = std::array<int32_t, 12>;

// Each field has a value of its own, and parameter i is 101 + i, so a kept value also tells which
// slot it came from.
TestRecord builtIn()
{
    TestRecord r;
    r.title = QStringLiteral("Built-in");
    r.picture = QStringLiteral(":/pic.png");
    r.allocatedTime = 33;
    r.steps = QStringList{QStringLiteral("built-in step")};
    r.icon1 = QStringLiteral(":/i1.png");
    r.icon2 = QStringLiteral(":/i2.png");
    r.icon3 = QStringLiteral(":/i3.png");
    r.params = {101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112};
    r.stepPictures = QStringList{QStringLiteral(":/s1.png")};
    return r;
}

// Gives parameter i the value base + i: with base 0, idx 0 holds 0 and idx 11 holds 11. No value
// is left out, so the record's parameters are replaced in full.
QByteArray twelveParams(int base)
{
    QByteArray xml = "<testParams>";
    for (int i = 0; i < 12; ++i)
        xml += QStringLiteral("<testParam idx='%1'>%2</testParam>").arg(i).arg(base + i).toUtf8();
    return xml + "</testParams>";
}

class TestCatalogue : public ::testing::Test {
protected:
    void load(const QByteArray &entries)
    {
        const QByteArray xml = "<YAVO><tests><testsConfigs>" + entries + "</testsConfigs></tests></YAVO>";
        loadTestsConfigs(m_files.write("tests.xml", xml.constData()));
    }
    TestRecord applied(int id, E_ALM_Type model = ALM_OSTREL_S)
    {
        // A new record on each call, so results of earlier overlays do not add up.
        TestRecord r = builtIn();
        applyTestConfig(model, id, &r);
        return r;
    }
    CatalogueFixture m_files;
};

TEST_F(TestCatalogue, AnEntryOverlaysTitleTimeStepsAndParametersButNoPicture)
{
    load("<testConfig ID='4'><testObjectID>4</testObjectID><testCaseName>Name</testCaseName>"
         "<testAllocatedTime>45</testAllocatedTime><testSteps><testStep idx='0'>a</testStep>"
         "<testStep idx='2'>c</testStep><testStep idx='1'>b</testStep></testSteps>" + twelveParams(0) +
         "</testConfig>");
    const TestRecord r = applied(4);
    EXPECT_EQ(r.title, "Name");
    EXPECT_EQ(r.allocatedTime, 45);
    // The document has idx 0, 2, 1 in that order; the steps are sorted by idx, not by where they
    // stand.
    EXPECT_EQ(r.steps, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(r.params, (Params{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    const TestRecord b = builtIn();
    EXPECT_EQ(r.picture, b.picture);
    EXPECT_EQ(r.icon1, b.icon1);
    EXPECT_EQ(r.icon2, b.icon2);
    EXPECT_EQ(r.icon3, b.icon3);
    EXPECT_EQ(r.stepPictures, b.stepPictures);
}

// Zeroing what the entry leaves out would give a measurement test zero limits.
TEST_F(TestCatalogue, AParameterTheEntryLeavesOutKeepsTheRecordsValueAndIsLogged)
{
    // The capture has to exist before load(), because the message appears while the catalogue is
    // read, not when an entry is applied.
    LogCapture log;
    load("<testConfig ID='11'><testParams><testParam idx='0'>4000</testParam></testParams></testConfig>");
    EXPECT_TRUE(log.contains(QStringLiteral("testConfig 11 gives no testParam 1,2,3,4,5,6,7,8,9,10,11")))
        << log.lines().join('\n').toStdString();
    EXPECT_EQ(applied(11).params, (Params{4000, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112}));
}

TEST_F(TestCatalogue, AnEntryWithoutParametersKeepsAllTwelve)
{
    load("<testConfig ID='1'><testCaseName>x</testCaseName></testConfig>");
    EXPECT_EQ(applied(1).params, builtIn().params);
}

TEST_F(TestCatalogue, ParametersOutsideZeroToElevenOrWithoutIdxAreIgnored)
{
    load("<testConfig ID='1'><testParams><testParam idx='12'>1</testParam><testParam idx='-3'>2</testParam>"
         "<testParam>3</testParam><testParam idx='4'>-44</testParam><testParam idx='4'>55</testParam>"
         "<testParam idx='5'>abc</testParam></testParams></testConfig>");
    const Params p = applied(1).params;
    // Idx 12, idx -3 and the element without idx change nothing. For idx 4 the later value wins,
    // 55 over -44. The text "abc" counts as given and reads as 0, so slot 5 goes from 106 to 0
    // instead of being kept.
    EXPECT_EQ(p, (Params{101, 102, 103, 104, 55, 0, 107, 108, 109, 110, 111, 112}));
}

struct TimeCase {
    const char *text;
    // 33 is the time of the built-in record, so it stands for "not replaced".
    int32_t expected;
};

class TestCatalogueTime : public TestCatalogue, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TestCatalogueTime, OnlyAPositiveDecimalReplacesTheTime)
{
    // The QByteArray comes first because two plain char pointers cannot be joined with +.
    load(QByteArray("<testConfig ID='1'><testAllocatedTime>") + GetParam().text + "</testAllocatedTime></testConfig>");
    EXPECT_EQ(applied(1).allocatedTime, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, TestCatalogueTime, ::testing::Values(
    TimeCase{"60", 60}, TimeCase{"-5", 33}, TimeCase{"0", 33}, TimeCase{"ten", 33}, TimeCase{"", 33}));

TEST_F(TestCatalogue, AnEntryWithoutStepsOrNameKeepsTheBuiltInOnes)
{
    // An empty name counts as no name, and the time still applies: each part of an entry is taken
    // or left by itself.
    load("<testConfig ID='34'><testCaseName></testCaseName><testAllocatedTime>60</testAllocatedTime></testConfig>");
    const TestRecord r = applied(34);
    EXPECT_EQ(r.title, builtIn().title);
    EXPECT_EQ(r.steps, builtIn().steps);
    EXPECT_EQ(r.allocatedTime, 60);
}

TEST_F(TestCatalogue, OfTwoStepsWithOneIdxTheLaterStandsFirst)
{
    load("<testConfig ID='29'><testSteps><testStep idx='0'>1</testStep><testStep idx='1'>2</testStep>"
         "<testStep idx='1'>3</testStep><testStep idx='-1'>x</testStep><testStep>y</testStep></testSteps>"
         "</testConfig>");
    // Step "3" is placed before "2", which came earlier with the same idx; both are kept. The
    // steps with idx -1 and without idx are dropped.
    EXPECT_EQ(applied(29).steps, (QStringList{"1", "3", "2"}));
}

// One entry with overrides that each touch a different part. Its own parameters are 0 to 11, so
// parameter 11 is 11 unless a model changes it.
const QByteArray kVariantEntry =
    "<testConfig ID='12'><testCaseName>Battery</testCaseName><testAllocatedTime>55</testAllocatedTime>"
    "<testSteps><testStep idx='0'>s0</testStep><testStep idx='1'>s1</testStep></testSteps>" + twelveParams(0) +
    "<testVariants>"
    "<OstrelXK30><testParams><testParam idx='11'>17500</testParam></testParams></OstrelXK30>"
    "<OstrelMK70><testAllocatedTime>45</testAllocatedTime></OstrelMK70>"
    "<OstrelSK50><testAllocatedTime>0</testAllocatedTime><testSteps><testStep idx='1'>v1</testStep>"
    "<testStep idx='7'>v2</testStep></testSteps></OstrelSK50>"
    "<NoModel><testAllocatedTime>99</testAllocatedTime></NoModel>"
    "</testVariants></testConfig>";

struct ModelCase {
    E_ALM_Type model;
    int32_t time;
    QStringList steps;
    // Parameter 11, the one that the OstrelXK30 override changes.
    int32_t p11;
};

class TestCatalogueVariants : public TestCatalogue, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(TestCatalogueVariants, TheModelsOverrideComesLast)
{
    load(kVariantEntry);
    const TestRecord r = applied(12, GetParam().model);
    EXPECT_EQ(r.allocatedTime, GetParam().time);
    EXPECT_EQ(r.steps, GetParam().steps);
    EXPECT_EQ(r.params[11], GetParam().p11);
    EXPECT_EQ(r.params[4], 4);  // untouched by every override
}

// In the OstrelSK50 case the override's step 1 replaces the entry's "s1", unlike two equal idx
// within one list, and idx 7 simply follows as the third step.
INSTANTIATE_TEST_SUITE_P(Models, TestCatalogueVariants, ::testing::Values(
    ModelCase{ALM_OSTREL_XK30, 55, {"s0", "s1"}, 17500},      // only the twelfth parameter differs
    ModelCase{ALM_OSTREL_MK70, 45, {"s0", "s1"}, 11},         // only the time differs
    ModelCase{ALM_OSTREL_SK50, 55, {"s0", "v1", "v2"}, 11},   // time 0 keeps the entry's
    ModelCase{ALM_OSTREL_S, 55, {"s0", "s1"}, 11},            // no override for the model
    ModelCase{ALM_NONE, 55, {"s0", "s1"}, 11},                // "NoModel" never applies
    ModelCase{static_cast<E_ALM_Type>(9), 55, {"s0", "s1"}, 11}));

TEST_F(TestCatalogue, AVariantParameterOnAnIncompleteEntryKeepsTheRecordsOtherValues)
{
    load("<testConfig ID='5'><testParams><testParam idx='0'>7</testParam></testParams><testVariants>"
         "<Zarbe><testParams><testParam idx='11'>17500</testParam></testParams></Zarbe></testVariants></testConfig>");
    // Three sources meet here: 7 comes from the entry, 17500 from the override, and 102 to 111
    // from the record.
    EXPECT_EQ(applied(5, ALM_ZARBE_TKV40).params,
              (Params{7, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 17500}));
}

TEST_F(TestCatalogue, NoEntryNullRecordAndUnreadableCatalogueChangeNothing)
{
    load("<testConfig ID='1'><testCaseName>x</testCaseName></testConfig>");
    EXPECT_EQ(applied(2).title, builtIn().title);
    // A null record has to be accepted without a crash.
    applyTestConfig(ALM_OSTREL_S, 1, nullptr);
    // Loading replaces the old catalogue even when the file cannot be read, so entry 1 from the
    // first load must be gone.
    loadTestsConfigs(m_files.missing());
    EXPECT_EQ(applied(1).title, builtIn().title);
}

TEST_F(TestCatalogue, AnEntryWithoutIdIsStoredUnderMinusOne)
{
    QDomDocument doc = parseXml("<tests><testsConfigs><testConfig><testCaseName>x</testCaseName></testConfig>"
                                "<testConfig ID='7'><testObjectID>8</testObjectID></testConfig>"
                                "</testsConfigs></tests>");
    // The reader takes the element that holds testsConfigs, here the root itself. The map's key is
    // the ID attribute and objectId comes from its own element, so key 7 can hold object 8.
    const auto map = readTestConfigs(doc.documentElement());
    EXPECT_EQ(map.value(-1).caseName, "x");
    EXPECT_EQ(map.value(7).objectId, 8);
}

}  // namespace

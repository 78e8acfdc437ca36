/*
 * Checks the built-in test records as selectTestRecord and defaultTestRecord hand them out, before
 * a catalogue entry is laid over them. A table gives the test ids a selection rule, groupOf turns
 * rule and model type into a group number, and the parameterised test expects one shared record
 * address per group and null outside the groups. Further tables pin limits, step counts, stage
 * pictures and exact texts of chosen id and type pairs. The last tests cover reads past the end of
 * a record's lists and the independence of a copy. The cases share no changing state, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "testcases/E_TestObjectID.h"
#include "testcases/variants/BuiltInTestRecords.h"
#include "testcases/variants/TestPictures.h"

namespace {

// A rule fixes which model types share a record within one test id. It says nothing about sharing
// between two ids; the two connect objects have a test of their own for that.
enum class Rule { TwoFamilies, FourGroups, ROnly };

struct RuleCase {
    int id;
    Rule rule;
};

// The ids run from 0 to 23 and from 28 to 41, which is 24 + 14 = 38 rows. A new built-in test
// needs a row here, or its selection goes unchecked by the parameterised test; the count of
// built-in ids further down then fails as a reminder.
const RuleCase kRules[] = {
    {0, Rule::TwoFamilies},  {1, Rule::TwoFamilies},  {2, Rule::TwoFamilies},  {3, Rule::TwoFamilies},
    {4, Rule::TwoFamilies},  {5, Rule::TwoFamilies},  {6, Rule::TwoFamilies},  {7, Rule::TwoFamilies},
    {8, Rule::TwoFamilies},  {9, Rule::TwoFamilies},  {10, Rule::TwoFamilies}, {11, Rule::TwoFamilies},
    {12, Rule::FourGroups},  {13, Rule::FourGroups},  {14, Rule::FourGroups},  {15, Rule::TwoFamilies},
    {16, Rule::FourGroups},  {17, Rule::TwoFamilies}, {18, Rule::TwoFamilies}, {19, Rule::TwoFamilies},
    {20, Rule::TwoFamilies}, {21, Rule::TwoFamilies}, {22, Rule::TwoFamilies}, {23, Rule::TwoFamilies},
    {28, Rule::ROnly},       {29, Rule::ROnly},       {30, Rule::ROnly},       {31, Rule::ROnly},
    {32, Rule::ROnly},       {33, Rule::ROnly},       {34, Rule::ROnly},       {35, Rule::ROnly},
    {36, Rule::ROnly},       {37, Rule::TwoFamilies}, {38, Rule::ROnly},       {39, Rule::ROnly},
    {40, Rule::ROnly},       {41, Rule::TwoFamilies},
};

// Which group of records serves a type under a rule: 0 none, otherwise a group
// number; types with the same number share one record.
int groupOf(Rule rule, int type)
{
    switch (rule) {
    // Types 0, 2 and 9 fall through to 0 here. So for id 9 and type 2 the selection must give
    // null, although type 2 is served under ROnly.
    case Rule::TwoFamilies:
        if (type == 1 || type == 3 || type == 6 || type == 7 || type == 8)
            return 1;
        return type == 4 || type == 5 ? 2 : 0;
    // Splits the two families further: 1 and 6 part from 3, 7 and 8, and 4 parts from 5. Group
    // numbers hold within one rule: 2 means types 4 and 5 under TwoFamilies, but 3, 7 and 8 here.
    case Rule::FourGroups:
        if (type == 1 || type == 6)
            return 1;
        if (type == 3 || type == 7 || type == 8)
            return 2;
        return type == 4 ? 3 : type == 5 ? 4 : 0;
    case Rule::ROnly:
        return type == 2 ? 1 : 0;
    }
    // The three cases above return for their enumerators, so this is reached just for a value
    // outside the enum, and it then means no record.
    return 0;
}

class RecordSelection : public ::testing::TestWithParam<RuleCase> {};

TEST_P(RecordSelection, EachTypeFromZeroToNineGetsItsGroupsRecordOrNone)
{
    const RuleCase c = GetParam();
    // Remembers the record address seen for a group. For id 12, type 1 stores the address under
    // group 1, and type 6, also group 1, must then return that same address; an equal copy
    // elsewhere would fail.
    QMap<int, const TestRecord *> byGroup;
    for (int type = 0; type <= 9; ++type) {
        const TestRecord *r = selectTestRecord(c.id, type);
        const int group = groupOf(c.rule, type);
        if (group == 0) {
            EXPECT_EQ(r, nullptr) << "test " << c.id << " type " << type;
            continue;
        }
        // Must be an ASSERT: the title and step pictures are read through r below, and a null
        // record would crash the run instead of failing this id.
        ASSERT_NE(r, nullptr) << "test " << c.id << " type " << type;
        if (byGroup.contains(group)) {
            EXPECT_EQ(byGroup[group], r) << "test " << c.id << " type " << type;
        }
        byGroup.insert(group, r);
        EXPECT_FALSE(r->title.isEmpty());
        EXPECT_FALSE(r->stepPictures.isEmpty()) << "a record holds at least one (empty) step picture";
    }
    EXPECT_EQ(selectTestRecord(c.id, -1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(AllTests, RecordSelection, ::testing::ValuesIn(kRules));

// The parameterised cases run under the name AllTests/RecordSelection, so these plain tests form a
// separate suite and do not use the fixture class.
TEST(RecordSelection, UnassignedIdsHaveNoRecords)
{
    // 24 to 27 are the gap in the numbering, 42 is one past the last id, and -1 is below the
    // first. Neither the selection by type nor the default may answer for them.
    for (int id : {24, 25, 26, 27, 42, -1}) {
        for (int type = 0; type <= 9; ++type)
            EXPECT_EQ(selectTestRecord(id, type), nullptr) << id;
        EXPECT_EQ(defaultTestRecord(id), nullptr) << id;
    }
    EXPECT_EQ(builtInTestIds().size(), 38);
}

TEST(RecordSelection, BothConnectObjectsShareRecordsAndTheFirstOnesCatalogueEntry)
{
    // Compares addresses, so the two ids must share the record itself. Type 2 has no record under
    // their rule, and there the comparison holds because both sides are null.
    for (int type = 1; type <= 8; ++type)
        EXPECT_EQ(selectTestRecord(TESTID_CONNECT, type), selectTestRecord(TESTID_CONNECT_R, type));
    EXPECT_EQ(testCatalogueId(TESTID_CONNECT_R), int(TESTID_CONNECT));
    EXPECT_EQ(testCatalogueId(TESTID_LCD), int(TESTID_LCD));
    EXPECT_EQ(testCatalogueId(TESTID_BATTERY), int(TESTID_BATTERY));
}

TEST(EmptyRecord, HoldsTheQuestionMarkAndFiveSeconds)
{
    const TestRecord &e = EmptyTestRecord;
    // A null QString is empty too, and it compares equal to an empty one. It takes both checks to
    // pin a title that is empty but not null.
    EXPECT_TRUE(e.title.isEmpty());
    EXPECT_FALSE(e.title.isNull());
    EXPECT_EQ(e.picture, ":/test_images/images/questionMark.png");
    EXPECT_EQ(e.allocatedTime, 5);
    ASSERT_EQ(e.steps.size(), 1);
    EXPECT_TRUE(e.steps[0].isEmpty());
    EXPECT_EQ(e.icon1, test_pictures::kBlank);
    EXPECT_EQ(e.icon3, test_pictures::kBlank);
    EXPECT_EQ(e.params, (std::array<int32_t, 12>{}));
    ASSERT_EQ(e.stepPictures.size(), 1);
    EXPECT_TRUE(e.stepPictures[0].isNull());
}

// One row checks the time, the step count and a single entry of params. The index must stay within
// 0 to 11, because operator[] of std::array does not check it.
struct GroupValues {
    int id;
    int type;
    int32_t time;
    int paramIndex;
    int32_t param;
    int stepCount;
};

class RecordValues : public ::testing::TestWithParam<GroupValues> {};

TEST_P(RecordValues, LimitsFollowTheModelGroup)
{
    const GroupValues c = GetParam();
    const TestRecord *r = selectTestRecord(c.id, c.type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->allocatedTime, c.time);
    EXPECT_EQ(r->params[c.paramIndex], c.param);
    EXPECT_EQ(r->steps.size(), c.stepCount);
}

// Groups may agree on the values picked here. For id 12, types 1, 6 and 4 expect 55 seconds and
// 2400, while types 3, 8 and 5 expect 45 seconds and 2600, although 4 and 5 have records of their
// own.
INSTANTIATE_TEST_SUITE_P(Groups, RecordValues, ::testing::Values(
    GroupValues{12, 1, 55, 4, 2400, 5}, GroupValues{12, 6, 55, 4, 2400, 5}, GroupValues{12, 4, 55, 4, 2400, 5},
    GroupValues{12, 3, 45, 4, 2600, 5}, GroupValues{12, 8, 45, 4, 2600, 5}, GroupValues{12, 5, 45, 4, 2600, 5},
    GroupValues{12, 7, 45, 10, 60, 5},
    GroupValues{13, 1, 120, 4, 100, 11}, GroupValues{13, 4, 120, 5, 600, 11}, GroupValues{13, 7, 120, 4, 50, 11},
    GroupValues{13, 5, 120, 5, 300, 11},
    GroupValues{14, 3, 120, 5, 300, 10}, GroupValues{14, 6, 120, 4, 100, 11}, GroupValues{14, 5, 120, 4, 50, 11},
    GroupValues{16, 1, 60, 1, 400, 5}, GroupValues{16, 4, 60, 1, 400, 5}, GroupValues{16, 8, 60, 1, 200, 5},
    GroupValues{16, 5, 60, 1, 200, 5},
    GroupValues{11, 1, 20, 0, 4000, 1}, GroupValues{32, 2, 20, 0, 0, 1}, GroupValues{22, 4, 60, 0, 6500, 4},
    GroupValues{23, 3, 120, 0, -120, 6}, GroupValues{39, 2, 120, 4, 8000, 6}, GroupValues{38, 2, 120, 4, 8800, 6},
    GroupValues{36, 2, 45, 2, 37500, 5}, GroupValues{30, 2, 60, 5, 3800, 5}, GroupValues{9, 1, 1, 0, 0, 4},
    GroupValues{9, 5, 1, 0, 0, 4}, GroupValues{0, 4, 180, 0, 0, 4}, GroupValues{34, 2, 60, 0, 0, 1}));

TEST(RecordValues, TextsThatDifferBetweenTheFamilies)
{
    // Texts are compared to the character. These two lines differ by the closing full stop alone,
    // so evening out the wording of the families breaks the test.
    EXPECT_EQ(selectTestRecord(14, 1)->steps.last(), "11. Noise check");
    EXPECT_EQ(selectTestRecord(14, 4)->steps.last(), "11. Noise check.");
    EXPECT_EQ(selectTestRecord(19, 4)->steps[1], "2. Press enter tick.");
    EXPECT_EQ(selectTestRecord(19, 1)->steps[1], "2. Press enter button.");
    EXPECT_EQ(selectTestRecord(2, 3)->steps[1], "3. Select PASS for yes or FAIL for no.");
    EXPECT_EQ(selectTestRecord(8, 5)->steps.last(), "4. Select Pass / Fail.");
    // The last list entry carries the numbers 5 and 6 together, which is why the limits table
    // expects five steps for id 30.
    EXPECT_EQ(selectTestRecord(30, 2)->steps.last(), "5. Low speed test.6. High speed test.");
    EXPECT_EQ(selectTestRecord(41, 4)->icon1, test_pictures::kZUndocked);
    EXPECT_EQ(selectTestRecord(41, 4)->icon2, test_pictures::kZTrim);
    EXPECT_EQ(selectTestRecord(41, 1)->icon2, test_pictures::kTrim);
    EXPECT_EQ(selectTestRecord(41, 1)->picture, ":/test_images/images/vacuum_test.png");
    EXPECT_EQ(selectTestRecord(41, 1)->steps.last(), QString::fromUtf8("4. Select (\u221A)PASS or (X)FAIL."));
}

// The number of step pictures is the number of stages a page can show. Ids served by both families
// appear with a type from each, such as id 10 with types 1 and 5.
struct StageCase {
    int id;
    int type;
    int pictures;
};

class StagePictures : public ::testing::TestWithParam<StageCase> {};

TEST_P(StagePictures, StagedRecordsCarryOnePicturePerStage)
{
    const TestRecord *r = selectTestRecord(GetParam().id, GetParam().type);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->stepPictures.size(), GetParam().pictures);
    for (const QString &p : r->stepPictures)
        EXPECT_FALSE(p.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Staged, StagePictures, ::testing::Values(
    StageCase{10, 1, 4}, StageCase{10, 5, 4}, StageCase{17, 3, 2}, StageCase{17, 4, 2}, StageCase{19, 1, 6},
    StageCase{19, 4, 6}, StageCase{20, 7, 5}, StageCase{20, 5, 5}, StageCase{28, 2, 4}, StageCase{34, 2, 7},
    StageCase{35, 2, 6}));

TEST(DefaultRecords, EveryTestHasOneAndStagedTestsStartWithoutStagePictures)
{
    for (int id : builtInTestIds()) {
        const TestRecord *d = defaultTestRecord(id);
        ASSERT_NE(d, nullptr) << id;
        EXPECT_FALSE(d->title.isEmpty()) << id;
    }
    // These are the ids of the stage table above. Their defaults hold one empty entry instead: id
    // 19 has one here and six once a type is selected.
    for (int id : {10, 17, 19, 20, 28, 34, 35}) {
        ASSERT_EQ(defaultTestRecord(id)->stepPictures.size(), 1) << id;
        EXPECT_TRUE(defaultTestRecord(id)->stepPictures[0].isEmpty()) << id;
    }
    const TestRecord *battery = defaultTestRecord(TESTID_BATTERY);
    EXPECT_EQ(battery->allocatedTime, 55);
    EXPECT_EQ(battery->params[4], 2400);
    EXPECT_EQ(battery->params[10], 60);
    EXPECT_EQ(defaultTestRecord(TESTID_PERIMETER_WIRE)->params[0], 5000);
    // The default is a record of its own, not the first family's: its first parameter is 5000
    // where type 1 gets 6500.
    EXPECT_EQ(selectTestRecord(TESTID_PERIMETER_WIRE, 1)->params[0], 6500);
    EXPECT_EQ(defaultTestRecord(TESTID_LEDS)->picture, ":/test_images/images/test_leds.png");
    // Stored with two slashes after the colon. The comparison is on the text, so the other
    // spelling would fail here even though Qt resolves both to the same resource.
    EXPECT_EQ(defaultTestRecord(TESTID_LIFTUP)->picture, "://test_images/images/liftup_test.png");
    EXPECT_EQ(defaultTestRecord(TESTID_KEYPAD_R)->picture, ":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_1.png");
    for (int id : {int(TESTID_CONNECT), int(TESTID_CONNECT_R)}) {
        const TestRecord *c = defaultTestRecord(id);
        EXPECT_EQ(c->icon1, test_pictures::kDocked);
        EXPECT_EQ(c->icon2, test_pictures::kSpace);
        EXPECT_EQ(c->icon3, test_pictures::kBlank);
        EXPECT_EQ(c->picture, ":/test_images/images/connect_test.png");
    }
    EXPECT_EQ(*defaultTestRecord(TESTID_SELFTEST_R)->steps.begin(), "1. Wait for test to complete.");
    EXPECT_EQ(defaultTestRecord(TESTID_TILT_SENSOR_R)->picture, ":/test_images/images/tilt_test_r.png");
}

// The keypad test takes six step pictures when it starts, also from a record
// that holds fewer (its default holds one).
TEST(RecordAccess, ReadingPastTheEndGivesAnEmptyText)
{
    const TestRecord *keypad = defaultTestRecord(TESTID_KEYPAD);
    // Index 0 reads the one stored entry, which is empty itself; 1 to 5 lie past the end and
    // depend on the accessor's range check.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(keypad->stepPicture(i).isEmpty()) << i;
    EXPECT_TRUE(keypad->stepPicture(-1).isEmpty());
    const TestRecord *full = selectTestRecord(TESTID_KEYPAD, 1);
    // Indexes start at 0 and the file names at 1, so index 5 is the sixth and last picture, and 6
    // is the first index past the end.
    EXPECT_EQ(full->stepPicture(5), ":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_6.png");
    EXPECT_TRUE(full->stepPicture(6).isEmpty());
    // the connect prompt reads four step texts; the empty record holds one
    EXPECT_TRUE(EmptyTestRecord.stepText(3).isEmpty());
    EXPECT_EQ(selectTestRecord(TESTID_PROMPT_CONNECT_MOWER, 1)->stepText(3), "4. Press CONNECT button.");
}

TEST(RecordCopy, CopyAssignmentTakesEveryField)
{
    TestRecord r = EmptyTestRecord;
    // The target starts as the empty record, so the battery values found below must have come
    // through the assignment. b stays a reference to the built-in record and shows whether writing
    // to the copy reaches it.
    r = *selectTestRecord(TESTID_BATTERY_R, 2);
    const TestRecord &b = *selectTestRecord(TESTID_BATTERY_R, 2);
    EXPECT_EQ(r.title, b.title);
    EXPECT_EQ(r.picture, b.picture);
    EXPECT_EQ(r.allocatedTime, b.allocatedTime);
    EXPECT_EQ(r.steps, b.steps);
    EXPECT_EQ(r.icon1, b.icon1);
    EXPECT_EQ(r.params, b.params);
    EXPECT_EQ(r.stepPictures, b.stepPictures);
    r.params[0] = -1;
    EXPECT_EQ(b.params[0], 10000) << "a copy never changes the built-in record";
}

}  // namespace

/*
 * Checks the record a test works with after the catalogue entry has been laid over the built-in
 * one. The catalogue is loaded before each test; chosen then copies the served record, applies the
 * entry to the copy and returns it. The tests compare that result with the untouched built-in
 * record or with fixed numbers.
 */
#include <gtest/gtest.h>

#include "config/test_catalogue.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/variants/BuiltInTestRecords.h"

namespace {

// What a test's variant does: copy the record that serves the type, overlay the
// catalogue entry, or take the empty record without the catalogue.
TestRecord chosen(int id, int type)
{
    const TestRecord *r = selectTestRecord(id, type);
    // Returning here keeps the catalogue away from a type the rule does not serve, so an entry
    // cannot give such a type a title or a limit.
    if (!r)
        return EmptyTestRecord;
    // The overlay writes into a copy because selectTestRecord hands out the shared built-in
    // record, which the picture test compares against afterwards.
    TestRecord copy = *r;
    applyTestConfig(static_cast<E_ALM_Type>(type), testCatalogueId(id), &copy);
    return copy;
}

class RecordsWithCatalogue : public ::testing::Test {
protected:
    void SetUp() override { loadTestsConfigs(); }
};

TEST_F(RecordsWithCatalogue, PicturesComeFromTheRecordTextsAndLimitsFromTheCatalogue)
{
    for (int id : builtInTestIds()) {
        for (int type = 0; type <= 9; ++type) {
            const TestRecord *r = selectTestRecord(id, type);
            const TestRecord c = chosen(id, type);
            if (!r) {
                EXPECT_EQ(c.picture, EmptyTestRecord.picture);
                EXPECT_EQ(c.allocatedTime, 5);
                continue;
            }
            EXPECT_EQ(c.picture, r->picture) << id << "/" << type;
            EXPECT_EQ(c.icon1, r->icon1);
            EXPECT_EQ(c.icon2, r->icon2);
            EXPECT_EQ(c.icon3, r->icon3);
            EXPECT_EQ(c.stepPictures, r->stepPictures);
            EXPECT_FALSE(c.title.isEmpty());
        }
    }
}

TEST_F(RecordsWithCatalogue, ValuesATestEndsUpWith)
{
    EXPECT_EQ(chosen(TESTID_DRIVE_MOTOR_RIGHT_R, 2).params[4], 8800);
    EXPECT_EQ(chosen(TESTID_SELFTEST_R, 2).params[0], 0);
    EXPECT_EQ(chosen(TESTID_SELFTEST, 3).params[0], 4000);
    EXPECT_EQ(chosen(TESTID_PERIMETER_WIRE, 7).params[0], 6500);
    // drive motors of the M group: p4 from the model's override, p5 from the entry
    EXPECT_EQ(chosen(TESTID_DRIVE_MOTOR_LEFT, 8).params[4], 50);
    EXPECT_EQ(chosen(TESTID_DRIVE_MOTOR_LEFT, 8).params[5], 600);
    EXPECT_EQ(chosen(TESTID_BATTERY, 6).params[11], 17500);
    EXPECT_EQ(chosen(TESTID_BATTERY, 5).allocatedTime, 45);
    EXPECT_EQ(chosen(TESTID_PROMPT_CONNECT_MOWER, 4).allocatedTime, 1);
    EXPECT_EQ(chosen(TESTID_DRIVE_MOTOR_RIGHT, 3).steps.size(), 11);
}

TEST_F(RecordsWithCatalogue, TheDisplayTestKeepsItsEmptyStepAndSevenPictures)
{
    // applyTestConfig is called for this id as well, yet the single empty step and the seven
    // pictures must come through it unchanged.
    const TestRecord lcd = chosen(TESTID_LCD, 2);
    EXPECT_EQ(lcd.title, "LCD test");
    EXPECT_EQ(lcd.allocatedTime, 60);
    ASSERT_EQ(lcd.steps.size(), 1);
    EXPECT_TRUE(lcd.steps[0].isEmpty());
    EXPECT_EQ(lcd.stepPictures.size(), 7);
}

TEST_F(RecordsWithCatalogue, TheRModelRunsFirstFamilyTestsFromTheEmptyRecord)
{
    // These ids follow the two-family rule, which has no group for type 2, so chosen returns
    // before the overlay: empty title, 5 seconds.
    for (int id : {9, 18, 20, 22, 37}) {
        const TestRecord c = chosen(id, 2);
        EXPECT_TRUE(c.title.isEmpty()) << id;
        EXPECT_EQ(c.allocatedTime, 5) << id;
    }
    // Despite its name this id has a record for type 1. It shares the record and the catalogue id
    // of TESTID_CONNECT, so both results must match.
    const TestRecord second = chosen(TESTID_CONNECT_R, 1);
    const TestRecord first = chosen(TESTID_CONNECT, 1);
    EXPECT_EQ(second.title, first.title);
    EXPECT_EQ(second.steps, first.steps);
    EXPECT_EQ(second.params, first.params);
}

}  // namespace

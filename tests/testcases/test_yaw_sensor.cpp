// The yaw tests against the simulated mower: the technician sets the mower's heading
// or turns it between two SPACE presses; the window's edges, a half turn across the
// sensor's wrap, failed reads and readings that are no number, and the time limit.

#include "MowerBenchSupport.h"

#include "testcases/Yaw_Test.h"

#include <cmath>
#include <limits>

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;

namespace {

struct YawCase
{
    const char *name;
    E_TestObjectID id;
    E_ALM_Type type;
    uint8_t command; // the request the heading comes from
};

const YawCase kYaws[] = {
    {"first family", TESTID_YAW_SENSOR, ALM_OSTREL_S, kImu},
    {"second family", TESTID_YAW_SENSOR, ALM_ZARBE_TKV40, kImu},
    {"R model", TESTID_YAW_SENSOR_R, ALM_OSTREL_R, kYawR},
};

class Yaw : public MowerBench
{
protected:
    // The heading set, SPACE, the heading set again, SPACE, and the tick that decides.
    Yaw_Test *measure(const YawCase &c, const QString &startHeading, const QString &finalHeading)
    {
        EXPECT_TRUE(sim().act(QStringLiteral("heading ") + startHeading));
        auto *test = dynamic_cast<Yaw_Test *>(start(c.id));
        if (!test)
            return nullptr;
        EXPECT_TRUE(strikeSpace(test));
        EXPECT_TRUE(sim().act(QStringLiteral("heading ") + finalHeading));
        EXPECT_TRUE(strikeSpace(test));
        step(test);
        return test;
    }

    static QString reportLine(const YawCase &c, int delta, const char *result)
    {
        return QStringLiteral("<Test Name=\"Yaw sensor\" YawDelta=\"%1\" Result=\"%2\"%3/>")
            .arg(delta)
            .arg(QLatin1String(result))
            .arg(c.id == TESTID_YAW_SENSOR_R ? QStringLiteral(" ") : QString());
    }
};

// Whole degrees are truncated toward zero, so each heading here sits half a degree off
// a whole one. Both limits are inclusive.
TEST_F(Yaw, TheDeltaIsJudgedAgainstTheWindowAtEachEdge)
{
    const struct
    {
        const char *start;
        const char *final;
        int delta;
        bool passes;
    } rows[] = {
        {"170.5", "-10.5", 180, true},  // a half turn across the sensor's wrap
        {"10.5", "-150.5", 160, false}, {"10.5", "-175.5", 185, true},
        {"-10.5", "155.5", 165, true},  {"-10.5", "154.5", 164, false},
        {"20.5", "-175.5", 195, true},  {"20.5", "-176.5", 196, false},
    };
    for (const YawCase &c : kYaws) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(c.name) + " from " + row.start + " to " + row.final);
            bench(c.type);
            Yaw_Test *test = measure(c, QLatin1String(row.start), QLatin1String(row.final));
            ASSERT_NE(test, nullptr);
            ASSERT_EQ(test->GetState(), TEST_COMPLETE);
            EXPECT_EQ(test->GetResult(), row.passes ? RESULT_PASS : RESULT_FAIL);
            EXPECT_EQ(test->ReadOuts().Second(), QString::number(row.delta));
            finish(test);
            EXPECT_EQ(testLines().last(), reportLine(c, row.delta, row.passes ? "PASS" : "FAIL"));
        }
    }
}

TEST_F(Yaw, AHalfTurnBetweenTwoSpacePressesPassesWithTheReadOutsOnEveryTick)
{
    for (const YawCase &c : kYaws) {
        SCOPED_TRACE(c.name);
        bench(c.type);
        languages::loadLanguage(1);
        LogLines log;
        ASSERT_TRUE(sim().act(QStringLiteral("heading -28.6479"))); // -0.5 rad
        auto *test = dynamic_cast<Yaw_Test *>(start(c.id));
        ASSERT_NE(test, nullptr);
        const bool r = c.id == TESTID_YAW_SENSOR_R;
        EXPECT_EQ(test->ReadOuts().FirstLabel(),
                  r ? QStringLiteral("Heading") : languages::getString(STRINGID_TC_YAW_HEADING));
        EXPECT_EQ(test->ReadOuts().SecondLabel(),
                  r ? QStringLiteral("Delta") : languages::getString(STRINGID_TC_YAW_DELTA));
        EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 3));
        step(test);
        EXPECT_EQ(test->ReadOuts().First(), QStringLiteral("-28"));
        EXPECT_EQ(test->ReadOuts().Second(), QStringLiteral("0"));

        ASSERT_TRUE(sim().act(QStringLiteral("heading 170.5")));
        ASSERT_TRUE(strikeSpace(test));
        EXPECT_EQ(op.busy, !r);
        EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 5));
        ASSERT_TRUE(sim().act(QStringLiteral("turn 180")));
        step(test);
        EXPECT_EQ(test->ReadOuts().First(), QStringLiteral("-9")) << "past the largest heading to the smallest";
        ASSERT_TRUE(strikeSpace(test));
        step(test);
        ASSERT_EQ(test->GetState(), TEST_COMPLETE);
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
        EXPECT_EQ(test->ReadOuts().Second(), QStringLiteral("179"));
        if (r) {
            EXPECT_EQ(log.count(QStringLiteral("170")), 1);
            EXPECT_EQ(log.count(QStringLiteral("-9")), 1);
            EXPECT_EQ(log.count(QStringLiteral("179")), 1);
        } else {
            EXPECT_EQ(log.count(QStringLiteral("170")), 0);
        }
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), reportLine(c, 179, "PASS"));
    }
}

// Whatever range the mower's heading reading uses, a half turn measures the same: the
// difference of whole degrees taken with their sign. The readings here are set as the
// mower reports them, in radians: from 0 to a full turn (across 0 and not), past the
// full turn, and below minus a full turn.
TEST_F(Yaw, AHalfTurnMeasuresTheSameWhateverRangeTheReadingUses)
{
    const struct
    {
        const char *range;
        double start;
        double final;
    } rows[] = {
        {"0 to 360 across 0", 270.5, 90.5},
        {"0 to 360", 10.5, 190.5},
        {"past a full turn", 370.5, 550.5},
        {"below minus a full turn", -370.5, -190.5},
    };
    for (const YawCase &c : kYaws) {
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(c.name) + " " + row.range);
            bench(c.type);
            auto setHeading = [this](double degrees) {
                const float radians = static_cast<float>(degrees * 3.14159265358979323846 / 180.0);
                sim().updateState([radians](mowersim::MowerState &s) {
                    s.imu[5] = radians;
                    s.yawHeading = radians;
                });
            };
            setHeading(row.start);
            auto *test = dynamic_cast<Yaw_Test *>(start(c.id));
            ASSERT_NE(test, nullptr);
            ASSERT_TRUE(strikeSpace(test));
            setHeading(row.final);
            ASSERT_TRUE(strikeSpace(test));
            step(test);
            ASSERT_EQ(test->GetState(), TEST_COMPLETE);
            EXPECT_EQ(test->ReadOuts().Second(), QStringLiteral("180"));
            EXPECT_EQ(test->GetResult(), RESULT_PASS);
        }
    }
}

// A read that fails in the deciding tick gives the heading 0, never the heading of
// the tick before (the R model's read leaves its outputs untouched when it fails),
// and a reading that is no number reads as 0 too. From 10 to -170 would pass.
TEST_F(Yaw, AFailedOrMeaninglessReadingCountsAsHeadingZero)
{
    const float notANumber = std::numeric_limits<float>::quiet_NaN();
    const float infinite = std::numeric_limits<float>::infinity();
    for (const YawCase &c : kYaws) {
        for (int kind = 0; kind < 3; ++kind) {
            SCOPED_TRACE(std::string(c.name) + " case " + std::to_string(kind));
            bench(c.type);
            ASSERT_TRUE(sim().act(QStringLiteral("heading 10.5")));
            Test_Case_Base *base = start(c.id);
            auto *test = dynamic_cast<Yaw_Test *>(base);
            ASSERT_NE(test, nullptr);
            ASSERT_TRUE(strikeSpace(test));
            ASSERT_TRUE(sim().act(QStringLiteral("heading -170.5")));
            ASSERT_TRUE(strikeSpace(test));
            EXPECT_EQ(test->ReadOuts().First(), QStringLiteral("-170"));
            if (kind == 0) {
                sim().setFault(0x07, c.command, FaultKind::WrongGroup);
            } else {
                const float value = kind == 1 ? notANumber : infinite;
                sim().updateState([value](mowersim::MowerState &s) {
                    s.imu[5] = value;
                    s.yawHeading = value;
                });
            }
            step(test);
            ASSERT_EQ(test->GetState(), TEST_COMPLETE);
            EXPECT_EQ(test->ReadOuts().First(), QStringLiteral("0"));
            EXPECT_EQ(test->ReadOuts().Second(), QStringLiteral("10"));
            EXPECT_EQ(test->GetResult(), RESULT_FAIL);
        }
    }
}

TEST_F(Yaw, WithoutTwoSpacePressesTheTimeRunsOutAndTheReportCarriesDeltaZero)
{
    for (const YawCase &c : {kYaws[0], kYaws[2]}) {
        SCOPED_TRACE(c.name);
        bench(c.type);
        ASSERT_TRUE(sim().act(QStringLiteral("heading 90.5")));
        Test_Case_Base *test = start(c.id, 2);
        ASSERT_TRUE(strikeSpace(test));
        ASSERT_TRUE(sim().act(QStringLiteral("turn 180")));
        ASSERT_TRUE(stepUntilTimedOut(test));
        EXPECT_EQ(test->GetResult(), RESULT_FAIL);
        finish(test);
        EXPECT_EQ(testLines().last(), reportLine(c, 0, "FAIL"));
    }
}

} // namespace

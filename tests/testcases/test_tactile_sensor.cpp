// The R model's bumper test against the simulated mower, the technician's bumps
// scripted on its timeline: four sides, a shell held down at SPACE, a bump too short
// to be seen, a read that fails, and a shell that is never let go.

#include "MowerBenchSupport.h"

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;

namespace {

class Tactile : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_R);
        test_cases::SelectRecord(TESTID_TACTILE_SENSOR, ALM_OSTREL_R, &record);
    }

    TestRecord record;
};

TEST_F(Tactile, AfterSpaceFourBumpsAndReleasesPassShowingWhereToBumpNext)
{
    languages::loadLanguage(1);
    Test_Case_Base *test = start(TESTID_TACTILE_SENSOR);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 3));
    steps(test, 3);
    EXPECT_EQ(sim().requestCount(0x07, kTactile), 0) << "nothing is read before SPACE";
    operate(kTactile, bumpFourSides());
    ASSERT_TRUE(strikeSpace(test));
    EXPECT_TRUE(op.busy);

    // Let go: the front; bumped; let go: the rear; and so on.
    for (int side = 0; side < 4; ++side) {
        step(test);
        ASSERT_FALSE(shownPicture(test).isNull());
        EXPECT_EQ(shownPicture(test), picture(record.stepPicture(side))) << "side " << side;
        EXPECT_EQ(stepLines(test).size(), 4 + side);
        step(test);
        EXPECT_EQ(resultLines(test).count(QStringLiteral("PASS")), side + 1);
    }
    step(test);
    ASSERT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
    EXPECT_TRUE(scriptDone());
    // The first word stands level with "4. Bump front.".
    EXPECT_EQ(resultLines(test), (QStringList{QString(), QString(), QString(), QStringLiteral("PASS"),
                                              QStringLiteral("PASS"), QStringLiteral("PASS"), QStringLiteral("PASS")}));
    EXPECT_EQ(stepLines(test), test->GetSteps());
    finish(test);
    EXPECT_FALSE(op.busy);
    EXPECT_EQ(testLines().last(), line(QStringLiteral("Tactile sensor test"), "PASS"));
}

// A shell held down when SPACE is struck is waited for; a bump let go again within
// one tick is never seen; a read that fails leaves the step as it was.
TEST_F(Tactile, WaitsForAHeldShellMissesABumpWithinATickAndSkipsAFailedRead)
{
    ASSERT_TRUE(sim().act(QStringLiteral("bump left down")));
    Test_Case_Base *test = start(TESTID_TACTILE_SENSOR);
    ASSERT_TRUE(strikeSpace(test));
    steps(test, 3);
    EXPECT_EQ(stepLines(test).size(), 3) << "the front is asked for only once the shell is free";
    ASSERT_TRUE(sim().act(QStringLiteral("bump left up")));
    step(test);
    EXPECT_EQ(stepLines(test).size(), 4);

    ASSERT_TRUE(sim().act(QStringLiteral("bump front down")));
    ASSERT_TRUE(sim().act(QStringLiteral("bump front up")));
    steps(test, 2);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());

    ASSERT_TRUE(sim().act(QStringLiteral("bump front down")));
    sim().setFault(0x07, kTactile, FaultKind::WrongGroup);
    step(test);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    step(test);
    EXPECT_EQ(resultLines(test).count(QStringLiteral("PASS")), 1);
}

TEST_F(Tactile, AShellNeverLetGoFailsByTimeOut)
{
    Test_Case_Base *test = start(TESTID_TACTILE_SENSOR, 2);
    ASSERT_TRUE(strikeSpace(test));
    step(test);
    ASSERT_TRUE(sim().act(QStringLiteral("bump rear down")));
    ASSERT_TRUE(stepUntilTimedOut(test));
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    EXPECT_EQ(resultLines(test).count(QStringLiteral("PASS")), 1);
    finish(test);
    EXPECT_FALSE(op.busy);
    EXPECT_EQ(testLines().last(), line(QStringLiteral("Tactile sensor test"), "FAIL"));
}

} // namespace

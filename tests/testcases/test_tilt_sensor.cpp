// The tilt tests against the simulated mower, the technician's hands scripted on its
// timeline: four sides, a mower tilted at the start, a tilt held, and a failed read.

#include "MowerBenchSupport.h"

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;

namespace {

// Runs the tilt tests tick by tick against the simulated mower, whose position is changed by a
// script tied to the tilt requests or by direct act calls between ticks. Each test starts the tilt
// test for a model, steps it to a verdict and checks the lines on its page. Where finish is
// called, the last report line is checked too.
struct TiltCase
{
    const char *name;
    E_TestObjectID id;
    E_ALM_Type type;
    // Set for the R model, which writes a fixed PASS; the others take the word from the loaded
    // language.
    bool capitals;
};

const TiltCase kTilts[] = {
    {"first family", TESTID_TILT_SENSOR, ALM_OSTREL_XK30, false},
    {"second family", TESTID_TILT_SENSOR, ALM_ZARBE_TKV70, false},
    {"R model", TESTID_TILT_SENSOR_R, ALM_OSTREL_R, true},
};

class Tilt : public MowerBench
{
};

TEST_F(Tilt, FourTiltsWithTheMowerFlatInBetweenPass)
{
    for (const TiltCase &c : kTilts) {
        SCOPED_TRACE(c.name);
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        languages::loadLanguage(1);
        operate(kTilt, tiltFourSides());
        ASSERT_TRUE(stepUntilDecided(test));
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
        EXPECT_TRUE(scriptDone());
        const QString pass = c.capitals ? QStringLiteral("PASS") : languages::getString(STRINGID_PASS);
        const QString blank = QStringLiteral(" ");
        // Four sides give eight lines, a blank before each pass, matching the eight tilt requests
        // counted below.
        EXPECT_EQ(resultLines(test), (QStringList{blank, pass, blank, pass, blank, pass, blank, pass}));
        // Nine texts, in their own order: 1 to 9 for both records.
        ASSERT_EQ(test->GetSteps().size(), 9);
        EXPECT_EQ(stepLines(test), test->GetSteps());
        for (int i = 0; i < 9; ++i)
            EXPECT_TRUE(test->GetSteps().at(i).startsWith(QStringLiteral("%1.").arg(i + 1))) << i;
        EXPECT_EQ(sim().requestCount(0x07, kTilt), 8) << "the decision needs no ninth read";
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), line(QStringLiteral("Tilt test"), "PASS"));
    }
}

TEST_F(Tilt, AMowerTiltedAtTheStartIsWaitedForUntilItLiesFlat)
{
    // Bench and start are separate calls here so that the mower is already tilted when the test
    // starts.
    bench(ALM_OSTREL_R);
    ASSERT_TRUE(sim().act(QStringLiteral("tilt front")));
    Test_Case_Base *test = start(TESTID_TILT_SENSOR_R);
    steps(test, 4);
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    // Four ticks on a tilted mower do not bring up the second step text.
    EXPECT_EQ(stepLines(test).size(), 1);
    ASSERT_TRUE(sim().act(QStringLiteral("level")));
    operate(kTilt, tiltFourSides());
    ASSERT_TRUE(stepUntilDecided(test));
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
}

TEST_F(Tilt, AFailedReadFailsAtOnceAndWritesNothing)
{
    for (const TiltCase &c : kTilts) {
        SCOPED_TRACE(c.name);
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        operate(kTilt, tiltFourSides());
        steps(test, 3);
        // Taken just before the fault, to show that the failing tick adds no result line.
        const QStringList before = resultLines(test);
        // Four bytes: less than the smallest tilt reply the tool may accept.
        sim().setFault(0x07, kTilt, FaultKind::ShortReply, 1, 4);
        step(test);
        EXPECT_EQ(test->GetState(), TEST_COMPLETE);
        EXPECT_EQ(test->GetResult(), RESULT_FAIL);
        EXPECT_EQ(resultLines(test), before);
        finish(test);
        EXPECT_EQ(testLines().last(), line(QStringLiteral("Tilt test"), "FAIL"));
    }
}

TEST_F(Tilt, ATiltHeldUntilTheTimeRunsOutFails)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_S, TESTID_TILT_SENSOR, 2);
    ASSERT_NE(test, nullptr);
    // One tick with the mower still flat, so that the tilt after it can count.
    step(test);
    ASSERT_TRUE(sim().act(QStringLiteral("tilt left")));
    ASSERT_TRUE(stepUntilTimedOut(test));
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    // A held tilt passes one side once; further ticks in the same position add no more passes.
    EXPECT_EQ(resultLines(test).count(languages::getString(STRINGID_PASS)), 1);
    finish(test);
    EXPECT_EQ(testLines().last(), line(QStringLiteral("Tilt test"), "FAIL"));
}

} // namespace

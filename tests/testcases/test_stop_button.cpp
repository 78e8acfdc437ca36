// The stop button test against the simulated mower, the technician's presses scripted
// on its timeline: five cycles, a button already pressed, a press held over several
// ticks, a press left over from an interrupted run, and a read that fails.

#include "MowerBenchSupport.h"

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;

namespace {

class StopButton : public MowerBench
{
};

TEST_F(StopButton, FivePressAndReleaseCyclesPass)
{
    for (E_ALM_Type type : {ALM_OSTREL_SK50, ALM_ZARBE_TKV70}) {
        SCOPED_TRACE(int(type));
        Test_Case_Base *test = startOn(type, TESTID_STOP_BUTTON);
        ASSERT_NE(test, nullptr);
        languages::loadLanguage(1);
        operate(kStopButton, stopButtonCycles(5));

        step(test);
        EXPECT_TRUE(op.busy) << "busy from the first reading with the button up";
        ASSERT_FALSE(shownPicture(test).isNull());
        EXPECT_EQ(shownPicture(test), picture(recordPictures(TESTID_STOP_BUTTON).at(0)));
        steps(test, 2);
        EXPECT_EQ(resultLines(test), QStringList{languages::getString(STRINGID_PASS)}) << "one cycle";
        EXPECT_EQ(shownPicture(test), picture(recordPictures(TESTID_STOP_BUTTON).at(1))) << "the next place to press";
        ASSERT_TRUE(stepUntilDecided(test));
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
        EXPECT_TRUE(scriptDone());
        EXPECT_EQ(resultLines(test), repeated(languages::getString(STRINGID_PASS), 5));
        EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 5));
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), line(QStringLiteral("Stop button test"), "PASS"));
    }
}

TEST_F(StopButton, AButtonPressedAtTheStartFailsAtOnce)
{
    bench(ALM_OSTREL_S);
    ASSERT_TRUE(sim().act(QStringLiteral("stop press")));
    Test_Case_Base *test = start(TESTID_STOP_BUTTON);
    step(test);
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    EXPECT_FALSE(op.busy);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());
}

// Holding the button down over several ticks is one press; the release ends the cycle.
// A reading that fails tells nothing and changes nothing.
TEST_F(StopButton, AHeldPressCountsOnceAndAFailedReadIsSkipped)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_M, TESTID_STOP_BUTTON);
    ASSERT_NE(test, nullptr);
    step(test);
    ASSERT_TRUE(sim().act(QStringLiteral("stop press")));
    steps(test, 4);
    sim().setFault(0x07, kStopButton, FaultKind::WrongGroup);
    ASSERT_TRUE(sim().act(QStringLiteral("stop release")));
    step(test);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty()) << "the failed read ended the cycle";
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    step(test);
    EXPECT_EQ(resultLines(test), QStringList{languages::getString(STRINGID_PASS)});
    EXPECT_EQ(stepLines(test).size(), 2);
}

// The press latch belongs to the program: a press the last run saw before its time ran
// out does not complete a cycle of the next run, which starts from a button seen up.
TEST_F(StopButton, APressFromAnInterruptedRunDoesNotCompleteACycleOfTheNext)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_S, TESTID_STOP_BUTTON, 2);
    ASSERT_NE(test, nullptr);
    step(test);
    ASSERT_TRUE(sim().act(QStringLiteral("stop press")));
    step(test);
    ASSERT_TRUE(stepUntilTimedOut(test));
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    finish(test);
    EXPECT_FALSE(op.busy);
    ASSERT_TRUE(sim().act(QStringLiteral("stop release")));

    test->BuildPage();
    test->StartTest();
    steps(test, 4);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty()) << "a cycle without a press";
    EXPECT_EQ(stepLines(test).size(), 1);
    operate(kStopButton, stopButtonCycles(5));
    ASSERT_TRUE(stepUntilDecided(test));
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
}

} // namespace

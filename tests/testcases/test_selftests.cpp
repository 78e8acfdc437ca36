// The self tests against the simulated mower: the one question of every model but R
// after its wait, the R model's three questions on successive ticks, good and bad
// answers, silence, and the plain report line.

#include "MowerBenchSupport.h"

#include "mower-sim/SimFrame.h"

#include <QPushButton>

using namespace engine_test;
using mowersim::FaultKind;
using mowersim::MowerState;

namespace {

// Runs the two self tests against the simulated mower and checks the verdict, the questions that
// reach the mower and the report line. The first fixture picks a model in each test, while the
// second benches the R model in SetUp. A test sets the mower's state or a fault, selects the self
// test, starts it, then ticks it to its end or step by step. The simulator's request log proves
// how many questions were asked and when, so loops clear it before each row.
class SelfTest : public MowerBench
{
};

TEST_F(SelfTest, AsksOnceAfterItsWaitAndTakesTheMowersAnswer)
{
    // The silence and wrong group rows keep mowerPassed true, so their failure can only come from
    // the missing or unusable answer, not from a mower that reports a bad self test.
    struct Row
    {
        const char *name;
        bool mowerPassed;
        FaultKind fault;
        E_Test_Result result;
    } rows[] = {
        {"passed", true, FaultKind::None, RESULT_PASS},
        {"failed", false, FaultKind::None, RESULT_FAIL},
        {"no reply", true, FaultKind::Silence, RESULT_FAIL},
        {"wrong group", true, FaultKind::WrongGroup, RESULT_FAIL},
    };
    // One bench serves all four rows, so their report lines pile up for the comparison after the
    // loop.
    bench(ALM_OSTREL_M);
    constexpr qint32 kWaitMs = 300;
    for (const Row &row : rows) {
        setMower([&row](MowerState &s) { s.selfTestPassed = row.mowerPassed; });
        if (row.fault != FaultKind::None)
            sim().setFault(0x06, 0x01, row.fault);
        sim().clearRequestLog();
        // Parameter 0 is the wait before the question. 300 ms keeps the rows short, and the 20 s
        // allotted keep the time-out out of play.
        Test_Case_Base *test = select(TESTID_SELFTEST, 20, {{0, kWaitMs}});
        // Taken before the start: the test's own clock starts inside StartTest.
        const auto started = std::chrono::steady_clock::now();
        test->StartTest();
        EXPECT_FALSE(test->PassButton()->isVisibleTo(test->GetPage())) << row.name;
        EXPECT_EQ(runToEnd(test), row.result) << row.name;
        const auto log = sim().requestLog();
        // Stops here on an empty log, because front() below needs an entry.
        ASSERT_EQ(log.size(), 1u) << row.name << ": one question";
        EXPECT_EQ(log.front().group, 0x06);
        EXPECT_GE(log.front().time - started, std::chrono::milliseconds(kWaitMs)) << row.name << ": asked too early";
        // The fault would otherwise stay set and spoil the next row.
        sim().clearFaults();
    }
    EXPECT_EQ(testLines(), QStringList({line("Self test", "PASS"), line("Self test", "FAIL"), line("Self test", "FAIL"),
                                        line("Self test", "FAIL")}));
}

TEST_F(SelfTest, AWaitLongerThanTheAllottedTimeEndsByTimeOutWithoutAQuestion)
{
    bench(ALM_ZARBE_TKV40);
    // With 2 s allotted and a wait of 5000 ms, the time runs out 3 s before the question would be
    // due.
    Test_Case_Base *test = select(TESTID_SELFTEST, 2, {{0, 5000}});
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_EQ(sim().requestCount(0x06, 0x01), 0);
}

// The shipped catalogue values: 20 s allotted, the question after 4000 ms.
TEST_F(SelfTest, ShippedRecordAsksAfterFourSeconds)
{
    bench(ALM_OSTREL_S);
    Test_Case_Base *test = select(TESTID_SELFTEST);
    EXPECT_EQ(test->GetAllottedTime(), 20u);
    EXPECT_EQ(test->GetSteps(), QStringList{QStringLiteral("1. Wait for test to complete.")});
    const auto started = std::chrono::steady_clock::now();
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_PASS);
    // Exactly one request also makes back() on the next line valid.
    ASSERT_EQ(sim().requestCount(0x06, 0x01), 1);
    EXPECT_GE(sim().requestLog().back().time - started, std::chrono::milliseconds(4000));
    EXPECT_EQ(testLines(), QStringList{line("Self test", "PASS")});
}

class SelfTestR : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_R);
    }

    // Counts commands 0x01, 0x02 and 0x04 in the order they are asked. The counts add up until
    // clearRequestLog, so a rerun without clearing adds to them.
    QList<int> questionsAsked() { return {sim().requestCount(0x06, 0x01), sim().requestCount(0x06, 0x02), sim().requestCount(0x06, 0x04)}; }
};

TEST_F(SelfTestR, PassesOnlyWhenAllThreeAnswersAreGoodAndStopsAtTheFirstBadOne)
{
    // A bad answer still counts as asked: a bad second one gives 1, 1, 0, and a bad third one
    // gives 1, 1, 1, the same counts as a pass. Only the result tells those two apart.
    struct Row
    {
        std::array<bool, 3> good;
        E_Test_Result result;
        QList<int> asked;
    } rows[] = {
        {{{true, true, true}}, RESULT_PASS, {1, 1, 1}},
        {{{false, true, true}}, RESULT_FAIL, {1, 0, 0}},
        {{{true, false, true}}, RESULT_FAIL, {1, 1, 0}},
        {{{true, true, false}}, RESULT_FAIL, {1, 1, 1}},
    };
    for (const Row &row : rows) {
        setMower([&row](MowerState &s) { s.selfTestRGood = row.good; });
        sim().clearRequestLog();
        Test_Case_Base *test = select(TESTID_SELFTEST_R);
        test->StartTest();
        EXPECT_EQ(runToEnd(test), row.result);
        EXPECT_EQ(questionsAsked(), row.asked);
    }
}

TEST_F(SelfTestR, OneQuestionPerTickAndARerunAsksAllThreeAgain)
{
    Test_Case_Base *test = select(TESTID_SELFTEST_R);
    EXPECT_EQ(test->GetAllottedTime(), 20u);
    test->StartTest();
    step(test);
    EXPECT_EQ(questionsAsked(), (QList<int>{1, 0, 0}));
    step(test);
    EXPECT_EQ(questionsAsked(), (QList<int>{1, 1, 0}));
    step(test);
    EXPECT_EQ(questionsAsked(), (QList<int>{1, 1, 1}));
    // The third step both asks the last question and completes the test, with no further tick.
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->FinishTest(), RESULT_PASS);

    // The same object is run again on a rebuilt page. The log is not cleared in between, so each
    // count goes from 1 to 2.
    test->BuildPage();
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_PASS);
    EXPECT_EQ(questionsAsked(), (QList<int>{2, 2, 2}));
}

// The second answer carries both good flags but the third question's length byte.
TEST_F(SelfTestR, AnAnswerOfTheWrongLengthFailsItsQuestion)
{
    // Only command 0x02 is replaced, and the reply echoes r.command. The first question is still
    // answered by the mower itself, and the third must never be sent.
    sim().setHandler(0x06, 0x02, [](mowersim::MowerModel &, const mowersim::SimRequest &r) {
        return mowersim::MowerModel::answer(mowersim::buildFrame(0x06, r.command, QByteArray::fromHex("010100")));
    });
    Test_Case_Base *test = select(TESTID_SELFTEST_R);
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_EQ(questionsAsked(), (QList<int>{1, 1, 0}));
}

TEST_F(SelfTestR, AQuestionWithoutAnswerFails)
{
    // The last question is silenced, so the first two have already been answered when the test
    // fails.
    sim().setFault(0x06, 0x04, FaultKind::Silence);
    Test_Case_Base *test = select(TESTID_SELFTEST_R);
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_EQ(testLines(), QStringList{line("Self test", "FAIL")});
}

} // namespace

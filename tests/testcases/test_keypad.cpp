// The keypad tests against the simulated mower, the technician's presses scripted on
// its timeline: the six keys in order, a wrong key, a key held or pressed with
// another, a key still held from the last run, a failed read and the time limit.

#include "MowerBenchSupport.h"

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;
using mowersim::OperatorTimeline;

namespace {

struct KeypadCase
{
    const char *name;
    E_TestObjectID id;
    E_ALM_Type type;
    // The R test's capital verdict words, the other's translated ones.
    bool capitals;
    // The first-family test holds the window's busy flag from the first key on.
    bool busy;
};

const KeypadCase kKeypads[] = {
    {"first family", TESTID_KEYPAD, ALM_OSTREL_S, false, true},
    {"second family", TESTID_KEYPAD, ALM_ZARBE_TKV40, false, true},
    {"R model", TESTID_KEYPAD_R, ALM_OSTREL_R, true, false},
};

class Keypad : public MowerBench
{
protected:
    static QString word(const KeypadCase &c, bool passed)
    {
        if (c.capitals)
            return passed ? QStringLiteral("PASS") : QStringLiteral("FAIL");
        return languages::getString(passed ? STRINGID_PASS : STRINGID_FAIL);
    }
    static QString reportLine(const char *keys, const char *result)
    {
        QString line = QStringLiteral("<Test Name=\"Keypad test\"");
        for (int key = 1; key <= 6; ++key)
            line += QStringLiteral(" Key%1=\"%2\"").arg(key).arg(keys[key - 1] == 'P' ? "Pass" : "Fail");
        return line + QStringLiteral(" Result=\"%1\"/>").arg(QLatin1String(result));
    }
};

TEST_F(Keypad, SixKeysInOrderPassWithAVerdictBesideEachStep)
{
    for (const KeypadCase &c : kKeypads) {
        SCOPED_TRACE(c.name);
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        languages::loadLanguage(1); // the verdict words differ from English
        ASSERT_FALSE(shownPicture(test).isNull());
        EXPECT_EQ(shownPicture(test), picture(recordPictures(c.id).at(0))) << "key 1 is shown first";
        operate(kKeypad, keyPresses({1, 2, 3, 4, 5, 6}));

        bool busySeen = false;
        for (int i = 0; i < kTicks && test->GetState() == TEST_RUNNING; ++i) {
            test->StepTest();
            busySeen = busySeen || op.busy;
        }
        ASSERT_EQ(test->GetState(), TEST_COMPLETE);
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
        EXPECT_TRUE(scriptDone());
        EXPECT_EQ(resultLines(test), repeated(word(c, true), 6));
        QStringList listed = test->GetSteps().mid(0, 6);
        if (c.id == TESTID_KEYPAD_R)
            listed << QStringLiteral("6. Go back to top menu.");
        EXPECT_EQ(stepLines(test), listed);
        EXPECT_EQ(busySeen, c.busy);
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), reportLine("PPPPPP", "PASS"));
    }
}

TEST_F(Keypad, AWrongKeyFailsAtOnceAndTheReportNamesEveryKeyFromItOn)
{
    for (const KeypadCase &c : kKeypads) {
        SCOPED_TRACE(c.name);
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        operate(kKeypad, keyPresses({1, 2}) << QStringLiteral("key 4 down"));
        // Two reads per key: one sees it pressed, the next sees it let go.
        steps(test, 5);
        EXPECT_EQ(test->GetState(), TEST_RUNNING);
        EXPECT_EQ(shownPicture(test), picture(recordPictures(c.id).at(2))) << "the page shows key 3 next";
        step(test);
        EXPECT_EQ(test->GetState(), TEST_COMPLETE) << "the wrong key decides on the read that sees it";
        EXPECT_EQ(test->GetResult(), RESULT_FAIL);
        EXPECT_EQ(resultLines(test), (QStringList{word(c, true), word(c, true), word(c, false)}));
        finish(test);
        EXPECT_EQ(testLines().last(), reportLine("PPFFFF", "FAIL"));
        EXPECT_FALSE(op.busy);
    }
}

// One press is handled once however long it is held, and the expected key counts even
// when another key is pressed with it.
TEST_F(Keypad, AHeldKeyCountsOnceAndTheExpectedKeyCountsWithAnother)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_M, TESTID_KEYPAD);
    ASSERT_NE(test, nullptr);
    OperatorTimeline presses;
    presses.whenRead(0x07, kKeypad).act(QStringLiteral("key 1 down")).act(QStringLiteral("key 3 down"));
    presses.whenRead(0x07, kKeypad, 4).act(QStringLiteral("key 1 up")).act(QStringLiteral("key 3 up"));
    sim().runTimeline(onEachRead(presses, kKeypad, keyPresses({2, 3, 4, 5, 6})));

    steps(test, 2);
    EXPECT_EQ(resultLines(test), QStringList{languages::getString(STRINGID_PASS)}) << "key 1 taken with key 3";
    steps(test, 3);
    EXPECT_EQ(test->GetState(), TEST_RUNNING) << "key 3 held from the first press is not a wrong second key";
    EXPECT_EQ(stepLines(test).size(), 2);
    ASSERT_TRUE(stepUntilDecided(test));
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
    EXPECT_EQ(resultLines(test).size(), 6);
}

// The key latch belongs to the test class, not to one run: a key still held when a run
// ended is not the first key of the next run. A new set of test objects (the program
// started again) starts with it clear.
TEST_F(Keypad, AKeyHeldFromTheLastRunWaitsForItsReleaseButANewProgramStartsClean)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_S, TESTID_KEYPAD);
    ASSERT_NE(test, nullptr);
    operate(kKeypad, keyPresses({1}) << QStringLiteral("key 5 down"));
    ASSERT_TRUE(stepUntilDecided(test));
    ASSERT_EQ(test->GetResult(), RESULT_FAIL);
    finish(test);

    // Run again from its tab, key 5 still down.
    test->BuildPage();
    test->StartTest();
    steps(test, 4);
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty()) << "the held key was judged";
    ASSERT_TRUE(sim().act(QStringLiteral("key 5 up")));
    step(test);
    ASSERT_TRUE(sim().act(QStringLiteral("key 1 down")));
    step(test);
    EXPECT_EQ(resultLines(test), QStringList{languages::getString(STRINGID_PASS)});
    EXPECT_EQ(test->GetState(), TEST_RUNNING);

    // Key 1 held while the program starts again: the new object judges it at once.
    makeManager(&mowerSim->commands);
    Test_Case_Base *fresh = start(TESTID_KEYPAD);
    step(fresh);
    EXPECT_EQ(resultLines(fresh), QStringList{languages::getString(STRINGID_PASS)});
}

TEST_F(Keypad, AFailedReadFailsAtOnceWithoutAVerdict)
{
    const struct
    {
        FaultKind fault;
        int param;
    } faults[] = {{FaultKind::WrongGroup, 0}, {FaultKind::ShortReply, 9}, {FaultKind::Refusal, 0}};
    for (const KeypadCase &c : kKeypads) {
        for (const auto &f : faults) {
            SCOPED_TRACE(std::string(c.name) + " " + mowersim::faultKindName(f.fault));
            Test_Case_Base *test = startOn(c.type, c.id);
            ASSERT_NE(test, nullptr);
            ASSERT_TRUE(sim().act(QStringLiteral("key 1 down")));
            sim().setFault(0x07, kKeypad, f.fault, 1, f.param);
            step(test);
            EXPECT_EQ(test->GetState(), TEST_COMPLETE);
            EXPECT_EQ(test->GetResult(), RESULT_FAIL);
            EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());
            finish(test);
            EXPECT_EQ(testLines().last(), reportLine("FFFFFF", "FAIL"));
        }
    }
}

TEST_F(Keypad, NoKeyWithinTheAllottedTimeFails)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_R, TESTID_KEYPAD_R, 2);
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(stepUntilTimedOut(test));
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());
    EXPECT_GT(sim().requestCount(0x07, kKeypad), 2) << "the keys were read on every tick";
}

} // namespace

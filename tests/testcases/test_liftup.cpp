// The lift-up tests against the simulated mower, the technician's hands scripted on
// its timeline: lifted and put down, one side only, before SPACE, and failed reads.

#include "MowerBenchSupport.h"

#include "testcases/Test_Liftup.h"
#include "testcases/test_liftup_r.h"

#include <QLineEdit>

using namespace engine_test;
using namespace bench_operator;
using mowersim::FaultKind;

namespace {

// Runs both lift-up tests against the simulated mower and checks verdicts, pictures, read-outs and
// report lines. A run passes once the mower has been seen flat, then lifted on both sides, then
// down again. TESTID_LIFTUP reads nothing until SPACE is struck, while TESTID_LIFTUP_R reads from
// its first tick. The hands are either scripted on the reads of a command or moved directly with
// act() between ticks, so the order of act and step decides what a tick sees.
class Liftup : public MowerBench
{
};

TEST_F(Liftup, AfterSpaceTheFrontLiftedAndPutDownPasses)
{
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_ZARBE_TKV40}) {
        SCOPED_TRACE(int(type));
        bench(type);
        // Loaded before the start, so the labels are made in the other language; the check below
        // that "Left:" differs proves the translation took place.
        languages::loadLanguage(1);
        // The lift-detection readings the page shows beside the flags (left, right).
        sim().updateState([](mowersim::MowerState &s) {
            // Two different values, so read-outs with left and right swapped would be noticed.
            s.ldcValues[0] = 37;
            s.ldcValues[1] = 44;
        });
        Test_Case_Base *test = start(TESTID_LIFTUP);
        auto *lift = dynamic_cast<Test_Liftup *>(test);
        ASSERT_NE(lift, nullptr);
        EXPECT_EQ(lift->ReadOuts().FirstLabel(), languages::translate(QStringLiteral("Left:")));
        EXPECT_NE(lift->ReadOuts().FirstLabel(), QStringLiteral("Left:"));
        ASSERT_FALSE(shownPicture(test).isNull());
        EXPECT_EQ(shownPicture(test), picture(recordPictures(TESTID_LIFTUP).at(0)));

        steps(test, 3);
        EXPECT_EQ(sim().requestCount(0x07, kLift), 0) << "nothing is read before SPACE";
        // The script is tied to the lift-detection reads, which begin only after SPACE, so it can
        // be set up beforehand without the mower moving too early.
        operate(kLiftDetection, liftAndPutDown());
        ASSERT_TRUE(strikeSpace(test));
        EXPECT_TRUE(op.busy);
        // One tick takes the flat reading, fills the read-outs and moves the page on to the lift
        // picture.
        step(test);
        EXPECT_EQ(lift->ReadOuts().First(), QStringLiteral("37"));
        EXPECT_EQ(lift->ReadOuts().Second(), QStringLiteral("44"));
        EXPECT_EQ(shownPicture(test), picture(recordPictures(TESTID_LIFTUP).at(1))) << "the page asks for the lift";
        ASSERT_TRUE(stepUntilDecided(test));
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
        EXPECT_TRUE(scriptDone());
        const QString pass = languages::getString(STRINGID_PASS);
        EXPECT_EQ(resultLines(test), (QStringList{QString(), QString(), pass, pass, pass}))
            << "the verdicts stand on lines 3 to 5";
        EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 5));
        EXPECT_EQ(shownPicture(test), picture(recordPictures(TESTID_LIFTUP).at(0)));
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), line(QStringLiteral("Lift up test"), "PASS"));
    }
}

TEST_F(Liftup, TheRModelReadsAtOnceAndShowsTheFlags)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_R, TESTID_LIFTUP_R);
    // With another language loaded, the plain "PASS" expected below shows that this test's verdict
    // words are not translated.
    languages::loadLanguage(1);
    auto *lift = dynamic_cast<test_liftup_r *>(test);
    ASSERT_NE(lift, nullptr);
    EXPECT_EQ(lift->ReadOuts().FirstLabel(), QStringLiteral("Left"));
    operate(kLift, liftAndPutDown());
    step(test);
    EXPECT_EQ(resultLines(test), (QStringList{QString(), QStringLiteral("PASS")})) << "flat on the first tick";
    EXPECT_EQ(lift->ReadOuts().First(), QStringLiteral("Left = 0"));
    // The script lifts the mower after the first read, so the flags shown go from 0 on the first
    // tick to 1 on this one.
    step(test);
    EXPECT_EQ(lift->ReadOuts().Second(), QStringLiteral("Right = 1"));
    ASSERT_TRUE(stepUntilDecided(test));
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
    EXPECT_EQ(resultLines(test), (QStringList{QString(), QStringLiteral("PASS"), QStringLiteral("PASS"),
                                              QStringLiteral("PASS")}));
    EXPECT_EQ(stepLines(test), test->GetSteps().mid(0, 4));
    finish(test);
    EXPECT_EQ(testLines().last(), line(QStringLiteral("Lift up test"), "PASS"));
}

// Both flags must agree: one side up is no lift. A lift done before SPACE does not
// count, since nothing is read until then.
TEST_F(Liftup, OneSideUpDoesNotAdvanceAndALiftBeforeSpaceIsNotCounted)
{
    struct Case
    {
        E_TestObjectID id;
        E_ALM_Type type;
        bool waitsForSpace;
    };
    for (const Case &c : {Case{TESTID_LIFTUP, ALM_OSTREL_MK70, true}, Case{TESTID_LIFTUP_R, ALM_OSTREL_R, false}}) {
        SCOPED_TRACE(int(c.id));
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        if (c.waitsForSpace) {
            // A whole lift and put-down is done before SPACE, with a tick at each position. If it
            // counted, more than the one flat verdict would show after the first read.
            ASSERT_TRUE(sim().act(QStringLiteral("lift")));
            step(test);
            ASSERT_TRUE(sim().act(QStringLiteral("down")));
            step(test);
            ASSERT_TRUE(strikeSpace(test));
        }
        step(test);
        // One test writes "PASS" and the other the translated word, so both are counted and added.
        // This works only while the two spellings differ; if they were equal, each verdict would
        // count twice.
        const int verdicts = resultLines(test).count(QStringLiteral("PASS"))
                           + resultLines(test).count(languages::getString(STRINGID_PASS));
        EXPECT_EQ(verdicts, 1) << "standing flat";
        ASSERT_TRUE(sim().act(QStringLiteral("lift left")));
        steps(test, 4);
        EXPECT_EQ(test->GetState(), TEST_RUNNING);
        EXPECT_EQ(stepLines(test).size(), 4);
        // Blank lines count too: two blanks and the flat verdict make 3 with the SPACE step, one
        // blank and the flat verdict make 2 without it.
        EXPECT_EQ(resultLines(test).size(), c.waitsForSpace ? 3 : 2) << "no verdict for one side";
        // Now both sides are up, and the run goes on from where it stood; the one-sided lift has
        // delayed it but not failed it.
        ASSERT_TRUE(sim().act(QStringLiteral("lift")));
        step(test);
        ASSERT_TRUE(sim().act(QStringLiteral("down")));
        ASSERT_TRUE(stepUntilDecided(test));
        EXPECT_EQ(test->GetResult(), RESULT_PASS);
    }
}

TEST_F(Liftup, AFailedReadFailsAtOnceWithoutAVerdict)
{
    struct Case
    {
        E_TestObjectID id;
        E_ALM_Type type;
        uint8_t command;
    };
    // TESTID_LIFTUP reads two commands after SPACE, so each is failed in a run of its own.
    const Case cases[] = {{TESTID_LIFTUP, ALM_OSTREL_S, kLift},
                          {TESTID_LIFTUP, ALM_OSTREL_S, kLiftDetection},
                          {TESTID_LIFTUP_R, ALM_OSTREL_R, kLift}};
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.command));
        Test_Case_Base *test = startOn(c.type, c.id);
        ASSERT_NE(test, nullptr);
        // Without SPACE this test reads nothing, and the fault set below would never be met.
        if (c.id == TESTID_LIFTUP) {
            ASSERT_TRUE(strikeSpace(test));
        }
        sim().setFault(0x07, c.command, FaultKind::WrongGroup);
        step(test);
        EXPECT_EQ(test->GetState(), TEST_COMPLETE);
        EXPECT_EQ(test->GetResult(), RESULT_FAIL);
        // Blank result lines may be there, so the lines are joined and the check is that no word
        // stands on them.
        EXPECT_TRUE(resultLines(test).join(QString()).isEmpty());
        finish(test);
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(testLines().last(), line(QStringLiteral("Lift up test"), "FAIL"));
    }
}

// A page that went with its tab widget (the window closed while the test object lives
// on) is made again by the next build, the read-outs with it, showing what they showed.
TEST_F(Liftup, TheReadOutsComeBackOnAPageMadeAgain)
{
    Test_Case_Base *test = startOn(ALM_OSTREL_R, TESTID_LIFTUP_R);
    ASSERT_NE(test, nullptr);
    // One tick with the mower flat puts both flags, 0 and 0, into the read-outs.
    step(test);
    // Deleting the page also deletes its child widgets, the read-out fields among them. No tick
    // follows before the checks, so the texts on the new page must come from what the test object
    // kept.
    delete test->GetPage();
    test->BuildPage();
    QWidget *page = test->GetPage();
    ASSERT_NE(page, nullptr);
    QStringList fields;
    // findChildren searches the whole page, so the check does not depend on where the fields sit
    // in the layout.
    for (const QLineEdit *field : page->findChildren<QLineEdit *>())
        fields << field->text();
    EXPECT_TRUE(fields.contains(QStringLiteral("Left = 0"))) << fields.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fields.contains(QStringLiteral("Right = 0")));
    QStringList labels;
    for (const QLabel *label : page->findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Left")));
    EXPECT_TRUE(labels.contains(QStringLiteral("Right")));
}

TEST_F(Liftup, AMowerNeverLiftedFailsByTimeOut)
{
    // The allotted time is cut to 2 so that the run reaches its limit quickly.
    Test_Case_Base *test = startOn(ALM_OSTREL_R, TESTID_LIFTUP_R, 2);
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(stepUntilTimedOut(test));
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
    // The flat verdict stays, and the time-out writes no failing word beside the lift step; only
    // the overall result says FAIL.
    EXPECT_EQ(resultLines(test), (QStringList{QString(), QStringLiteral("PASS")}));
}

} // namespace

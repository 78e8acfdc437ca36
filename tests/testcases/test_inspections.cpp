// The visual inspections, the connect prompt and the clear-error step: what each
// lists, which keys decide it, and what it leaves out of the report.

#include "SuiteTestSupport.h"

#include "testcases/inspections/Inspection_Test.h"
#include "testcases/test_clear_error_ostrel_r.h"
#include "yavo_build_settings.h"
#include "support/PicturePixels.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace engine_test;

namespace {

// Drives the inspection-style tests tick by tick and checks their step lists, log lines, deciding
// keys and report output. Tests pick a mower type, build the page and start the run, then set
// flags on the shared operator `op` and call StepTest, each call standing for one tick. Keys must
// be set after the start, because starting a run drops those struck earlier. The clear-error tests
// reuse this fixture but also depend on a hold-off count that outlives a run, so they reset it
// first.
class Inspections : public SuiteTest
{
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        makeManager();
    }

    // The variant is chosen before the page is built, and the page before the start, so the
    // returned test is already running. Keys that should count have to be set after this call.
    Test_Case_Base *selectAndStart(E_TestObjectID id, E_ALM_Type type)
    {
        Test_Case_Base *test = object(id);
        mower.type = type;
        test->SelectVariant(mower);
        test->BuildPage();
        test->StartTest();
        return test;
    }

    static int listedLines(Test_Case_Base *test)
    {
        // Splitting an empty string gives one empty element, so an empty pane needs its own case
        // to count as 0 rather than 1.
        const QString text = test->StepsPane()->toPlainText();
        return text.isEmpty() ? 0 : text.split('\n').size();
    }
};

TEST_F(Inspections, EachListsItsStepsForBothFamilies)
{
    struct Row
    {
        E_TestObjectID id;
        int listed;
    };
    // The count is per test and not per family: TESTID_VACUUM, for example, must list 6 lines for
    // both types in the loop below.
    const Row rows[] = {{TESTID_REMOVE_BLADES, 4},   {TESTID_VACUUM, 6},          {TESTID_DEAD_ON_ARRIVAL, 2},
                        {TESTID_CASE_INSPECTION, 3}, {TESTID_SWITCH_INSPECTION, 3}, {TESTID_USB_INSPECTION, 4},
                        {TESTID_HEIGHT_OF_CUT, 2},   {TESTID_CHECK_CASTOR_WHEELS, 4}, {TESTID_WHEEL_INSPECTION, 4},
                        {TESTID_VACUUM_PELIX, 4}};
    for (const Row &row : rows) {
        for (E_ALM_Type type : {ALM_OSTREL_S, ALM_ZARBE_TKV70}) {
            Test_Case_Base *test = selectAndStart(row.id, type);
            EXPECT_EQ(listedLines(test), row.listed) << "id " << row.id << " type " << int(type);
            EXPECT_EQ(test->StepsPane()->toPlainText().split('\n').first(), test->GetSteps().first());
            EXPECT_EQ(test->GetState(), TEST_RUNNING);
            EXPECT_TRUE(test->PassButton()->isEnabled());
            // A re-run lists them afresh rather than adding to the list.
            test->StartTest();
            EXPECT_EQ(listedLines(test), row.listed);
        }
    }
}

TEST_F(Inspections, EachLogsItsOwnLineWhenItStarts)
{
    struct Row
    {
        E_TestObjectID id;
        const char *line;
    };
    const Row rows[] = {{TESTID_REMOVE_BLADES, "Starting: Case remove blades."},
                        {TESTID_VACUUM, "Starting: Vacuum test."},
                        {TESTID_DEAD_ON_ARRIVAL, "Starting: Dead on arrival test."},
                        {TESTID_CASE_INSPECTION, "Starting: Case inspection test."},
                        {TESTID_SWITCH_INSPECTION, "Starting: Switch inspection test."},
                        {TESTID_USB_INSPECTION, "Starting: USB inspection test."},
                        {TESTID_HEIGHT_OF_CUT, "Starting: Height of cut test."},
                        {TESTID_CHECK_CASTOR_WHEELS, "Starting: Castor wheel inspection test."},
                        {TESTID_WHEEL_INSPECTION, "Starting: Wheel inspection test."},
                        {TESTID_VACUUM_PELIX, "Starting: Vacuum test."},
                        {TESTID_PROMPT_CONNECT_MOWER, "Prompting user to connect."}};
    for (const Row &row : rows) {
        // The capture is made before the start and anew for each row, so the starting line is the
        // first one it holds and no earlier row's lines are mixed in.
        LogLines log;
        Test_Case_Base *test = selectAndStart(row.id, ALM_OSTREL_S);
        EXPECT_EQ(log.lines(), QStringList{QString::fromLatin1(row.line)}) << "id " << row.id;
        test->PauseTest();
        test->ResumeTest();
        // mid(1) skips the starting line, which leaves exactly one line for the pause and one for
        // the resume.
        EXPECT_EQ(log.lines().mid(1), (QStringList{QStringLiteral("Test paused"), QStringLiteral("Test resumed")}));
    }
}

TEST_F(Inspections, AnInspectionWithFewerStepTextsListsWhatItHas)
{
    Test_Case_Base *test = selectAndStart(TESTID_VACUUM, ALM_OSTREL_R); // the empty record
    EXPECT_EQ(test->GetSteps().size(), 1);
    EXPECT_EQ(test->GetAllottedTime(), 5u);
    // The only step text may be blank, in which case listedLines gives 0, so the check allows 0 or
    // 1.
    EXPECT_LE(listedLines(test), 1);
}

TEST_F(Inspections, BladeRemovalHidesFailButTheFKeyStillFailsIt)
{
    Test_Case_Base *test = selectAndStart(TESTID_REMOVE_BLADES, ALM_OSTREL_M);
    EXPECT_TRUE(test->PassButton()->isEnabled());
    EXPECT_FALSE(test->FailButton()->isEnabled());
    // isVisibleTo asks whether the button would show if its page did, so the page need not be on
    // screen. Fail is both disabled and hidden here, yet the key set below still decides.
    EXPECT_FALSE(test->FailButton()->isVisibleTo(test->GetPage()));
    op.failKey = true;
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
}

TEST_F(Inspections, KeysStruckBeforeTheStartDoNotDecide)
{
    // All three flags are up before the start. Had StartTest kept them, the first StepTest would
    // already decide the run.
    op.passKey = op.failKey = op.spacePressed = true;
    Test_Case_Base *test = selectAndStart(TESTID_CASE_INSPECTION, ALM_OSTREL_S);
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    // The same key struck again after the start does pass, so the start clears old presses without
    // blocking later ones.
    op.passKey = true;
    test->StepTest();
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
}

TEST_F(Inspections, VacuumTestsShowTheVacuumTesterOnlyInTheCustomerEdition)
{
    const QPixmap tester(QStringLiteral("://images/YAVO_for_Pelix/Pelix_Vacuum Tester.png"));
    for (E_TestObjectID id : {TESTID_VACUUM, TESTID_VACUUM_PELIX}) {
        Test_Case_Base *test = object(id);
        mower.type = ALM_ZARBE_TKV40;
        test->SelectVariant(mower);
        test->BuildPage();
        // Taken after BuildPage and before StartTest, so a difference between the two images can
        // only come from the start. Images are compared because QPixmap has no comparison by
        // content.
        const QImage before = pixelsOf(test->MainPictureLabel()->pixmap(Qt::ReturnByValue));
        test->StartTest();
        const QImage after = pixelsOf(test->MainPictureLabel()->pixmap(Qt::ReturnByValue));
        // The edition decides the expected picture, not the test id: both vacuum tests change to
        // the tester in one edition and keep their picture in the other.
        if (build_settings::kIsPelix)
            EXPECT_EQ(after, pixelsOf(tester)) << "id " << id;
        else
            EXPECT_EQ(after, before) << "id " << id;
    }
}

TEST_F(Inspections, ConnectPromptWaitsWithoutLimitAndEndsWithNoResult)
{
    op.connected = false;
    Test_Case_Base *prompt = selectAndStart(TESTID_PROMPT_CONNECT_MOWER, ALM_OSTREL_S);
    EXPECT_EQ(listedLines(prompt), 4);
    EXPECT_FALSE(prompt->PassButton()->isVisibleTo(prompt->GetPage()));
    EXPECT_FALSE(prompt->FailButton()->isEnabled());
    EXPECT_EQ(prompt->GetAllottedTime(), 1u);
    // The allotted time is only 1, so what keeps the prompt waiting through 50 ticks is that its
    // clock never runs.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(prompt->IsClockRunning());
        prompt->StepTest();
    }
    EXPECT_EQ(prompt->GetState(), TEST_RUNNING);
    EXPECT_EQ(prompt->TimeRemainingLabel()->text(), QStringLiteral("N/A"));
    op.passKey = op.failKey = true;
    prompt->StepTest();
    EXPECT_EQ(prompt->GetState(), TEST_RUNNING) << "P and F do not decide the prompt";

    // A link lost and found again while it waits must not make it fail.
    prompt->PauseTest();
    // Resuming is where a clock could be started by mistake; with an allotted time of 1 the prompt
    // would then soon time out.
    prompt->ResumeTest();
    EXPECT_FALSE(prompt->IsClockRunning());
    prompt->StepTest();
    EXPECT_EQ(prompt->GetState(), TEST_RUNNING);

    // The link alone ends the prompt, on the first tick that sees it. The run completes with
    // RESULT_NONE, so no verdict is presented and the report gets no line.
    op.connected = true;
    prompt->StepTest();
    EXPECT_EQ(prompt->GetState(), TEST_COMPLETE);
    EXPECT_EQ(prompt->FinishTest(), RESULT_NONE);
    EXPECT_TRUE(presented.empty());
    EXPECT_FALSE(op.grabbed);
    prompt->WriteReportLine(&report);
    EXPECT_TRUE(testLines().isEmpty());
}

// Adds the reset of the SPACE hold-off, which is reached through a namespace and not through a
// test object. Without the reset, a pass in one test would swallow the first SPACE of the next.
class ClearError : public Inspections
{
protected:
    void SetUp() override
    {
        Inspections::SetUp();
        test_clear_error_ostrel_r::ResetSpaceHoldOff();
    }
};

TEST_F(ClearError, SpacePassesOnTheNextTickAndThePKeyDoesNothing)
{
    op.spacePressed = true; // before the start: cleared
    Test_Case_Base *test = selectAndStart(TESTID_CLEAR_ERROR_R, ALM_OSTREL_R);
    EXPECT_EQ(listedLines(test), 2);
    EXPECT_EQ(test->GetAllottedTime(), 25u);
    // P and F are struck together and the run must stay undecided, since only SPACE counts in this
    // step.
    op.passKey = op.failKey = true;
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    op.spacePressed = true;
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_RUNNING) << "accepted this tick, passed the next";
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
    // A pass leaves a hold-off of 1 behind, which the next run uses up on its first SPACE.
    EXPECT_EQ(test_clear_error_ostrel_r::SpaceHoldOff(), 1);
    EXPECT_EQ(test->FinishTest(), RESULT_PASS);
    test->WriteReportLine(&report);
    EXPECT_TRUE(testLines().isEmpty()) << "the clear-error step writes no report line";
}

TEST_F(ClearError, TheHoldOffLeftByTheLastRunSwallowsTheFirstSpace)
{
    Test_Case_Base *test = selectAndStart(TESTID_CLEAR_ERROR_R, ALM_OSTREL_R);
    op.spacePressed = true;
    test->StepTest();
    test->StepTest();
    // The second half needs this pass, because it is the pass that leaves the hold-off behind.
    ASSERT_EQ(test->GetResult(), RESULT_PASS);
    test->FinishTest();

    test->StartTest();
    op.spacePressed = true;
    test->StepTest(); // swallowed by the hold-off
    // Had the press been accepted on the tick before, this tick would pass the run. Still running
    // after both ticks proves the press was dropped.
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    // The hold-off is used up now, so this press follows the usual course: accepted on one tick,
    // passed on the next.
    op.spacePressed = true;
    test->StepTest();
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
}

TEST_F(ClearError, NoSpaceWithinTheAllottedTimeFails)
{
    Test_Case_Base *test = selectAndStart(TESTID_CLEAR_ERROR_R, ALM_OSTREL_R);
    // 25 increments bring the elapsed time up to the allotted 25, so reaching the limit is enough
    // to fail. The verdict falls on the StepTest after the loop.
    for (int s = 0; s < 25; ++s)
        test->IncrementElapsedTime();
    test->StepTest();
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_FAIL);
}

} // namespace

// The test run manager: its transitions, the pause that keeps a test's time, the
// resume that waits for the link, and a Test press after a finished run.

#include "SuiteTestSupport.h"

#include "testcases/suites/Test_Suite_Orders.h"

using namespace engine_test;

namespace {

// Drives the test manager tick by tick and checks its state, the tab widget, the logged lines and
// the running test's clock. The table cases force a starting state and apply one event; the later
// cases walk through longer paths: start, pause, resume, finish and press again. Each case needs
// makeManager first and the mower type set before the manager builds its tabs. The link and the
// pass key are flags on the shared operator object, so a change to one shows in the manager only
// at a later tick.
enum class Event { Tick, Pause, Resume, Reset, ShowTabs };

// The link flag decides the outcome only for a tick in TESTMGR_RESUME: up leads to
// TESTMGR_SEQUENCE, down stays in TESTMGR_RESUME. The other rows keep it up.
struct Transition
{
    E_Test_Manager_State from;
    Event event;
    bool linkUp;
    E_Test_Manager_State to;
};

class ManagerTransitions : public SuiteTest, public ::testing::WithParamInterface<Transition>
{
};

TEST_P(ManagerTransitions, MovesAsTheTableSays)
{
    const Transition t = GetParam();
    makeManager();
    mower.type = ALM_OSTREL_S;
    op.connected = t.linkUp;
    pressTest();
    // Written straight into the manager, so a row can start in TESTMGR_REDO without running a
    // whole sequence. It must follow the press, so that whatever state the press leaves is
    // overwritten.
    manager->state = t.from;
    switch (t.event) {
    case Event::Tick:
        tick();
        break;
    // The capture starts just before the call, so exactly one line is expected, even in rows where
    // the pause changes no state. The braces limit the local's scope; without them the later case
    // labels would jump past its initialization.
    case Event::Pause: {
        LogLines log;
        manager->PauseTests();
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Pausing")}) << "logged in every state";
        break;
    }
    case Event::Resume:
        manager->ResumeTests();
        break;
    case Event::Reset:
        manager->Reset();
        break;
    // This is the second press of the case, as one was made before the state was forced. It must
    // not move a paused, finished or reset manager.
    case Event::ShowTabs:
        pressTest();
        break;
    }
    EXPECT_EQ(manager->GetState(), t.to);
}

// A pause takes effect only from TESTMGR_SEQUENCE and TESTMGR_RESUME, a resume only from
// TESTMGR_PAUSED. Resuming takes two steps: PAUSED goes to RESUME on the call, then to SEQUENCE on
// a tick with the link up.
INSTANTIATE_TEST_SUITE_P(
    Table, ManagerTransitions,
    ::testing::Values(Transition{TESTMGR_BUILD, Event::Tick, true, TESTMGR_SEQUENCE},
                      Transition{TESTMGR_SEQUENCE, Event::Pause, true, TESTMGR_PAUSED},
                      Transition{TESTMGR_REDO, Event::Pause, true, TESTMGR_REDO},
                      Transition{TESTMGR_BUILD, Event::Pause, true, TESTMGR_BUILD},
                      Transition{TESTMGR_PAUSED, Event::Resume, true, TESTMGR_RESUME},
                      Transition{TESTMGR_RESUME, Event::Pause, true, TESTMGR_PAUSED},
                      Transition{TESTMGR_RESUME, Event::Resume, true, TESTMGR_RESUME},
                      Transition{TESTMGR_SEQUENCE, Event::Resume, true, TESTMGR_SEQUENCE},
                      Transition{TESTMGR_PAUSED, Event::Tick, true, TESTMGR_PAUSED},
                      Transition{TESTMGR_RESUME, Event::Tick, true, TESTMGR_SEQUENCE},
                      Transition{TESTMGR_RESUME, Event::Tick, false, TESTMGR_RESUME},
                      Transition{TESTMGR_REDO, Event::Reset, true, TESTMGR_BUILD},
                      Transition{TESTMGR_PAUSED, Event::Reset, true, TESTMGR_BUILD},
                      Transition{TESTMGR_REDO, Event::ShowTabs, true, TESTMGR_REDO},
                      Transition{TESTMGR_PAUSED, Event::ShowTabs, true, TESTMGR_PAUSED},
                      Transition{TESTMGR_RESET, Event::Tick, true, TESTMGR_BUILD},
                      Transition{TESTMGR_RESET, Event::Pause, true, TESTMGR_RESET},
                      Transition{TESTMGR_RESET, Event::Resume, true, TESTMGR_RESET},
                      Transition{TESTMGR_RESET, Event::ShowTabs, true, TESTMGR_RESET},
                      Transition{TESTMGR_RESET, Event::Reset, true, TESTMGR_BUILD}));

TEST_F(SuiteTest, TheResetStateHasTheValueFiveAndBuildsNothingOnItsTick)
{
    EXPECT_EQ(int(TESTMGR_RESET), 5);
    makeManager();
    mower.type = ALM_OSTREL_S;
    manager->state = TESTMGR_RESET;
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_BUILD);
    EXPECT_EQ(tabs()->count(), 0) << "the tick of the reset state only moves on";
    // The second tick does the work of TESTMGR_BUILD: it fills the tab widget and moves on in one
    // step.
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_SEQUENCE);
    EXPECT_GT(tabs()->count(), 0);
}

TEST_F(SuiteTest, AModelWithoutSuiteOnlyMovesToTheSequenceState)
{
    makeManager();
    mower.type = static_cast<E_ALM_Type>(9);
    pressTest();
    EXPECT_EQ(tabs()->count(), 0);
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_SEQUENCE);
    // A second tick shows that the sequence state, with no suite to step through, stays where it
    // is and does not count as a finished run.
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_SEQUENCE);
    EXPECT_EQ(tabs()->count(), 0);
}

TEST_F(SuiteTest, TheFirstTestStartsOnTheThirdTickAfterTheTestPress)
{
    makeManager();
    mower.type = ALM_ZARBE_TKV70;
    pressTest();
    Test_Case_Base *first = object(TESTID_REMOVE_BLADES);
    tick();
    tick();
    // The first tick builds and enters TESTMGR_SEQUENCE; the second still leaves the test idle.
    EXPECT_EQ(first->GetState(), TEST_IDLE);
    tick();
    EXPECT_EQ(first->GetState(), TEST_RUNNING);
    EXPECT_EQ(ui.m_LineEditStatus->text(), first->GetTitle());
}

// A test paused for a lost link keeps its clock stopped; it resumes with its full
// time, and only once the link is up again.
void pauseAndResumeKeepsTheAllottedTime(Test_Suite_Manager &manager, const MowerInfo &mower,
                                        FakeOperator &op, Test_Case_Base *running)
{
    // A failed ASSERT here leaves only this helper, not the calling test, so callers should put
    // nothing after the call that relies on it.
    ASSERT_EQ(running->GetState(), TEST_RUNNING);
    ASSERT_TRUE(running->IsClockRunning());
    // Puts ten seconds on the clock. Without them the zero checked at the end would hold even if
    // the resume did not restart the count.
    for (int s = 0; s < 10; ++s)
        running->IncrementElapsedTime();

    manager.PauseTests();
    manager.Tick(mower);
    EXPECT_FALSE(running->IsClockRunning());

    op.connected = false;
    manager.ResumeTests(); // the Connect press, before the link is up
    // Several ticks without a link show that waiting neither resumes the test nor ends it.
    for (int i = 0; i < 5; ++i)
        manager.Tick(mower);
    EXPECT_EQ(manager.GetState(), TESTMGR_RESUME);
    EXPECT_FALSE(running->IsClockRunning());
    EXPECT_EQ(running->GetState(), TEST_RUNNING);

    op.connected = true;
    // One tick with the link up both changes the state and restarts the clock.
    manager.Tick(mower);
    EXPECT_EQ(manager.GetState(), TESTMGR_SEQUENCE);
    EXPECT_TRUE(running->IsClockRunning());
    EXPECT_EQ(running->GetElapsedSeconds(), 0u);
    EXPECT_EQ(running->GetState(), TEST_RUNNING);
}

TEST_F(SuiteTest, APausedTestKeepsItsTimeUntilTheLinkIsBack)
{
    makeManager();
    Test_Case_Base *first = startFirstTest(ALM_OSTREL_S);
    pauseAndResumeKeepsTheAllottedTime(*manager, mower, op, first);
}

TEST_F(SuiteTest, APausedRTestKeepsItsTimeToo)
{
    makeManager();
    const auto probes = standInMowerTests(test_suite_orders::OstrelR());
    mower.type = ALM_OSTREL_R;
    pressTest();
    // The connect prompt comes first and waits without a clock; the self test after it.
    Test_Case_Base *selfTest = probes[TESTID_SELFTEST_R];
    ASSERT_TRUE(tickUntil([&] { return selfTest->GetState() == TEST_RUNNING; }));
    pauseAndResumeKeepsTheAllottedTime(*manager, mower, op, selfTest);
}

TEST_F(SuiteTest, TwoPausesInARowResumeOnlyAfterTheLastResume)
{
    makeManager();
    Test_Case_Base *first = startFirstTest(ALM_OSTREL_S);
    ASSERT_EQ(first->GetState(), TEST_RUNNING);

    manager->PauseTests(); // link lost
    op.connected = false;
    manager->ResumeTests(); // Connect pressed
    tick();
    op.connected = true;
    // This pause arrives in TESTMGR_RESUME, with no tick since the link came up; a tick in between
    // would already have resumed the test.
    manager->PauseTests(); // the serial-number question at reconnection
    // The key is given while paused and must wait: the tick after the resume only restarts the
    // clock, and the next one takes the key and passes the test.
    op.passKey = true;
    tick();
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_PAUSED);
    EXPECT_EQ(first->GetState(), TEST_RUNNING) << "no step while the question is open";
    EXPECT_FALSE(first->IsClockRunning());
    manager->ResumeTests();
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_SEQUENCE);
    EXPECT_TRUE(first->IsClockRunning());
    tick();
    EXPECT_EQ(first->GetResult(), RESULT_PASS);
}

TEST_F(SuiteTest, ATestCompletedWhilePausedIsFinishedAfterTheResume)
{
    makeManager();
    Test_Case_Base *first = startFirstTest(ALM_OSTREL_M);
    // Completes the test before the pause. Logging its result and returning it to TEST_IDLE is
    // left to a tick in the sequence state, so the paused ticks must do neither.
    first->SlotSetTestPassed();
    manager->PauseTests();
    tick();
    tick();
    EXPECT_EQ(first->GetState(), TEST_COMPLETE);
    EXPECT_TRUE(testLines().isEmpty());
    manager->ResumeTests();
    tick(); // resumes
    tick(); // finishes
    EXPECT_EQ(first->GetState(), TEST_IDLE);
    EXPECT_EQ(testLines(), QStringList{line(first->GetUntranslatedTitle(), "PASS")});
}

TEST_F(SuiteTest, APauseLogsTestPausedOnceHoweverManyTicksItLasts)
{
    makeManager();
    Test_Case_Base *first = startFirstTest(ALM_OSTREL_S);
    ASSERT_EQ(first->GetState(), TEST_RUNNING);
    LogLines log;
    manager->PauseTests();
    for (int i = 0; i < 10; ++i)
        tick();
    EXPECT_EQ(log.count(QStringLiteral("Test paused")), 1);
    EXPECT_FALSE(first->IsClockRunning());
    manager->ResumeTests();
    tick();
    EXPECT_EQ(log.count(QStringLiteral("Test resumed")), 1);
    // A second pause is a pause of its own.
    manager->PauseTests();
    for (int i = 0; i < 5; ++i)
        tick();
    // The capture still holds the first pause's line, so two in total means one for each pause.
    EXPECT_EQ(log.count(QStringLiteral("Test paused")), 2);
    EXPECT_FALSE(first->IsClockRunning());
}

// After a finished run the technician visits other operations and presses Test again:
// the suite's tabs come back on the Results page and nothing runs until a tab is picked.
// Only End (Reset) starts a new run.
TEST_F(SuiteTest, ATestPressAfterAFinishedRunShowsItsResultsAndRunsNothing)
{
    makeManager();
    const auto probes = standInMowerTests(test_suite_orders::FirstFamily());
    mower.type = ALM_OSTREL_S;
    pressTest();
    Test_Suite_Base *suite = manager->SuiteFor(mower.type);
    auto decideAll = [&] {
        for (E_TestObjectID id : suite->PositionMap()) {
            Test_Case_Base *test = object(id);
            if (test->GetState() != TEST_RUNNING)
                continue;
            if (dynamic_cast<Test_Inspection *>(test))
                op.passKey = true;
            else if (probes.contains(id))
                test->SlotSetTestPassed();
        }
        return manager->GetState() == TESTMGR_REDO;
    };
    ASSERT_TRUE(tickUntil(decideAll));
    for (int i = 0; i < 3; ++i)
        tick();
    const QStringList linesOfTheRun = testLines();
    const int resultRows = suite->Results().RowCount();
    // With no rows, the later check that the results are unchanged would prove nothing.
    ASSERT_GT(resultRows, 0);

    // Settings, update and work fill the tab widget with their own pages meanwhile.
    tabs()->clear();
    // Clearing a QTabWidget removes its pages without deleting them, so the suite's own pages
    // still exist for the next press.
    tabs()->addTab(new QWidget, QStringLiteral("Set"));
    pressTest();
    EXPECT_EQ(manager->GetState(), TESTMGR_REDO);
    // The Results tab follows the tests: with ten tests there are eleven tabs, and Results has
    // index 10.
    EXPECT_EQ(tabs()->count(), suite->TestCount() + 1);
    EXPECT_EQ(tabs()->currentIndex(), suite->TestCount()) << "the Results tab is shown";
    EXPECT_EQ(suite->Results().RowCount(), resultRows);
    for (int i = 0; i < 20; ++i)
        tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_REDO);
    EXPECT_TRUE(suite->IsComplete());
    EXPECT_EQ(testLines(), linesOfTheRun) << "no test ran again on its own";
    for (E_TestObjectID id : suite->PositionMap())
        EXPECT_NE(object(id)->GetState(), TEST_RUNNING) << "test " << id;

    // A picked tab still runs its test again.
    const int picked = suite->PositionMap().indexOf(probes.firstKey());
    // Positions in the map are also tab indexes. A missing id would give -1, which selects no tab.
    ASSERT_GE(picked, 0);
    tabs()->setCurrentIndex(picked);
    tick();
    EXPECT_EQ(object(probes.firstKey())->GetState(), TEST_RUNNING);
    object(probes.firstKey())->SlotSetTestPassed();
    for (int i = 0; i < 5; ++i)
        tick();
    // Only the picked test may add a line; the others must not follow it.
    EXPECT_EQ(testLines().size(), linesOfTheRun.size() + 1);

    // End resets the manager: the next press runs the whole sequence again.
    manager->Reset();
    pressTest();
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_SEQUENCE);
    EXPECT_FALSE(suite->IsComplete());
    ASSERT_TRUE(tickUntil(decideAll));
    // The lines survive the reset and add up: a run of ten lines, one repeated test and a second
    // run give 21.
    EXPECT_EQ(testLines().size(), 2 * linesOfTheRun.size() + 1) << "the whole sequence ran again";
}

} // namespace

// The five suites over their one implementation: order tables, tabs, the sequence
// with its charging switches against the simulated mower, the connected-flag skip,
// the Results page and the re-run ticks.

#include "SuiteTestSupport.h"

#include "config/model_groups.h"
#include "testcases/suites/Test_Suite_Orders.h"
#include "testcases/test_clear_error_ostrel_r.h"
#include "yavo_build_settings.h"

#include <QLineEdit>
#include <QTabWidget>

using namespace engine_test;

namespace {

// The tests a suite lays out: its order table, less the ids that have no object yet
// (a test without a record for the model keeps its position).
QVector<E_TestObjectID> expectedPositions(Test_Suite_Base *suite)
{
    QVector<E_TestObjectID> positions;
    for (E_TestObjectID id : suite->OrderTable()) {
        if (test_cases::Instance()->Lookup(id))
            positions << id;
    }
    return positions;
}

TEST(SuiteOrders, EachSuiteRunsItsTableAndZarbeSwapsTheVacuumTestByEdition)
{
    const QVector<E_TestObjectID> first = test_suite_orders::FirstFamily();
    ASSERT_EQ(first.size(), 24);
    EXPECT_EQ(first.first(), TESTID_REMOVE_BLADES);
    EXPECT_EQ(first.at(9), TESTID_PROMPT_CONNECT_MOWER);
    EXPECT_EQ(first.at(10), TESTID_SELFTEST);
    EXPECT_EQ(first.at(12), TESTID_KEYPAD);
    EXPECT_EQ(first.at(14), TESTID_STOP_BUTTON);
    EXPECT_EQ(first.last(), TESTID_CONNECT);

    QVector<E_TestObjectID> customer = test_suite_orders::Zarbe(true);
    QVector<E_TestObjectID> maker = test_suite_orders::Zarbe(false);
    EXPECT_EQ(customer.at(2), TESTID_VACUUM_PELIX);
    EXPECT_EQ(maker.at(2), TESTID_VACUUM);
    customer[2] = maker[2] = TESTID_VACUUM;
    EXPECT_EQ(customer, first);
    EXPECT_EQ(maker, first);

    const QVector<E_TestObjectID> r = test_suite_orders::OstrelR();
    ASSERT_EQ(r.size(), 17);
    EXPECT_EQ(r.first(), TESTID_PROMPT_CONNECT_MOWER);
    EXPECT_EQ(r.at(11), TESTID_CLEAR_ERROR_R);
    EXPECT_EQ(r.last(), TESTID_CONNECT_R);
}

class Suites : public SuiteTest
{
};

TEST_F(Suites, ManagerPicksTheSuiteOfEachModelType)
{
    makeManager();
    struct Row
    {
        int type;
        const char *completion;
        bool zarbeCustomerVacuum;
    };
    const Row rows[] = {{0, nullptr, false},
                        {1, "Ostrel S test suite complete.", false},
                        {2, "Ostrel R test suite complete", false},
                        {3, "Ostrel M test suite complete.", false},
                        {4, "Zarbe test suite complete", true},
                        {5, "Zarbe TKV70 test suite complete", true},
                        {6, "Ostrel S test suite complete.", false},
                        {7, "Ostrel M test suite complete.", false},
                        {8, "Ostrel M test suite complete.", false},
                        {9, nullptr, false}};
    for (const Row &row : rows) {
        Test_Suite_Base *suite = manager->SuiteFor(static_cast<E_ALM_Type>(row.type));
        if (!row.completion) {
            EXPECT_EQ(suite, nullptr) << "type " << row.type;
            continue;
        }
        ASSERT_NE(suite, nullptr) << "type " << row.type;
        EXPECT_STREQ(suite->CompletionText(), row.completion);
        if (isZarbeModel(row.type)) {
            EXPECT_EQ(suite->OrderTable().at(2), build_settings::kIsPelix ? TESTID_VACUUM_PELIX : TESTID_VACUUM);
        }
    }
}

TEST_F(Suites, TabsFollowThePositionsWithResultsLastAndABuildTwiceKeepsEachOnce)
{
    makeManager();
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_OSTREL_M, ALM_ZARBE_TKV40, ALM_ZARBE_TKV70, ALM_OSTREL_R}) {
        mower.type = type;
        Test_Suite_Base *suite = manager->SuiteFor(type);
        tabs()->clear();
        suite->ShowTabs(mower);
        suite->ShowTabs(mower);
        const QVector<E_TestObjectID> positions = expectedPositions(suite);
        ASSERT_EQ(suite->PositionMap(), positions) << "type " << int(type);
        ASSERT_EQ(tabs()->count(), positions.size() + 1);
        for (int p = 1; p <= positions.size(); ++p) {
            Test_Case_Base *test = object(positions.at(p - 1));
            EXPECT_EQ(tabs()->widget(p - 1), test->GetPage());
            EXPECT_EQ(test->GetState(), TEST_IDLE);
        }
        EXPECT_EQ(tabs()->tabText(positions.size()), type == ALM_OSTREL_R ? QStringLiteral("Results")
                                                                          : languages::getString(STRINGID_RESULTS));
        EXPECT_EQ(suite->Position(), 0);
    }
}

TEST_F(Suites, ResultsTabFollowsTheLanguageExceptInTheRSuite)
{
    makeManager();
    languages::loadLanguage(1); // Deutsch
    const QString translated = languages::getString(STRINGID_RESULTS);
    ASSERT_NE(translated, QStringLiteral("Results"));
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_OSTREL_M, ALM_ZARBE_TKV40, ALM_ZARBE_TKV70, ALM_OSTREL_R}) {
        mower.type = type;
        tabs()->clear();
        Test_Suite_Base *suite = manager->SuiteFor(type);
        suite->ShowTabs(mower);
        const QString expected = type == ALM_OSTREL_R ? QStringLiteral("Results") : translated;
        EXPECT_EQ(tabs()->tabText(tabs()->count() - 1), expected) << "type " << int(type);
        suite->ShowResults(mower);
        EXPECT_EQ(ui.m_LineEditStatus->text(), expected);
    }
    languages::loadLanguage(0);
}

TEST_F(Suites, OnlyTheSSuiteLabelsATabWithTheTitleJustSelected)
{
    makeManager();
    // A stand-in whose selection changes its title shows which title the tab got.
    auto *probe = standIn<Test_Inspection>(TESTID_REMOVE_BLADES, QStringLiteral("Selected title"));
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_OSTREL_M}) {
        TestRecord before = makeRecord(QStringLiteral("Before"), 60);
        probe->ApplyRecord(&before);
        tabs()->clear();
        mower.type = type;
        manager->SuiteFor(type)->ShowTabs(mower);
        EXPECT_EQ(tabs()->tabText(0), type == ALM_OSTREL_S ? QStringLiteral("Selected title") : QStringLiteral("Before"));
    }
}

// Every model's suite lays out all its tests with the program's own objects: 24 tabs
// for the two families, 17 for the R model, and the Results tab last.
TEST_F(Suites, EverySuiteShowsItsWholeOrderTable)
{
    makeManager();
    for (int type = ALM_OSTREL_S; type <= ALM_OSTREL_MK70; ++type) {
        SCOPED_TRACE(type);
        mower.type = static_cast<E_ALM_Type>(type);
        tabs()->clear();
        pressTest();
        Test_Suite_Base *suite = manager->SuiteFor(mower.type);
        ASSERT_NE(suite, nullptr);
        const int n = mower.type == ALM_OSTREL_R ? 17 : 24;
        EXPECT_EQ(suite->TestCount(), n);
        EXPECT_EQ(suite->PositionMap(), suite->OrderTable());
        EXPECT_EQ(tabs()->count(), n + 1);
        manager->Reset();
    }
}

// Every position of the R suite gets its tab: the five tests that no R record
// serves run from the empty default record, with an empty title on their tabs.
TEST_F(Suites, EveryPositionOfTheRSuiteGetsItsTabAlsoWithoutAnRRecord)
{
    makeManager();
    standInMowerTests(test_suite_orders::OstrelR());
    mower.type = ALM_OSTREL_R;
    mower.connected = true;
    pressTest();
    Test_Suite_Base *suite = manager->SuiteFor(ALM_OSTREL_R);
    ASSERT_EQ(suite->PositionMap(), test_suite_orders::OstrelR());
    EXPECT_EQ(suite->TestCount(), 17);
    ASSERT_EQ(tabs()->count(), 18);
    EXPECT_EQ(tabs()->tabText(17), QStringLiteral("Results"));
    // The connect prompt is the registry's own object: it keeps no R record, so it
    // takes the empty default record.
    Test_Case_Base *prompt = object(TESTID_PROMPT_CONNECT_MOWER);
    EXPECT_EQ(tabs()->widget(0), prompt->GetPage());
    EXPECT_TRUE(prompt->GetTitle().isEmpty());
    EXPECT_EQ(prompt->GetSteps(), QStringList{QString()});
}

// A whole S-suite run against the simulated mower: the inspections decided with P
// and F, the connect prompt, stand-ins for the mower tests at the charging points,
// and the connect test passed over for a mower without a comms module.
TEST_F(Suites, SSuiteRunDecidesInspectionsSwitchesChargingAndListsTheResults)
{
    SimulatedMower mowerSim(1);
    ASSERT_TRUE(mowerSim.opened);
    makeManager(&mowerSim.commands);
    const auto probes = standInMowerTests(test_suite_orders::FirstFamily());
    mower.type = ALM_OSTREL_S;
    mower.connected = false;
    op.connected = false;
    pressTest();

    Test_Suite_Base *suite = manager->SuiteFor(ALM_OSTREL_S);
    ASSERT_EQ(suite->TestCount(), 24);
    QStringList expected;
    QMap<E_TestObjectID, QList<int>> chargingSeen;
    bool pass = true;
    for (int i = 0; i < kMaxTicks && manager->GetState() != TESTMGR_REDO; ++i) {
        tick();
        const int p = suite->Position();
        if (p < 1 || p > suite->TestCount())
            continue;
        const E_TestObjectID id = suite->PositionMap().at(p - 1);
        Test_Case_Base *current = object(id);
        if (current->GetState() != TEST_RUNNING)
            continue;
        if (id == TESTID_PROMPT_CONNECT_MOWER) {
            EXPECT_TRUE(mowerSim.chargingRequests().isEmpty()) << "the inspections need no mower";
            op.connected = true;
        } else if (probes.contains(id)) {
            const bool passes = id != TESTID_STOP_BUTTON;
            passes ? current->SlotSetTestPassed() : current->SlotSetTestFailed();
            expected << line(current->GetUntranslatedTitle(), passes ? "PASS" : "FAIL");
            chargingSeen[id] = mowerSim.chargingRequests(); // while it ran
            tick();                                          // its finish
            chargingSeen[id] << -1 << mowerSim.chargingRequests();
        } else {
            (pass ? op.passKey : op.failKey) = true;
            expected << line(current->GetUntranslatedTitle(), pass ? "PASS" : "FAIL");
            pass = !pass;
        }
    }
    ASSERT_EQ(manager->GetState(), TESTMGR_REDO);
    EXPECT_TRUE(suite->IsComplete());

    // Off once the self test has started, on when the keypad test ends, off again
    // when the stop-button test ends; -1 separates "while running" from "finished".
    EXPECT_EQ(chargingSeen[TESTID_SELFTEST], (QList<int>{0, -1, 0}));
    EXPECT_EQ(chargingSeen[TESTID_SOUND], (QList<int>{0, -1, 0}));
    EXPECT_EQ(chargingSeen[TESTID_KEYPAD], (QList<int>{0, -1, 0, 1}));
    EXPECT_EQ(chargingSeen[TESTID_LEDS], (QList<int>{0, 1, -1, 0, 1}));
    EXPECT_EQ(chargingSeen[TESTID_STOP_BUTTON], (QList<int>{0, 1, -1, 0, 1, 0}));
    EXPECT_EQ(mowerSim.chargingRequests(), (QList<int>{0, 1, 0}));
    EXPECT_FALSE(mowerSim.sim->state().charging);

    EXPECT_EQ(testLines(), expected) << "no line for the prompt, none for the skipped connect test";
    EXPECT_EQ(probes[TESTID_CONNECT]->steps, 0);
    EXPECT_EQ(probes[TESTID_CONNECT]->finishes, 0);

    // Every decided test has a row; the prompt and the skipped connect test none.
    const int rows = suite->TestCount() - 2;
    ASSERT_EQ(suite->Results().RowCount(), rows);
    EXPECT_EQ(tabs()->currentIndex(), suite->TestCount());
    for (int r = 0; r < rows; ++r) {
        const bool passed = expected.at(r).contains(QStringLiteral("\"PASS\""));
        EXPECT_EQ(suite->Results().ResultField(r)->text(), passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"))
            << "row " << r;
    }
}

TEST_F(Suites, RSuiteSendsNoChargingRequests)
{
    SimulatedMower mowerSim(2);
    ASSERT_TRUE(mowerSim.opened);
    makeManager(&mowerSim.commands);
    const auto probes = standInMowerTests(test_suite_orders::OstrelR());
    mower.type = ALM_OSTREL_R;
    op.connected = true;
    pressTest();
    test_clear_error_ostrel_r::ResetSpaceHoldOff();
    ASSERT_TRUE(tickUntil([&] {
        for (auto *probe : probes) {
            if (probe->GetState() == TEST_RUNNING)
                probe->SlotSetTestPassed();
        }
        if (object(TESTID_CLEAR_ERROR_R)->GetState() == TEST_RUNNING)
            op.spacePressed = true;
        return manager->GetState() == TESTMGR_REDO;
    }));
    EXPECT_TRUE(mowerSim.chargingRequests().isEmpty());

    // The clear-error step has a Results row but no report line.
    Test_Suite_Base *suite = manager->SuiteFor(ALM_OSTREL_R);
    // The connect prompt before it has no row.
    const int row = suite->PositionMap().indexOf(TESTID_CLEAR_ERROR_R) - 1;
    EXPECT_EQ(suite->Results().NameField(row)->text(), QStringLiteral("Clear error"));
    EXPECT_EQ(suite->Results().ResultField(row)->text(), QStringLiteral("PASS"));
    // 18, 20 and 22 have no R record and run all the same; the connect test is passed
    // over for a mower without a module.
    EXPECT_EQ(testLines().size(), probes.size() - 1) << "one line per stand-in that ran";
    for (const QString &reported : testLines())
        EXPECT_FALSE(reported.contains(QStringLiteral("Clear error")));
}

TEST_F(Suites, ConnectTestRunsAndIsListedOnlyForAMowerWithAModule)
{
    makeManager();
    const auto probes = standInMowerTests(test_suite_orders::FirstFamily());
    mower.type = ALM_OSTREL_M;
    mower.connected = true;
    op.connected = true;
    pressTest();
    Test_Suite_Base *suite = manager->SuiteFor(mower.type);
    ASSERT_TRUE(tickUntil([&] {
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
    }));
    EXPECT_EQ(probes[TESTID_CONNECT]->finishes, 1);
    EXPECT_TRUE(testLines().contains(line(QStringLiteral("Stand-in 23"), "PASS")));
    const int rows = suite->Results().RowCount();
    EXPECT_EQ(rows, suite->TestCount() - 1);
    EXPECT_EQ(suite->Results().NameField(rows - 1)->text(), QStringLiteral("Stand-in 23"));
}

// Runs an M suite in which only stand-ins and the registry's inspections take part,
// every inspection passed at once, and leaves it in the re-run state.
class Rerun : public SuiteTest
{
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        makeManager();
        probes = standInMowerTests(test_suite_orders::FirstFamily());
        mower.type = ALM_OSTREL_M;
        op.connected = true;
        pressTest();
        suite = manager->SuiteFor(mower.type);
        ASSERT_TRUE(tickUntil([&] {
            for (E_TestObjectID id : suite->PositionMap()) {
                Test_Case_Base *test = object(id);
                if (test->GetState() != TEST_RUNNING)
                    continue;
                if (dynamic_cast<Test_Inspection *>(test))
                    op.passKey = true;
                else if (id == TESTID_SELFTEST)
                    probes[id]->Decide(RESULT_UNDECIDED);
                else if (probes.contains(id))
                    test->SlotSetTestPassed();
            }
            return manager->GetState() == TESTMGR_REDO;
        }));
        tick();
        ASSERT_EQ(suite->Position(), suite->TestCount() + 2);
    }

    int tabOf(E_TestObjectID id) const { return suite->PositionMap().indexOf(id); }

    QMap<E_TestObjectID, Probe<Test_Automatic> *> probes;
    Test_Suite_Base *suite = nullptr;
};

TEST_F(Rerun, AnUndecidedTestIsListedAsFailedAsInTheReport)
{
    const int row = tabOf(TESTID_SELFTEST) - 1; // the prompt before it has no row
    EXPECT_EQ(suite->Results().NameField(row)->text(), QStringLiteral("Stand-in 11"));
    EXPECT_EQ(suite->Results().ResultField(row)->text(), QStringLiteral("FAIL"));
    EXPECT_TRUE(testLines().contains(line(QStringLiteral("Stand-in 11"), "FAIL")));
}

TEST_F(Rerun, ARerunTakesFiveTicksFromTabChoiceToRefreshedResults)
{
    Test_Case_Base *test = object(TESTID_CASE_INSPECTION);
    const int lines = testLines().size();
    const size_t verdicts = presented.size();

    suite->SignalForRedoTest(QString::number(tabOf(TESTID_CASE_INSPECTION)));
    tick(); // 1: built again and started
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
    op.failKey = true;
    tick(); // 2: decided
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    tick(); // 3: report line
    EXPECT_EQ(testLines().size(), lines + 1);
    EXPECT_EQ(testLines().last(), line(test->GetUntranslatedTitle(), "FAIL"));
    EXPECT_EQ(presented.size(), verdicts);
    tick(); // 4: result dialog, Results tab
    EXPECT_EQ(presented.size(), verdicts + 1);
    EXPECT_EQ(tabs()->currentIndex(), suite->TestCount());
    EXPECT_EQ(test->GetState(), TEST_IDLE);
    tick(); // 5: Results refreshed
    EXPECT_EQ(suite->Position(), suite->TestCount() + 2);
    EXPECT_EQ(suite->Results().ResultField(tabOf(TESTID_CASE_INSPECTION))->text(), QStringLiteral("FAIL"));
    EXPECT_EQ(suite->Results().RowCount(), suite->TestCount() - 2) << "no prompt, no connect test";
    EXPECT_EQ(testLines().size(), lines + 1);

    // The same tab again runs it once more.
    tabs()->setCurrentIndex(tabOf(TESTID_CASE_INSPECTION));
    tick();
    EXPECT_EQ(test->GetState(), TEST_RUNNING);
}

TEST_F(Rerun, AnotherTabChosenWhileATestRunsIsDropped)
{
    Test_Case_Base *test = object(TESTID_USB_INSPECTION);
    tabs()->setCurrentIndex(tabOf(TESTID_USB_INSPECTION));
    tick();
    ASSERT_EQ(test->GetState(), TEST_RUNNING);
    tabs()->setCurrentIndex(0);
    tick();
    EXPECT_EQ(tabs()->currentIndex(), tabOf(TESTID_USB_INSPECTION));
    EXPECT_EQ(object(TESTID_REMOVE_BLADES)->GetState(), TEST_IDLE);
}

TEST_F(Rerun, ATestAbandonedBetweenItsDecisionAndItsFinishIsFinishedFirst)
{
    Probe<Test_Automatic> *motor = probes[TESTID_DRIVE_MOTOR_LEFT];
    tabs()->setCurrentIndex(tabOf(TESTID_DRIVE_MOTOR_LEFT));
    tick();
    ASSERT_EQ(motor->GetState(), TEST_RUNNING);
    motor->SlotSetTestPassed();
    const int lines = testLines().size();
    const int finishes = motor->finishes;

    // The technician picks another test before the suite got round to the finish.
    tabs()->setCurrentIndex(tabOf(TESTID_HEIGHT_OF_CUT));
    tick();
    EXPECT_EQ(motor->finishes, finishes + 1) << "its FinishTest stops what it drives";
    EXPECT_EQ(motor->GetState(), TEST_IDLE);
    EXPECT_EQ(testLines().size(), lines + 1);
    EXPECT_EQ(testLines().last(), line(QStringLiteral("Stand-in 13"), "PASS"));
    EXPECT_EQ(object(TESTID_HEIGHT_OF_CUT)->GetState(), TEST_RUNNING);
}

TEST_F(Rerun, ARerunButtonSelectsItsTabAndTheNextTickRerunsThatTest)
{
    const int tab = tabOf(TESTID_WHEEL_INSPECTION);
    suite->SignalForRedoTest(QString::number(tab));
    EXPECT_EQ(tabs()->currentIndex(), tab);
    tick();
    EXPECT_EQ(object(TESTID_WHEEL_INSPECTION)->GetState(), TEST_RUNNING);
    suite->SignalForRedoTest(QStringLiteral("not a number"));
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

TEST_F(Rerun, TheConnectTestSkippedInTheSequenceCanBeRerunFromItsTab)
{
    ASSERT_FALSE(mower.connected);
    EXPECT_EQ(probes[TESTID_CONNECT]->steps, 0);
    tabs()->setCurrentIndex(tabOf(TESTID_CONNECT));
    tick();
    EXPECT_EQ(probes[TESTID_CONNECT]->GetState(), TEST_RUNNING);
}

TEST_F(Rerun, ASequenceTabChosenByHandIsReplacedOnTheNextTick)
{
    manager->Reset();
    pressTest();
    tick(); // build
    tick(); // position 1
    tick(); // first test starts
    ASSERT_EQ(object(TESTID_REMOVE_BLADES)->GetState(), TEST_RUNNING);
    tabs()->setCurrentIndex(3);
    tick();
    EXPECT_EQ(tabs()->currentIndex(), 0);
}

} // namespace

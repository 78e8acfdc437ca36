// Each of the five suites from the Test press to its report lines against the
// simulated mower of its model: the tabs, every test that exists run in order
// (inspections decided with P and F, the connect prompt waiting for the link, the
// clear-error step confirmed with SPACE), the Results page, a re-run chosen with a
// Results row's button, and the lines in the session's report.

#include "SuiteTestSupport.h"

#include "testcases/test_clear_error_ostrel_r.h"
#include "yavo_build_settings.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>
#include <vector>

using namespace engine_test;

namespace {

struct SuiteRun
{
    const char *name;
    E_ALM_Type type;
    // The order table's ids that the suite leaves out (none: every position gets its
    // tab, with or without a record for the model).
    std::vector<E_TestObjectID> leftOut;
    bool zarbe;
    // Charging requests the whole sequence sends, in order.
    QList<int> charging;
    const char *completion;
};

void PrintTo(const SuiteRun &run, std::ostream *os)
{
    *os << run.name;
}

class FiveSuites : public SuiteTest, public ::testing::WithParamInterface<SuiteRun>
{
};

TEST_P(FiveSuites, BuildRunListRerunAndReportAgainstTheSimulatedMower)
{
    const SuiteRun run = GetParam();
    SimulatedMower mowerSim(run.type);
    ASSERT_TRUE(mowerSim.opened);
    makeManager(&mowerSim.commands);
    Test_Suite_Base *suite = manager->SuiteFor(run.type);
    ASSERT_NE(suite, nullptr);
    const auto probes = standInMowerTests(suite->OrderTable());
    test_clear_error_ostrel_r::ResetSpaceHoldOff();
    LogLines log;
    mower.type = run.type;
    mower.connected = true;
    op.connected = false;
    pressTest();
    tick(); // the manager builds the tabs again

    // Tabs: the order table less the tests without a record, then Results.
    QVector<E_TestObjectID> positions;
    for (E_TestObjectID id : suite->OrderTable()) {
        if (std::find(run.leftOut.begin(), run.leftOut.end(), id) == run.leftOut.end())
            positions << id;
    }
    ASSERT_EQ(suite->PositionMap(), positions);
    if (run.zarbe) {
        EXPECT_EQ(positions.at(2), build_settings::kIsPelix ? TESTID_VACUUM_PELIX : TESTID_VACUUM);
    }
    const int n = positions.size();
    ASSERT_EQ(tabs()->count(), n + 1);
    for (int p = 1; p <= n; ++p) {
        Test_Case_Base *test = object(positions.at(p - 1));
        EXPECT_EQ(tabs()->widget(p - 1), test->GetPage()) << "position " << p;
        EXPECT_EQ(tabs()->tabText(p - 1), test->GetTitle()) << "position " << p;
        // Only a test that no record serves for the model (the R suite's connect
        // prompt here; the others are stand-ins) has an empty title.
        EXPECT_EQ(test->GetTitle().isEmpty(), run.type == ALM_OSTREL_R && positions.at(p - 1) == TESTID_PROMPT_CONNECT_MOWER)
            << "position " << p;
    }
    EXPECT_EQ(tabs()->widget(n), suite->Results().GetTabWidget());
    EXPECT_EQ(tabs()->tabText(n), suite->ResultsLabel());

    // The sequence: each test decided once, on the tick it is first seen running.
    QVector<E_TestObjectID> started;
    QStringList expectedLines;
    struct Row
    {
        QString name;
        bool passed;
        int tab;
    };
    QVector<Row> expectedRows;
    bool pass = true;
    for (int i = 0; i < kMaxTicks && manager->GetState() != TESTMGR_REDO; ++i) {
        tick();
        const int p = suite->Position();
        if (p < 1 || p > n)
            continue;
        const E_TestObjectID id = positions.at(p - 1);
        Test_Case_Base *test = object(id);
        if (test->GetState() != TEST_RUNNING || (!started.isEmpty() && started.last() == id))
            continue;
        EXPECT_EQ(tabs()->currentIndex(), p - 1) << "the running test's tab is shown";
        started << id;
        if (id == TESTID_PROMPT_CONNECT_MOWER) {
            op.connected = true;
            continue;
        }
        if (id == TESTID_CLEAR_ERROR_R) {
            op.spacePressed = true;
            expectedRows.push_back({test->GetTitle(), true, p - 1});
            continue;
        }
        if (probes.contains(id))
            pass ? test->SlotSetTestPassed() : test->SlotSetTestFailed();
        else
            (pass ? op.passKey : op.failKey) = true;
        expectedLines << line(test->GetUntranslatedTitle(), pass ? "PASS" : "FAIL");
        expectedRows.push_back({test->GetTitle(), pass, p - 1});
        pass = !pass;
    }
    ASSERT_EQ(manager->GetState(), TESTMGR_REDO);
    EXPECT_TRUE(suite->IsComplete());
    EXPECT_EQ(started, positions) << "every test ran, in the suite's order";
    EXPECT_EQ(mowerSim.chargingRequests(), run.charging);
    EXPECT_EQ(log.count(QString::fromLatin1(run.completion)), 1);

    // The Results page: one row per test with a verdict, the prompt has none.
    EXPECT_EQ(tabs()->currentIndex(), n);
    ASSERT_EQ(suite->Results().RowCount(), expectedRows.size());
    for (int r = 0; r < expectedRows.size(); ++r) {
        EXPECT_EQ(suite->Results().NameField(r)->text(), expectedRows.at(r).name) << "row " << r;
        EXPECT_EQ(suite->Results().ResultField(r)->text(),
                  expectedRows.at(r).passed ? QStringLiteral("PASS") : QStringLiteral("FAIL"))
            << "row " << r;
        EXPECT_EQ(suite->Results().RedoButton(r)->objectName(), QString::number(expectedRows.at(r).tab))
            << "row " << r;
    }
    EXPECT_EQ(testLines(), expectedLines) << "the prompt and the clear-error step write none";
    tick();
    ASSERT_EQ(suite->Position(), n + 2);

    // A re-run of the first mower test, chosen with its row's button, reversing its
    // verdict: a further line, the row refreshed, no charging request.
    int row = 0;
    while (row < expectedRows.size() && !probes.contains(positions.at(expectedRows.at(row).tab)))
        ++row;
    ASSERT_LT(row, expectedRows.size());
    const int tab = expectedRows.at(row).tab;
    Test_Case_Base *chosen = object(positions.at(tab));
    const bool rerunPasses = !expectedRows.at(row).passed;
    const QList<int> chargingBefore = mowerSim.chargingRequests();
    suite->Results().RedoButton(row)->click();
    EXPECT_EQ(tabs()->currentIndex(), tab);
    tick();
    ASSERT_EQ(chosen->GetState(), TEST_RUNNING);
    rerunPasses ? chosen->SlotSetTestPassed() : chosen->SlotSetTestFailed();
    ASSERT_TRUE(tickUntil([&] { return suite->Position() == n + 2; }));
    EXPECT_EQ(tabs()->currentIndex(), n);
    EXPECT_EQ(suite->Results().RowCount(), expectedRows.size());
    EXPECT_EQ(suite->Results().ResultField(row)->text(), rerunPasses ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    expectedLines << line(chosen->GetUntranslatedTitle(), rerunPasses ? "PASS" : "FAIL");
    EXPECT_EQ(testLines(), expectedLines) << "the earlier line stays";
    EXPECT_EQ(mowerSim.chargingRequests(), chargingBefore);
    EXPECT_EQ(log.count(QStringLiteral("redobuttonclick")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Re-running test.")), 1);
    EXPECT_EQ(log.count(QString::fromLatin1(run.completion)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Suites, FiveSuites,
    ::testing::Values(SuiteRun{"OstrelS", ALM_OSTREL_S, {}, false, {0, 1, 0}, "Ostrel S test suite complete."},
                      SuiteRun{"OstrelM", ALM_OSTREL_M, {}, false, {0, 1, 0}, "Ostrel M test suite complete."},
                      SuiteRun{"OstrelR", ALM_OSTREL_R, {}, false, {}, "Ostrel R test suite complete"},
                      SuiteRun{"ZarbeTKV40", ALM_ZARBE_TKV40, {}, true, {0, 1, 0}, "Zarbe test suite complete"},
                      SuiteRun{"ZarbeTKV70", ALM_ZARBE_TKV70, {}, true, {0, 1, 0}, "Zarbe TKV70 test suite complete"}),
    [](const ::testing::TestParamInfo<SuiteRun> &info) { return std::string(info.param.name); });

} // namespace

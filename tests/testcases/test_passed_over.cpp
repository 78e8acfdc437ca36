// Positions a suite passes over, as the technician meets them in the window: a test
// none of whose records serves the model (the R suite's sound, stop-button and
// perimeter-wire tests) and the connect test of a mower without a comms module. Each
// keeps its tab, but it does not run, writes no report line and has no row on the
// Results page, which shows no row beyond the tests it lists.

#include "WindowRunSupport.h"

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <vector>

using namespace window_run;

namespace {

struct PassedOverCase
{
    const char *name;
    E_ALM_Type type;
    // Passed over in this run; the test objects of these ids are the program's own.
    std::vector<E_TestObjectID> passedOver;
    // Lines the program's own objects would log on starting.
    QStringList startLogs;
};

void PrintTo(const PassedOverCase &c, std::ostream *os)
{
    *os << c.name;
}

class PassedOver : public WindowRun, public ::testing::WithParamInterface<PassedOverCase>
{
public:
    E_ALM_Type modelType() const override { return GetParam().type; }

    bool passedOver(E_TestObjectID id) const
    {
        const std::vector<E_TestObjectID> &ids = GetParam().passedOver;
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    // Every other test of the suite but the connect prompt passes at once under a name
    // of its own.
    QStringList standInForTheOthers()
    {
        QStringList names;
        for (E_TestObjectID id : suite()->OrderTable()) {
            if (passedOver(id) || id == TESTID_PROMPT_CONNECT_MOWER)
                continue;
            const QString name = QStringLiteral("Stand-in %1").arg(int(id));
            test_cases::Instance()->Insert(id, new PassAtOnce(form(), window.get(), engine_test::makeRecord(name, 60)));
            names << name;
        }
        return names;
    }

    bool resultsShownAndIdle()
    {
        return window->testManager().GetState() == TESTMGR_REDO && suite()->Position() == suite()->TestCount() + 2
               && form()->m_ActionsTab->currentIndex() == suite()->TestCount();
    }
};

TEST_P(PassedOver, KeepsItsTabButRunsReportsAndListsNothing)
{
    const PassedOverCase &c = GetParam();
    engine_test::LogLines log;
    ASSERT_FALSE(window->mower().connected) << "the simulated mower has no comms module";
    const QStringList listed = standInForTheOthers();
    QTest::keyClick(window.get(), Qt::Key_T);
    ASSERT_TRUE(waitUntil([this] { return resultsShownAndIdle(); }, kRunWaitMs)) << "the sequence did not end";

    const QVector<E_TestObjectID> positions = suite()->PositionMap();
    ASSERT_EQ(form()->m_ActionsTab->count(), positions.size() + 1);
    for (E_TestObjectID id : c.passedOver) {
        const int tab = positions.indexOf(id);
        ASSERT_GE(tab, 0) << int(id);
        EXPECT_EQ(form()->m_ActionsTab->widget(tab), test_cases::Instance()->Lookup(id)->GetPage())
            << "its tab stays: " << int(id);
    }
    for (const QString &line : c.startLogs)
        EXPECT_EQ(log.count(line), 0) << line.toStdString();
    EXPECT_EQ(static_cast<int>(verdicts.size()), listed.size()) << "one verdict per stand-in";

    QStringList names;
    for (const QString &line : ::reportLines(window->report().filePath()))
        names << line.section(QLatin1Char('"'), 1, 1);
    EXPECT_EQ(names, listed) << "no line for a test that did not run";

    Test_Results &results = suite()->Results();
    QStringList rows;
    for (int r = 0; r < results.RowCount(); ++r) {
        rows << results.NameField(r)->text();
        EXPECT_FALSE(results.RedoButton(r)->isHidden()) << "row " << r;
    }
    EXPECT_EQ(rows, listed);
    for (int r = results.RowCount(); r < Test_Results::kRowCapacity; ++r) {
        EXPECT_TRUE(results.NameField(r)->isHidden()) << "row " << r;
        EXPECT_TRUE(results.ResultField(r)->isHidden()) << "row " << r;
        EXPECT_TRUE(results.RedoButton(r)->isHidden()) << "no re-run button without a test: row " << r;
    }

    // Its tab picked after the run: a test without a record has nothing to run again.
    for (E_TestObjectID id : c.passedOver) {
        if (id == TESTID_CONNECT || id == TESTID_CONNECT_R)
            continue;
        const int position = positions.indexOf(id) + 1;
        form()->m_ActionsTab->setCurrentIndex(position - 1);
        ASSERT_TRUE(waitUntil([&] { return suite()->Position() == position; }, kRunWaitMs)) << int(id);
        form()->m_ActionsTab->setCurrentIndex(positions.size());
        ASSERT_TRUE(waitUntil([this] { return resultsShownAndIdle(); }, kRunWaitMs)) << int(id);
        EXPECT_EQ(test_cases::Instance()->Lookup(id)->GetState(), TEST_IDLE) << int(id);
    }
    for (const QString &line : c.startLogs)
        EXPECT_EQ(log.count(line), 0) << line.toStdString();
    EXPECT_EQ(::reportLines(window->report().filePath()).size(), listed.size());
    EXPECT_EQ(log.count(QStringLiteral("Re-running test.")), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Suites, PassedOver,
    ::testing::Values(
        PassedOverCase{"OstrelSWithoutModule", ALM_OSTREL_S, {TESTID_CONNECT}, {QStringLiteral("Starting: connect test.")}},
        PassedOverCase{"OstrelRWithoutRecords",
                       ALM_OSTREL_R,
                       {TESTID_SOUND, TESTID_STOP_BUTTON, TESTID_PERIMETER_WIRE, TESTID_CONNECT_R},
                       {QStringLiteral("Starting: Buzzer test."), QStringLiteral("Starting: stop button test."),
                        QStringLiteral("Starting: perimeter wire test.")}}),
    [](const ::testing::TestParamInfo<PassedOverCase> &info) { return std::string(info.param.name); });

} // namespace

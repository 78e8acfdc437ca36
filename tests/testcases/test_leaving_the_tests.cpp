// Leaving the tests for another page through the real window on the simulated mower:
// the pages of settings, update and work read the mower while they are built, and no
// test may start, restart or be re-run meanwhile or afterwards.

#include "WindowRunSupport.h"

#include "yavo_build_settings.h"

#include <QPushButton>
#include <QTabWidget>

#include <map>

using namespace window_run;

namespace {

// A stand-in that counts how often it was started and left; a re-run of it keeps
// running when `rerunKeepsRunning` is set, as a test waiting for the technician does.
class CountedStandIn : public PassAtOnce
{
public:
    using PassAtOnce::PassAtOnce;
    void StartTest() override
    {
        ++starts;
        if (rerunKeepsRunning && starts > 1)
            engine_test::Probe<Test_Automatic>::StartTest();
        else
            PassAtOnce::StartTest();
    }
    void AbandonTest() override
    {
        if (GetState() == TEST_RUNNING)
            ++runningAbandons;
        PassAtOnce::AbandonTest();
    }
    int starts = 0;
    int runningAbandons = 0;
    bool rerunKeepsRunning = false;
};

struct OperationButton
{
    const char *name;
    QPushButton *Ui::MainWindow::*button;
    E_MainState state;
};

void PrintTo(const OperationButton &button, std::ostream *os)
{
    *os << button.name;
}

const OperationButton kButtons[] = {
    {"Settings", &Ui::MainWindow::m_pushButtonSet, MAIN_SETTINGS},
    {"Update", &Ui::MainWindow::m_pushButtonUpdate, MAIN_UPDATE},
    {"Work", &Ui::MainWindow::m_pushButtonWork, MAIN_WORK},
};

class LeavingTheTests : public WindowRun, public ::testing::WithParamInterface<OperationButton>
{
public:
    // A model that has settings, update and work pages in this edition.
    E_ALM_Type modelType() const override { return build_settings::kIsPelix ? ALM_ZARBE_TKV40 : ALM_OSTREL_S; }

    // A mower that thinks a little before each answer, as a real one does: a page that
    // reads it while it is built takes longer than one tick of the window's timer.
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowRun::simConfig();
        config.replyDelayMs = 2 * MainWindow::kMainTimerMs;
        return config;
    }

    // Every test of the suite a counted stand-in; T pressed and the run left to reach
    // its Results page.
    void runToResults()
    {
        test_cases *registry = test_cases::Instance();
        for (E_TestObjectID id : suite()->OrderTable()) {
            auto *standIn = new CountedStandIn(form(), window.get(),
                                               engine_test::makeRecord(QStringLiteral("Stand-in"), 60));
            registry->Insert(id, standIn);
            standIns[id] = standIn;
        }
        QTest::keyClick(window.get(), Qt::Key_T);
        ASSERT_TRUE(waitUntil([this] { return resultsShown(); }, kRunWaitMs)) << "the run did not reach its Results";
    }

    bool resultsShown()
    {
        return window->testManager().GetState() == TESTMGR_REDO
               && form()->m_ActionsTab->currentIndex() == suite()->TestCount()
               && form()->m_ActionsTab->count() == suite()->TestCount() + 1;
    }

    int startsSoFar() const
    {
        int n = 0;
        for (const auto &entry : standIns)
            n += entry.second->starts;
        return n;
    }

    // The operation's button, as the technician clicks it; then the window's own timer
    // steps the operation a good number of times.
    void openOperation(const OperationButton &operation)
    {
        window->RefreshGui();
        QPushButton *button = form()->*operation.button;
        ASSERT_TRUE(button->isEnabled());
        button->click();
        ASSERT_EQ(window->mainState(), operation.state);
        ASSERT_GT(form()->m_ActionsTab->count(), 0) << "no " << operation.name << " pages for the model";
        letTheTimerRun();
        EXPECT_EQ(form()->m_ActionsTab->currentIndex(), 0) << "the tests chose a page of the " << operation.name;
    }

    void letTheTimerRun()
    {
        int fired = 0;
        QMetaObject::Connection counting =
            QObject::connect(&window->mainTimer(), &QTimer::timeout, [&fired] { ++fired; });
        EXPECT_TRUE(waitUntil([&fired] { return fired >= kTicksWatched; }, kRunWaitMs));
        QObject::disconnect(counting);
    }

    static constexpr int kTicksWatched = 8;
    std::map<E_TestObjectID, CountedStandIn *> standIns;
};

TEST_P(LeavingTheTests, AFinishedRunStaysFinishedBehindTheOperationAndOnTheWayBack)
{
    runToResults();
    if (HasFatalFailure())
        return;
    const int started = startsSoFar();
    openOperation(GetParam());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(startsSoFar(), started) << "a test started behind the " << GetParam().name << " page";
    EXPECT_EQ(form()->m_ActionsTab->indexOf(suite()->Results().GetTabWidget()), -1);

    // Back to the tests: the Results again, and nothing runs until a tab is picked.
    QTest::keyClick(window.get(), Qt::Key_T);
    ASSERT_EQ(window->mainState(), MAIN_TESTS);
    letTheTimerRun();
    EXPECT_TRUE(resultsShown());
    EXPECT_EQ(startsSoFar(), started) << "a test started on the way back from the " << GetParam().name << " page";
}

TEST_P(LeavingTheTests, ARerunInProgressIsLeftThroughItsWayOutAndNothingElseStarts)
{
    runToResults();
    if (HasFatalFailure())
        return;
    const int position = 3;
    const E_TestObjectID id = suite()->PositionMap().at(position - 1);
    CountedStandIn *rerun = standIns.at(id);
    rerun->rerunKeepsRunning = true;
    form()->m_ActionsTab->setCurrentIndex(position - 1);
    ASSERT_TRUE(waitUntil([rerun] { return rerun->GetState() == TEST_RUNNING; }, kRunWaitMs));
    const int started = startsSoFar();

    openOperation(GetParam());
    if (HasFatalFailure())
        return;
    EXPECT_EQ(rerun->runningAbandons, 1) << "the running re-run was not left through its way out";
    EXPECT_EQ(startsSoFar(), started) << "a test started behind the " << GetParam().name << " page";
}

INSTANTIATE_TEST_SUITE_P(Operations, LeavingTheTests, ::testing::ValuesIn(kButtons),
                         [](const ::testing::TestParamInfo<OperationButton> &info) { return info.param.name; });

} // namespace

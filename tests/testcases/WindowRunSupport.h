#pragma once

// A test class run as the technician runs it: the main window connected to the
// simulated mower over its pseudo-terminal, the suite of the model started with the T
// key and stepped by the window's own timer, SPACE pressed and released on the
// window, the mower handled through the simulator's operator actions, every box
// answered as a technician would, and the report lines read from the session's file.
// The other tests of the suite are replaced by stand-ins that pass at once, so the
// sequence reaches the test under test within a few ticks.

#include "EngineTestSupport.h"

#include "config/xml_config.h"
#include "main/WindowOnSim.h"
#include "support/ReportLines.h"
#include "support/RequestPayloads.h"
#include "testcases/Test_Suite_Manager.h"
#include "testcases/test_cases.h"
#include "testcases/variants/test_variants.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

namespace window_run {

// Named waits: generous, so a busy machine does not make them fail.
constexpr int kRunWaitMs = 30000;
constexpr int kRequestWaitMs = 10000;
// The repeat interval of a held key on an X11 desktop.
constexpr int kKeyRepeatMs = 30;

// A stand-in for the tests around the one under test: it passes as it starts.
class PassAtOnce : public engine_test::Probe<Test_Automatic>
{
public:
    using engine_test::Probe<Test_Automatic>::Probe;
    void StartTest() override
    {
        Probe::StartTest();
        SlotSetTestPassed();
    }
};

// A test class with the record its variant chooses for the model, then changed by
// the test (short settle and run times).
template <class Variant>
class WithRecord : public Variant
{
public:
    WithRecord(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *op,
               std::function<void(TestRecord &)> adjust)
        : Variant(form, commands, op)
        , m_adjust(std::move(adjust))
    {
    }
    void SelectVariant(const MowerInfo &mower) override
    {
        Variant::SelectVariant(mower);
        TestRecord record = this->VariantRecord();
        m_adjust(record);
        Test_Case_Base::ApplyRecord(&record);
    }

private:
    std::function<void(TestRecord &)> m_adjust;
};

struct BoxSeen
{
    QString title;
    QString text;
    QWidget *parent;
};

// The window with the simulated mower of the model chosen in its port list; every box
// is answered here rather than by the session's answers. Its helpers are public:
// tables of cases drive the fixture from their lambdas.
class WindowRun : public WindowOnSim
{
public:
    using MowerSimFixture::sim;
    using WindowOnSim::window;

    WindowRun() { answerAll_ = false; }

    virtual E_ALM_Type modelType() const { return ALM_OSTREL_S; }

    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = WindowOnSim::simConfig();
        config.type = modelType();
        return config;
    }

    void SetUp() override
    {
        WindowOnSim::SetUp();
        if (HasFatalFailure())
            return;
        // The mower's buttons get longer than the window tests give them: a run that
        // cannot connect on a busy machine checks nothing.
        window->connection().SetTimings(CommandTimings{kReplyTimeoutMs, 5000, 50, 20});
        // A report upload at the end of a session fails at once instead of looking for
        // a server.
        xml_config::getInstance()->setRemoteServer(QStringLiteral("127.0.0.1"));
        xml_config::getInstance()->setRemoteServerSFTPPort(QStringLiteral("1"));
        answerer = std::make_unique<ModalAnswerer>([this](QWidget *modal) { return answer(modal); });
        Test_Case_Base::SetResultPresentation(
            [this](E_Test_Result result, QPixmap *) { verdicts.push_back(result); }, 0);

        window->setMainState(MAIN_OPEN_REPORT);
        tick(*window);
        ASSERT_TRUE(window->report().isOpen());
        ASSERT_TRUE(connectMower());
    }

    // Connect pressed until the mower is connected. The port is given a tenth of a
    // second to open, which a busy machine can miss; the technician then sees the
    // failure and presses Connect again.
    bool connectMower()
    {
        for (int attempt = 0; attempt < 5; ++attempt) {
            window->on_pushButtonConnect_clicked();
            waitUntil(
                [this] {
                    return (window->IsMowerConnected() && !window->mower().revision.isEmpty())
                           || window->connection().State() == CONNECT_IDLE;
                },
                kConnectWaitMs);
            if (window->IsMowerConnected())
                return true;
        }
        return false;
    }

    void TearDown() override
    {
        // The window goes first: closing it may still show a verdict.
        WindowOnSim::TearDown();
        Test_Case_Base::SetResultPresentation(nullptr, 500);
    }

    Ui::MainWindow *form() { return window->form(); }
    ALM_Commands *commands() { return window->connection().Commands(); }
    Test_Suite_Base *suite() { return window->testManager().SuiteFor(modelType()); }

    // The test class with the record its variant picks, then `adjust`ed.
    template <class Variant>
    Test_Case_Base *withRecord(std::function<void(TestRecord &)> adjust)
    {
        return new WithRecord<Variant>(form(), commands(), window.get(), std::move(adjust));
    }
    Test_Case_Base *withRecord(E_TestObjectID id, std::function<void(TestRecord &)> adjust)
    {
        switch (id) {
        case TESTID_BATTERY:
            return withRecord<test_battery_variant>(std::move(adjust));
        case TESTID_BATTERY_R:
            return withRecord<test_battery_r_variant>(std::move(adjust));
        case TESTID_CUTTER:
            return withRecord<test_cutter_variant>(std::move(adjust));
        case TESTID_CUTTER_R:
            return withRecord<test_cutter_r_variant>(std::move(adjust));
        case TESTID_DRIVE_MOTOR_LEFT:
            return withRecord<test_drive_motor_left_variant>(std::move(adjust));
        case TESTID_DRIVE_MOTOR_RIGHT:
            return withRecord<test_drive_motor_right_variant>(std::move(adjust));
        case TESTID_DRIVE_MOTOR_LEFT_R:
            return withRecord<test_drive_motors_left_r_variant>(std::move(adjust));
        case TESTID_DRIVE_MOTOR_RIGHT_R:
            return withRecord<test_drive_motors_right_r_variant>(std::move(adjust));
        default:
            ADD_FAILURE() << "no test class of id " << id << " here";
            return nullptr;
        }
    }

    // Stands in for every other test of the model's suite (and puts `replacement` in
    // place of the test under test when given), presses T and waits until the test
    // under test runs. The stand-ins after it pass as well, so the sequence ends.
    Test_Case_Base *runTest(E_TestObjectID id, Test_Case_Base *replacement = nullptr)
    {
        test_cases *registry = test_cases::Instance();
        for (E_TestObjectID other : suite()->OrderTable()) {
            if (other != id)
                registry->Insert(other, new PassAtOnce(form(), window.get(), engine_test::makeRecord(
                                                                                  QStringLiteral("Stand-in"), 60)));
        }
        if (replacement)
            registry->Insert(id, replacement);
        underTest = registry->Lookup(id);
        underTestId = id;
        QTest::keyClick(window.get(), Qt::Key_T);
        waitUntilRunning();
        return underTest;
    }

    // After the sequence has ended: the technician picks the test's tab again.
    void rerun()
    {
        EXPECT_TRUE(waitUntil([this] { return window->testManager().GetState() == TESTMGR_REDO
                                                  && underTest->GetState() == TEST_IDLE
                                                  && form()->m_ActionsTab->currentIndex() == suite()->TestCount(); },
                              kRunWaitMs))
            << "the sequence or the last run has not ended";
        form()->m_ActionsTab->setCurrentIndex(suite()->PositionMap().indexOf(underTestId));
        waitUntilRunning();
    }

    void waitUntilRunning()
    {
        ASSERT_TRUE(waitUntil([this] { return underTest->GetState() == TEST_RUNNING; }, kRunWaitMs))
            << "the test under test did not start";
        verdictMark = static_cast<int>(verdicts.size());
    }

    // SPACE on the window, as the technician's keyboard gives it.
    void pressSpace() { QTest::keyPress(window.get(), Qt::Key_Space); }
    void releaseSpace() { QTest::keyRelease(window.get(), Qt::Key_Space); }
    // The technician keeps SPACE down this long while the window goes on working.
    void holdFor(int ms) { waitUntil([] { return false; }, ms); }
    // SPACE down until `started` holds; let go and pressed again while the debounce of
    // the last run still swallows presses. False when it never held.
    bool pressSpaceUntil(const std::function<bool()> &started)
    {
        pressSpace();
        return waitUntil(
            [&] {
                if (waitUntil(started, 300))
                    return true;
                releaseSpace();
                waitForTick();
                pressSpace();
                return false;
            },
            kRunWaitMs);
    }
    // A hand lets go for longer than a tick: a press before the window's next tick
    // would be the key still held.
    void waitForTick()
    {
        QSignalSpy ticks(&window->mainTimer(), &QTimer::timeout);
        EXPECT_TRUE(waitUntil([&] { return !ticks.isEmpty(); }, kRunWaitMs)) << "the window stopped ticking";
    }
    // SPACE held on a busy X11 desktop, where Qt leaves most repeats of a held key
    // unmarked: a release and a press every kKeyRepeatMs, until `done` holds.
    bool holdSpaceWithUnmarkedRepeatsUntil(const std::function<bool()> &done, int timeoutMs = kRunWaitMs)
    {
        QElapsedTimer sinceRepeat;
        sinceRepeat.start();
        return waitUntil(
            [&] {
                if (done())
                    return true;
                if (sinceRepeat.elapsed() >= kKeyRepeatMs) {
                    releaseSpace();
                    pressSpace();
                    sinceRepeat.restart();
                }
                return false;
            },
            timeoutMs);
    }

    // The same for `ms`, or until `going` no longer holds; true when it held throughout.
    bool holdSpaceWithUnmarkedRepeatsFor(int ms, const std::function<bool()> &going)
    {
        QElapsedTimer held;
        held.start();
        holdSpaceWithUnmarkedRepeatsUntil([&] { return !going() || held.elapsed() >= ms; });
        return going();
    }

    // Waits until the tool has sent `count` more requests of a kind than `before`.
    bool waitForRequests(uint8_t group, uint8_t command, int count)
    {
        return waitUntil([&] { return sim().requestCount(group, command) >= count; }, kRequestWaitMs);
    }
    int requests(uint8_t group, uint8_t command) { return sim().requestCount(group, command); }

    // The verdict the test under test showed when it finished.
    E_Test_Result waitForVerdict(int timeoutMs = kRunWaitMs)
    {
        if (!waitUntil([this] { return static_cast<int>(verdicts.size()) > verdictMark; }, timeoutMs)) {
            ADD_FAILURE() << "the test under test gave no verdict";
            return RESULT_NONE;
        }
        return verdicts.at(static_cast<size_t>(verdictMark));
    }

    // The Test lines of the report that name the test under test, in order.
    QStringList reportLines()
    {
        return ::reportLines(window->report().filePath(),
                             QStringLiteral("<Test Name=\"%1\"").arg(underTest->GetUntranslatedTitle()));
    }

    bool sawBox(const QString &title, const QString &text) const
    {
        for (const BoxSeen &box : boxes)
            if (box.title == title && box.text == text)
                return true;
        return false;
    }
    int boxCount(const QString &title) const
    {
        int n = 0;
        for (const BoxSeen &box : boxes)
            n += box.title == title ? 1 : 0;
        return n;
    }

    // Every box: recorded, then the operator's hands (onBox) and the answer: the
    // noise question as `noisy` says, the print question No, every other Yes or OK.
    bool answer(QWidget *modal)
    {
        // Asked for the model again after End: the technician closes the program's
        // question, so the session ends there.
        if (auto *start = qobject_cast<Dialog_Start *>(modal)) {
            start->done(QDialog::Rejected);
            return true;
        }
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return false;
        boxes.push_back({box->windowTitle(), box->text(), box->parentWidget()});
        if (onBox)
            onBox(box->windowTitle(), box->text());
        QDialogButtonBox::ButtonRole role = QDialogButtonBox::YesRole;
        if (box->text().contains(QLatin1String("noisy")))
            role = noisy ? QDialogButtonBox::YesRole : QDialogButtonBox::NoRole;
        else if (box->text().contains(QLatin1String("print")))
            role = QDialogButtonBox::NoRole;
        return ModalAnswerer::clickRole(modal, role) || ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
    }

    std::vector<E_Test_Result> verdicts;
    std::vector<BoxSeen> boxes;
    bool noisy = false;
    std::function<void(const QString &title, const QString &text)> onBox;
    Test_Case_Base *underTest = nullptr;
    E_TestObjectID underTestId = TESTID_REMOVE_BLADES;
    int verdictMark = 0;
};

class WindowRunR : public WindowRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_R; }
};

class WindowRunM : public WindowRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_M; }
};

// Record changes that make the motor and battery tests short enough for a test run.
// Drive runs of 300 to 5000 ms pass; one never let go stops after 10 s.
inline void shortDriveRuns(TestRecord &r)
{
    r.params[1] = 10000;
    r.params[2] = 300;
    r.params[3] = 5000;
}

// Cutter: settle 600 ms, run 1500 ms (the R model switches to its high speed after 750 ms).
inline void shortCutterRun(TestRecord &r)
{
    r.params[3] = 600;
    r.params[4] = 1500;
}

// Both battery windows sample after 200 ms.
inline void shortBatteryWindows(TestRecord &r)
{
    r.params[0] = 200;
    r.params[11] = 200;
}

} // namespace window_run

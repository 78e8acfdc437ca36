#pragma once

#include "SuiteTestSupport.h"

#include "comms/CommandTimings.h"
#include "mower-sim/MowerState.h"
#include "support/BenchOperator.h"
#include "support/PicturePixels.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextEdit>
#include <QThread>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

namespace engine_test {

// Real test objects of the registry on the bench: the simulated mower of a model, the
// technician's hands on it (timelines and actions), the tool's keys through the
// operator interface, and a test selected for the model, started, stepped and
// finished as its suite does it, on a tick of the test's own.
//
// Two paces: step(), steps() and stepUntilDecided() tick as fast as the mower answers,
// for tests that count ticks (each reading is judged on the tick it arrives);
// runToEnd(), stepUntil() and stepUntilTimedOut() tick at the program's pace with the
// one-second clock running, for waits and time-outs.
class MowerBench : public SuiteTest
{
protected:
    // A generous bound for ticks that each wait for one mower reply.
    static constexpr int kTicks = 200;
    static constexpr int kTickMs = 20;
    // A reply the simulated mower does not send is given up after this.
    static constexpr int kReplyTimeoutMs = 2000;
    // Runs and time-outs on the tests' one-second clock; a busy machine may be slow.
    static constexpr int kRunDeadlineMs = 60000;
    static constexpr int kScriptWaitMs = 10000;

    void TearDown() override
    {
        languages::loadLanguage(0);
        manager.reset();
        mowerSim.reset();
        SuiteTest::TearDown();
    }

    // The mower of the model on the bench and a fresh set of test objects that talk to it.
    void bench(E_ALM_Type type)
    {
        manager.reset();
        mowerSim = std::make_unique<SimulatedMower>(type);
        ASSERT_TRUE(mowerSim->opened);
        CommandTimings timings;
        timings.replyTimeoutMs = kReplyTimeoutMs;
        mowerSim->commands.SetTimings(timings);
        makeManager(&mowerSim->commands);
        mower.type = type;
    }

    mowersim::MowerSim &sim() { return *mowerSim->sim; }
    void setMower(const std::function<void(mowersim::MowerState &)> &change) { sim().updateState(change); }
    QList<QByteArray> payloadsOf(uint8_t group, uint8_t command) const { return mowerSim->payloadsOf(group, command); }

    // The technician's hands: one action after each further read of the sensor.
    void operate(uint8_t command, const QStringList &actions)
    {
        mowersim::OperatorTimeline timeline;
        sim().runTimeline(bench_operator::onEachRead(timeline, command, actions));
    }
    // The operator's script on the mower; true once its last step has run.
    bool scriptDone() { return sim().waitForTimeline(kScriptWaitMs); }

    QStringList recordPictures(E_TestObjectID id) const
    {
        TestRecord record;
        test_cases::SelectRecord(id, mower.type, &record);
        return record.stepPictures;
    }

    // The registry's object of the id with the record its variant picks for the mower
    // and its page built, as a suite display does it; with `seconds` the same record on
    // a shorter clock, with `params` shorter waits.
    Test_Case_Base *select(E_TestObjectID id, qint32 seconds = 0,
                           std::initializer_list<std::pair<int, qint32>> params = {})
    {
        Test_Case_Base *test = object(id);
        if (!test)
            return nullptr;
        test->SelectVariant(mower);
        if (seconds > 0 || params.size() > 0) {
            TestRecord record;
            test_cases::SelectRecord(id, mower.type, &record);
            if (seconds > 0)
                record.allocatedTime = seconds;
            for (const auto &p : params)
                record.params[static_cast<size_t>(p.first)] = p.second;
            test->ApplyRecord(&record);
        }
        test->BuildPage();
        return test;
    }
    Test_Case_Base *start(E_TestObjectID id, qint32 seconds = 0)
    {
        Test_Case_Base *test = select(id, seconds);
        if (test)
            test->StartTest();
        return test;
    }
    // A fresh bench for the model and the test started on it.
    Test_Case_Base *startOn(E_ALM_Type type, E_TestObjectID id, qint32 seconds = 0)
    {
        bench(type);
        return HasFatalFailure() ? nullptr : start(id, seconds);
    }

    // One tick of a running test, events first (the one-second clock, modal boxes).
    void step(Test_Case_Base *test)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (test->GetState() == TEST_RUNNING)
            test->StepTest();
    }
    void steps(Test_Case_Base *test, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            step(test);
    }
    // Ticks until the test has decided; false when it never did.
    bool stepUntilDecided(Test_Case_Base *test, int ticks = kTicks)
    {
        for (int i = 0; i < ticks && test->GetState() == TEST_RUNNING; ++i)
            step(test);
        return test->GetState() == TEST_COMPLETE;
    }
    // SPACE struck, then ticks until the test has taken it.
    bool strikeSpace(Test_Case_Base *test, int ticks = kTicks)
    {
        op.spacePressed = true;
        for (int i = 0; i < ticks && op.spacePressed; ++i)
            step(test);
        return !op.spacePressed;
    }

    // Ticks at the program's pace while the test runs and `done` (when given) does not
    // hold; false when the deadline came first.
    bool pace(Test_Case_Base *test, const std::function<bool()> &done = {})
    {
        QElapsedTimer clock;
        clock.start();
        while (test->GetState() == TEST_RUNNING && !(done && done())) {
            if (clock.elapsed() > kRunDeadlineMs)
                return false;
            step(test);
            QThread::msleep(kTickMs); // about the program's tick, not a wait for anything
        }
        return true;
    }
    // Ticks until the condition holds; false when the test ended or the deadline came first.
    bool stepUntil(Test_Case_Base *test, const std::function<bool()> &done)
    {
        pace(test, done);
        return done();
    }
    // Ticks until the time runs out (or the test decides otherwise).
    bool stepUntilTimedOut(Test_Case_Base *test)
    {
        pace(test);
        return test->GetState() == TEST_COMPLETE;
    }
    // What the suite does with a decided test.
    E_Test_Result finish(Test_Case_Base *test)
    {
        const E_Test_Result result = test->FinishTest();
        test->WriteReportLine(&report);
        return result;
    }
    // Ticks a started test until it is complete, then finishes it and writes its line;
    // RESULT_UNDECIDED when the deadline passed first.
    E_Test_Result runToEnd(Test_Case_Base *test) { return pace(test) ? finish(test) : RESULT_UNDECIDED; }
    // The test started and SPACE struck on its first tick, then run to its end.
    E_Test_Result runWithSpace(Test_Case_Base *test)
    {
        test->StartTest();
        op.spacePressed = true;
        return runToEnd(test);
    }

    static QStringList lines(const QTextEdit *pane) { return pane->toPlainText().split(QLatin1Char('\n')); }
    static QStringList resultLines(const Test_Case_Base *test) { return lines(test->ResultsPane()); }
    static QStringList stepLines(const Test_Case_Base *test) { return lines(test->StepsPane()); }
    static QStringList repeated(const QString &line, int times)
    {
        QStringList list;
        for (int i = 0; i < times; ++i)
            list << line;
        return list;
    }
    static QImage shownPicture(const Test_Case_Base *test)
    {
        return pixelsOf(test->MainPictureLabel()->pixmap(Qt::ReturnByValue));
    }
    static QImage picture(const QString &path) { return pixelsOf(path); }

    std::unique_ptr<SimulatedMower> mowerSim;
};

} // namespace engine_test

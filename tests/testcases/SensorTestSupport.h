#pragma once

#include "SuiteTestSupport.h"

#include "support/BenchOperator.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTextEdit>
#include <QThread>

#include <memory>

namespace engine_test {

// A sensor test of the registry on the bench: the simulated mower of a model, the
// operator's hands on it (timelines and actions), the tool's keys through the
// operator interface, and the test stepped as its suite steps it: selected and built
// for the model, started, stepped once a tick until decided, finished, its report
// line written.
class SensorBench : public SuiteTest
{
protected:
    // A generous bound for ticks that each wait for one mower reply.
    static constexpr int kTicks = 200;
    // Time-outs run on the tests' one-second clock; a busy machine may be slow.
    static constexpr int kTimeoutWaitMs = 30000;

    void TearDown() override
    {
        languages::loadLanguage(0);
        manager.reset();
        mowerSim.reset();
        SuiteTest::TearDown();
    }

    // The mower on the bench and a fresh set of test objects that talk to it.
    void bench(E_ALM_Type type)
    {
        manager.reset();
        mowerSim = std::make_unique<SimulatedMower>(type);
        ASSERT_TRUE(mowerSim->opened);
        makeManager(&mowerSim->commands);
        mower.type = type;
    }

    mowersim::MowerSim &sim() { return *mowerSim->sim; }

    // The technician's hands: one action after each further read of the sensor.
    void operate(uint8_t command, const QStringList &actions)
    {
        mowersim::OperatorTimeline timeline;
        sim().runTimeline(bench_operator::onEachRead(timeline, command, actions));
    }

    QStringList recordPictures(E_TestObjectID id) const
    {
        TestRecord record;
        test_cases::SelectRecord(id, mower.type, &record);
        return record.stepPictures;
    }

    // The test of an id with the record its variant picks for the mower, or with the
    // same record on a shorter clock for the time-outs.
    Test_Case_Base *prepare(E_TestObjectID id, int seconds = 0)
    {
        Test_Case_Base *test = object(id);
        if (!test)
            return nullptr;
        test->SelectVariant(mower);
        if (seconds > 0) {
            TestRecord record;
            test_cases::SelectRecord(id, mower.type, &record);
            record.allocatedTime = seconds;
            test->ApplyRecord(&record);
        }
        test->BuildPage();
        return test;
    }

    Test_Case_Base *start(E_TestObjectID id, int seconds = 0)
    {
        Test_Case_Base *test = prepare(id, seconds);
        if (test)
            test->StartTest();
        return test;
    }
    // A fresh bench for the model and the test started on it.
    Test_Case_Base *startOn(E_ALM_Type type, E_TestObjectID id, int seconds = 0)
    {
        bench(type);
        return HasFatalFailure() ? nullptr : start(id, seconds);
    }

    // One tick of a running test.
    static void step(Test_Case_Base *test)
    {
        if (test->GetState() == TEST_RUNNING)
            test->StepTest();
    }
    static void steps(Test_Case_Base *test, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            step(test);
    }
    // Ticks until the test has decided; false when it never did.
    static bool stepUntilDecided(Test_Case_Base *test, int ticks = kTicks)
    {
        for (int i = 0; i < ticks && test->GetState() == TEST_RUNNING; ++i)
            test->StepTest();
        return test->GetState() == TEST_COMPLETE;
    }
    // Ticks at the program's pace, the clock running, until the time runs out.
    static bool stepUntilTimedOut(Test_Case_Base *test)
    {
        QElapsedTimer clock;
        clock.start();
        while (test->GetState() == TEST_RUNNING && clock.elapsed() < kTimeoutWaitMs) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(10); // about the program's tick, not a wait for anything
            test->StepTest();
        }
        return test->GetState() == TEST_COMPLETE;
    }
    // SPACE struck, then ticks until the test has taken it.
    static bool strikeSpace(FakeOperator &op, Test_Case_Base *test, int ticks = kTicks)
    {
        op.spacePressed = true;
        for (int i = 0; i < ticks && op.spacePressed; ++i)
            step(test);
        return !op.spacePressed;
    }
    // What the suite does with a decided test.
    void finish(Test_Case_Base *test)
    {
        test->FinishTest();
        test->WriteReportLine(&report);
    }

    // The operator's script on the mower; true once its last step has run.
    bool scriptDone() { return sim().waitForTimeline(kScriptWaitMs); }

    static QStringList lines(const QTextEdit *pane) { return pane->toPlainText().split(QLatin1Char('\n')); }
    static QStringList repeated(const QString &line, int times)
    {
        QStringList list;
        for (int i = 0; i < times; ++i)
            list << line;
        return list;
    }
    static QStringList resultLines(const Test_Case_Base *test) { return lines(test->ResultsPane()); }
    static QStringList stepLines(const Test_Case_Base *test) { return lines(test->StepsPane()); }
    static QImage shownPicture(const Test_Case_Base *test)
    {
        return test->MainPictureLabel()->pixmap(Qt::ReturnByValue).toImage();
    }
    static QImage picture(const QString &path) { return QPixmap(path).toImage(); }

    static constexpr int kScriptWaitMs = 10000;

    std::unique_ptr<SimulatedMower> mowerSim;
};

} // namespace engine_test

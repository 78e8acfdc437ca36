#pragma once

#include "SuiteTestSupport.h"

#include "comms/CommandTimings.h"
#include "mower-sim/MowerState.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <functional>
#include <memory>

namespace engine_test {

// One real test object of the registry against the simulated mower of a model,
// started, stepped and finished as its suite does it, on a tick of its own.
class MowerTestCase : public SuiteTest
{
protected:
    static constexpr int kTickMs = 20;
    // A reply the simulated mower does not send is given up after this.
    static constexpr int kReplyTimeoutMs = 1000;
    static constexpr int kRunDeadlineMs = 60000;

    // The simulated mower of the model and a manager whose test objects talk to it.
    void startMower(E_ALM_Type type)
    {
        mowerSim = std::make_unique<SimulatedMower>(type);
        ASSERT_TRUE(mowerSim->opened);
        CommandTimings timings;
        timings.replyTimeoutMs = kReplyTimeoutMs;
        mowerSim->commands.SetTimings(timings);
        makeManager(&mowerSim->commands);
        mower.type = type;
    }

    void TearDown() override
    {
        manager.reset();
        mowerSim.reset();
        SuiteTest::TearDown();
    }

    mowersim::MowerSim &sim() { return *mowerSim->sim; }
    void setMower(const std::function<void(mowersim::MowerState &)> &change) { sim().updateState(change); }

    // The registry's object of the id with its variant chosen for the mower's model
    // and its page built, as a suite display does it.
    Test_Case_Base *select(E_TestObjectID id)
    {
        Test_Case_Base *test = object(id);
        test->SelectVariant(mower);
        test->BuildPage();
        return test;
    }

    // The same with the record of the model changed: a shorter time, shorter waits.
    Test_Case_Base *selectShortened(E_TestObjectID id, E_TestObjectID recordId, qint32 seconds,
                                    std::initializer_list<std::pair<int, qint32>> params = {})
    {
        Test_Case_Base *test = select(id);
        TestRecord record;
        test_cases::SelectRecord(recordId, mower.type, &record);
        record.allocatedTime = seconds;
        for (const auto &p : params)
            record.params[static_cast<size_t>(p.first)] = p.second;
        test->ApplyRecord(&record);
        test->BuildPage();
        return test;
    }

    // One tick of the suite's: events first (the one-second clock, modal boxes).
    void step(Test_Case_Base *test)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        test->StepTest();
    }

    // Ticks a started test until it is complete (each tick after `eachTick`), then
    // finishes it and writes its line, as the suite does; RESULT_UNDECIDED when the
    // deadline passed first.
    E_Test_Result runToEnd(Test_Case_Base *test, const std::function<void()> &eachTick = {},
                           int deadlineMs = kRunDeadlineMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (test->GetState() == TEST_RUNNING) {
            if (clock.elapsed() > deadlineMs)
                return RESULT_UNDECIDED;
            if (eachTick)
                eachTick();
            step(test);
            QThread::msleep(kTickMs);
        }
        const E_Test_Result result = test->FinishTest();
        test->WriteReportLine(&report);
        return result;
    }

    // Ticks until the condition holds; false at the deadline.
    bool stepUntil(Test_Case_Base *test, const std::function<bool()> &done, int deadlineMs = kRunDeadlineMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > deadlineMs || test->GetState() != TEST_RUNNING)
                return done();
            step(test);
            QThread::msleep(kTickMs);
        }
        return true;
    }

    // Requests of one kind the mower got, with their payloads, oldest first.
    QList<QByteArray> payloadsOf(uint8_t group, uint8_t command) const
    {
        QList<QByteArray> payloads;
        for (const mowersim::RequestLogEntry &entry : mowerSim->sim->requestLog()) {
            if (entry.group == group && entry.command == command)
                payloads << entry.payload;
        }
        return payloads;
    }

    std::unique_ptr<SimulatedMower> mowerSim;
};

} // namespace engine_test

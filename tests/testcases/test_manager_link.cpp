// The test manager over the real connection thread and the simulated mower: the
// charging request reaches the mower, a lost link pauses the running test, and the
// test goes on only once the connection is back in its connected state.

#include "SuiteTestSupport.h"

#include "comms/CommandTimings.h"
#include "comms/ConnectionManager.h"
#include "testcases/suites/Test_Suite_Orders.h"

#include "support/WaitUntil.h"

#include <QTemporaryDir>

using namespace engine_test;

namespace {

// The simulated mower answers at once, but on a busy machine a reply may wait its turn:
// the reply time-out is short of the mower's own yet never takes an answer for silence,
// and the waits for an event end as soon as it comes.
constexpr int kReplyTimeoutMs = 1500;
constexpr int kConnectWaitMs = 20000;
// The end of session on the dead port goes unanswered: twice the reply time-out.
constexpr int kUnplugWaitMs = 2 * kReplyTimeoutMs + 10000;

template <typename Condition>
bool waitFor(Condition condition, int timeoutMs)
{
    return waitUntil(condition, timeoutMs);
}

// The window's answer to "is the mower connected": the connection manager's state.
class LinkOperator : public FakeOperator
{
public:
    bool IsMowerConnected() override { return connection && connection->IsConnected(); }
    ConnectionManager *connection = nullptr;
};

class ManagerOverLink : public SuiteTest
{
protected:
    void SetUp() override
    {
        SuiteTest::SetUp();
        ASSERT_TRUE(linkDir.isValid());
        mowersim::MowerSimConfig config;
        config.type = ALM_OSTREL_M;
        config.buttonDelayMs = 20;
        config.linkPath = linkDir.filePath(QStringLiteral("mower"));
        sim = std::make_unique<mowersim::MowerSim>(config);
        QString error;
        ASSERT_TRUE(sim->start(&error)) << error.toStdString();

        connection = std::make_unique<ConnectionManager>();
        CommandTimings timings;
        timings.replyTimeoutMs = kReplyTimeoutMs;
        timings.buttonTimeoutMs = 2000;
        timings.stepPauseMs = 20;
        timings.closePauseMs = 10;
        connection->SetTimings(timings);
        connection->SetMowerType(ALM_OSTREL_M);
        connection->SetPortName(sim->portName());
        connection->start();
        linkOperator.connection = connection.get();
        connection->RequestConnect();
        ASSERT_TRUE(waitFor([this] { return connection->IsConnected(); }, kConnectWaitMs));
        // The window switches the battery poll off while tests own the link.
        connection->SetPollEnabled(false);

        manager = std::make_unique<Test_Suite_Manager>(&ui, connection.get(), &linkOperator);
        manager->SetReport(&report);
    }

    void TearDown() override
    {
        manager.reset();
        connection.reset();
        sim->stop();
        SuiteTest::TearDown();
    }

    QList<int> chargingRequests() const { return request_payloads::chargingSwitches(sim->requestLog()); }

    QTemporaryDir linkDir;
    std::unique_ptr<mowersim::MowerSim> sim;
    std::unique_ptr<ConnectionManager> connection;
    LinkOperator linkOperator;
};

TEST_F(ManagerOverLink, ALostLinkPausesTheRunningTestUntilTheMowerIsConnectedAgain)
{
    // Stand-ins with the manager's own form and operator.
    QMap<E_TestObjectID, Probe<Test_Automatic> *> probes;
    for (E_TestObjectID id : test_suite_orders::FirstFamily()) {
        if (id == TESTID_PROMPT_CONNECT_MOWER || dynamic_cast<Test_Inspection *>(object(id)))
            continue;
        auto *probe = new Probe<Test_Automatic>(&ui, &linkOperator, makeRecord(QStringLiteral("Stand-in"), 60));
        test_cases::Instance()->Insert(id, probe);
        probes.insert(id, probe);
    }
    mower.type = ALM_OSTREL_M;
    pressTest();
    Probe<Test_Automatic> *selfTest = probes[TESTID_SELFTEST];
    ASSERT_TRUE(tickUntil([&] {
        if (linkOperator.grabbed) // an inspection is running
            linkOperator.passKey = true;
        return selfTest->GetState() == TEST_RUNNING;
    }));
    EXPECT_EQ(chargingRequests(), QList<int>{0}) << "charging off as the self test starts";
    ASSERT_TRUE(selfTest->IsClockRunning());

    // The cable is pulled: the window pauses the tests.
    sim->unplug();
    manager->PauseTests();
    tick();
    EXPECT_FALSE(selfTest->IsClockRunning());
    ASSERT_TRUE(waitFor([this] { return connection->State() == CONNECT_IDLE; }, kUnplugWaitMs));

    // Plugged in again and Connect pressed: the window resumes at once, before the
    // link is up, but the test waits for the connected state.
    ASSERT_TRUE(sim->replug());
    connection->RequestConnect();
    manager->ResumeTests();
    tick();
    EXPECT_EQ(manager->GetState(), TESTMGR_RESUME);
    EXPECT_FALSE(selfTest->IsClockRunning());
    ASSERT_TRUE(waitFor(
        [this] {
            tick();
            return manager->GetState() == TESTMGR_SEQUENCE;
        },
        kConnectWaitMs));
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_TRUE(selfTest->IsClockRunning());
    EXPECT_EQ(selfTest->GetElapsedSeconds(), 0u);
    EXPECT_EQ(selfTest->GetState(), TEST_RUNNING);
}

} // namespace

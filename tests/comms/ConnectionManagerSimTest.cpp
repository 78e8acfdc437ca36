#include "comms/Comms.h"
#include "comms/ConnectionManager.h"
#include "comms/LinkLock.h"
#include "support/MowerSimFixture.h"

#include "ConnectionRecorder.h"
#include "LogCapture.h"
#include "TestWaits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

using mowersim::FaultKind;

// The simulated mower answers at once, but on a busy machine its thread and the tool's
// may wait their turn: the time-outs are shorter than the mower's own, yet long enough
// that an answer is never taken for silence. Waits for an event are generous; they end
// as soon as the event comes.
constexpr int kTestReplyTimeoutMs = 1500;
constexpr int kTestButtonTimeoutMs = 2000;
constexpr int kTestPollIntervalMs = 100;
constexpr int kConnectWaitMs = 20000;
constexpr int kPollsWaitMs = 10000;
// A request the mower leaves unanswered costs twice the reply time-out.
constexpr int kSilenceWaitMs = 2 * kTestReplyTimeoutMs + 5000;
// A wait the thread is in when it is told to end: long enough that a thread which sat it
// out instead is told apart on the busiest machine.
constexpr int kHeldWaitMs = 60000;

CommandTimings testTimings()
{
    CommandTimings t;
    t.replyTimeoutMs = kTestReplyTimeoutMs;
    t.buttonTimeoutMs = kTestButtonTimeoutMs;
    t.stepPauseMs = 20;
    t.closePauseMs = 10;
    return t;
}

class ConnectionFixture : public MowerSimFixture
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = mowerType();
        config.linkPath = linkDir.filePath(QStringLiteral("mower"));
        return config;
    }
    virtual int mowerType() const { return ALM_OSTREL_S; }

    void SetUp() override
    {
        ASSERT_TRUE(linkDir.isValid());
        MowerSimFixture::SetUp();
        manager = std::make_unique<ConnectionManager>();
        manager->SetTimings(testTimings());
        manager->SetPollIntervalMs(kTestPollIntervalMs);
        manager->SetMowerType(static_cast<E_ALM_Type>(mowerType()));
        manager->SetPortName(portName());
        recorder = std::make_unique<ConnectionRecorder>(*manager);
        manager->start();
    }

    void TearDown() override
    {
        recorder.reset();
        manager.reset();
        MowerSimFixture::TearDown();
    }

    bool connectMower()
    {
        manager->RequestConnect();
        return waitUntil([this] { return recorder->saw("5"); }, kConnectWaitMs);
    }

    bool comesBackToIdle(int waitMs = kConnectWaitMs)
    {
        return waitUntil([this] { return recorder->events.endsWith("0"); }, waitMs);
    }

    bool transportOpen() { return static_cast<Comms *>(manager->Link())->IsOpen(); }

    QTemporaryDir linkDir;
    std::unique_ptr<ConnectionManager> manager;
    std::unique_ptr<ConnectionRecorder> recorder;
};

TEST_F(ConnectionFixture, ConnectsAndAnnouncesTheConnectedStateAfterTheData)
{
    LogCapture log;
    ASSERT_TRUE(connectMower()) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "3", "newData", "5"}));
    // The icon flashes once when the handshake is through and once with the data.
    EXPECT_EQ(recorder->flashesWhenAnnounced.value(2, -1), 0);
    EXPECT_EQ(recorder->flashesWhenAnnounced.value(3, -1), 1);
    EXPECT_EQ(recorder->flashesWhenAnnounced.value(5, -1), 2);
    EXPECT_TRUE(log.InOrder({"Opening comm port: " + portName(), "Authenticating.", "Pressing buttons on mower.",
                             "Obtaining mower data.", "Connected."}))
        << log.Text();
    EXPECT_TRUE(manager->IsConnected());
    const mowersim::MowerState mower = sim().state();
    EXPECT_EQ(QByteArray(manager->Identity().serialNumber), mower.serial);
    EXPECT_EQ(manager->RevisionText(), QString::fromLatin1(mower.revision));
    EXPECT_EQ(manager->Battery().voltage, mower.batteryMv);
    EXPECT_EQ(manager->Battery().chargePercent, mower.chargePercent);
    for (int i = 0; i < FirmwareVersions::kCount; ++i)
        EXPECT_EQ(manager->Versions().version[i], mower.versions[i]) << i;
}

TEST_F(ConnectionFixture, ConnectAgainWhileConnectedAndDisconnectWhileIdleChangeNothing)
{
    manager->RequestDisconnect();
    settle(250);
    EXPECT_TRUE(recorder->events.isEmpty()) << recorder->text();
    ASSERT_TRUE(connectMower()) << recorder->text();
    recorder->clear();
    manager->RequestConnect();
    settle(300);
    EXPECT_EQ(manager->State(), CONNECT_CONNECTED);
    EXPECT_TRUE(recorder->events.isEmpty() || recorder->events == QStringList({"newData"})) << recorder->text();
}

TEST_F(ConnectionFixture, DisconnectEndsTheSessionAndClosesThePort)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    recorder->clear();
    LogCapture log;
    manager->RequestDisconnect();
    ASSERT_TRUE(comesBackToIdle());
    EXPECT_EQ(recorder->events.filter(QRegExp("^[0-9]$")), QStringList({"6", "0"}));
    EXPECT_TRUE(log.InOrder({"Closing YAVO comms.", "Closing comm port."})) << log.Text();
    EXPECT_GE(sim().requestCount(0x05, 0x01), 1);
    EXPECT_FALSE(transportOpen());
}

TEST_F(ConnectionFixture, FailedOpenReportsAndReturnsToIdle)
{
    manager->SetPortName(linkDir.filePath(QStringLiteral("no-such-port")));
    manager->RequestConnect();
    ASSERT_TRUE(comesBackToIdle()) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "openFail", "0"}));
}

struct RefusedStep {
    const char *name;
    int group;
    int command;
};

class RefusedHandshake : public ConnectionFixture, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(RefusedHandshake, ReportsAuthenticationFailureAndClosesThePort)
{
    sim().setFault(static_cast<uint8_t>(GetParam().group), static_cast<uint8_t>(GetParam().command),
                   FaultKind::Refusal);
    manager->RequestConnect();
    ASSERT_TRUE(comesBackToIdle()) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "authFail", "0"}));
    EXPECT_FALSE(transportOpen());
}

INSTANTIATE_TEST_SUITE_P(EachStep, RefusedHandshake, ::testing::Values(
    RefusedStep{"Session", 0x01, 0x01},
    RefusedStep{"Revision", 0x0E, 0x03},
    RefusedStep{"Seed", 0x0E, 0x01},
    RefusedStep{"Answer", 0x0E, 0x02}),
    [](const ::testing::TestParamInfo<RefusedStep> &info) { return std::string(info.param.name); });

TEST_F(ConnectionFixture, NoButtonPressTimesOutAsAuthenticationFailure)
{
    sim().setButtonDelay(-1);
    LogCapture log;
    manager->RequestConnect();
    ASSERT_TRUE(comesBackToIdle(kConnectWaitMs + 2 * kTestButtonTimeoutMs)) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "3", "noResponse", "authFail", "0"}));
    EXPECT_FALSE(transportOpen());
    EXPECT_TRUE(log.InOrder({"Authentication failure.", "Authentication step 2 failed."})) << log.Text();
}

TEST_F(ConnectionFixture, DisconnectDuringTheButtonWaitChangesNothing)
{
    sim().setButtonDelay(-1);
    manager->RequestConnect();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("3"); }, kConnectWaitMs)) << recorder->text();
    manager->RequestDisconnect();
    EXPECT_EQ(manager->State(), CONNECT_WAIT_BUTTONS);
    // The wait runs out as without the request; no end of session is announced.
    ASSERT_TRUE(comesBackToIdle(kConnectWaitMs + 2 * kTestButtonTimeoutMs)) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "3", "noResponse", "authFail", "0"}));
    EXPECT_EQ(sim().requestCount(0x05, 0x01), 0);
}

// A page of the window that asks the mower while the session is still being opened
// (the mower restarted and Connect authenticates again, the page's tick goes on) is
// refused unsent: slipped in between the handshake and the button wait it took the
// mower's confirmation for its own reply, and the session failed.
TEST_F(ConnectionFixture, RequestsOfOtherThreadsWaitForTheSessionToOpen)
{
    sim().setButtonDelay(-1);
    manager->RequestConnect();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("3"); }, kConnectWaitMs)) << recorder->text();
    quint16 current = 0;
    qint16 value2 = 0;
    quint8 value3 = 0;
    quint8 value4 = 0;
    manager->Commands()->GetCutterStatus(current, value2, value3, value4);
    EXPECT_EQ(manager->State(), CONNECT_WAIT_BUTTONS) << "the request waited for the session";
    sim().pressButtons();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("5"); }, kConnectWaitMs)) << recorder->text();
    EXPECT_EQ(sim().requestCount(0x07, 0x09), 0) << "a request reached the mower before the session was open";

    // Once connected the same request goes through.
    manager->Commands()->GetCutterStatus(current, value2, value3, value4);
    EXPECT_EQ(sim().requestCount(0x07, 0x09), 1);
}

TEST_F(ConnectionFixture, StopDuringTheButtonWaitEndsTheThreadAtOnce)
{
    sim().setButtonDelay(-1);
    CommandTimings slow = testTimings();
    slow.buttonTimeoutMs = kHeldWaitMs;
    manager->SetTimings(slow);
    // Started before the button wait, so it runs out no later than that wait does.
    const QDeadlineTimer buttonWaitEnd(slow.buttonTimeoutMs);
    manager->RequestConnect();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("3"); }, kConnectWaitMs));
    settle(100);
    manager->Stop();
    EXPECT_TRUE(manager->wait(kConnectWaitMs));
    EXPECT_FALSE(buttonWaitEnd.hasExpired()) << "the thread sat out the button wait";
    settle(100);
    EXPECT_EQ(manager->State(), CONNECT_STOP);
    EXPECT_FALSE(recorder->saw("authFail")) << recorder->text();
    EXPECT_FALSE(recorder->saw("0")) << recorder->text();
}

TEST_F(ConnectionFixture, DestructorEndsTheThreadWhileTheButtonsAreAwaited)
{
    sim().setButtonDelay(-1);
    CommandTimings held; // the real waits but for the buttons
    held.buttonTimeoutMs = kHeldWaitMs;
    manager->SetTimings(held);
    const QDeadlineTimer buttonWaitEnd(held.buttonTimeoutMs);
    manager->RequestConnect();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("3"); }, 10000));
    settle(100);
    recorder.reset();
    manager.reset();
    EXPECT_FALSE(buttonWaitEnd.hasExpired()) << "the destructor waited for the buttons' time-out";
}

TEST_F(ConnectionFixture, DestructorEndsTheThreadWhileAReplyIsAwaited)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    CommandTimings held; // the real waits but for the reply (twice that until the transport gives up)
    held.replyTimeoutMs = kHeldWaitMs;
    manager->SetTimings(held);
    // Started before the unanswered request goes out, so it runs out before its wait does.
    const QDeadlineTimer replyWaitEnd(held.replyTimeoutMs);
    sim().setFault(0x07, 0x04, FaultKind::Silence, 100);
    ASSERT_TRUE(sim().waitForRequests(0x07, 0x04, sim().requestCount(0x07, 0x04) + 1, kPollsWaitMs));
    recorder.reset();
    manager.reset();
    EXPECT_FALSE(replyWaitEnd.hasExpired()) << "the destructor waited for the reply's time-out";
}

TEST_F(ConnectionFixture, StopWinsOverTheThreadsOwnNextState)
{
    // Stop while the handshake runs: the thread's move to the button wait must not
    // overwrite it.
    CommandTimings t = testTimings();
    t.stepPauseMs = 200;
    manager->SetTimings(t);
    manager->RequestConnect();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("2"); }, kConnectWaitMs));
    manager->Stop();
    EXPECT_TRUE(manager->wait(1000));
    EXPECT_EQ(manager->State(), CONNECT_STOP);
}

TEST_F(ConnectionFixture, UnplugWhileConnectedClosesOnceAndReturnsToIdle)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    recorder->clear();
    sim().unplug();
    ASSERT_TRUE(comesBackToIdle(kConnectWaitMs + kSilenceWaitMs)) << recorder->text();
    EXPECT_EQ(recorder->count("unplugged"), 1) << recorder->text();
    const QStringList states = recorder->events.filter(QRegExp("^[0-9]$"));
    EXPECT_EQ(states, QStringList({"6", "0"})) << recorder->text();
    EXPECT_LT(recorder->events.indexOf("unplugged"), recorder->events.indexOf("6")) << recorder->text();
    // The end-of-session request goes unanswered on the dead port.
    EXPECT_TRUE(recorder->events.mid(recorder->events.indexOf("6")).contains("noResponse")) << recorder->text();
    EXPECT_FALSE(transportOpen());
}

TEST_F(ConnectionFixture, UnplugOfAnIdleLinkIsNoticedWithoutARequest)
{
    // A test owns the link but sends nothing at the moment: nobody reads the port.
    ASSERT_TRUE(connectMower()) << recorder->text();
    manager->SetPollEnabled(false);
    settle(kTestPollIntervalMs + 200);
    recorder->clear();
    sim().unplug();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("unplugged"); }, kConnectWaitMs)) << recorder->text();
    EXPECT_TRUE(comesBackToIdle(kSilenceWaitMs + 1000)) << recorder->text();
}

TEST_F(ConnectionFixture, BatteryPollSwitchedOffSendsNothingAndResumesWhenSwitchedOn)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    ASSERT_TRUE(waitUntil([this] { return recorder->newData >= 3; }, kConnectWaitMs));
    manager->SetPollEnabled(false);
    settle(kTestPollIntervalMs + 200);
    // A poll that had started before is through once its reading has been reported.
    ASSERT_TRUE(waitUntil([this] { return !LinkLock::IsBusy() && sim().requestCount(0x07, 0x04) == recorder->newData; },
                          kPollsWaitMs));
    const int before = sim().totalRequestCount();
    settle(4 * kTestPollIntervalMs + 200);
    EXPECT_EQ(sim().totalRequestCount(), before);
    manager->SetPollEnabled(true);
    EXPECT_TRUE(sim().waitForRequests(0x07, 0x04, sim().requestCount(0x07, 0x04) + 1, kPollsWaitMs));
}

TEST_F(ConnectionFixture, SilentBatteryPollKeepsTheConnectionAndTheLastValues)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    const quint32 voltage = manager->Battery().voltage;
    recorder->clear();
    sim().setFault(0x07, 0x04, FaultKind::Silence, 1);
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("noResponse"); }, kSilenceWaitMs)) << recorder->text();
    EXPECT_TRUE(waitUntil([this] { return recorder->newData >= 2; }, kConnectWaitMs));
    EXPECT_EQ(manager->State(), CONNECT_CONNECTED);
    EXPECT_EQ(manager->Battery().voltage, voltage);
}

TEST_F(ConnectionFixture, RefusedIdentityEndsTheSession)
{
    sim().setFault(0x0D, 0x02, FaultKind::Refusal);
    LogCapture log;
    manager->RequestConnect();
    ASSERT_TRUE(comesBackToIdle()) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "3", "6", "0"}));
    EXPECT_TRUE(log.InOrder({"Obtaining mower data.", "Failed to get data from mower.", "Closing YAVO comms."}))
        << log.Text();
    EXPECT_EQ(sim().requestCount(0x05, 0x01), 1);
}

TEST_F(ConnectionFixture, RequestsOfATestAndTheBatteryPollNeverMix)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    ALM_Commands *commands = manager->Commands();
    const int pollsBefore = sim().requestCount(0x07, 0x04);
    int failures = 0;
    // Requests go on until the poll has taken a few turns meanwhile: how many polls fit
    // into a fixed number of requests depends on the machine's load.
    QElapsedTimer running;
    running.start();
    for (int i = 0; (i < 15 || sim().requestCount(0x07, 0x04) - pollsBefore <= 2) && running.elapsed() < 4 * kConnectWaitMs;
         ++i) {
        FirmwareVersions versions;
        bool tilted = false;
        if (!commands->GetFirmwareVersions(versions) || !commands->GetTiltState(tilted))
            ++failures;
        QCoreApplication::processEvents();  // the poll's reports reach the recorder
    }
    EXPECT_EQ(failures, 0);
    // The poll took its turns meanwhile instead of waiting for the test to pause.
    EXPECT_GT(sim().requestCount(0x07, 0x04) - pollsBefore, 2);
    // The fixture checks that every frame the mower got was whole.
}

// The whole life of a connection, for every model, with full replies and with the
// smallest replies the mower may send. What a minimum reply leaves out reads 0: the
// revision ends after three characters, the main firmware version is 0, and the
// first identity layout's module byte 0 is not the 2 of "no module".
class EveryModel : public ConnectionFixture,
                   public ::testing::WithParamInterface<std::tuple<int, mowersim::ReplyShape>>
{
protected:
    int mowerType() const override { return std::get<0>(GetParam()); }
    bool minimum() const { return std::get<1>(GetParam()) == mowersim::ReplyShape::Minimum; }
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = ConnectionFixture::simConfig();
        config.replyShape = std::get<1>(GetParam());
        return config;
    }
};

TEST_P(EveryModel, ConnectsPollsReportsAnUnplugAndConnectsAgain)
{
    ASSERT_TRUE(connectMower()) << recorder->text();
    const mowersim::MowerState mower = sim().state();
    EXPECT_EQ(QByteArray(manager->Identity().serialNumber), mower.serial);
    const bool moduleByteLeftOut = minimum() && mowerType() != ALM_OSTREL_R;
    EXPECT_EQ(manager->Identity().connected, moduleByteLeftOut || (!minimum() && mower.hasConnectivityModule));
    EXPECT_EQ(manager->RevisionText(), QString::fromLatin1(minimum() ? mower.revision.left(3) : mower.revision));
    EXPECT_EQ(manager->Versions().version[FirmwareVersions::kMainFirmware],
              minimum() ? 0 : mower.versions[FirmwareVersions::kMainFirmware]);
    EXPECT_EQ(manager->Versions().version[FirmwareVersions::kUc1Firmware], mower.versions[FirmwareVersions::kUc1Firmware]);
    EXPECT_EQ(manager->Battery().voltage, mower.batteryMv);

    const int polls = sim().requestCount(0x07, 0x04);
    EXPECT_TRUE(sim().waitForRequests(0x07, 0x04, polls + 3, kPollsWaitMs));

    sim().unplug();
    ASSERT_TRUE(waitUntil([this] { return recorder->saw("unplugged") && recorder->events.endsWith("0"); },
                          kConnectWaitMs + kSilenceWaitMs))
        << recorder->text();

    ASSERT_TRUE(sim().replug());
    recorder->clear();
    ASSERT_TRUE(connectMower()) << recorder->text();
    EXPECT_EQ(recorder->events, QStringList({"1", "2", "3", "newData", "5"}));
    EXPECT_EQ(QByteArray(manager->Identity().serialNumber), mower.serial);
}

INSTANTIATE_TEST_SUITE_P(Types, EveryModel,
    ::testing::Combine(::testing::Range(1, 9),
                       ::testing::Values(mowersim::ReplyShape::Full, mowersim::ReplyShape::Minimum)),
    [](const ::testing::TestParamInfo<std::tuple<int, mowersim::ReplyShape>> &info) {
        return "Type" + std::to_string(std::get<0>(info.param)) + "_"
            + mowersim::replyShapeName(std::get<1>(info.param));
    });

} // namespace

#include "comms/Comms.h"
#include "support/FakeComms.h"

#include "LogCapture.h"
#include "PtyPeer.h"
#include "TestWaits.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// The far end answers at once; on a busy machine its thread may still wait its turn, so
// the reply time-out leaves room for that and the waits for an event are generous.
constexpr int kReplyTimeoutMs = 1000;
constexpr int kPeerWaitMs = 5000;
constexpr int kUnplugWaitMs = 10000;
// A reply time-out long enough that no read which should end early could reach it on
// the busiest machine: a read that still sat it out waited for the clock, not for what
// it was told.
constexpr int kSatOutTimeoutMs = 30000;

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

const QByteArray kRequest = FakeComms::MowerFrame(0x07, 0x04);

// Comms over a real pseudo-terminal whose far end the test drives byte by byte.
class CommsOverPty : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(peer.IsOpen());
        QObject::connect(&comms, &Comms::SignalNoResponseFromMower, &receiver, [this] { ++noResponse; });
        QObject::connect(&comms, &Comms::SignalMowerUnplugged, &receiver, [this] { ++unplugged; });
        comms.start();
        ASSERT_TRUE(comms.Open(peer.DevicePath()));
    }

    // Writes the request, checks that it reached the far end unchanged, and lets the far
    // end answer from another thread while the test's Read waits.
    QByteArray exchange(const std::function<void()> &answer, bool *ok = nullptr, int timeoutMs = kReplyTimeoutMs)
    {
        comms.Write(kRequest);
        EXPECT_EQ(peer.Receive(kPeerWaitMs, kRequest.size()), kRequest);
        std::thread mower(answer);
        QByteArray reply;
        const bool read = comms.Read(&reply, timeoutMs);
        mower.join();
        if (ok)
            *ok = read;
        return reply;
    }

    PtyPeer peer;
    Comms comms;
    QObject receiver;
    int noResponse = 0;
    int unplugged = 0;
};

TEST_F(CommsOverPty, ReplyInChunksIsCollectedByItsLengthField)
{
    const QByteArray reply = FakeComms::MowerFrame(0x07, 0x04, QByteArray(12, '\x21'));
    const QByteArray got = exchange([&] {
        for (int at = 0; at < reply.size(); at += 3) {
            peer.Send(reply.mid(at, 3));
            QThread::msleep(15);
        }
    });
    EXPECT_EQ(got, reply);
}

TEST_F(CommsOverPty, LongestReplyIsCompleteAt1030Bytes)
{
    const QByteArray reply = FakeComms::MowerFrame(0x0F, 0x03, QByteArray(1024, '\x42'));
    ASSERT_EQ(reply.size(), 1030);
    const QByteArray got = exchange([&] {
        peer.Send(reply.left(2));
        QThread::msleep(20);
        peer.Send(reply.mid(2, 500));
        QThread::msleep(20);
        peer.Send(reply.mid(502));
    });
    EXPECT_EQ(got, reply);
}

TEST_F(CommsOverPty, CollectionStopsAt132BytesForLength0080)
{
    const QByteArray reply = FakeComms::MowerFrame(0x07, 0x17, QByteArray(126, '\x01'));
    ASSERT_EQ(reply.size(), 132);
    // Started before the read's own time-out, so it runs out first: a read that waited
    // for its time-out instead of stopping at the length ends after it.
    const QDeadlineTimer readTimeOut(kSatOutTimeoutMs);
    const QByteArray got = exchange([&] { peer.Send(reply); }, nullptr, kSatOutTimeoutMs);
    EXPECT_EQ(got, reply);
    EXPECT_FALSE(readTimeOut.hasExpired()) << "complete by its length, not by the reply time-out";
}

TEST_F(CommsOverPty, StaleBytesBeforeAWriteAreNeverTakenForTheReply)
{
    peer.Send(FakeComms::MowerFrame(0x04, 0x01)); // an unsolicited refusal, left waiting
    QThread::msleep(50);
    const QByteArray reply = FakeComms::MowerFrame(0x07, 0x04, QByteArray(12, '\x01'));
    EXPECT_EQ(exchange([&] { peer.Send(reply); }), reply);
}

TEST_F(CommsOverPty, SurplusOfOneReplyIsDiscardedBeforeTheNextRequest)
{
    const QByteArray reply = FakeComms::MowerFrame(0x07, 0x0B, hex("19"));
    const QByteArray surplus = FakeComms::MowerFrame(0x04, 0x0B);
    const QByteArray first = exchange([&] { peer.Send(reply + surplus); });
    EXPECT_TRUE(first.startsWith(reply));
    // Bytes after the frame that were still on their way stay in the port...
    peer.Send(surplus);
    QThread::msleep(50);
    // ...and are thrown away when the next request is written.
    EXPECT_EQ(exchange([&] { peer.Send(reply); }), reply);
}

TEST_F(CommsOverPty, SilenceGivesOneNoResponseSignalAfterTwiceTheTimeOut)
{
    QElapsedTimer timer;
    timer.start();
    bool ok = true;
    const QByteArray got = exchange([] {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(got.isEmpty());
    EXPECT_GE(timer.elapsed(), 2 * kReplyTimeoutMs - 20);
    settle(100);
    EXPECT_EQ(noResponse, 1);
}

TEST_F(CommsOverPty, ReplyCutShortIsHandedOverAsItCame)
{
    const QByteArray reply = FakeComms::MowerFrame(0x07, 0x04, QByteArray(12, '\x01'));
    bool ok = false;
    const QByteArray got = exchange([&] { peer.Send(reply.left(9)); }, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(got, reply.left(9));
}

TEST_F(CommsOverPty, ClosedPortRefusesReadAndWriteAtOnceWithoutASignal)
{
    comms.Close();
    EXPECT_FALSE(comms.IsOpen());
    const QDeadlineTimer readTimeOut(kSatOutTimeoutMs);
    QByteArray reply("x");
    EXPECT_FALSE(comms.Write(kRequest));
    EXPECT_FALSE(comms.Read(&reply, kSatOutTimeoutMs));
    EXPECT_EQ(reply, QByteArray("x"));
    EXPECT_FALSE(readTimeOut.hasExpired()) << "the closed port's read waited for its time-out";
    settle(50);
    EXPECT_EQ(noResponse, 0);
    // And it opens again.
    EXPECT_TRUE(comms.Open(peer.DevicePath()));
}

TEST_F(CommsOverPty, UnplugIsReportedOncePerOpen)
{
    peer.Unplug();
    ASSERT_TRUE(waitUntil([this] { return unplugged > 0; }, kUnplugWaitMs));
    // Requests on the dead port do not report it again.
    QByteArray reply;
    comms.Write(kRequest);
    comms.Read(&reply, 50);
    comms.Read(&reply, 50);
    settle(200);
    EXPECT_EQ(unplugged, 1);
}

TEST_F(CommsOverPty, UnplugCountsWhateverErrorCameBeforeIt)
{
    // The port reports errors on the transport's thread; the slot is called directly
    // here to put other errors first.
    LogCapture log;
    comms.handlePortError(QSerialPort::ParityError);
    comms.handlePortError(QSerialPort::NoError);
    comms.handlePortError(QSerialPort::ResourceError);
    comms.handlePortError(QSerialPort::ResourceError);
    ASSERT_TRUE(waitUntil([this] { return unplugged > 0; }, kUnplugWaitMs));
    settle(50);
    EXPECT_EQ(unplugged, 1);
    EXPECT_TRUE(log.InOrder({"Serial error detected", "error code is 4", "Serial error detected", "error code is 9",
                             "Mower disconnected"}))
        << log.Text();
    EXPECT_EQ(log.Count("Mower disconnected"), 1) << log.Text();
    // A new open may report the next unplug.
    comms.Close();
    ASSERT_TRUE(comms.Open(peer.DevicePath()));
    comms.handlePortError(QSerialPort::ResourceError);
    EXPECT_TRUE(waitUntil([this] { return unplugged == 2; }, kUnplugWaitMs));
}

TEST_F(CommsOverPty, UnplugAndCloseAreLoggedAsTheTechnicianReadsThem)
{
    LogCapture log;
    peer.Unplug();
    ASSERT_TRUE(waitUntil([this] { return unplugged > 0; }, kUnplugWaitMs));
    EXPECT_TRUE(log.InOrder({"Serial error detected", "error code is 9", "Mower disconnected"})
                || log.InOrder({"Serial error detected", "error code is 8", "Mower disconnected"}))
        << log.Text();
    comms.Close();
    EXPECT_EQ(log.Count("Closing comm port."), 1) << log.Text();
}

TEST_F(CommsOverPty, OneReadErrorAloneIsNoUnplug)
{
    comms.handlePortError(QSerialPort::ReadError);
    settle(100);
    EXPECT_EQ(unplugged, 0);
}

TEST_F(CommsOverPty, UnplugWhileAReaderWaitsIsReported)
{
    comms.Write(kRequest);
    std::thread pull([this] {
        QThread::msleep(60);
        peer.Unplug();
    });
    QByteArray reply;
    EXPECT_FALSE(comms.Read(&reply, kReplyTimeoutMs));
    pull.join();
    ASSERT_TRUE(waitUntil([this] { return unplugged > 0; }, kUnplugWaitMs));
    settle(100);
    EXPECT_EQ(unplugged, 1);
}

TEST(CommsOpen, MissingDeviceFails)
{
    Comms comms;
    comms.start();
    LogCapture log;
    EXPECT_FALSE(comms.Open(QStringLiteral("/dev/yavo-no-such-port")));
    EXPECT_FALSE(comms.IsOpen());
    EXPECT_EQ(log.Count("(Comms) Failed to open comm port."), 1) << log.Text();
}

TEST(CommsStop, AReaderGivesUpAtOnceWhenTheTransportStops)
{
    PtyPeer peer;
    Comms comms;
    comms.start();
    ASSERT_TRUE(comms.Open(peer.DevicePath()));
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        QThread::msleep(50);
        stopped = true;
        comms.Stop();
    });
    const QDeadlineTimer readTimeOut(kSatOutTimeoutMs);
    QByteArray reply;
    EXPECT_FALSE(comms.Read(&reply, kSatOutTimeoutMs));
    // In this order: the stop, then the reader's return, then (never) its time-out.
    EXPECT_TRUE(stopped) << "the read ended before the transport stopped";
    EXPECT_FALSE(readTimeOut.hasExpired()) << "the read sat out its time-out after the stop";
    stopper.join();
}

} // namespace

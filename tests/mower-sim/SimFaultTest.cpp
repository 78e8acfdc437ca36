/*
 * Makes the simulated mower misbehave on chosen requests and checks what arrives at the other end,
 * what was still carried out and what the request log says. setFault binds a fault kind, a number
 * of requests and a parameter to a group and command; matching requests use it up and later ones
 * are answered normally. Tests that compare bytes fetch a sound battery reply before they arm the
 * fault. Further tests cover the log itself, broken input, and the symbolic link that leads to the
 * device.
 */
#include "SimLinkFixture.h"

#include "yavo_deployment.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using mowersim::FaultKind;
using mowersim::MowerSimConfig;
using mowersim::MowerState;
using mowersim::RequestLogEntry;

namespace {

class SimFaultTest : public SimLinkFixture
{
protected:
    // Has to be called before a fault is armed for the battery command, since its request would
    // use that fault up. It checks with EXPECT because a fatal assertion cannot be used in a
    // function that returns a value.
    QByteArray normalBatteryReply()
    {
        const QByteArray r = link.transact(0x07, 0x04);
        EXPECT_EQ(r.size(), 18);
        return r;
    }
    // Works on its own copy of the log. An empty log yields a default entry, so the caller's
    // checks fail in an orderly way instead of reading from an empty container.
    RequestLogEntry lastEntry() const
    {
        const auto log = sim_->requestLog();
        return log.empty() ? RequestLogEntry() : log.back();
    }
};

TEST_F(SimFaultTest, SilenceLosesTheReplyButCarriesOutTheRequest)
{
    sim().setFault(0x09, 0x18, FaultKind::Silence);
    EXPECT_TRUE(link.transact(0x09, 0x18, QByteArray::fromHex("01"), TestLink::kQuietMs).isEmpty());
    // The write took effect although the sender heard nothing. A missing reply therefore does not
    // prove that the request was not carried out.
    EXPECT_EQ(sim().state().region, 1);
    EXPECT_EQ(lastEntry().fault, FaultKind::Silence);
    EXPECT_FALSE(lastEntry().answered);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x09, 0x18, QByteArray::fromHex("00"))), 0x03) << "armed for one request only";
}

TEST_F(SimFaultTest, RefusalChangesNothing)
{
    // In contrast to Silence, the request is answered but not carried out, so the serial number
    // must not change.
    sim().setFault(0x0D, 0x03, FaultKind::Refusal);
    const QByteArray r = link.transact(0x0D, 0x03, QByteArray("1111111111"));
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(u8(r, 0), 0x04u);
    EXPECT_NE(sim().state().serial, QByteArray("1111111111"));
}

// Faults that spoil the reply's bytes, each against the unspoilt battery reply.
TEST_F(SimFaultTest, SpoiltReplies)
{
    const QByteArray normal = normalBatteryReply();
    struct {
        FaultKind kind;
        // Its meaning depends on the kind. For ShortReply it is the size of the whole reply, and 0
        // asks for half the payload.
        int param;
        std::function<void(const QByteArray &)> check;
    } cases[] = {
        {FaultKind::WrongGroup, 0,
         [&](const QByteArray &r) {
             ASSERT_EQ(r.size(), normal.size());
             EXPECT_NE(u8(r, 0), 0x07u);
             // The right side borrows the reply's own tail, so this line compares bytes 1 to 3
             // alone. The payload is compared next; the checksum is left out because it is
             // computed again over the changed group.
             EXPECT_EQ(r.mid(1), normal.mid(1, 3) + r.mid(4)) << "only the group differs";
             EXPECT_EQ(r.mid(4, 12), normal.mid(4, 12));
             EXPECT_TRUE(TestLink::checksumOk(r));
         }},
        {FaultKind::ShortReply, 0,
         [&](const QByteArray &r) {
             // The 12 payload bytes are halved to 6, which makes 4 + 6 + 2 = 12 bytes, and the
             // length field says 6 + 2 = 8. The result is a well-formed frame that is merely too
             // short for its command.
             ASSERT_EQ(r.size(), 12) << "header, half the payload, checksum";
             EXPECT_EQ(u16(r, 2), 8u);
             EXPECT_EQ(r.mid(4, 6), normal.mid(4, 6));
             EXPECT_TRUE(TestLink::checksumOk(r));
         }},
        {FaultKind::ShortReply, 14,
         [&](const QByteArray &r) {
             ASSERT_EQ(r.size(), 14);
             EXPECT_TRUE(TestLink::checksumOk(r));
         }},
        {FaultKind::ShortReply, 3, [&](const QByteArray &r) { EXPECT_EQ(r, normal.left(3)); }},
        {FaultKind::BadChecksum, 0,
         [&](const QByteArray &r) {
             ASSERT_EQ(r.size(), normal.size());
             EXPECT_EQ(r.left(16), normal.left(16));
             EXPECT_FALSE(TestLink::checksumOk(r));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(mowersim::faultKindName(c.kind)) + " " + std::to_string(c.param));
        sim().setFault(0x07, 0x04, c.kind, 1, c.param);
        // A fatal assertion inside the lambda leaves just the lambda. The loop goes on and the
        // remaining rows are still tried.
        c.check(link.transact(0x07, 0x04, {}, TestLink::kQuietMs));
        EXPECT_EQ(lastEntry().fault, c.kind);
        EXPECT_EQ(link.transact(0x07, 0x04), normal) << "the next reply is sound again";
    }
}

TEST_F(SimFaultTest, SplitReplyArrivesInChunksAndWhole)
{
    const QByteArray normal = normalBatteryReply();
    // Drops the write of the normal reply, which would otherwise be counted among the chunks
    // below.
    sim().clearWrittenChunks();
    sim().setFault(0x07, 0x04, FaultKind::SplitReply, 1, 4);
    link.send(0x07, 0x04);
    EXPECT_EQ(link.receive(), normal);
    // Waits for the second battery request because fetching the normal reply was the first. After
    // that the newest log entry is the split one, and its time can serve as the starting point.
    ASSERT_TRUE(sim().waitForRequests(0x07, 0x04, 2, kReplyTimeoutMs));
    const auto request = sim().requestLog().back().time;
    // The mower's own record of its writes: chunks of four, each at least one gap after
    // the one before it was due. How the other end's reads gather them is up to the
    // machine's load.
    const std::vector<mowersim::WrittenChunk> chunks = sim().writtenChunks();
    // Eighteen bytes in chunks of four give four full chunks and a last one of two.
    ASSERT_EQ(chunks.size(), 5u);
    QByteArray joined;
    for (size_t i = 0; i < chunks.size(); ++i) {
        EXPECT_EQ(chunks[i].bytes.size(), i + 1 < chunks.size() ? 4 : 2) << i;
        // Checks a lower limit alone: the chunk with index 3 may not leave before three gaps have
        // passed since the request. A slow machine makes chunks later, never too early.
        EXPECT_GE(chunks[i].time - request, std::chrono::milliseconds(int(i) * mowersim::kChunkGapMs)) << i;
        joined += chunks[i].bytes;
    }
    EXPECT_EQ(joined, normal);
}

TEST_F(SimFaultTest, DelayedReplyComesLate)
{
    const QByteArray normal = normalBatteryReply();
    sim().setFault(0x07, 0x04, FaultKind::DelayedReply, 1, 400);
    link.send(0x07, 0x04);
    // The reply is due after 400 ms, so 250 ms of silence shows the delay and leaves room for
    // scheduling. Sending and receiving are separate calls so that both checks watch the same
    // reply.
    EXPECT_TRUE(link.drain(250).isEmpty());
    EXPECT_EQ(link.receive(), normal);
}

TEST_F(SimFaultTest, SurplusBytesFollowTheReplyAtOnce)
{
    const QByteArray normal = normalBatteryReply();
    sim().setFault(0x07, 0x04, FaultKind::SurplusBytes);
    link.send(0x07, 0x04);
    const QByteArray all = link.drain(TestLink::kQuietMs);
    ASSERT_EQ(all.size(), normal.size() + 6);
    EXPECT_EQ(all.left(normal.size()), normal);
    // The six surplus bytes begin right behind the 18 of the reply and look like a refusal, so a
    // reader that does not clear its input could take them for the next answer.
    EXPECT_EQ(u8(all, normal.size()), 0x04u);
}

TEST_F(SimFaultTest, StaleBytesArriveAfterTheReplyAndWaitForTheNextRequest)
{
    const QByteArray normal = normalBatteryReply();
    sim().setFault(0x07, 0x04, FaultKind::StaleBytes);
    EXPECT_EQ(link.transact(0x07, 0x04), normal);
    // Waits for the delay of the stale bytes and the quiet time on top, since they are sent some
    // time after the reply that transact has already returned.
    const QByteArray stale = link.drain(mowersim::kStaleDelayMs + TestLink::kQuietMs);
    ASSERT_EQ(stale.size(), 6);
    EXPECT_EQ(u8(stale, 0), 0x04u);
}

TEST_F(SimFaultTest, FaultCountAndAnyRequest)
{
    sim().setFault(0x07, 0x04, FaultKind::Silence, 2);
    EXPECT_EQ(sim().pendingFaultCount(0x07, 0x04), 2);
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, TestLink::kQuietMs).isEmpty());
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, TestLink::kQuietMs).isEmpty());
    EXPECT_EQ(sim().pendingFaultCount(0x07, 0x04), 0);
    EXPECT_EQ(link.transact(0x07, 0x04).size(), 18);

    // Both faults match the next battery request, but only the command's own is used up. The
    // general one remains for the version request after it, and the second version request is
    // normal again.
    sim().setFaultOnAnyRequest(FaultKind::Refusal, 1);
    sim().setFault(0x07, 0x04, FaultKind::Silence, 1);
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, TestLink::kQuietMs).isEmpty()) << "the command's own fault wins";
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x10)), 0x04);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x10)), 0x07);
}

TEST_F(SimFaultTest, UnplugTakesTheDeviceAwayAndReplugBringsANewOne)
{
    sim().setFault(0x07, 0x04, FaultKind::Unplug);
    link.send(0x07, 0x04);
    EXPECT_TRUE(link.hungUp(kReplyTimeoutMs));
    EXPECT_FALSE(sim().isPlugged());
    EXPECT_TRUE(sim().devicePath().isEmpty());
    // The old terminal is gone for good, so the link must be closed and opened again on the path
    // that replug provides.
    link.close();
    ASSERT_TRUE(sim().replug());
    ASSERT_FALSE(sim().devicePath().isEmpty());
    ASSERT_TRUE(link.open(sim().devicePath()));
    EXPECT_EQ(link.transact(0x07, 0x04).size(), 18);
}

TEST_F(SimFaultTest, UnplugFromTheTestHangsUpTheTerminal)
{
    sim().unplug();
    EXPECT_TRUE(link.hungUp(kReplyTimeoutMs));
}

TEST_F(SimFaultTest, RebootIsSilentForItsTimeAndIgnoresWhatComes)
{
    // The parameter is the length of the silence in milliseconds. The waits of 150, 100 and 50 ms
    // below add up to 300 and so are meant to fit within it.
    sim().setFault(0x07, 0x04, FaultKind::Reboot, 1, 400);
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, 150).isEmpty());
    EXPECT_TRUE(sim().isRebooting());
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, 100).isEmpty()) << "answered while rebooting";
    EXPECT_FALSE(link.hungUp(50)) << "a reboot keeps the terminal open";
    QElapsedTimer timer;
    timer.start();
    // Polls until the restart is over, with a time limit so that a mower that never comes back
    // fails the test instead of hanging it. drain provides the pause between two looks.
    while (sim().isRebooting() && timer.elapsed() < kReplyTimeoutMs)
        link.drain(20);
    EXPECT_FALSE(sim().isRebooting());
    EXPECT_EQ(link.transact(0x07, 0x04).size(), 18);
    EXPECT_EQ(sim().rebootCount(), 1);
    const auto log = sim().requestLog();
    ASSERT_GE(log.size(), 3u);
    // The last entry is the request answered after the restart; the one before it arrived during
    // the silence. It is logged but marked as ignored.
    EXPECT_TRUE(log[log.size() - 2].ignored);
}

TEST_F(SimFaultTest, RebootRequestIsAcknowledgedThenTheMowerGoesSilent)
{
    EXPECT_EQ(TestLink::groupOf(link.transact(0x09, 0x10, QByteArray::fromHex("01"))), 0x03);
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, 100).isEmpty());
    EXPECT_EQ(sim().rebootCount(), 1);
}

// After a restart the session is gone: the tool has to authenticate again.
TEST_F(SimFaultTest, RebootEndsTheSession)
{
    MowerSimConfig config = simConfig();
    config.requireAuthentication = true;
    config.rebootSilenceMs = 200;
    startSim(config);
    ASSERT_TRUE(link.open(sim().devicePath()));
    ASSERT_TRUE(link.handshake(1));
    ASSERT_EQ(link.receive().size(), 6);
    ASSERT_TRUE(sim().waitForAuthenticated(kReplyTimeoutMs));
    sim().reboot();
    EXPECT_FALSE(sim().isAuthenticated());
    // Outlasts the 200 ms of restart silence. The refusal that follows is then due to the lost
    // session and not to the restart.
    link.drain(300);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x04);
    ASSERT_TRUE(link.handshake(1));
    EXPECT_EQ(link.receive().size(), 6);
}

TEST_F(SimFaultTest, EveryFaultKindHasAName)
{
    // The kinds are listed by hand, so a new one has to be added here as well to be covered.
    for (FaultKind k : {FaultKind::None, FaultKind::Silence, FaultKind::Refusal, FaultKind::WrongGroup,
                        FaultKind::ShortReply, FaultKind::BadChecksum, FaultKind::SplitReply, FaultKind::DelayedReply,
                        FaultKind::SurplusBytes, FaultKind::StaleBytes, FaultKind::Unplug, FaultKind::Reboot})
        EXPECT_STRNE(mowersim::faultKindName(k), "?");
}

class SimRequestLogTest : public SimLinkFixture
{
protected:
    MowerSimConfig simConfig() const override
    {
        MowerSimConfig config = SimLinkFixture::simConfig();
        // Short enough that a frame left unfinished is given up well within the 250 ms the test
        // below waits.
        config.partialFrameTimeoutMs = 100;
        return config;
    }
};

TEST_F(SimRequestLogTest, LogsEveryRequestAsReceivedWithItsTime)
{
    expectCleanRequests_ = false;
    const QByteArray good = TestLink::frame(0x07, 0x04);
    QByteArray bad = TestLink::frame(0x09, 0x18, QByteArray::fromHex("01"));
    // Flips one bit in the checksum and leaves the rest intact, so the log can still show the
    // group, the command and the payload.
    bad[bad.size() - 1] = char(bad[bad.size() - 1] ^ 0x10);
    link.sendRaw(good);
    ASSERT_EQ(link.receive().size(), 18);
    link.sendRaw(bad);
    const QByteArray refused = link.receive();
    ASSERT_EQ(refused.size(), 6);
    EXPECT_EQ(u8(refused, 0), 0x04u) << "a damaged request is refused";
    EXPECT_EQ(sim().state().region, 0) << "and not carried out";
    // The length includes the two checksum bytes and so cannot be 0. Such a header gets no reply,
    // not even a refusal, and must not swallow the start of the request that follows.
    link.sendRaw(QByteArray::fromHex("07040000")); // a length no request has
    EXPECT_TRUE(link.drain(50).isEmpty());
    ASSERT_EQ(link.transact(0x07, 0x10).size(), 23) << "the stream is in step again";

    const auto log = sim().requestLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].frame, good);
    EXPECT_TRUE(log[0].checksumOk);
    EXPECT_TRUE(log[0].answered);
    EXPECT_EQ(log[1].frame, bad);
    EXPECT_FALSE(log[1].checksumOk);
    EXPECT_EQ(log[1].payload, QByteArray::fromHex("01"));
    EXPECT_TRUE(log[2].malformed);
    EXPECT_EQ(log[3].group, 0x07);
    EXPECT_EQ(log[3].command, 0x10);
    for (size_t i = 1; i < log.size(); ++i)
        EXPECT_LE(log[i - 1].time, log[i].time);
    EXPECT_EQ(sim().badChecksumCount(), 1);
    EXPECT_EQ(sim().malformedCount(), 1);
    EXPECT_EQ(sim().requestCount(0x07, 0x04), 1);
    // The log has four entries but three requests are counted: the damaged one counts, the
    // malformed one does not, although its first two bytes name the battery command.
    EXPECT_EQ(sim().totalRequestCount(), 3);
    sim().clearRequestLog();
    EXPECT_TRUE(sim().requestLog().empty());
}

TEST_F(SimRequestLogTest, AStoppedFrameIsThrownAwayAfterItsTimeOut)
{
    expectCleanRequests_ = false;
    // Three bytes end in the middle of the header. If they were kept, the next request would be
    // appended to them and read with a false length.
    link.sendRaw(QByteArray::fromHex("070400"));
    EXPECT_TRUE(link.drain(250).isEmpty());
    EXPECT_EQ(sim().malformedCount(), 1);
    EXPECT_EQ(link.transact(0x07, 0x04).size(), 18);
}

TEST_F(SimRequestLogTest, WaitForRequestsSeesRequestsFromAnotherThread)
{
    // Nothing has been sent yet, so the wait has to run out and return false.
    EXPECT_FALSE(sim().waitForRequests(0x07, 0x04, 1, 50));
    link.send(0x07, 0x04);
    EXPECT_TRUE(sim().waitForRequests(0x07, 0x04, 1, kReplyTimeoutMs));
}

class SimLinkPathTest : public MowerSimFixture
{
protected:
    void SetUp() override
    {
        // The simulator must not start on its own, because the link path has to be in its
        // configuration first. Each test starts it with startSim(withLink()).
        autoStart_ = false;
        ASSERT_TRUE(dir.isValid());
        linkPath = dir.filePath(QStringLiteral("yavo-mower"));
    }
    MowerSimConfig withLink() const
    {
        MowerSimConfig config = simConfig();
        config.linkPath = linkPath;
        return config;
    }
    QTemporaryDir dir;
    QString linkPath;
};

TEST_F(SimLinkPathTest, LinkFollowsTheDeviceAndGoesAwayWithTheSimulator)
{
    startSim(withLink());
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), sim().devicePath());
    EXPECT_EQ(sim().portName(), linkPath);
    TestLink link;
    ASSERT_TRUE(link.open(linkPath));
    sim().unplug();
    link.close();
    ASSERT_TRUE(sim().replug());
    // The link has to be set anew after replug, since the device behind it is a different one. A
    // user of the link path can open the same name as before.
    EXPECT_EQ(QFileInfo(linkPath).symLinkTarget(), sim().devicePath());
    ASSERT_TRUE(link.open(linkPath));
    // No handshake was made, so a refusal is the expected answer; it is enough to prove that the
    // link leads to a living mower.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x04) << "answers again (and wants a handshake)";
    stopSim();
    EXPECT_FALSE(QFileInfo(linkPath).isSymLink());
}

TEST_F(SimLinkPathTest, ARealFileIsNeverReplaced)
{
    {
        // The inner block closes the file before the simulator starts, so its content is on disk
        // when the link path is found occupied.
        QFile file(linkPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    startSim(withLink());
    // Stopping normally removes the link, so the content is read after both steps: neither the
    // start nor the stop may touch a regular file.
    stopSim();
    QFile file(linkPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

} // namespace

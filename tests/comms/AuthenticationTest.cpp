/*
 * Checks the handshake, the seed cipher, the wait for the button and the coding of serial numbers
 * over a fake link. A test queues the mower's replies in the order in which they will be read,
 * runs a command, then compares its result with the frames written and, in some tests, with the
 * log. Authenticate sends four requests with a reply to each, then a closing frame whose reply is
 * not read. The fixture sets pauses to zero and time-outs to 100 ms; the cancel test restores a
 * long pause.
 */
#include "comms/ALM_Commands.h"
#include "comms/EncipherSeed.h"
#include "support/FakeComms.h"

#include "LogCapture.h"

#include "yavo_deployment.h"
#include "yavo_test_settings.h"

#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

QByteArray be(unsigned long long value, int width)
{
    // Most significant byte first: 0x12345678 at width 4 gives 12 34 56 78, and at width 2 gives
    // 56 78, as the higher bytes are dropped.
    QByteArray out;
    for (int i = width - 1; i >= 0; --i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
    return out;
}

const QByteArray kAck = FakeComms::MowerFrame(0x03, 0x01);
const QByteArray kRefusal = FakeComms::MowerFrame(0x04, 0x01);
// The explicit length of 10 keeps the closing NUL as a tenth payload byte; Revision() is still
// expected to be the nine characters before it.
const QByteArray kRevision = FakeComms::MowerFrame(0x0E, 0x03, QByteArray("A1.04.027\0", 10));
constexpr quint32 kSeed = 0x12345678;
const QByteArray kSeedReply = FakeComms::MowerFrame(0x0E, 0x01, hex("12345678"));

class Authentication : public ::testing::Test
{
protected:
    Authentication()
        : link(&fake)
        , commands(&link)
    {
        CommandTimings fast;
        fast.stepPauseMs = 0;
        fast.closePauseMs = 0;
        fast.replyTimeoutMs = 100;
        fast.buttonTimeoutMs = 100;
        commands.SetTimings(fast);
    }

    // The replies to steps one to four, in reading order. The closing frame gets none, so a fifth
    // read would find the queue empty.
    void queueHandshake()
    {
        fake.QueueReply(kAck);
        fake.QueueReply(kRevision);
        fake.QueueReply(kSeedReply);
        fake.QueueReply(kAck);
    }

    // Runs the handshake for a type; the command set then follows that type's coding.
    void authenticateAs(E_ALM_Type type)
    {
        queueHandshake();
        ASSERT_TRUE(commands.Authenticate(type));
        fake.ClearWritten();
    }

    // The order of these members matters, as they are built in the order of declaration. commands
    // is given the address of the link pointer, so link has to stay in place for as long as
    // commands uses it.
    FakeComms fake;
    I_Comms *link;
    ALM_Commands commands;
};

TEST_F(Authentication, SendsTheFourStepsAndTheClosingFrameWithoutReadingAReplyToIt)
{
    queueHandshake();
    ASSERT_TRUE(commands.Authenticate(ALM_OSTREL_S));
    quint32 y = kSeed, z = kSeed;
    EncipherSeed(y, z, ALM_OSTREL_S);
    const QList<QByteArray> expected = {
        FakeComms::MowerFrame(0x01, 0x01, be(deployment::MOWER_SESSION_REQUEST_VALUE_NUM, 4)),
        FakeComms::MowerFrame(0x0E, 0x03),
        FakeComms::MowerFrame(0x0E, 0x01),
        FakeComms::MowerFrame(0x0E, 0x02, be(y, 4) + be(z, 4)),
        FakeComms::MowerFrame(0x03, 0x01, be(deployment::MOWER_CLOSING_VALUE_NUM, 2)),
    };
    EXPECT_EQ(fake.Written(), expected);
    // The length field counts the payload and the two checksum bytes: 4 + 4 + 2 = 10, hence 000a.
    EXPECT_EQ(fake.Written().at(3).mid(2, 2).toHex(), QByteArray("000a"));
    // Five frames went out and four replies were read, so nothing waited for an answer to the
    // closing frame.
    EXPECT_EQ(fake.ReadCount(), 4);
    EXPECT_EQ(commands.Revision(), QString("A1.04.027"));
    EXPECT_EQ(commands.MowerType(), ALM_OSTREL_S);
}

TEST_F(Authentication, LogsEveryStepAndTheRevision)
{
    LogCapture log;
    queueHandshake();
    ASSERT_TRUE(commands.Authenticate(ALM_OSTREL_S));
    EXPECT_TRUE(log.InOrder({"Authentication step 1: OK.", "Mower revision: A1.04.027", "Authentication step 2: OK.",
                             "Authentication step 3: OK.", "Authentication step 4: OK."}))
        << log.Text();
}

// One way to spoil a single step. An empty reply stands for a mower that stays silent; name
// becomes the test's name and must be unique.
struct RefusedStep {
    const char *name;
    int step;         // 1 to 4: the reply of this step is spoilt
    QByteArray reply; // what comes instead
    const char *message;
};

class RefusedAt : public Authentication, public ::testing::WithParamInterface<RefusedStep> {};

TEST_P(RefusedAt, EndsTheHandshakeThereWithoutAnotherFrame)
{
    const RefusedStep c = GetParam();
    const QByteArray good[4] = {kAck, kRevision, kSeedReply, kAck};
    // The replies after the spoilt one are still good. A handshake that wrongly went on would get
    // its answers and give itself away by the extra frames.
    for (int i = 0; i < 4; ++i)
        fake.QueueReply(i + 1 == c.step ? c.reply : good[i]);
    LogCapture log;
    EXPECT_FALSE(commands.Authenticate(ALM_OSTREL_M));
    EXPECT_EQ(fake.Written().size(), c.step);
    EXPECT_EQ(log.Count(c.message), 1) << log.Text();
    for (int step = 1; step <= 4; ++step)
        EXPECT_EQ(log.Has(QStringLiteral("Authentication step %1: OK.").arg(step)), step < c.step) << log.Text();
}

// The refused revision and seed carry payloads of sufficient length, so it is the group 0x04 that
// must end the step. AB makes a revision reply of 8 bytes and 123456 a seed reply of 9, each one
// byte under the smallest accepted size.
INSTANTIATE_TEST_SUITE_P(Table, RefusedAt, ::testing::Values(
    RefusedStep{"SessionRefused", 1, kRefusal, "Authentication request fail."},
    RefusedStep{"SessionSilent", 1, QByteArray(), "Authentication request fail."},
    RefusedStep{"SessionBadChecksum", 1, hex("030100020000"), "Authentication request fail."},
    RefusedStep{"RevisionRefused", 2, FakeComms::MowerFrame(0x04, 0x03, QByteArray(10, 'x')),
                "Failed to request authentication."},
    RefusedStep{"RevisionOfEightBytes", 2, FakeComms::MowerFrame(0x0E, 0x03, "AB"), "Failed to request authentication."},
    RefusedStep{"SeedRefused", 3, FakeComms::MowerFrame(0x04, 0x01, hex("12345678")),
                "Failed to get authentication key seed."},
    RefusedStep{"SeedTooShort", 3, FakeComms::MowerFrame(0x0E, 0x01, hex("123456")),
                "Failed to get authentication key seed."},
    RefusedStep{"SeedSilent", 3, QByteArray(), "Failed to get authentication key seed."},
    RefusedStep{"AnswerRefused", 4, kRefusal, "Failed to write public key."},
    RefusedStep{"AnswerSilent", 4, QByteArray(), "Failed to write public key."}),
    [](const ::testing::TestParamInfo<RefusedStep> &info) { return std::string(info.param.name); });

TEST_F(Authentication, TakesTheSmallestRepliesEachStepMaySend)
{
    // Nine bytes of revision reply carry three characters before the checksum, ten of
    // seed reply the whole seed.
    fake.QueueReply(kAck);
    fake.QueueReply(FakeComms::MowerFrame(0x0E, 0x03, "A1."));
    fake.QueueReply(FakeComms::MowerFrame(0x0E, 0x01, hex("12345678")));
    fake.QueueReply(kAck);
    ASSERT_TRUE(commands.Authenticate(ALM_OSTREL_S));
    EXPECT_EQ(commands.Revision(), QString("A1."));
    quint32 y = kSeed, z = kSeed;
    EncipherSeed(y, z, ALM_OSTREL_S);
    // The right answer needs the whole seed, whose last byte sits directly before the checksum
    // here.
    EXPECT_EQ(fake.Written().at(3), FakeComms::MowerFrame(0x0E, 0x02, be(y, 4) + be(z, 4)));
}

TEST_F(Authentication, RevisionIsCutToNineCharactersOrFiveForTheRModel)
{
    const QByteArray full = FakeComms::MowerFrame(0x0E, 0x03, QByteArray("ABCDEFGHIJKLMNOP"));
    struct Case {
        E_ALM_Type type;
        const char *expected;
    };
    for (const Case &c : {Case{ALM_OSTREL_S, "ABCDEFGHI"}, Case{ALM_OSTREL_R, "ABCDE"}, Case{ALM_NONE, "ABCDEFGHI"}}) {
        fake.QueueReply(kAck);
        fake.QueueReply(full);
        // The revision is stored at step two, so a refusal at step three ends the pass early and
        // leaves the queue empty for the next type.
        fake.QueueReply(kRefusal);
        EXPECT_FALSE(commands.Authenticate(c.type));
        EXPECT_EQ(commands.Revision(), QString(c.expected)) << c.type;
    }
}

TEST_F(Authentication, RevisionIsStoredEvenWhenStepTwoIsRefusedButNeverReadPastTheReply)
{
    // A refusal that carries text is logged and stored, like the mower's own revision.
    fake.QueueReply(kAck);
    fake.QueueReply(FakeComms::MowerFrame(0x04, 0x03, "XY"));
    EXPECT_FALSE(commands.Authenticate(ALM_OSTREL_S));
    EXPECT_EQ(commands.Revision(), QString("XY"));
    // Text that runs into the checksum bytes is cut at the end of the payload.
    fake.QueueReply(kAck);
    fake.QueueReply(FakeComms::MowerFrame(0x0E, 0x03, "R7"));
    EXPECT_FALSE(commands.Authenticate(ALM_OSTREL_S));
    EXPECT_EQ(commands.Revision(), QString("R7"));
}

TEST_F(Authentication, TypeTwoUsesKeyAAndEveryOtherTypeKeyB)
{
    // Enciphers the same seed for a given type and packs both halves into one number, y in the
    // upper 32 bits. y is widened first, as a 32-bit value cannot be shifted by 32.
    auto answer = [](E_ALM_Type type) {
        quint32 y = kSeed, z = kSeed;
        EncipherSeed(y, z, type);
        return (quint64(y) << 32) | z;
    };
    const quint64 keyB = answer(ALM_OSTREL_S);
    EXPECT_NE(answer(ALM_OSTREL_R), keyB);
    for (E_ALM_Type t : {ALM_NONE, ALM_OSTREL_M, ALM_ZARBE_TKV40, ALM_ZARBE_TKV70, ALM_OSTREL_XK30, ALM_OSTREL_SK50,
                         ALM_OSTREL_MK70})
        EXPECT_EQ(answer(t), keyB) << t;
    // Without this check, a cipher that left the seed unchanged for these types would pass the
    // comparisons above.
    EXPECT_NE(answer(ALM_OSTREL_S), (quint64(kSeed) << 32) | kSeed);
}

TEST(EncipherSeedKnownAnswers, MatchTheDevelopmentDeployment)
{
    // The expected values belong to one set of deployment values, so a build against another
    // directory skips the test instead of failing it.
    if (!QByteArray(test_settings::kDeploymentDir).endsWith("/deploy/development"))
        GTEST_SKIP() << "the known answers belong to the development deployment";
    struct Case {
        quint32 seed;
        E_ALM_Type type;
        quint32 y, z;
    };
    // Worked out apart from this code, from the cipher's description and the
    // development values.
    const Case cases[] = {
        {0x00000000, ALM_OSTREL_R, 0x2b327827, 0x22046005}, {0x00000000, ALM_OSTREL_S, 0x1bb65477, 0xa53a6528},
        {0x12345678, ALM_OSTREL_R, 0xa0c5f9fa, 0x1083e503}, {0x12345678, ALM_OSTREL_S, 0xfeefda95, 0xd56b797e},
        {0xffffffff, ALM_OSTREL_R, 0xb3b8bad6, 0x1a416d67}, {0xffffffff, ALM_OSTREL_MK70, 0x5bf96258, 0x6b18872f},
    };
    for (const Case &c : cases) {
        quint32 y = c.seed, z = c.seed;
        EncipherSeed(y, z, c.type);
        EXPECT_EQ(y, c.y) << std::hex << c.seed << " type " << c.type;
        EXPECT_EQ(z, c.z) << std::hex << c.seed << " type " << c.type;
    }
}

struct ButtonCase {
    const char *name;
    QByteArray reply;
    bool pressed;
};

class ButtonWait : public Authentication, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ButtonWait, AcceptsOnlyAnAcknowledgement)
{
    fake.QueueReply(GetParam().reply);
    LogCapture log;
    EXPECT_EQ(commands.WaitForButtonPress(), GetParam().pressed);
    EXPECT_TRUE(fake.Written().isEmpty());
    // The success line keeps its old spelling.
    EXPECT_EQ(log.Has("Authenication success."), GetParam().pressed) << log.Text();
    EXPECT_EQ(log.Has("Authentication failure."), !GetParam().pressed) << log.Text();
}

// The two-byte case has an acknowledgement's group and command but no length or checksum, so
// matching the first two bytes is not enough.
INSTANTIATE_TEST_SUITE_P(Table, ButtonWait, ::testing::Values(
    ButtonCase{"Ack", kAck, true},
    ButtonCase{"Refusal", kRefusal, false},
    ButtonCase{"AckOfTwoBytes", hex("0301"), false},
    ButtonCase{"AckWithBadChecksum", hex("030100020000"), false},
    ButtonCase{"Nothing", QByteArray(), false}),
    [](const ::testing::TestParamInfo<ButtonCase> &info) { return std::string(info.param.name); });

TEST_F(Authentication, RModelSerialNumberTravelsAsBinaryDigits)
{
    authenticateAs(ALM_OSTREL_R);
    fake.QueueReply(kAck);
    ASSERT_TRUE(commands.WriteSerialNumber("1234567890"));
    // Each digit travels as its value, not its character: '1' becomes 01 and the final '0' becomes
    // 00.
    EXPECT_EQ(fake.LastWritten(), FakeComms::MowerFrame(0x0D, 0x03, hex("01020304050607080900")));

    // This type's identity reply holds the ten digits from payload offset 4; reading must turn
    // them back into characters and terminate the string.
    QByteArray p(69, '\0');
    p.replace(4, 10, hex("01020304050607080900"));
    fake.QueueReply(FakeComms::MowerFrame(0x0D, 0x02, p));
    IdentityInfo identity;
    ASSERT_TRUE(commands.GetIdentityR(identity));
    EXPECT_STREQ(identity.serialNumber, "1234567890");
}

TEST_F(Authentication, RModelSerialNumberOtherThanTenDigitsIsRefusedUnsent)
{
    authenticateAs(ALM_OSTREL_R);
    // Too short, too long, a letter, empty and a space: both length and content are checked before
    // a frame is written.
    for (const char *bad : {"123456789", "12345678901", "12345A7890", "", "1234 67890"})
        EXPECT_FALSE(commands.WriteSerialNumber(bad)) << bad;
    EXPECT_FALSE(commands.WriteSerialNumber(nullptr));
    EXPECT_TRUE(fake.Written().isEmpty());
}

TEST_F(Authentication, OtherModelsSendTheSerialNumberCharacters)
{
    authenticateAs(ALM_OSTREL_SK50);
    fake.QueueReply(kAck);
    ASSERT_TRUE(commands.WriteSerialNumber("1234567890"));
    EXPECT_EQ(fake.LastWritten(), FakeComms::MowerFrame(0x0D, 0x03, QByteArray("1234567890")));
}

TEST_F(Authentication, CancelEndsAHandshakeInItsPause)
{
    // A pause long enough that a handshake which sat it out is told apart on the
    // busiest machine.
    CommandTimings slow = commands.Timings();
    slow.stepPauseMs = 60000;
    commands.SetTimings(slow);
    queueHandshake();
    std::atomic<bool> cancelled{false};
    std::thread canceller([this, &cancelled] {
        QThread::msleep(50);
        // Set before Cancel(), so that a handshake ended by the cancel finds the flag true.
        cancelled = true;
        commands.Cancel();
    });
    // Started before the pause, so it runs out no later than the pause does.
    const QDeadlineTimer pauseEnd(slow.stepPauseMs);
    EXPECT_FALSE(commands.Authenticate(ALM_OSTREL_S));
    // In this order: the cancel, then the handshake's end, then (never) the pause's end.
    EXPECT_TRUE(cancelled) << "the handshake ended before it was cancelled";
    EXPECT_FALSE(pauseEnd.hasExpired()) << "the handshake sat out its pause";
    // The checks above do not leave the test when they fail, so the join is reached; destroying a
    // thread that is still joinable would end the program.
    canceller.join();
    // The session request alone went out: the pause after step one was cut short and step two
    // never began.
    EXPECT_EQ(fake.Written().size(), 1);
}

} // namespace

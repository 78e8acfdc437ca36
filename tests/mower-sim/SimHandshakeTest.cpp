/*
 * Plays the tool's side of the session handshake against a simulated mower and checks which step
 * opens, refuses or closes a session. The full path runs in a fixed order: session value, seed
 * request, answer computed from the seed, closing value, then a button press the mower reports
 * unasked. Tests either let TestLink's handshake run that path or send its frames one by one to
 * break a single step. Replies are judged by their first byte: 0x04 is a refusal, 0x03 an
 * acceptance, and a data reply repeats the request's group.
 */
#include "TestLink.h"

#include "support/MowerSimFixture.h"
#include "yavo_deployment.h"

using mowersim::MowerSimConfig;

namespace {

class SimHandshakeTest : public MowerSimFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the link opens the device path of the
        // simulator it provides.
        MowerSimFixture::SetUp();
        ASSERT_TRUE(link.open(sim().devicePath()));
    }
    QByteArray sessionValue() const { return TestLink::be32(uint32_t(deployment::MOWER_SESSION_REQUEST_VALUE_NUM)); }

    TestLink link;
};

class SimHandshakePerType : public SimHandshakeTest, public ::testing::WithParamInterface<int>
{
protected:
    // Changes nothing but the type in the base configuration, so a failure under one parameter
    // points to the model.
    MowerSimConfig simConfig() const override
    {
        MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = GetParam();
        return config;
    }
};

TEST_P(SimHandshakePerType, RightAnswerThenButtonPressOpensTheSession)
{
    QString failure;
    ASSERT_TRUE(link.handshake(GetParam(), &failure)) << failure.toStdString();
    // The press arrives without a request, so it is received rather than transacted. Left unread,
    // it could be taken for the reply to the identity request below.
    const QByteArray press = link.receive(kReplyTimeoutMs);
    ASSERT_GE(press.size(), 3);
    EXPECT_EQ(uint8_t(press[0]), 0x03);
    EXPECT_TRUE(sim().waitForAuthenticated(kReplyTimeoutMs));
    const QByteArray identity = link.transact(0x0D, 0x02);
    ASSERT_GE(identity.size(), 50);
    EXPECT_EQ(uint8_t(identity[0]), 0x0D);
    EXPECT_TRUE(TestLink::checksumOk(identity));
}

// Key A serves the R model, key B the rest: an answer under the other key is refused.
TEST_P(SimHandshakePerType, AnswerUnderTheOtherModelsKeyIsRefused)
{
    ASSERT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
    const QByteArray seedReply = link.transact(0x0E, 0x01);
    ASSERT_EQ(seedReply.size(), 10);
    // The seed is big-endian in bytes 4 to 7. Each byte goes through uint8_t first, since a signed
    // char of 0x80 would widen to 0xFFFFFF80 and overwrite the higher bytes.
    const uint32_t seed = (uint32_t(uint8_t(seedReply[4])) << 24) | (uint32_t(uint8_t(seedReply[5])) << 16)
                          | (uint32_t(uint8_t(seedReply[6])) << 8) | uint8_t(seedReply[7]);
    uint32_t first = 0, second = 0;
    // Picks a type from the other key group: parameter 2, the R model, answers as type 1, and
    // parameter 5 answers as type 2.
    TestLink::answerFor(seed, GetParam() == 2 ? 1 : 2, first, second);
    const QByteArray r = link.transact(0x0E, 0x02, TestLink::be32(first) + TestLink::be32(second));
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(uint8_t(r[0]), 0x04);
    EXPECT_FALSE(sim().isAuthenticated());
}

// Range leaves out its end, so the types run from 1 to 8.
INSTANTIATE_TEST_SUITE_P(AllModels, SimHandshakePerType, ::testing::Range(1, 9));

TEST_F(SimHandshakeTest, WrongSessionValueIsRefused)
{
    // Flipping the lowest bit gives a wrong value whatever the deployment's value is.
    const QByteArray r = link.transact(0x01, 0x01, TestLink::be32(uint32_t(deployment::MOWER_SESSION_REQUEST_VALUE_NUM) ^ 1));
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(uint8_t(r[0]), 0x04);
    // Without an open session the mower hands out no seed either.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0E, 0x01)), 0x04);
}

TEST_F(SimHandshakeTest, RequestsBeforeTheButtonPressAreRefused)
{
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x04) << "no session at all";
    // A negative delay keeps the simulator from pressing by itself. It is set before the
    // handshake, whose end would otherwise start the press.
    sim().setButtonDelay(-1);
    ASSERT_TRUE(link.handshake(1));
    EXPECT_TRUE(link.drain(TestLink::kQuietMs).isEmpty()) << "button press although it should never come";
    EXPECT_TRUE(sim().isAwaitingButtons());
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x04) << "handshake done, buttons not pressed";
}

TEST_F(SimHandshakeTest, ButtonsPressedByTheTestAfterTheHandshake)
{
    sim().setButtonDelay(-1);
    ASSERT_TRUE(link.handshake(1));
    // Silence here proves that the frame received below comes from pressButtons and not from the
    // handshake.
    ASSERT_TRUE(link.drain(TestLink::kQuietMs).isEmpty());
    sim().pressButtons();
    const QByteArray press = link.receive();
    ASSERT_EQ(press.size(), 6);
    EXPECT_EQ(uint8_t(press[0]), 0x03);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x07);
}

TEST_F(SimHandshakeTest, ButtonPressWaitsForTheConfiguredDelay)
{
    MowerSimConfig config = simConfig();
    config.buttonDelayMs = 400;
    startSim(config);
    // The link from SetUp belongs to the simulator that ran before startSim, so it is opened again
    // on the new one's path.
    ASSERT_TRUE(link.open(sim().devicePath()));
    ASSERT_TRUE(link.handshake(1));
    // Listening for 250 ms ends before the 400 ms delay does, and the press then falls within the
    // reply timeout.
    EXPECT_TRUE(link.drain(250).isEmpty()) << "pressed before its delay";
    EXPECT_EQ(link.receive(kReplyTimeoutMs).size(), 6);
}

TEST_F(SimHandshakeTest, WrongClosingValueGetsNoButtonPress)
{
    ASSERT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
    const QByteArray seedReply = link.transact(0x0E, 0x01);
    const uint32_t seed = (uint32_t(uint8_t(seedReply[4])) << 24) | (uint32_t(uint8_t(seedReply[5])) << 16)
                          | (uint32_t(uint8_t(seedReply[6])) << 8) | uint8_t(seedReply[7]);
    uint32_t first = 0, second = 0;
    TestLink::answerFor(seed, 1, first, second);
    // The answer must be accepted first, so that the silence below can be due to the closing value
    // alone.
    ASSERT_EQ(TestLink::groupOf(link.transact(0x0E, 0x02, TestLink::be32(first) + TestLink::be32(second))), 0x03);
    link.send(0x03, 0x01, TestLink::be16(uint16_t(deployment::MOWER_CLOSING_VALUE_NUM) ^ 0x0100));
    EXPECT_TRUE(link.drain(TestLink::kQuietMs).isEmpty());
    EXPECT_FALSE(sim().isAwaitingButtons());
}

TEST_F(SimHandshakeTest, RevisionReplyCarriesTheTextInItsTenByteField)
{
    MowerSimConfig config = simConfig();
    config.revision = QStringLiteral("ABCDEFGHIJKL"); // longer than the field
    startSim(config);
    ASSERT_TRUE(link.open(sim().devicePath()));
    ASSERT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
    const QByteArray r = link.transact(0x0E, 0x03);
    // Four bytes before the field, ten of text and two after it make 16; the last two letters of
    // the twelve, K and L, are cut.
    ASSERT_EQ(r.size(), 16);
    EXPECT_EQ(r.mid(4, 10), QByteArray("ABCDEFGHIJ"));
    EXPECT_TRUE(TestLink::checksumOk(r));
}

// A replayed answer must not open a session, so every session draws its own seed.
TEST_F(SimHandshakeTest, EverySessionHasItsOwnSeed)
{
    // Uses EXPECT because a failing ASSERT returns without a value, which does not compile in a
    // lambda that returns one.
    auto seedOfNewSession = [this] {
        EXPECT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
        return link.transact(0x0E, 0x01).mid(4, 4);
    };
    const QByteArray first = seedOfNewSession();
    const QByteArray second = seedOfNewSession();
    ASSERT_EQ(first.size(), 4);
    EXPECT_NE(first, second);
}

TEST_F(SimHandshakeTest, ConfiguredSeedIsHandedOut)
{
    MowerSimConfig config = simConfig();
    // Four different bytes, so a reply in the wrong byte order would not match.
    config.seed = 0x01020304;
    startSim(config);
    ASSERT_TRUE(link.open(sim().devicePath()));
    ASSERT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
    EXPECT_EQ(link.transact(0x0E, 0x01).mid(4, 4).toHex(), QByteArray("01020304"));
    EXPECT_EQ(sim().state().serial, QByteArray("5012345678"));
}

TEST_F(SimHandshakeTest, AnswerWithoutASeedIsRefused)
{
    ASSERT_EQ(TestLink::groupOf(link.transact(0x01, 0x01, sessionValue())), 0x03);
    // Eight bytes is the right length for two 32-bit answers, so the refusal is not about size.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0E, 0x02, QByteArray(8, '\0'))), 0x04);
}

TEST_F(SimHandshakeTest, EndOfSessionClosesIt)
{
    ASSERT_TRUE(link.handshake(1));
    // Takes the button press off the link, so that the reply read below is the one to the
    // end-of-session request.
    ASSERT_EQ(link.receive().size(), 6);
    ASSERT_TRUE(sim().waitForAuthenticated(kReplyTimeoutMs));
    const QByteArray r = link.transact(0x05, 0x01);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(uint8_t(r[0]), 0x03);
    EXPECT_FALSE(sim().isAuthenticated());
    // The same request is answered with 0x07 once the buttons are pressed, so 0x04 shows that the
    // session is gone.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x07, 0x04)), 0x04);
}

// The tool closes and reopens its port around reconnections; the simulator keeps its own
// end open, so nothing hangs up and the next session works.
TEST_F(SimHandshakeTest, ReopeningThePortNeedsANewHandshake)
{
    ASSERT_TRUE(link.handshake(1));
    ASSERT_EQ(link.receive().size(), 6);
    link.close();
    ASSERT_TRUE(link.open(sim().devicePath()));
    QString failure;
    EXPECT_TRUE(link.handshake(1, &failure)) << failure.toStdString();
    EXPECT_EQ(link.receive().size(), 6);
}

} // namespace

/*
 * Pins the wire format of the codec: a four-byte header whose last two bytes give the length, high
 * byte first, then the payload and a two-byte checksum. The static functions are checked against
 * fixed byte strings, from building a request to judging whether a buffer starts with a whole
 * frame. The stream tests feed a codec object with Append and draw frames out with TakeFrame,
 * which keeps unfinished bytes between calls.
 */
#include "comms/FrameCodec.h"
#include "support/FakeComms.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The length field in input is already final: it counts the payload plus the two checksum bytes
// that Frame has yet to append. In "Answer", 000a is 8 payload bytes + 2.
struct FrameCase {
    const char *name;
    const char *input;    // header and payload
    const char *expected; // the frame on the wire
};

class FrameAndChecksum : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameAndChecksum, AppendsTheTwosComplementOfTheByteSumHighByteFirst)
{
    const FrameCase c = GetParam();
    EXPECT_EQ(FrameCodec::Frame(hex(c.input)).toHex().toStdString(), QByteArray(c.expected).toStdString());
}

// Worked for "Buzzer": 09 + 0b + 00 + 04 + 00 + 01 = 0x19, and 0x10000 - 0x19 = 0xffe7, sent as ff
// e7.
INSTANTIATE_TEST_SUITE_P(Table, FrameAndChecksum, ::testing::Values(
    FrameCase{"EndOfSession", "05010002", "05010002fff8"},
    FrameCase{"EmptyPayloadIsSixBytes", "07040002", "07040002fff3"},
    FrameCase{"SumBelowOneByte", "00000002", "00000002fffe"},
    FrameCase{"Answer", "0e02000a0102030405060708", "0e02000a0102030405060708ffc2"},
    FrameCase{"Buzzer", "090b00040001", "090b00040001ffe7"}),
    [](const ::testing::TestParamInfo<FrameCase> &info) { return std::string(info.param.name); });

TEST(FrameCodec, ChecksumWrapsAtSixteenBits)
{
    // 257 times FF and a 01 sum to exactly 65536.
    QByteArray multiple(257, '\xff');
    multiple.append('\x01');
    EXPECT_EQ(FrameCodec::Checksum(multiple.constData(), multiple.size()), 0x0000);
    const QByteArray ffs(257, '\xff');
    // The sum 257 * 255 = 65535 is the largest that fits in sixteen bits; its two's complement is
    // 1.
    EXPECT_EQ(FrameCodec::Checksum(ffs.constData(), ffs.size()), 0x0001);
    const QByteArray twoFiftySix(256, '\x01');
    EXPECT_EQ(FrameCodec::Checksum(twoFiftySix.constData(), twoFiftySix.size()), 0xFF00);
}

// Request yields header and payload only, and Frame adds the checksum. For the 1024-byte block the
// length field is 1024 + 2 = 0x0402, and the whole frame 4 + 1024 + 2 = 1030 bytes.
TEST(FrameCodec, RequestCountsPayloadAndChecksumInTheLengthField)
{
    EXPECT_EQ(FrameCodec::Request(0x05, 0x01).toHex(), QByteArray("05010002"));
    EXPECT_EQ(FrameCodec::Request(0x09, 0x16, hex("0102")).toHex(), QByteArray("091600040102"));
    const QByteArray block(1024, '\x5a');
    const QByteArray firmware = FrameCodec::Frame(FrameCodec::Request(0x0F, 0x03, block));
    EXPECT_EQ(firmware.size(), 1030);
    EXPECT_EQ(firmware.left(4).toHex(), QByteArray("0f030402"));
}

struct ValidCase {
    const char *name;
    QByteArray bytes;
    int expectedSize; // 0: not a valid frame
};

class ValidFrame : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ValidFrame, AcceptsOnlyWholeFramesWithTheirChecksum)
{
    const ValidCase c = GetParam();
    EXPECT_EQ(FrameCodec::ValidFrameSize(c.bytes.constData(), c.bytes.size()), c.expectedSize);
}

const QByteArray kAck = FakeComms::MowerFrame(0x03, 0x01);

// In the two bad-length cases the last byte equals the low byte of the header's right checksum (03
// + 01 + 00 + 01 = 5 gives fffb), so the length itself has to be refused.
INSTANTIATE_TEST_SUITE_P(Table, ValidFrame, ::testing::Values(
    ValidCase{"Ack", kAck, 6},
    ValidCase{"WithPayload", FakeComms::MowerFrame(0x07, 0x04, QByteArray(12, '\x07')), 18},
    ValidCase{"SurplusBytesAreNotPartOfTheFrame", kAck + hex("04010002"), 6},
    ValidCase{"CutShort", kAck.left(5), 0},
    ValidCase{"HeaderOnly", kAck.left(4), 0},
    ValidCase{"FewerThanFourBytes", kAck.left(3), 0},
    ValidCase{"Empty", QByteArray(), 0},
    ValidCase{"ChecksumOffByOne", hex("030100020000"), 0},
    ValidCase{"ChecksumBytesSwapped", hex("05010002f8ff"), 0},
    ValidCase{"LengthFieldBelowTwo", hex("03010001fb"), 0},
    ValidCase{"LengthFieldZero", hex("03010000fc"), 0}),
    [](const ::testing::TestParamInfo<ValidCase> &info) { return std::string(info.param.name); });

TEST(FrameCodec, ExpectedSizeIsUnknownUntilTheLengthFieldIsIn)
{
    EXPECT_EQ(FrameCodec::ExpectedFrameSize("\x07\x04\x00", 3), -1);
    EXPECT_EQ(FrameCodec::ExpectedFrameSize("\x07\x04\x04\x02", 4), 1030);
    // Read as a signed char, 0x80 would count as -128 instead of 128, and the size would not be
    // 128 + 4 = 132.
    EXPECT_EQ(FrameCodec::ExpectedFrameSize("\x07\x04\x00\x80", 4), 132);
    // Both length bytes count as unsigned.
    EXPECT_EQ(FrameCodec::ExpectedFrameSize("\x07\x04\xff\xff", 4), 65539);
}

TEST(FrameCodecStream, SplitsAStreamIntoFramesWhateverTheChunks)
{
    const QByteArray a = FakeComms::MowerFrame(0x07, 0x04, QByteArray(12, '\x01'));
    const QByteArray b = FakeComms::MowerFrame(0x03, 0x01);
    const QByteArray c = FakeComms::MowerFrame(0x0D, 0x02, QByteArray(56, '\x33'));
    const QByteArray stream = a + b + c;
    for (int chunk : {1, 2, 3, 5, 7, 64, 1000}) {
        FrameCodec codec;
        QList<QByteArray> frames;
        for (int at = 0; at < stream.size(); at += chunk) {
            codec.Append(stream.mid(at, chunk));
            QByteArray frame;
            bool ok = false;
            // One chunk can complete several frames, as 1000 does with the whole 86-byte stream,
            // so the codec is drained after each Append.
            while (codec.TakeFrame(&frame, &ok)) {
                EXPECT_TRUE(ok) << "chunk " << chunk;
                frames.append(frame);
            }
        }
        ASSERT_EQ(frames.size(), 3) << "chunk " << chunk;
        EXPECT_EQ(frames[0], a);
        EXPECT_EQ(frames[1], b);
        EXPECT_EQ(frames[2], c);
        EXPECT_EQ(codec.PendingBytes(), 0);
    }
}

TEST(FrameCodecStream, ReportsABadChecksumAndMovesOn)
{
    FrameCodec codec;
    QByteArray bad = FakeComms::MowerFrame(0x07, 0x0B, hex("19"));
    // Flipping one checksum bit leaves the length intact, so the codec still knows where the next
    // frame begins. TakeFrame returns true for the bad frame and reports the damage through ok.
    bad[bad.size() - 1] = static_cast<char>(bad.at(bad.size() - 1) ^ 0x01);
    codec.Append(bad + kAck);
    QByteArray frame;
    bool ok = true;
    ASSERT_TRUE(codec.TakeFrame(&frame, &ok));
    EXPECT_FALSE(ok);
    ASSERT_TRUE(codec.TakeFrame(&frame, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ(frame, kAck);
}

TEST(FrameCodecStream, AnImpossibleLengthFieldDoesNotStickTheStream)
{
    FrameCodec codec;
    codec.Append(hex("03010000") + kAck);
    QByteArray frame;
    bool ok = true;
    ASSERT_TRUE(codec.TakeFrame(&frame, &ok));
    EXPECT_FALSE(ok);
    // A length of 0 cannot even cover the checksum, so just the four header bytes are handed out
    // as a bad frame and the acknowledgement behind them stays whole.
    EXPECT_EQ(frame.size(), 4);
    ASSERT_TRUE(codec.TakeFrame(&frame, &ok));
    EXPECT_TRUE(ok);
}

TEST(FrameCodecStream, WaitsForTheRestOfAFrame)
{
    FrameCodec codec;
    codec.Append(kAck.left(5));
    QByteArray frame;
    // Five of six bytes are no frame yet: TakeFrame returns false and keeps them for the sixth.
    EXPECT_FALSE(codec.TakeFrame(&frame));
    codec.Append(kAck.mid(5));
    EXPECT_TRUE(codec.TakeFrame(&frame));
    EXPECT_EQ(frame, kAck);
}

} // namespace

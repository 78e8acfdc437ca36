/*
 * Checks the simulator's wire format and its seed-and-answer cipher against fixed bytes and
 * against TestLink, the tests' own codec. A frame is group, command, a two-byte big-endian length,
 * the payload and a two-byte checksum. The length counts payload plus checksum, and the checksum
 * is the 16-bit two's complement of the sum of all bytes before it. FrameAssembler relies on that
 * length to cut a byte stream back into frames.
 */
#include "TestLink.h"

#include "mower-sim/FrameAssembler.h"
#include "mower-sim/SimCipher.h"
#include "mower-sim/SimFrame.h"

#include <gtest/gtest.h>

using namespace mowersim;

namespace {

// One frame given both as its parts and as the complete bytes expected on the wire.
struct FrameCase {
    const char *name;
    uint8_t group, command;
    QByteArray payload;
    QByteArray wire;
};

TEST(SimFrame, BuildsFramesAsTheWireCarriesThem)
{
    // In the last case 09+18+00+03+01 is hex 25, and 10000 minus 25 gives the checksum ffdb.
    const FrameCase cases[] = {
        {"end of session", 0x05, 0x01, {}, QByteArray::fromHex("050100 02fff8")},
        {"empty payload", 0x07, 0x04, {}, QByteArray::fromHex("07040002fff3")},
        {"one byte", 0x09, 0x18, QByteArray::fromHex("01"), QByteArray::fromHex("0918000301ffdb")},
    };
    for (const FrameCase &c : cases) {
        EXPECT_EQ(buildFrame(c.group, c.command, c.payload).toHex(), c.wire.toHex()) << c.name;
        // Both codecs are held to the same literal bytes, so a mistake they shared would still
        // show.
        EXPECT_EQ(TestLink::frame(c.group, c.command, c.payload).toHex(), c.wire.toHex()) << c.name << " (test codec)";
        EXPECT_TRUE(frameChecksumValid(c.wire)) << c.name;
    }
}

TEST(SimFrame, FirmwareBlockFrameHasLengthField0402)
{
    // 1024 payload bytes plus 2 for the checksum give 1026, hex 0402; the 4 header bytes bring the
    // frame to 1030.
    const QByteArray frame = buildFrame(0x0F, 0x03, QByteArray(1024, '\x5a'));
    ASSERT_EQ(frame.size(), 1030);
    EXPECT_EQ(frame.mid(2, 2).toHex(), QByteArray("0402"));
    EXPECT_TRUE(TestLink::checksumOk(frame));
}

TEST(SimFrame, ChecksumOfASumThatIsAMultipleOf65536IsZero)
{
    // 257 times 255 is 65535, and the added 1 makes 65536, whose low 16 bits are zero. The negated
    // sum must wrap to 0 as well.
    QByteArray bytes(257, '\xff');
    bytes.append('\x01');
    EXPECT_EQ(frameChecksum(bytes.constData(), bytes.size()), 0);
}

TEST(SimFrame, DamagedFramesFailTheCheck)
{
    const QByteArray good = QByteArray::fromHex("0918000301ffdb");
    struct {
        const char *name;
        QByteArray frame;
    } cases[] = {
        {"payload byte changed", QByteArray::fromHex("0918000302ffdb")},
        {"checksum changed", QByteArray::fromHex("0918000301ffdc")},
        {"length field too long", QByteArray::fromHex("0918000401ffdb")},
        {"too short to hold a checksum", QByteArray::fromHex("09180002")},
    };
    // The undamaged frame has to pass first, otherwise a check that rejects everything would
    // satisfy the loop.
    ASSERT_TRUE(frameChecksumValid(good));
    for (const auto &c : cases)
        EXPECT_FALSE(frameChecksumValid(c.frame)) << c.name;
}

TEST(FrameAssembler, CutsFramesByTheirLengthFieldAcrossChunks)
{
    FrameAssembler assembler;
    const QByteArray a = buildFrame(0x07, 0x04);
    const QByteArray b = buildFrame(0x09, 0x16, QByteArray::fromHex("0100"));
    const QByteArray stream = a + b;
    QByteArray frame;
    // Three bytes end inside the header, before the length is complete.
    assembler.append(stream.left(3));
    EXPECT_EQ(assembler.take(frame), FrameAssembler::Result::NeedMore);
    // Now 8 bytes have arrived: all 6 of the first frame and 2 of the second, which must stay
    // buffered after the first is taken.
    assembler.append(stream.mid(3, 5));
    ASSERT_EQ(assembler.take(frame), FrameAssembler::Result::Frame);
    EXPECT_EQ(frame, a);
    EXPECT_EQ(assembler.take(frame), FrameAssembler::Result::NeedMore);
    assembler.append(stream.mid(8));
    ASSERT_EQ(assembler.take(frame), FrameAssembler::Result::Frame);
    EXPECT_EQ(frame, b);
    EXPECT_FALSE(assembler.hasPartial());
}

TEST(FrameAssembler, ImpossibleLengthFieldsAreThrownAway)
{
    // Lengths 0 and 1 cannot hold the two checksum bytes, and 0403 is one more than the 0402 of a
    // full firmware block. The rejected bytes are handed back and the buffer is left empty.
    for (const QByteArray &bad : {QByteArray::fromHex("07040000"), QByteArray::fromHex("07040001aa"),
                                  QByteArray::fromHex("0f030403")}) {
        FrameAssembler assembler;
        assembler.append(bad);
        QByteArray frame;
        EXPECT_EQ(assembler.take(frame), FrameAssembler::Result::Garbage) << bad.toHex().constData();
        EXPECT_EQ(frame, bad);
        EXPECT_FALSE(assembler.hasPartial());
    }
}

// The structure is that of the published block cipher: with its own round constant the
// published test vector comes out.
TEST(SimCipher, PublishedVectorWithThePublishedConstant)
{
    const uint32_t key[4] = {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F};
    uint32_t y = 0x41424344, z = 0x45464748;
    // The block is enciphered in place, so y and z are both input and result.
    encipherBlock(y, z, key, 0x9E3779B9);
    EXPECT_EQ(y, 0x497DF3D0u);
    EXPECT_EQ(z, 0x72612CB5u);
}

TEST(SimCipher, AnswerUsesKeyAForTheRModelAndKeyBOtherwise)
{
    for (int type = 1; type <= 8; ++type) {
        for (uint32_t seed : {0x00000001u, 0x12345678u, 0xFFFFFFFFu}) {
            uint32_t simFirst = 0, simSecond = 0, testFirst = 0, testSecond = 0;
            expectedAnswer(seed, type, simFirst, simSecond);
            TestLink::answerFor(seed, type, testFirst, testSecond);
            EXPECT_EQ(simFirst, testFirst) << "type " << type;
            EXPECT_EQ(simSecond, testSecond) << "type " << type;
        }
    }
    // Agreement alone would also hold if both sides ignored the type, so types 2 and 1 must give
    // different answers to the same seed.
    uint32_t a1 = 0, a2 = 0, b1 = 0, b2 = 0;
    expectedAnswer(0x12345678u, 2, a1, a2);
    expectedAnswer(0x12345678u, 1, b1, b2);
    EXPECT_NE(a1, b1);
}

} // namespace

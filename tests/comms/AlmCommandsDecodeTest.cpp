/*
 * Checks how ALM_Commands turns reply frames into values and how it treats refused, short, damaged
 * or absent replies. Each test hands a frame to Decode, calls a command and compares the result
 * and the outputs. A frame has four bytes before its payload and two checksum bytes behind it, so
 * payload byte p[n] is reply byte r[n + 4]. The first group of tests uses realistic values and
 * error cases; OutputOffsets and the last test use replies in which each payload byte holds its
 * own index, to pin the position and byte order of each output.
 */
#include "DecodeFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

TEST(DecodeReply, SurplusBytesBehindTheFrameAreNoData)
{
    // A 07 0B reply of one byte followed by a stale refusal: GetBatteryStatus would read
    // far past the frame if it counted the surplus as reply.
    Decode d;
    // The first frame is 4 + 3 + 2 = 9 bytes long and carries 3 data bytes, while a battery record
    // takes 12. With the 18 bytes of the second frame counted in, it would look long enough.
    d.reply(FakeComms::MowerFrame(0x07, 0x04, QByteArray(3, '\x01')) + FakeComms::MowerFrame(0x04, 0x01, QByteArray(12, 'x')));
    BatteryStatus status;
    EXPECT_FALSE(d.commands.GetBatteryStatus(status));
    EXPECT_EQ(status.voltage, 0u);
}

TEST(DecodeReply, BatteryFields)
{
    Decode d;
    // Multi-byte values come high byte first: 0x5014 is 20500, 0x03e8 is 1000, and 0xfe0c is 65036
    // - 65536 = -500.
    d.reply(FakeComms::MowerFrame(0x07, 0x04, hex("00005014" "03e8" "fe0c" "1b" "5a" "abcd")));
    BatteryStatus s;
    ASSERT_TRUE(d.commands.GetBatteryStatus(s));
    EXPECT_EQ(s.voltage, 20500u);
    EXPECT_EQ(s.chargeCurrent, 1000);
    EXPECT_EQ(s.dischargeCurrent, -500);
    EXPECT_EQ(s.temperature, 27);
    EXPECT_EQ(s.chargePercent, 90);
    EXPECT_EQ(s.lastValue, 0xabcd);

    // The same record is used again on purpose: the temperature read must change its own field and
    // leave the voltage from the first reply in place.
    d.reply(FakeComms::MowerFrame(0x07, 0x0B, hex("f0")));
    ASSERT_TRUE(d.commands.GetBatteryTemperature(s));
    EXPECT_EQ(s.temperature, 240); // an unsigned byte
    EXPECT_EQ(s.voltage, 20500u);

    // Both currents are signed; temperature and charge are unsigned bytes.
    d.reply(FakeComms::MowerFrame(0x07, 0x04, hex("ffffffff" "ff38" "8000" "ff" "ff" "ffff")));
    ASSERT_TRUE(d.commands.GetBatteryStatus(s));
    EXPECT_EQ(s.voltage, 0xffffffffu);
    EXPECT_EQ(s.chargeCurrent, -200);
    EXPECT_EQ(s.dischargeCurrent, -32768);
    EXPECT_EQ(s.temperature, 255);
    EXPECT_EQ(s.chargePercent, 255);
    EXPECT_EQ(s.lastValue, 0xffff);
}

TEST(DecodeReply, RefusedReplyLeavesTheRecordAlone)
{
    Decode d;
    BatteryStatus s;
    s.voltage = 1234;
    // All 12 data bytes are there, so it is the group byte 0x04 and not the length that makes the
    // read fail. The preset 1234 would show an overwrite.
    d.reply(FakeComms::MowerFrame(0x04, 0x04, QByteArray(12, '\x55')));
    EXPECT_FALSE(d.commands.GetBatteryStatus(s));
    EXPECT_EQ(s.voltage, 1234u);
}

TEST(DecodeReply, FirmwareVersions)
{
    Decode d;
    // The seventh version is a single byte, at r[16], which moves the last two to the odd offsets
    // r[17] and r[19]. 0xff01 and 0xfffe must stay positive, so the values are unsigned.
    d.reply(FakeComms::MowerFrame(0x07, 0x10, hex("0102" "0203" "0304" "0405" "0506" "ff01" "07" "0809" "fffe")));
    FirmwareVersions v;
    ASSERT_TRUE(d.commands.GetFirmwareVersions(v));
    const int expected[9] = {0x0102, 0x0203, 0x0304, 0x0405, 0x0506, 0xff01, 7, 0x0809, 0xfffe};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v.version[i], expected[i]) << i;
}

TEST(DecodeReply, ConnectivityInfo)
{
    Decode d;
    const QByteArray iccid("89490200001234567890");
    // The signal byte 0xc4 is signed: 196 - 256 = -60. The 20 characters of the ICCID fill r[9] to
    // r[28], and the seven 16-bit values start right behind them at r[29].
    d.reply(FakeComms::MowerFrame(0x07, 0x17, hex("02" "01" "c4" "0506") + iccid
                                      + hex("0001000200030004000500060007" "0809")));
    ConnectivityInfo i;
    ASSERT_TRUE(d.commands.GetConnectivityInfo(i));
    EXPECT_EQ(i.connectMode, 2);
    EXPECT_EQ(i.moduleByte, 1);
    EXPECT_EQ(i.signalStrength, -60);
    EXPECT_EQ(i.moduleBytes[1], 6);
    // The string comparison also requires the decoded text to end after those 20 characters.
    EXPECT_STREQ(i.esimId, iccid.constData());
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(i.moduleValues[k], k + 1);
    EXPECT_EQ(i.statusBytes[0], 8);
    EXPECT_EQ(i.statusBytes[1], 9);
}

TEST(DecodeReply, ImuPlacesTheFloatAtSeventeenIntoOutputFive)
{
    // Appends the bits of a float high byte first; memcpy takes them over unchanged, without a
    // numeric conversion.
    auto be = [](float f) {
        quint32 bits;
        std::memcpy(&bits, &f, 4);
        QByteArray out;
        for (int s = 24; s >= 0; s -= 8)
            out.append(static_cast<char>((bits >> s) & 0xFF));
        return out;
    };
    Decode d;
    // The filler byte 0xee at r[16] moves the next float to r[17]. That one, 5.5, belongs in the
    // fifth output, and 4.5 at r[21] in the fourth, so the outputs do not follow the order of the
    // reply. The numbers are exact in binary and survive the step from float to double.
    d.reply(FakeComms::MowerFrame(0x07, 0x14, be(1.5f) + be(2.5f) + be(3.5f) + hex("ee") + be(5.5f) + be(4.5f)
                                      + be(-1.25f)));
    double o1, o2, o3, o4, o5, heading;
    d.commands.GetImuData(o1, o2, o3, o4, o5, heading);
    EXPECT_DOUBLE_EQ(o1, 1.5);
    EXPECT_DOUBLE_EQ(o2, 2.5);
    EXPECT_DOUBLE_EQ(o3, 3.5);
    EXPECT_DOUBLE_EQ(o4, 4.5);
    EXPECT_DOUBLE_EQ(o5, 5.5);
    EXPECT_DOUBLE_EQ(heading, -1.25);
}

TEST(DecodeReply, YawValuesAreLittleEndian)
{
    float heading = 90.25f;
    quint32 bits;
    std::memcpy(&bits, &heading, 4);
    QByteArray payload = hex("01000000" "feffffff");
    // The shift runs upwards here, so the low byte goes first, the reverse of the IMU reply. In
    // the same order feffffff is 0xfffffffe, which is -2.
    for (int s = 0; s < 32; s += 8)
        payload.append(static_cast<char>((bits >> s) & 0xFF));
    // The flag is the second of these bytes, at r[17]; the 0 at r[16] would show if the neighbour
    // were read.
    payload.append(hex("0009"));
    Decode d;
    d.reply(FakeComms::MowerFrame(0x07, 0x0A, payload));
    int v1 = 0, v2 = 0;
    float h = 0;
    quint8 v4 = 0;
    ASSERT_TRUE(d.commands.GetYawDataR(v1, v2, h, v4));
    EXPECT_EQ(v1, 1);
    EXPECT_EQ(v2, -2);
    EXPECT_FLOAT_EQ(h, 90.25f);
    EXPECT_EQ(v4, 9);
    // The command byte is checked too.
    d.reply(FakeComms::MowerFrame(0x07, 0x0B, payload));
    EXPECT_FALSE(d.commands.GetYawDataR(v1, v2, h, v4));
}

TEST(DecodeReply, LdcValuesSwapTheFirstTwo)
{
    Decode d;
    d.reply(FakeComms::MowerFrame(0x07, 0x18, hex("0102030405060708")));
    quint8 v[8];
    ASSERT_TRUE(d.commands.GetLdcValues(v));
    // The first two outputs are crossed, v[0] from r[5] and v[1] from r[4]; the other six keep the
    // order of the reply.
    const quint8 expected[8] = {2, 1, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(0, std::memcmp(v, expected, 8));
}

TEST(DecodeReply, PresetsWhenTheMowerIsSilent)
{
    Decode d;
    // No reply is queued in this test. The start values 9, 0x55 and 7 differ from the expected
    // presets, so an output the command left alone would fail. The presets are not the same: 2 for
    // the coils, 0 for the LDC values and the lift sensors.
    quint8 left = 9, right = 9;
    EXPECT_FALSE(d.commands.GetPerimeterCoilState(left, right));
    EXPECT_EQ(left, 2);
    EXPECT_EQ(right, 2);
    quint8 ldc[8];
    std::memset(ldc, 0x55, 8);
    EXPECT_FALSE(d.commands.GetLdcValues(ldc));
    EXPECT_EQ(ldc[0], 0);
    EXPECT_EQ(ldc[7], 0);
    quint8 first = 7, second = 7;
    EXPECT_FALSE(d.commands.GetLiftSensors(first, second));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 0);
}

TEST(DecodeReply, SmallReads)
{
    struct Case {
        const char *name;
        int command;
        const char *payload;
        bool expected;
    };
    // A 1 in the third of four bytes is enough for a bump, while a 2 in all four is none: the
    // bytes are compared with 1, not merely tested for non-zero.
    const Case tactile[] = {{"none", 0x01, "00000000", false}, {"third", 0x01, "00000100", true},
                            {"notOne", 0x01, "02020202", false}};
    for (const Case &c : tactile) {
        Decode d;
        d.reply(FakeComms::MowerFrame(0x07, c.command, hex(c.payload)));
        // Starts as the opposite of the expected value, so an output that is never written fails
        // the case.
        bool bumped = !c.expected;
        ASSERT_TRUE(d.commands.GetTactileState(bumped)) << c.name;
        EXPECT_EQ(bumped, c.expected) << c.name;
    }
    // Bit 0 alone decides: 2 is not tilted, 3 is.
    const Case tilt[] = {{"bit0", 0x11, "01", true}, {"bit1", 0x11, "02", false}, {"both", 0x11, "03", true}};
    for (const Case &c : tilt) {
        Decode d;
        d.reply(FakeComms::MowerFrame(0x07, c.command, hex(c.payload)));
        bool tilted = !c.expected;
        ASSERT_TRUE(d.commands.GetTiltState(tilted)) << c.name;
        EXPECT_EQ(tilted, c.expected) << c.name;
    }
}

TEST(DecodeReply, SelfTestsOfTheRModelCheckCommandAndLength)
{
    struct Case {
        const char *name;
        QByteArray reply;
        bool r1;
    };
    // Only a reply with group 0x06, command 0x01 and exactly two data bytes, both 1, passes. Each
    // further case spoils one of these conditions.
    const Case cases[] = {
        {"passed", FakeComms::MowerFrame(0x06, 0x01, hex("0101")), true},
        {"secondFlagZero", FakeComms::MowerFrame(0x06, 0x01, hex("0100")), false},
        {"wrongCommand", FakeComms::MowerFrame(0x06, 0x02, hex("0101")), false},
        {"longerReply", FakeComms::MowerFrame(0x06, 0x01, hex("010100")), false},
        {"refused", FakeComms::MowerFrame(0x04, 0x01, hex("0101")), false},
    };
    for (const Case &c : cases) {
        Decode d;
        d.reply(c.reply);
        EXPECT_EQ(d.commands.CheckSelfTestR1(), c.r1) << c.name;
    }
    Decode d;
    // The length belongs to the command: three data bytes, which R1 rejects above, are right for
    // R3, while R2 takes two.
    d.reply(FakeComms::MowerFrame(0x06, 0x04, hex("010100")));
    EXPECT_TRUE(d.commands.CheckSelfTestR3());
    d.reply(FakeComms::MowerFrame(0x06, 0x02, hex("0101")));
    EXPECT_TRUE(d.commands.CheckSelfTestR2());
    // This result reads the other way round from R1: a zero at r[4] means passed.
    d.reply(FakeComms::MowerFrame(0x06, 0x01, hex("0000")));
    EXPECT_TRUE(d.commands.GetSelfTestResult());
    // A zero at r[4] passes only in a checked self-test reply that holds it.
    for (const QByteArray &spoilt : {FakeComms::MowerFrame(0x04, 0x01, hex("00")), FakeComms::MowerFrame(0x06, 0x01),
                                     QByteArray::fromHex("060100030000"), QByteArray()}) {
        d.reply(spoilt);
        EXPECT_FALSE(d.commands.GetSelfTestResult()) << spoilt.toHex().toStdString();
    }
}

TEST(DecodeReply, AckRepliesAndReplySizes)
{
    struct Case {
        const char *name;
        QByteArray reply;
        bool acked;
        int size;
    };
    // The size is that of a whole, checked frame, whatever its group: six bytes for one without
    // payload. A wrong checksum or a missing last byte counts as no reply, size 0.
    const Case cases[] = {
        {"ack", FakeComms::MowerFrame(0x03, 0x0E), true, 6},
        {"refusal", FakeComms::MowerFrame(0x04, 0x0E), false, 6},
        {"otherGroup", FakeComms::MowerFrame(0x07, 0x0E), false, 6},
        {"badChecksum", hex("030e0002ffee"), false, 0},
        {"cutShort", FakeComms::MowerFrame(0x03, 0x0E).left(5), false, 0},
        {"none", QByteArray(), false, 0},
    };
    for (const Case &c : cases) {
        Decode d;
        // Each command gets its own copy of the reply. The same frame, with command byte 0x0E, has
        // to satisfy three different acknowledged commands.
        d.reply(c.reply);
        EXPECT_EQ(d.commands.SetDevelopmentMode(1), c.acked) << c.name;
        d.reply(c.reply);
        EXPECT_EQ(d.commands.SetLeds(1, 1), c.size) << c.name;
        d.reply(c.reply);
        EXPECT_EQ(d.commands.WriteFeatureMask(1), c.acked) << c.name;
        d.reply(c.reply);
        EXPECT_EQ(d.commands.WriteMembraneType(1), c.acked) << c.name;
    }
}

TEST(DecodeReply, UpdateStatus)
{
    Decode d;
    quint8 status = 1, progress = 1;
    d.reply(FakeComms::MowerFrame(0x0F, 0x02, hex("1042")));
    ASSERT_TRUE(d.commands.GetUpdateStatus(status, progress));
    EXPECT_EQ(status, 16);
    EXPECT_EQ(progress, 0x42);
    // A refusal resets the status from 16 to 0, unlike the battery read, which leaves its record
    // alone.
    d.reply(FakeComms::MowerFrame(0x04, 0x02, hex("1042")));
    EXPECT_FALSE(d.commands.GetUpdateStatus(status, progress));
    EXPECT_EQ(status, 0);
    // Any whole reply of six bytes or more counts; what it leaves out reads 0.
    d.reply(FakeComms::MowerFrame(0x0F, 0x02, hex("10")));
    ASSERT_TRUE(d.commands.GetUpdateStatus(status, progress));
    EXPECT_EQ(status, 16);
    EXPECT_EQ(progress, 0);
    // With no payload, r[4] and r[5] are the checksum, so an unchecked read would return its bytes
    // as status and progress.
    d.reply(FakeComms::MowerFrame(0x0F, 0x02));
    ASSERT_TRUE(d.commands.GetUpdateStatus(status, progress));
    EXPECT_EQ(status, 0) << "the checksum bytes are no status";
    // One byte short, the frame is no longer whole and the read fails, although both data bytes
    // have arrived.
    d.reply(FakeComms::MowerFrame(0x0F, 0x02, hex("1042")).chopped(1));
    EXPECT_FALSE(d.commands.GetUpdateStatus(status, progress));
}

TEST(DecodeReply, IdentityOfTheFirstLayout)
{
    // With 49 payload bytes the last one is r[52], the region, so this is just long enough to hold
    // every field tested here.
    QByteArray p(49, '\0');
    p.replace(0, 4, hex("01020304"));
    p.replace(4, 10, "5012345678");
    // The bytes at p[36] are value3 and those at p[40] value2, so the two stand in the reply in
    // the reverse of their numbering.
    p.replace(36, 4, hex("0a0b0c0d"));
    p.replace(40, 4, hex("11121314"));
    p[45] = 1; // r[49] development mode
    p[46] = 2; // r[50] 2: no connectivity module
    p[48] = 1; // r[52] region
    Decode d;
    d.reply(FakeComms::MowerFrame(0x0D, 0x02, p));
    IdentityInfo i;
    ASSERT_TRUE(d.commands.GetIdentity(i));
    EXPECT_STREQ(i.serialNumber, "5012345678");
    EXPECT_FALSE(i.connected);
    EXPECT_TRUE(i.developmentMode);
    EXPECT_EQ(i.value1, 0x01020304u);
    EXPECT_EQ(i.value2, 0x11121314u);
    EXPECT_EQ(i.value3, 0x0a0b0c0du);
    EXPECT_EQ(i.region, 1);
}

TEST(DecodeReply, IdentityOfTheSecondLayoutHasNoRegion)
{
    // The longer layout keeps the serial number at p[4] but has its flags further back.
    QByteArray p(69, '\0');
    p.replace(4, 10, "5099999999");
    p[54] = 1; // r[58]
    p[68] = 1; // r[72]
    Decode d;
    d.reply(FakeComms::MowerFrame(0x0D, 0x02, p));
    IdentityInfo i;
    // A preset other than 0 shows that GetIdentityR does not touch the region.
    i.region = 5;
    ASSERT_TRUE(d.commands.GetIdentityR(i));
    EXPECT_STREQ(i.serialNumber, "5099999999");
    EXPECT_TRUE(i.connected);
    EXPECT_TRUE(i.developmentMode);
    EXPECT_EQ(i.region, 5);
}

} // namespace

namespace {

// Each output must come from the reply bytes the command set names for it. The reply
// carries its own index in every byte (r[n] = n), so an output taken from a neighbouring
// byte, or with its bytes swapped, shows at once.
struct OffsetCase {
    const char *name;
    int command;
    // Makes the call and returns its outputs in argument order, widened to int so that one
    // comparison serves each command.
    std::function<std::vector<int>(ALM_Commands &)> call;
    std::vector<int> expected;
};

// Takes one OffsetCase per run, so a wrong offset is reported under the name of its command.
class OutputOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OutputOffsets, FollowTheReplyLayout)
{
    const OffsetCase c = GetParam();
    Decode d;
    // A 16-bit value at r[4] must read 0x0405; 0x0504 would mean swapped bytes and 0x0506 a start
    // one byte too late.
    d.reply(FakeComms::MowerFrame(0x07, c.command, indexedPayload(40)));
    EXPECT_EQ(c.call(d.commands), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reads, OutputOffsets, ::testing::Values(
    OffsetCase{"LiftSensors", 0x02, [](ALM_Commands &c) {
        quint8 first = 0, second = 0;
        c.GetLiftSensors(first, second);
        return std::vector<int>{first, second};
    }, {4, 5}},
    OffsetCase{"DockStatus", 0x05, [](ALM_Commands &c) {
        quint8 dock[2] = {};
        c.GetDockStatus(dock);
        return std::vector<int>{dock[0], dock[1]};
    }, {4, 5}},
    OffsetCase{"DriveMotorStatus", 0x06, [](ALM_Commands &c) {
        quint16 a = 0;
        qint16 b = 0, d = 0, e = 0;
        quint8 cc = 0, f = 0;
        c.GetDriveMotorStatus(a, b, cc, d, e, f);
        return std::vector<int>{a, b, cc, d, e, f};
    }, {0x0405, 0x0607, 8, 0x090a, 0x0b0c, 13}},
    OffsetCase{"KeypadState", 0x07, [](ALM_Commands &c) {
        int k[6] = {};
        c.GetKeypadState(k[0], k[1], k[2], k[3], k[4], k[5]);
        return std::vector<int>(k, k + 6);
    }, {4, 5, 6, 7, 8, 9}},
    OffsetCase{"PerimeterCoilState", 0x08, [](ALM_Commands &c) {
        quint8 left = 0, right = 0;
        c.GetPerimeterCoilState(left, right);
        return std::vector<int>{left, right};
    }, {4, 5}},
    OffsetCase{"CutterStatus", 0x09, [](ALM_Commands &c) {
        quint16 current = 0;
        qint16 b = 0;
        quint8 cc = 0, d = 0;
        c.GetCutterStatus(current, b, cc, d);
        return std::vector<int>{current, b, cc, d};
    }, {0x0405, 0x0607, 8, 9}},
    OffsetCase{"BatteryTemperature", 0x0B, [](ALM_Commands &c) {
        BatteryStatus s;
        c.GetBatteryTemperature(s);
        return std::vector<int>{s.temperature};
    }, {4}},
    OffsetCase{"YawDataRFlag", 0x0A, [](ALM_Commands &c) {
        // The heading is left out, since index bytes make no handy float; YawValuesAreLittleEndian
        // covers it. The two integers have their low byte first, hence 0x07060504 from r[4] to
        // r[7].
        int a = 0, b = 0;
        float h = 0;
        quint8 flag = 0;
        c.GetYawDataR(a, b, h, flag);
        return std::vector<int>{a, b, flag};
    }, {0x07060504, 0x0b0a0908, 17}},
    OffsetCase{"LdcValues", 0x18, [](ALM_Commands &c) {
        quint8 v[8] = {};
        c.GetLdcValues(v);
        return std::vector<int>(v, v + 8);
    }, {5, 4, 6, 7, 8, 9, 10, 11}}),
    [](const ::testing::TestParamInfo<OffsetCase> &info) { return std::string(info.param.name); });

TEST(DecodeReply, IdentityValuesOfTheFirstLayoutComeFromTheirOwnBytes)
{
    QByteArray p;
    // Fills r[4] to r[59] with their own index. That is longer than the 49-byte payload of the
    // earlier test, and the first layout must still be accepted.
    for (int n = 4; n < 60; ++n)
        p.append(static_cast<char>(n));
    Decode d;
    d.reply(FakeComms::MowerFrame(0x0D, 0x02, p));
    IdentityInfo i;
    ASSERT_TRUE(d.commands.GetIdentity(i));
    EXPECT_EQ(i.value1, 0x04050607u);
    // 0x2c is 44 and 0x28 is 40, so value2 starts at r[44] and value3 at r[40].
    EXPECT_EQ(i.value2, 0x2c2d2e2fu);
    EXPECT_EQ(i.value3, 0x28292a2bu);
    EXPECT_EQ(i.region, 52);
    // QByteArray reads up to the first NUL, so the comparison holds only if the text ends after
    // the ten bytes r[8] to r[17].
    EXPECT_EQ(QByteArray(i.serialNumber), QByteArray::fromHex("08090a0b0c0d0e0f1011"));
}

} // namespace

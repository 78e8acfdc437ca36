// How large a reply must be: every read is accepted from the smallest reply the mower
// may send for it, and what such a reply leaves out, its checksum bytes included, reads
// as 0.
#include "DecodeFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

// Every read with the smallest reply the mower may send for it and the payload its
// decoder reads in full; the variants below shape the reply in one way each.
struct ReadCase {
    const char *name;
    int group;
    int command;
    // Can be 4 or 5, below the 6 bytes of an empty frame; such a read accepts a frame with no
    // payload at all.
    int minSize;     // the whole reply, header and checksum counted
    int payloadSize; // bytes from r[4] that the decoder reads
    // Runs the request; true when it was accepted (for the operations without a result:
    // when an output left its preset value).
    std::function<bool(ALM_Commands &)> call;
    // False where the minimum reply carries none of the bytes that tell: the outputs
    // keep their presets whether it was accepted or not.
    bool seenAtMinimum = true;
};

// GoogleTest finds this overload by argument-dependent lookup when it prints a parameter; without
// it a failure would show the struct as raw bytes.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

enum class Shape { Full, AtMinimum, BelowMinimum, WrongGroup, Refusal, BadChecksum, CutShort, Missing };

struct ShapeCase {
    const char *name;
    Shape shape;
    bool accepted;
};

void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

// Four header bytes (group, command and a two-byte length) and two checksum bytes.
constexpr int kEmptyFrame = 6;

// Starts from the full payload and changes one property of the reply per shape, so that a
// rejection points to the check that made it.
QByteArray shaped(const ReadCase &c, Shape shape)
{
    // 0x11 bytes decode to values no preset has.
    const QByteArray payload(c.payloadSize, '\x11');
    // GetBatteryStatus keeps 14 - 6 = 8 of its 12 payload bytes; GetDockStatus would give 4 - 6 =
    // -2 and is clamped to none.
    const QByteArray minimum = payload.left(std::max(0, c.minSize - kEmptyFrame));
    switch (shape) {
    case Shape::Full:
        return FakeComms::MowerFrame(c.group, c.command, payload);
    case Shape::AtMinimum:
        return FakeComms::MowerFrame(c.group, c.command, minimum);
    case Shape::BelowMinimum:
        // One byte short of the minimum; where the minimum is an empty frame, nothing
        // smaller is a frame, so the empty frame cut by a byte.
        if (c.minSize > kEmptyFrame)
            return FakeComms::MowerFrame(c.group, c.command, minimum.chopped(1));
        // This leaves 5 bytes. For a read with a minSize of 4 or 5 that still reaches the number,
        // so it has to be rejected for not being a whole frame, not for its size.
        return FakeComms::MowerFrame(c.group, c.command).chopped(1);
    case Shape::WrongGroup:
        // The reads use both 0x07 and 0x0D, so a single fixed group would be the right one for
        // some rows; swapping the two is wrong for all of them.
        return FakeComms::MowerFrame(c.group == 0x07 ? 0x0D : 0x07, c.command, payload);
    case Shape::Refusal:
        // Command and full payload are kept, so the size is in order and only the group marks the
        // reply as a refusal.
        return FakeComms::MowerFrame(0x04, c.command, payload);
    case Shape::BadChecksum: {
        QByteArray frame = FakeComms::MowerFrame(c.group, c.command, payload);
        // Adding 1 changes the byte whatever it was: 0xFF wraps to 0x00 in the cast.
        frame[frame.size() - 1] = static_cast<char>(frame.at(frame.size() - 1) + 1);
        return frame;
    }
    case Shape::CutShort:
        // Only the last checksum byte is lost. Except for GetLiftSensors (7 bytes of 8), what
        // remains still reaches minSize, as with the 9 bytes of GetTactileState against 8, so a
        // comparison with the minimum alone would let it pass.
        return FakeComms::MowerFrame(c.group, c.command, payload).chopped(1);
    case Shape::Missing:
        return QByteArray();
    }
    return QByteArray();
}

// Outputs shared by the rows below, and nothing here resets them between cases. A row that judges
// acceptance by an output being non-zero can therefore expect false after an accepted reply only
// because the operation itself sets that output back.
bool flag;
quint8 u8a, u8b;
quint16 u16a;
qint16 i16a, i16b, i16c;
int ia, ib, ic, id, ie, iff;
float fa;
double da, db, dc, dd, de, df;

// Keep payloadSize at or above minSize - 6: left() returns the whole array when asked for more,
// and the AtMinimum reply would then come out too short. GetIdentity and GetIdentityR send the
// same request and share the minimum of 50, but decode 49 and 69 payload bytes, hence two rows.
const ReadCase kReads[] = {
    {"GetTactileState", 0x07, 0x01, 8, 4, [](ALM_Commands &c) { return c.GetTactileState(flag); }},
    {"GetLiftSensors", 0x07, 0x02, 8, 2, [](ALM_Commands &c) { return c.GetLiftSensors(u8a, u8b); }},
    {"GetBatteryStatus", 0x07, 0x04, 14, 12, [](ALM_Commands &c) { BatteryStatus s; return c.GetBatteryStatus(s); }},
    {"GetDockStatus", 0x07, 0x05, 4, 2, [](ALM_Commands &c) { quint8 d[2]; return c.GetDockStatus(d); }},
    {"GetDriveMotorStatus", 0x07, 0x06, 10, 10,
     [](ALM_Commands &c) {
         c.GetDriveMotorStatus(u16a, i16a, u8a, i16b, i16c, u8b);
         // The 10-byte minimum still carries r[4] to r[7], so u16a becomes 0x1111 there as well
         // and the row needs no exception.
         return u16a != 0;
     }},
    {"GetKeypadState", 0x07, 0x07, 10, 6, [](ALM_Commands &c) { return c.GetKeypadState(ia, ib, ic, id, ie, iff); }},
    {"GetPerimeterCoilState", 0x07, 0x08, 5, 2, [](ALM_Commands &c) { return c.GetPerimeterCoilState(u8a, u8b); }},
    {"GetCutterStatus", 0x07, 0x09, 6, 6,
     [](ALM_Commands &c) {
         c.GetCutterStatus(u16a, i16a, u8a, u8b);
         return u16a != 0;
     },
     false},
    {"GetYawDataR", 0x07, 0x0A, kEmptyFrame, 14, [](ALM_Commands &c) { return c.GetYawDataR(ia, ib, fa, u8a); }},
    {"GetBatteryTemperature", 0x07, 0x0B, 5, 1,
     [](ALM_Commands &c) { BatteryStatus s; return c.GetBatteryTemperature(s); }},
    {"GetStopButtonState", 0x07, 0x0C, 5, 1, [](ALM_Commands &c) { return c.GetStopButtonState(flag); }},
    {"GetFirmwareVersions", 0x07, 0x10, 18, 17,
     [](ALM_Commands &c) { FirmwareVersions v; return c.GetFirmwareVersions(v); }},
    {"GetTiltState", 0x07, 0x11, 5, 1, [](ALM_Commands &c) { return c.GetTiltState(flag); }},
    {"GetImuData", 0x07, 0x14, 27, 25,
     [](ALM_Commands &c) {
         c.GetImuData(da, db, dc, dd, de, df);
         // Four 0x11 bytes make a float of about 1.1e-28, tiny but not zero, so the comparison has
         // to be exact and without a tolerance.
         return da != 0.0;
     }},
    {"GetConnectivityInfo", 0x07, 0x17, 44, 41,
     [](ALM_Commands &c) { ConnectivityInfo i; return c.GetConnectivityInfo(i); }},
    {"GetLdcValues", 0x07, 0x18, 8, 8, [](ALM_Commands &c) { quint8 v[8]; return c.GetLdcValues(v); }},
    {"GetIdentity", 0x0D, 0x02, 50, 49, [](ALM_Commands &c) { IdentityInfo i; return c.GetIdentity(i); }},
    {"GetIdentityR", 0x0D, 0x02, 50, 69, [](ALM_Commands &c) { IdentityInfo i; return c.GetIdentityR(i); }},
};

// The rejected shapes from WrongGroup to CutShort are built on the full payload, so a missing
// payload byte cannot be the reason for their rejection.
const ShapeCase kShapes[] = {
    {"Full", Shape::Full, true},
    {"AtMinimum", Shape::AtMinimum, true},
    {"BelowMinimum", Shape::BelowMinimum, false},
    {"WrongGroup", Shape::WrongGroup, false},
    {"Refusal", Shape::Refusal, false},
    {"BadChecksum", Shape::BadChecksum, false},
    {"CutShort", Shape::CutShort, false},
    {"Missing", Shape::Missing, false},
};

// Runs each read against each shape, 18 by 8, which makes 144 tests; a new row in either table is
// combined with the other without further code.
class ReadReply : public ::testing::TestWithParam<std::tuple<ReadCase, ShapeCase>> {};

TEST_P(ReadReply, IsAcceptedFromItsMinimumSizeWhenWholeCheckedAndOfItsKind)
{
    const auto [read, shape] = GetParam();
    Decode d;
    d.reply(shaped(read, shape.shape));
    // For GetCutterStatus at its minimum the call yields false even though the reply is accepted,
    // so the expectation is lowered to match.
    const bool seen = shape.shape != Shape::AtMinimum || read.seenAtMinimum;
    EXPECT_EQ(read.call(d.commands), shape.accepted && seen);
    // Holds for the rejected shapes too: a bad or missing reply must not make the operation send
    // its request again.
    EXPECT_EQ(d.fake.Written().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadReply, ::testing::Combine(::testing::ValuesIn(kReads), ::testing::ValuesIn(kShapes)),
    [](const ::testing::TestParamInfo<std::tuple<ReadCase, ShapeCase>> &info) {
        // GoogleTest needs unique names of letters, digits and underscores, so the names in both
        // tables must keep to that; one result is GetDockStatus_CutShort.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// At its minimum size a reply leaves out bytes its decoder reads, and its last two bytes
// are the checksum: both read as 0, never as the checksum's value. The payload again
// carries its own index in every byte.
struct MinimumCase {
    const char *name;
    int group;
    int command;
    int minSize;
    // Returns the decoded values in the order of expected, led by the operation's result where the
    // row records it. The 64-bit elements hold a 32-bit pattern without a change of sign.
    std::function<std::vector<qint64>(ALM_Commands &)> call;
    std::vector<qint64> expected;
};

void PrintTo(const MinimumCase &c, std::ostream *os)
{
    *os << c.name;
}

// Lets a decoded float be compared with the payload bytes it came from. Narrowing a double that
// was widened from a float is exact, so 0x04050607 comes back as the same bits.
qint64 floatBitsOf(double value)
{
    const float f = static_cast<float>(value);
    quint32 bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

class MinimumReply : public ::testing::TestWithParam<MinimumCase> {};

TEST_P(MinimumReply, IsDecodedWithTheBytesItLacksAsZero)
{
    const MinimumCase c = GetParam();
    Decode d;
    const QByteArray reply = FakeComms::MowerFrame(c.group, c.command, indexedPayload(std::max(0, c.minSize - 6)));
    // Guards the setup: a minimum under 6 still gives a 6-byte reply, because no frame is smaller.
    ASSERT_EQ(reply.size(), std::max(c.minSize, 6));
    ASSERT_NE(reply.right(2), QByteArray(2, '\0')) << "a checksum of zeros would hide the fault";
    d.reply(reply);
    EXPECT_EQ(c.call(d.commands), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Reads, MinimumReply, ::testing::Values(
    MinimumCase{"LiftSensors", 0x07, 0x02, 8, [](ALM_Commands &c) {
        // The presets of 9 match no expected value, so an output that was left alone shows up.
        // Both bytes fit in this minimum, and r[4] and r[5] arrive as 4 and 5.
        quint8 first = 9, second = 9;
        return std::vector<qint64>{c.GetLiftSensors(first, second), first, second};
    }, {1, 4, 5}},
    MinimumCase{"BatteryStatus", 0x07, 0x04, 14, [](ALM_Commands &c) {
        BatteryStatus s;
        s.temperature = s.chargePercent = s.lastValue = 9;
        const bool ok = c.GetBatteryStatus(s);
        // The payload ends at r[11], the low byte of dischargeCurrent; the next two bytes are the
        // checksum and must not turn up in the last three values.
        return std::vector<qint64>{ok, s.voltage, s.chargeCurrent, s.dischargeCurrent, s.temperature,
                                   s.chargePercent, s.lastValue};
    }, {1, 0x04050607, 0x0809, 0x0a0b, 0, 0, 0}},
    MinimumCase{"DockStatus", 0x07, 0x05, 4, [](ALM_Commands &c) {
        quint8 dock[2] = {9, 9};
        const bool ok = c.GetDockStatus(dock);
        return std::vector<qint64>{ok, dock[0], dock[1]};
    }, {1, 0, 0}},
    MinimumCase{"DriveMotorStatus", 0x07, 0x06, 10, [](ALM_Commands &c) {
        quint16 a = 0;
        qint16 b = 0, d = 0, e = 0;
        quint8 cc = 0, f = 0;
        c.GetDriveMotorStatus(a, b, cc, d, e, f);
        // r[4] to r[7] fill the first two values; the rest would start at r[8], where the checksum
        // stands.
        return std::vector<qint64>{a, b, cc, d, e, f};
    }, {0x0405, 0x0607, 0, 0, 0, 0}},
    MinimumCase{"KeypadState", 0x07, 0x07, 10, [](ALM_Commands &c) {
        int k[6] = {9, 9, 9, 9, 9, 9};
        const bool ok = c.GetKeypadState(k[0], k[1], k[2], k[3], k[4], k[5]);
        return std::vector<qint64>{ok, k[0], k[1], k[2], k[3], k[4], k[5]};
    }, {1, 4, 5, 6, 7, 0, 0}},
    MinimumCase{"PerimeterCoilState", 0x07, 0x08, 5, [](ALM_Commands &c) {
        quint8 left = 9, right = 9;
        c.GetPerimeterCoilState(left, right);
        return std::vector<qint64>{left, right};
    }, {0, 0}},
    MinimumCase{"YawDataR", 0x07, 0x0A, 6, [](ALM_Commands &c) {
        int a = 9, b = 9;
        float h = 9;
        quint8 flag = 9;
        const bool ok = c.GetYawDataR(a, b, h, flag);
        return std::vector<qint64>{ok, a, b, floatBitsOf(h), flag};
    }, {1, 0, 0, 0, 0}},
    MinimumCase{"BatteryTemperature", 0x07, 0x0B, 5, [](ALM_Commands &c) {
        BatteryStatus s;
        s.temperature = 9;
        const bool ok = c.GetBatteryTemperature(s);
        return std::vector<qint64>{ok, s.temperature};
    }, {1, 0}},
    MinimumCase{"FirmwareVersions", 0x07, 0x10, 18, [](ALM_Commands &c) {
        FirmwareVersions v;
        const bool ok = c.GetFirmwareVersions(v);
        // Twelve payload bytes hold six two-byte versions, the last being r[14] and r[15]; from
        // version[6] on there is nothing left but checksum.
        return std::vector<qint64>{ok, v.version[0], v.version[5], v.version[6], v.version[7], v.version[8]};
    }, {1, 0x0405, 0x0e0f, 0, 0, 0}},
    MinimumCase{"ImuData", 0x07, 0x14, 27, [](ALM_Commands &c) {
        double o[6] = {};
        // The outputs do not follow the order of the reply: the fourth is read from r[21] and the
        // fifth from r[17], while r[16] is in none of them. The sixth would start at r[25], the
        // first checksum byte.
        c.GetImuData(o[0], o[1], o[2], o[3], o[4], o[5]);
        std::vector<qint64> bits;
        for (double v : o)
            bits.push_back(floatBitsOf(v));
        return bits;
    }, {0x04050607, 0x08090a0b, 0x0c0d0e0f, 0x15161718, 0x11121314, 0}},
    MinimumCase{"ConnectivityInfo", 0x07, 0x17, 44, [](ALM_Commands &c) {
        ConnectivityInfo i;
        const bool ok = c.GetConnectivityInfo(i);
        // moduleValues[6] straddles the end of the payload: its high byte is r[41], 0x29, and its
        // low byte falls on the checksum and counts as 0, which gives 0x2900.
        return std::vector<qint64>{ok, i.connectMode, i.signalStrength, i.esimId[19], i.moduleValues[0],
                                   i.moduleValues[6], i.statusBytes[0], i.statusBytes[1]};
    }, {1, 4, 6, 28, 0x1d1e, 0x2900, 0, 0}},
    MinimumCase{"LdcValues", 0x07, 0x18, 8, [](ALM_Commands &c) {
        quint8 v[8];
        const bool ok = c.GetLdcValues(v);
        // The bytes of a pair are swapped, so v[0] is r[5] and v[1] is r[4]; the second pair
        // already lies on the checksum.
        return std::vector<qint64>{ok, v[0], v[1], v[2], v[3], v[7]};
    }, {1, 5, 4, 0, 0, 0}},
    MinimumCase{"Identity", 0x0D, 0x02, 50, [](ALM_Commands &c) {
        IdentityInfo i;
        i.region = 9;
        i.developmentMode = true;
        // value3 comes before value2 in the reply, at r[40] and r[44], and r[47] is the last
        // payload byte. The presets of region and developmentMode must give way to 0.
        const bool ok = c.GetIdentity(i);
        // r[50] is left out and reads 0, which is not the 2 of "no module".
        return std::vector<qint64>{ok, i.serialNumber[0], i.serialNumber[9], i.value1, i.value2, i.value3,
                                   i.developmentMode, i.connected, i.region};
    }, {1, 8, 17, 0x04050607, 0x2c2d2e2f, 0x28292a2b, 0, 1, 0}},
    MinimumCase{"IdentityR", 0x0D, 0x02, 50, [](ALM_Commands &c) {
        IdentityInfo i;
        i.developmentMode = true;
        i.connected = true;
        const bool ok = c.GetIdentityR(i);
        // Unlike GetIdentity, this decoder reports connected as false when the bytes are left out,
        // so the two rows expect opposite values from the same reply.
        return std::vector<qint64>{ok, i.value2, i.developmentMode, i.connected};
    }, {1, 0x2c2d2e2f, 0, 0}}),
    [](const ::testing::TestParamInfo<MinimumCase> &info) { return std::string(info.param.name); });

} // namespace

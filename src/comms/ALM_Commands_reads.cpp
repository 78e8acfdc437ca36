// The read requests (group 07) and the self tests (group 06) of ALM_Commands.
//
// Each read accepts a reply from the smallest size the mower may send for it, header
// and checksum counted; a decoder reading past what came reads 0 (see reply_bytes.h).
#include "comms/ALM_Commands.h"

#include "comms/FrameCodec.h"
#include "comms/frame_exchange.h"
#include "comms/reply_bytes.h"

using namespace reply_bytes;

namespace {
constexpr quint8 kGroupSelfTest = 0x06;
constexpr quint8 kGroupRead = 0x07;
}

// Reports a bump if one of the four sensor bytes is exactly 1: 0, 0, 1, 0 gives true, while a byte
// of 2 does not count. On failure bumped keeps the caller's value.
bool ALM_Commands::GetTactileState(bool &bumped)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x01, {}, r);
    if (!accepted(r, frame, kGroupRead, 8))
        return false;
    bumped = r[4] == 1 || r[5] == 1 || r[6] == 1 || r[7] == 1;
    return true;
}

// Both outputs are cleared first, so after a failure they read 0. The return value is what tells
// that from a mower reporting two zeros.
bool ALM_Commands::GetLiftSensors(quint8 &first, quint8 &second)
{
    first = 0;
    second = 0;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x02, {}, r);
    if (!accepted(r, frame, kGroupRead, 8))
        return false;
    first = r[4];
    second = r[5];
    return true;
}

// Writes into battery after the reply is accepted, so a failed read leaves the earlier values
// whole. ConnectionManager relies on this: it passes in a copy of its last values and stores the
// result whether or not the read succeeded.
bool ALM_Commands::GetBatteryStatus(BatteryStatus &battery)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x04, {}, r);
    if (!accepted(r, frame, kGroupRead, 14))
        return false;
    battery.voltage = be32(r + 4);
    // The cast turns the unsigned 16-bit value into a signed one: FF 38 is 65336 unsigned and
    // becomes -200 mA.
    battery.chargeCurrent = static_cast<qint16>(be16(r + 8));
    battery.dischargeCurrent = static_cast<qint16>(be16(r + 10));
    battery.temperature = r[12];
    battery.chargePercent = r[13];
    // A reply of the minimum 14 bytes ends at r[13], so lastValue then becomes 0 rather than
    // keeping its old value.
    battery.lastValue = be16(r + 14);
    return true;
}

// The reference to an array of two makes the compiler reject a buffer of another size. The array
// is left untouched on failure.
bool ALM_Commands::GetDockStatus(quint8 (&dock)[2])
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x05, {}, r);
    if (!accepted(r, frame, kGroupRead, 4))
        return false;
    dock[0] = r[4];
    dock[1] = r[5];
    return true;
}

// Returns nothing, so a failed read shows as six zeros, which a caller cannot tell from a mower
// that really reports zeros.
void ALM_Commands::GetDriveMotorStatus(quint16 &value1, qint16 &value2, quint8 &value3, qint16 &value4,
                                       qint16 &value5, quint8 &value6)
{
    value1 = 0;
    value2 = 0;
    value3 = 0;
    value4 = 0;
    value5 = 0;
    value6 = 0;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x06, {}, r);
    if (!accepted(r, frame, kGroupRead, 10))
        return;
    value1 = be16(r + 4);
    value2 = static_cast<qint16>(be16(r + 6));
    value3 = r[8];
    // The fields are packed without padding: the single byte at r[8] puts the next two 16-bit
    // values at the odd offsets 9 and 11.
    value4 = static_cast<qint16>(be16(r + 9));
    value5 = static_cast<qint16>(be16(r + 11));
    value6 = r[13];
}

// Hands each key's byte on unchanged as an int from 0 to 255, leaving its meaning to the caller.
// On failure the six outputs keep what they held.
bool ALM_Commands::GetKeypadState(int &key1, int &key2, int &key3, int &key4, int &key5, int &key6)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x07, {}, r);
    if (!accepted(r, frame, kGroupRead, 10))
        return false;
    key1 = r[4];
    key2 = r[5];
    key3 = r[6];
    key4 = r[7];
    key5 = r[8];
    key6 = r[9];
    return true;
}

bool ALM_Commands::GetPerimeterCoilState(quint8 &left, quint8 &right)
{
    // 2 is the coils' "unknown" value, kept when the mower does not answer.
    left = 2;
    right = 2;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x08, {}, r);
    if (!accepted(r, frame, kGroupRead, 5))
        return false;
    // The bytes are passed on as sent, so a 2 can also come from the mower itself; the return
    // value separates that from a failed read.
    left = r[4];
    right = r[5];
    return true;
}

// As with the drive motor, failure is visible only as zeros in the outputs.
void ALM_Commands::GetCutterStatus(quint16 &currentMa, qint16 &value2, quint8 &value3, quint8 &value4)
{
    currentMa = 0;
    value2 = 0;
    value3 = 0;
    value4 = 0;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x09, {}, r);
    if (!accepted(r, frame, kGroupRead, 6))
        return;
    currentMa = be16(r + 4);
    value2 = static_cast<qint16>(be16(r + 6));
    value3 = r[8];
    value4 = r[9];
}

bool ALM_Commands::GetYawDataR(int &value1, int &value2, float &heading, quint8 &value4)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x0A, {}, r);
    // No minimum size is given here; instead the reply must also repeat command 0A in its second
    // byte. The outputs are untouched if either check fails.
    if (!accepted(r, frame, kGroupRead) || r[1] != 0x0A)
        return false;
    // This reply alone carries its values little-endian.
    value1 = static_cast<int>(le32(r + 4));
    value2 = static_cast<int>(le32(r + 8));
    heading = floatFromBits(le32(r + 12));
    // r[16] lies between the float, which ends at r[15], and this byte, and is not used.
    value4 = r[17];
    return true;
}

// Refreshes the temperature alone and leaves the other fields of battery as they were, so the
// struct may then hold values from two different replies.
bool ALM_Commands::GetBatteryTemperature(BatteryStatus &battery)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x0B, {}, r);
    if (!accepted(r, frame, kGroupRead, 5))
        return false;
    battery.temperature = r[4];
    return true;
}

bool ALM_Commands::GetStopButtonState(bool &pressed)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x0C, {}, r);
    if (!accepted(r, frame, kGroupRead, 5))
        return false;
    // Any nonzero byte counts as pressed, unlike the tactile sensors, where the value must be
    // exactly 1.
    pressed = r[4] != 0;
    return true;
}

// Fills the version table by named index, since the order in the reply need not be that of the
// table. Nothing is written before the reply is accepted, so the caller's earlier versions survive
// a failure.
bool ALM_Commands::GetFirmwareVersions(FirmwareVersions &versions)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::Transact, kGroupRead, 0x10, {}, r);
    if (!accepted(r, frame, kGroupRead, 18))
        return false;
    int *v = versions.version;
    v[FirmwareVersions::kUc1Firmware] = be16(r + 4);
    v[FirmwareVersions::kUc2Firmware] = be16(r + 6);
    v[FirmwareVersions::kBaseStation] = be16(r + 8);
    v[FirmwareVersions::kUc1BootLoader] = be16(r + 10);
    v[FirmwareVersions::kUc2BootLoader] = be16(r + 12);
    v[FirmwareVersions::kFurther1] = be16(r + 14);
    // The hardware revision is a single byte, which moves the two 16-bit values after it to the
    // odd offsets 17 and 19. Those are big-endian, so 01 02 reads as 258.
    v[FirmwareVersions::kHardwareRevision] = r[16];
    v[FirmwareVersions::kFurther2] = be16(r + 17);
    v[FirmwareVersions::kMainFirmware] = be16(r + 19);
    return true;
}

bool ALM_Commands::GetTiltState(bool &tilted)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x11, {}, r);
    if (!accepted(r, frame, kGroupRead, 5))
        return false;
    // Bit 0 alone decides: 0x03 means tilted, 0x02 does not.
    tilted = (r[4] & 0x01) != 0;
    return true;
}

// Decodes six big-endian 32-bit floats and widens them to double; 3F 80 00 00 gives 1.0. There is
// no return value, so a failed read leaves six zeros.
void ALM_Commands::GetImuData(double &out1, double &out2, double &out3, double &out4, double &out5,
                              double &heading)
{
    out1 = out2 = out3 = out4 = out5 = heading = 0.0;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x14, {}, r);
    if (!accepted(r, frame, kGroupRead, 27))
        return;
    out1 = floatFromBits(be32(r + 4));
    out2 = floatFromBits(be32(r + 8));
    out3 = floatFromBits(be32(r + 12));
    // r[16] is skipped, and the mower sends output 5 before output 4.
    out5 = floatFromBits(be32(r + 17));
    out4 = floatFromBits(be32(r + 21));
    heading = floatFromBits(be32(r + 25));
}

bool ALM_Commands::GetConnectivityInfo(ConnectivityInfo &info)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::Transact, kGroupRead, 0x17, {}, r);
    if (!accepted(r, frame, kGroupRead, 44))
        return false;
    info.connectMode = r[4];
    info.moduleByte = r[5];
    // Read as signed, so that a byte such as 0xC4 becomes -60 instead of 196.
    info.signalStrength = static_cast<qint8>(r[6]);
    info.moduleBytes[0] = r[7];
    info.moduleBytes[1] = r[8];
    std::memcpy(info.esimId, r + 9, 20);
    // The 20 characters from r[9] to r[28] come without a terminator, so one is added at index 20
    // to make the field usable as a C string.
    info.esimId[20] = '\0';
    // Seven 16-bit values follow the identifier: i = 0 reads r[29] and r[30], i = 6 reads r[41]
    // and r[42], which leaves r[43] and r[44] for the status bytes.
    for (int i = 0; i < 7; ++i)
        info.moduleValues[i] = be16(r + 29 + 2 * i);
    info.statusBytes[0] = r[43];
    info.statusBytes[1] = r[44];
    return true;
}

// The values are cleared first, so a failed read leaves eight zeros along with the false result.
bool ALM_Commands::GetLdcValues(quint8 (&values)[8])
{
    std::memset(values, 0, sizeof values);
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, 0x18, {}, r);
    if (!accepted(r, frame, kGroupRead, 8))
        return false;
    // The first two bytes change places and the other six keep their order: a reply of 10, 20, 30
    // starts the array with 20, 10, 30.
    values[0] = r[5];
    values[1] = r[4];
    std::memcpy(values + 2, r + 6, 6);
    return true;
}

// ---- Self test and session ---------------------------------------------------------

bool ALM_Commands::GetSelfTestResult()
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupSelfTest, 0x01, {}, r);
    // A pass is a result byte of 0 that the mower sent, not one it left out.
    return accepted(r, frame, kGroupSelfTest, FrameCodec::kMinFrameSize + 1) && r[4] == 0;
}

namespace {
// Shared check of the three R self tests. Command and length byte must match what the caller
// expects, and both result bytes must be 1; GetSelfTestResult, in contrast, takes a 0 as the pass.
bool selfTestRPassed(const quint8 *r, int frame, quint8 command, quint8 lengthLow)
{
    return accepted(r, frame, kGroupSelfTest) && r[1] == command && r[3] == lengthLow && r[4] == 1
        && r[5] == 1;
}
}

bool ALM_Commands::CheckSelfTestR1()
{
    quint8 r[kReplyBufferSize];
    // The nested call is sound in either order of argument evaluation: r is passed as a pointer,
    // and Exchange has filled the buffer before the check reads it.
    return selfTestRPassed(r, Exchange(Path::SendReceive, kGroupSelfTest, 0x01, {}, r), 0x01, 0x04);
}

bool ALM_Commands::CheckSelfTestR2()
{
    quint8 r[kReplyBufferSize];
    return selfTestRPassed(r, Exchange(Path::SendReceive, kGroupSelfTest, 0x02, {}, r), 0x02, 0x04);
}

// This test has command 04, not 03, and its reply must carry length byte 05 where the other two
// carry 04.
bool ALM_Commands::CheckSelfTestR3()
{
    quint8 r[kReplyBufferSize];
    return selfTestRPassed(r, Exchange(Path::SendReceive, kGroupSelfTest, 0x04, {}, r), 0x04, 0x05);
}


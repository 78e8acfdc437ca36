/*
 * Checks the bytes that the command operations send, not the values they decode. A fixture joins
 * ALM_Commands to a scripted link that acknowledges every request and records what was written; a
 * test calls an operation and then compares the record with a frame built from the expected group,
 * command and payload. Operations with short payloads are rows of one table run by a single
 * parameterised test, while the large padded blocks have tests of their own. The remaining tests
 * cover calls that must send nothing and calls made without a link.
 */
#include "comms/ALM_Commands.h"
#include "support/FakeComms.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// fromHex skips characters that are not hex digits instead of failing, so a typing error in a
// payload shows only as a differing frame.
QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// The command set over a scripted link; every request gets a plain ack.
class CommandFixture
{
public:
    // ALM_Commands receives the address of the link pointer, not the link, so the fixture's own
    // member has to stay in place as long as commands is used.
    CommandFixture()
        : link(&fake)
        , commands(&link)
    {
        // An empty frame of group 0x03 is enough for the writes tested here to report success. It
        // carries no data for a read, which is why the table ignores what the reads return.
        fake.SetResponder([](const QByteArray &) { return FakeComms::MowerFrame(0x03, 0x01); });
    }

    // Members are initialised in the order of declaration, so fake has to stand before link, and
    // link before commands, which is handed its address.
    FakeComms fake;
    I_Comms *link;
    ALM_Commands commands;
};

struct RequestCase {
    const char *name;
    std::function<void(ALM_Commands &)> call;
    int group;
    int command;
    // The bytes between header and checksum, empty for a request without arguments. Numbers go out
    // with the high byte first: SetCutterSpeed(3000) is 01 followed by 00000bb8.
    const char *payload; // hex
};

// One test per row, each with a fresh fixture, so the record of written frames starts empty.
class RequestBytes : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestBytes, AreOneFrameWithLengthAndChecksum)
{
    const RequestCase c = GetParam();
    CommandFixture f;
    c.call(f.commands);
    const QList<QByteArray> written = f.fake.Written();
    // Stops the test here if nothing was sent, because first() must not be called on an empty
    // list; more than one frame is just as wrong.
    ASSERT_EQ(written.size(), 1);
    // Comparing the whole frame covers length and checksum as well as the payload. The hex text
    // makes a failure readable byte by byte.
    EXPECT_EQ(written.first().toHex().toStdString(),
              FakeComms::MowerFrame(c.group, c.command, hex(c.payload)).toHex().toStdString());
}

// Destinations for the reads in the table. Their contents are never checked, so the rows can share
// them.
bool b;
quint8 u8a, u8b;
quint16 u16a;
qint16 i16a, i16b, i16c;
int ia, ib, ic, id, ie, iff;
float fa;
double da, db, dc, dd, de, df;
quint8 dock[2];
quint8 ldc[8];
BatteryStatus battery;
FirmwareVersions versions;
ConnectivityInfo connectivity;
IdentityInfo identity;

// Several rows pin how arguments are mapped. In the wheel command the first two bytes switch the
// left and right wheel on, two 16-bit speeds follow and the last byte is 00 for forward:
// DriveRightWheel(0x0280, false) gives 00 01 0000 0280 01, and a speed of 0 leaves its wheel's
// switch at 00. SetCharging(7) sends 00, RebootMower(5) sends 01, and SetConnectivityMode sends 01
// for 0 but 02 for 3. A serial number always fills ten bytes, padded or cut.
INSTANTIATE_TEST_SUITE_P(EveryOperation, RequestBytes, ::testing::Values(
    RequestCase{"GetTactileState", [](ALM_Commands &c) { c.GetTactileState(b); }, 0x07, 0x01, ""},
    RequestCase{"GetLiftSensors", [](ALM_Commands &c) { c.GetLiftSensors(u8a, u8b); }, 0x07, 0x02, ""},
    RequestCase{"GetBatteryStatus", [](ALM_Commands &c) { c.GetBatteryStatus(battery); }, 0x07, 0x04, ""},
    RequestCase{"GetDockStatus", [](ALM_Commands &c) { c.GetDockStatus(dock); }, 0x07, 0x05, ""},
    RequestCase{"GetDriveMotorStatus",
                [](ALM_Commands &c) { c.GetDriveMotorStatus(u16a, i16a, u8a, i16b, i16c, u8b); }, 0x07, 0x06, ""},
    RequestCase{"GetKeypadState", [](ALM_Commands &c) { c.GetKeypadState(ia, ib, ic, id, ie, iff); }, 0x07, 0x07, ""},
    RequestCase{"GetPerimeterCoilState", [](ALM_Commands &c) { c.GetPerimeterCoilState(u8a, u8b); }, 0x07, 0x08, ""},
    RequestCase{"GetCutterStatus", [](ALM_Commands &c) { c.GetCutterStatus(u16a, i16a, u8a, u8b); }, 0x07, 0x09, ""},
    RequestCase{"GetYawDataR", [](ALM_Commands &c) { c.GetYawDataR(ia, ib, fa, u8a); }, 0x07, 0x0A, ""},
    RequestCase{"GetBatteryTemperature", [](ALM_Commands &c) { c.GetBatteryTemperature(battery); }, 0x07, 0x0B, ""},
    RequestCase{"GetStopButtonState", [](ALM_Commands &c) { c.GetStopButtonState(b); }, 0x07, 0x0C, ""},
    RequestCase{"GetFirmwareVersions", [](ALM_Commands &c) { c.GetFirmwareVersions(versions); }, 0x07, 0x10, ""},
    RequestCase{"GetTiltState", [](ALM_Commands &c) { c.GetTiltState(b); }, 0x07, 0x11, ""},
    RequestCase{"GetImuData", [](ALM_Commands &c) { c.GetImuData(da, db, dc, dd, de, df); }, 0x07, 0x14, ""},
    RequestCase{"GetConnectivityInfo", [](ALM_Commands &c) { c.GetConnectivityInfo(connectivity); }, 0x07, 0x17, ""},
    RequestCase{"GetLdcValues", [](ALM_Commands &c) { c.GetLdcValues(ldc); }, 0x07, 0x18, ""},
    RequestCase{"GetSelfTestResult", [](ALM_Commands &c) { c.GetSelfTestResult(); }, 0x06, 0x01, ""},
    RequestCase{"CheckSelfTestR1", [](ALM_Commands &c) { c.CheckSelfTestR1(); }, 0x06, 0x01, ""},
    RequestCase{"CheckSelfTestR2", [](ALM_Commands &c) { c.CheckSelfTestR2(); }, 0x06, 0x02, ""},
    RequestCase{"CheckSelfTestR3", [](ALM_Commands &c) { c.CheckSelfTestR3(); }, 0x06, 0x04, ""},
    RequestCase{"EndSession", [](ALM_Commands &c) { c.EndSession(); }, 0x05, 0x01, ""},
    RequestCase{"SetChargingOn", [](ALM_Commands &c) { c.SetCharging(1); }, 0x09, 0x01, "01"},
    RequestCase{"SetChargingOtherValueIsOff", [](ALM_Commands &c) { c.SetCharging(7); }, 0x09, 0x01, "00"},
    RequestCase{"DriveLeftWheelForward", [](ALM_Commands &c) { c.DriveLeftWheel(0x1234, true); }, 0x09, 0x02,
                "01001234000000"},
    RequestCase{"DriveLeftWheelStopped", [](ALM_Commands &c) { c.DriveLeftWheel(0, false); }, 0x09, 0x02,
                "00000000000001"},
    RequestCase{"DriveRightWheelReverse", [](ALM_Commands &c) { c.DriveRightWheel(0x0280, false); }, 0x09, 0x02,
                "00010000028001"},
    RequestCase{"SetCutterSpeed", [](ALM_Commands &c) { c.SetCutterSpeed(3000); }, 0x09, 0x03, "0100000bb8"},
    RequestCase{"SetCutterSpeedZero", [](ALM_Commands &c) { c.SetCutterSpeed(0); }, 0x09, 0x03, "0000000000"},
    RequestCase{"ShowLcdClear", [](ALM_Commands &c) { c.ShowLcdClear(); }, 0x09, 0x04, "00"},
    RequestCase{"ShowLcdBlackBox", [](ALM_Commands &c) { c.ShowLcdBlackBox(); }, 0x09, 0x04, "01"},
    RequestCase{"ShowLcdWhiteBox", [](ALM_Commands &c) { c.ShowLcdWhiteBox(); }, 0x09, 0x04, "02"},
    RequestCase{"ShowLcdChessboard", [](ALM_Commands &c) { c.ShowLcdChessboard(); }, 0x09, 0x04, "03"},
    RequestCase{"ShowLcdChessboardInverted", [](ALM_Commands &c) { c.ShowLcdChessboardInverted(); }, 0x09, 0x04, "04"},
    RequestCase{"ShowLcdLines", [](ALM_Commands &c) { c.ShowLcdLines(); }, 0x09, 0x04, "05"},
    RequestCase{"ShowLcdLinesInverted", [](ALM_Commands &c) { c.ShowLcdLinesInverted(); }, 0x09, 0x04, "06"},
    RequestCase{"SetPerimeterSignal", [](ALM_Commands &c) { c.SetPerimeterSignal(1); }, 0x09, 0x06, "01"},
    RequestCase{"SetBuzzer", [](ALM_Commands &c) { c.SetBuzzer(1); }, 0x09, 0x0B, "0001"},
    RequestCase{"ResetFlash", [](ALM_Commands &c) { c.ResetFlash(); }, 0x09, 0x0C, "0101010101"},
    RequestCase{"ResetPin", [](ALM_Commands &c) { c.ResetPin(); }, 0x09, 0x0C, "0000010000"},
    RequestCase{"SetDevelopmentMode", [](ALM_Commands &c) { c.SetDevelopmentMode(1); }, 0x09, 0x0E, "01"},
    RequestCase{"SetNormalMode", [](ALM_Commands &c) { c.SetDevelopmentMode(0); }, 0x09, 0x0E, "00"},
    RequestCase{"RebootMower", [](ALM_Commands &c) { c.RebootMower(5); }, 0x09, 0x10, "01"},
    RequestCase{"SetConnectMode", [](ALM_Commands &c) { c.SetConnectivityMode(0); }, 0x09, 0x13, "01"},
    RequestCase{"SetNonConnectMode", [](ALM_Commands &c) { c.SetConnectivityMode(3); }, 0x09, 0x13, "02"},
    RequestCase{"StoreLdcCalibration", [](ALM_Commands &c) { c.StoreLdcCalibration(2); }, 0x09, 0x15, "02"},
    RequestCase{"SetLeds", [](ALM_Commands &c) { c.SetLeds(1, 0); }, 0x09, 0x16, "0100"},
    RequestCase{"SetRegion", [](ALM_Commands &c) { c.SetRegion(1); }, 0x09, 0x18, "01"},
    RequestCase{"GetIdentity", [](ALM_Commands &c) { c.GetIdentity(identity); }, 0x0D, 0x02, ""},
    RequestCase{"GetIdentityR", [](ALM_Commands &c) { c.GetIdentityR(identity); }, 0x0D, 0x02, ""},
    RequestCase{"WriteSerialNumberText", [](ALM_Commands &c) { c.WriteSerialNumber("5012345678"); }, 0x0D, 0x03,
                "35303132333435363738"},
    RequestCase{"WriteSerialNumberShortIsZeroPadded", [](ALM_Commands &c) { c.WriteSerialNumber("AB12"); }, 0x0D, 0x03,
                "41423132000000000000"},
    RequestCase{"WriteSerialNumberLongIsCut", [](ALM_Commands &c) { c.WriteSerialNumber("123456789012"); }, 0x0D,
                0x03, "31323334353637383930"},
    RequestCase{"WriteGoHomeSettings", [](ALM_Commands &c) { c.WriteGoHomeSettings(0x4E20, 30, 5); }, 0x0D, 0x07,
                "4e201e05"},
    RequestCase{"WriteMembraneType", [](ALM_Commands &c) { c.WriteMembraneType(3); }, 0x0D, 0x0C, "03"},
    RequestCase{"WriteFeatureMask", [](ALM_Commands &c) { c.WriteFeatureMask(0x01020304); }, 0x0D, 0x0E, "01020304"},
    RequestCase{"ControlFirmwareUpdate", [](ALM_Commands &c) { c.ControlFirmwareUpdate(3); }, 0x0F, 0x01, "03"},
    RequestCase{"GetUpdateStatus", [](ALM_Commands &c) { c.GetUpdateStatus(u8a, u8b); }, 0x0F, 0x02, ""}),
    [](const ::testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

// The nine texts lie in fixed slots one after another, and their widths add up to 232. Distinct
// texts in all slots make a swapped argument or a shifted offset visible.
TEST(RequestBytesOf, IdentityStringsFillTheir232ByteBlock)
{
    CommandFixture f;
    ASSERT_TRUE(f.commands.WriteIdentityStrings("Ostrel", "Brand", "Cal", "Calendar long", "Maker",
                                                "Smart", "Multi", "Spot", QString::fromUtf8("PIN \xc3\xbc")));
    const QByteArray frame = f.fake.LastWritten();
    // 4 header bytes, 232 of payload and 2 of checksum.
    ASSERT_EQ(frame.size(), 238);
    // The length field counts the checksum too: 232 + 2 = 234, or 0x00ea.
    EXPECT_EQ(frame.left(4).toHex(), QByteArray("0d0900ea"));
    const QByteArray block = frame.mid(4, 232);
    struct Slot {
        int offset;
        int width;
        QByteArray text;
    };
    // The last text has five characters but six bytes, since the slots hold UTF-8, so 58 zeros
    // follow it in its 64-byte slot.
    const Slot fieldSlots[] = {{0, 8, "Ostrel"},    {8, 8, "Brand"},   {16, 32, "Cal"},
                          {48, 64, "Calendar long"}, {112, 8, "Maker"}, {120, 16, "Smart"},
                          {136, 16, "Multi"},  {152, 16, "Spot"},  {168, 64, "PIN \xc3\xbc"}};
    for (const Slot &s : fieldSlots) {
        QByteArray expected = s.text;
        // The zeros belong to the expectation, so leftovers behind a short text would fail the
        // comparison.
        expected.append(QByteArray(s.width - s.text.size(), '\0'));
        EXPECT_EQ(block.mid(s.offset, s.width), expected) << "slot at " << s.offset;
    }
    // Adds the checksum to what was compared above.
    EXPECT_EQ(frame, FakeComms::MowerFrame(0x0D, 0x09, block));
}

// Each case fills one slot and leaves the other eight empty, so any byte outside that slot is an
// overflow.
TEST(RequestBytesOf, IdentityStringLongerThanItsSlotIsCutToItAfterAWholeCharacter)
{
    struct Case {
        const char *name;
        int slot;         // 0 to 8, in the order of the arguments
        QString text;
        QByteArray written; // what the slot holds, before its zero padding
    };
    // Widths are counted in bytes. An M and four two-byte characters need 9 bytes in a slot of 8,
    // so three of them stay, 7 bytes in all, and one zero follows. Five letters and a four-byte
    // character also need 9; the whole character goes and three zeros follow. A text of exactly 8
    // bytes fills its slot with no terminating zero.
    const Case cases[] = {
        {"TwelveCharacterNameKeepsItsFirstEight", 0, QStringLiteral("OstrelS12345"), "OstrelS1"},
        {"ExactlyFull", 0, QStringLiteral("12345678"), "12345678"},
        // Two-byte characters count as two; the one that no longer fits whole is left out.
        {"TwoByteCharacterNotSplit", 4, QString::fromUtf8("M\xc3\xbc\xc3\xbc\xc3\xbc\xc3\xbc"),
         "M\xc3\xbc\xc3\xbc\xc3\xbc"},
        {"FourByteCharacterNotSplit", 1, QString::fromUtf8("abcde\xf0\x9f\x8c\xbf"), "abcde"},
        {"LongPinRecoveryText", 8, QString(70, 'x'), QByteArray(64, 'x')},
        {"ShortTextUntouched", 5, QStringLiteral("Smart"), "Smart"},
    };
    // Both arrays are indexed by Case::slot; each offset is the previous one plus the previous
    // width.
    constexpr int kOffsets[9] = {0, 8, 16, 48, 112, 120, 136, 152, 168};
    constexpr int kWidths[9] = {8, 8, 32, 64, 8, 16, 16, 16, 64};
    for (const Case &c : cases) {
        CommandFixture f;
        // Default-constructed strings are empty, and their slots must come out as zeros.
        QString texts[9];
        texts[c.slot] = c.text;
        EXPECT_TRUE(f.commands.WriteIdentityStrings(texts[0], texts[1], texts[2], texts[3], texts[4], texts[5],
                                                    texts[6], texts[7], texts[8]))
            << c.name;
        const QByteArray frame = f.fake.LastWritten();
        ASSERT_EQ(frame.size(), 238) << c.name;
        QByteArray expectedBlock(232, '\0');
        // Replaces as many bytes as it inserts, so the block stays at 232 and the later slots do
        // not move.
        expectedBlock.replace(kOffsets[c.slot], c.written.size(), c.written);
        // Looks at the slot alone first, so a wrong cut is reported apart from a spill into its
        // neighbours.
        EXPECT_EQ(frame.mid(4, 232).mid(kOffsets[c.slot], kWidths[c.slot]).toHex(),
                  expectedBlock.mid(kOffsets[c.slot], kWidths[c.slot]).toHex())
            << c.name;
        EXPECT_EQ(frame.mid(4, 232), expectedBlock) << c.name << ": nothing spills into the next slot";
    }
}

// The block size on the wire does not depend on the data: a shorter block is filled with zeros and
// the length field stays the same.
TEST(RequestBytesOf, FirmwareBlockIsPaddedTo1024AndAlwaysCarriesLength0402)
{
    CommandFixture f;
    QByteArray block(100, '\x77');
    ASSERT_TRUE(f.commands.WriteFirmwareBlock(block));
    // 100 data bytes and 924 zeros make 1024.
    QByteArray padded = block + QByteArray(924, '\0');
    EXPECT_EQ(f.fake.LastWritten(), FakeComms::MowerFrame(0x0F, 0x03, padded));
    EXPECT_EQ(f.fake.LastWritten().size(), 1030);
    // 0x0402 is 1026, the 1024 bytes of the block and the 2 of the checksum.
    EXPECT_EQ(f.fake.LastWritten().mid(2, 2).toHex(), QByteArray("0402"));

    // The upper limit itself is allowed and needs no padding, so the frame has the same size as
    // the padded one.
    ASSERT_TRUE(f.commands.WriteFirmwareBlock(QByteArray(1024, '\x01')));
    EXPECT_EQ(f.fake.LastWritten().size(), 1030);
}

// The limits are 1 and 1024 bytes. A block outside them must be turned down before anything
// reaches the link, not cut or padded to fit.
TEST(RequestBytesOf, FirmwareBlockEmptyOrOver1024IsRefusedUnsent)
{
    CommandFixture f;
    EXPECT_FALSE(f.commands.WriteFirmwareBlock(QByteArray()));
    EXPECT_FALSE(f.commands.WriteFirmwareBlock(QByteArray(1025, '\x01')));
    // The scripted link would have acknowledged a frame, so the empty record is what proves that
    // the refusal came before sending.
    EXPECT_TRUE(f.fake.Written().isEmpty());
}

// The counterpart of the table row with 5: a non-zero argument sends the reboot request, and 0
// reports failure without one.
TEST(RequestBytesOf, RebootWithZeroSendsNothing)
{
    CommandFixture f;
    EXPECT_FALSE(f.commands.RebootMower(0));
    EXPECT_TRUE(f.fake.Written().isEmpty());
}

// The link can be absent in two ways, a pointer to a null link and no pointer at all, and both
// have to be checked before use. The operations then return their ordinary failure value, false or
// 0, so callers need no separate case.
TEST(RequestBytesOf, NoLinkFailsLikeAMissingReply)
{
    I_Comms *none = nullptr;
    ALM_Commands commands(&none);
    BatteryStatus status;
    EXPECT_FALSE(commands.GetBatteryStatus(status));
    EXPECT_EQ(commands.EndSession(), 0);
    // Here the outer pointer is null, so even looking up the link would dereference null.
    ALM_Commands unlinked(nullptr);
    EXPECT_EQ(unlinked.SetLeds(1, 1), 0);
}

} // namespace

#include "SimLinkFixture.h"

#include "mower-sim/SimFrame.h"

#include <cstring>

using mowersim::MowerState;

namespace {

class SimCommandTest : public SimLinkFixture
{
};

class SimRModelTest : public SimLinkFixture
{
protected:
    int modelType() const override { return 2; }
};

float floatFrom(uint32_t bits)
{
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// Every reply carries every byte its decoder reads (the minimum sizes the tool checks
// are smaller for some of them), echoes group and command and adds up.
TEST_F(SimCommandTest, RepliesAreFullSize)
{
    struct {
        uint8_t group, command;
        int size;
    } cases[] = {
        {0x07, 0x01, 10}, {0x07, 0x02, 10}, {0x07, 0x04, 18}, {0x07, 0x05, 8},  {0x07, 0x06, 16},
        {0x07, 0x07, 12}, {0x07, 0x08, 8},  {0x07, 0x09, 12}, {0x07, 0x0A, 20}, {0x07, 0x0B, 7},
        {0x07, 0x0C, 7},  {0x07, 0x10, 23}, {0x07, 0x11, 7},  {0x07, 0x14, 31}, {0x07, 0x17, 47},
        {0x07, 0x18, 14}, {0x06, 0x01, 8},  {0x06, 0x02, 8},  {0x06, 0x04, 9},  {0x0D, 0x02, 62},
        {0x0F, 0x02, 8},
    };
    for (const auto &c : cases) {
        const QByteArray r = link.transact(c.group, c.command);
        SCOPED_TRACE(QByteArray::fromRawData(reinterpret_cast<const char *>(&c.group), 1).toHex().toStdString() + " "
                     + QByteArray::fromRawData(reinterpret_cast<const char *>(&c.command), 1).toHex().toStdString());
        ASSERT_EQ(r.size(), c.size);
        EXPECT_EQ(u8(r, 0), c.group);
        EXPECT_EQ(u8(r, 1), c.command);
        EXPECT_EQ(int(u16(r, 2)), c.size - 4);
        EXPECT_TRUE(TestLink::checksumOk(r));
    }
    EXPECT_EQ(sim().totalRequestCount(), int(sizeof cases / sizeof cases[0]));
}

// Later commands join the table without touching the simulator; here one with the
// longest reply the link carries.
TEST_F(SimCommandTest, AddedHandlerAnswersItsCommand)
{
    sim().setHandler(0x07, 0x7E, [](mowersim::MowerModel &, const mowersim::SimRequest &r) {
        return mowersim::MowerModel::answer(mowersim::buildFrame(0x07, r.command, QByteArray(1024, '\x11')));
    });
    const QByteArray r = link.transact(0x07, 0x7E);
    ASSERT_EQ(r.size(), 1030);
    EXPECT_EQ(r.mid(2, 2).toHex(), QByteArray("0402"));
    EXPECT_TRUE(TestLink::checksumOk(r));
}

TEST_F(SimCommandTest, RawBytesGoOutAsTheyAre)
{
    sim().sendRaw(QByteArray::fromHex("deadbeef"));
    EXPECT_EQ(link.drain(TestLink::kQuietMs).toHex(), QByteArray("deadbeef"));
}

TEST_F(SimCommandTest, UnknownCommandIsRefused)
{
    const QByteArray r = link.transact(0x07, 0x7F);
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(u8(r, 0), 0x04u);
    EXPECT_EQ(u8(r, 1), 0x7Fu);
}

TEST_F(SimCommandTest, BatteryReplyCarriesTheStateBigEndian)
{
    sim().updateState([](MowerState &s) {
        s.batteryMv = 0x00012345;
        s.docked = true;
        s.charging = true;
        s.chargeCurrentMa = 1200;
        s.dischargeCurrentMa = -350;
        s.batteryTemperatureC = 200;
        s.chargePercent = 55;
        s.batteryLastValue = 0xBEEF;
    });
    const QByteArray r = link.transact(0x07, 0x04);
    ASSERT_EQ(r.size(), 18);
    EXPECT_EQ(u32(r, 4), 0x00012345u);
    EXPECT_EQ(int16_t(u16(r, 8)), 1200);
    EXPECT_EQ(int16_t(u16(r, 10)), 0) << "no discharge while charging";
    EXPECT_EQ(u8(r, 12), 200u);
    EXPECT_EQ(u8(r, 13), 55u);
    EXPECT_EQ(u16(r, 14), 0xBEEFu);
}

TEST_F(SimCommandTest, VersionReplyPlacesTheNineValues)
{
    sim().updateState([](MowerState &s) { s.versions = {{0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x07, 0x0808, 0x0909}}; });
    const QByteArray r = link.transact(0x07, 0x10);
    ASSERT_EQ(r.size(), 23);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(u16(r, 4 + 2 * i), 0x0101u * (i + 1)) << i;
    EXPECT_EQ(u8(r, 16), 0x07u);
    EXPECT_EQ(u16(r, 17), 0x0808u);
    EXPECT_EQ(u16(r, 19), 0x0909u);
}

TEST_F(SimCommandTest, IdentityReplyLayout)
{
    sim().updateState([](MowerState &s) {
        s.serial = "AB12345678";
        s.developmentMode = true;
        s.region = 1;
        s.hasConnectivityModule = false;
    });
    const QByteArray r = link.transact(0x0D, 0x02);
    ASSERT_EQ(r.size(), 62);
    EXPECT_EQ(r.mid(8, 10), QByteArray("AB12345678"));
    EXPECT_EQ(u8(r, 49), 1u);
    EXPECT_EQ(u8(r, 50), 2u) << "2 means no connectivity module";
    EXPECT_EQ(u8(r, 52), 1u);
    sim().updateState([](MowerState &s) { s.hasConnectivityModule = true; });
    EXPECT_NE(u8(link.transact(0x0D, 0x02), 50), 2u);
}

TEST_F(SimRModelTest, IdentityCarriesTheSerialAsBinaryDigits)
{
    sim().updateState([](MowerState &s) {
        s.serial = "1234567890";
        s.developmentMode = true;
        s.hasConnectivityModule = true;
    });
    const QByteArray r = link.transact(0x0D, 0x02);
    ASSERT_EQ(r.size(), 78);
    EXPECT_EQ(r.mid(8, 10).toHex(), QByteArray("01020304050607080900"));
    EXPECT_EQ(u8(r, 58), 1u);
    EXPECT_NE(u8(r, 72), 0u);
}

TEST_F(SimRModelTest, SerialNumberIsWrittenAsBinaryDigits)
{
    QByteArray digits;
    for (int d : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        digits.append(char(d));
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0D, 0x03, digits)), 0x03);
    EXPECT_EQ(sim().state().serial, QByteArray("9876543210"));
    // Characters instead of digit values are no serial number for this model.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0D, 0x03, QByteArray("1111111111"))), 0x04);
    EXPECT_EQ(sim().state().serial, QByteArray("9876543210"));
}

TEST_F(SimRModelTest, SelfTestsReportTwoGoodFlags)
{
    struct {
        uint8_t command;
        unsigned lengthLow;
    } cases[] = {{0x01, 4}, {0x02, 4}, {0x04, 5}};
    for (const auto &c : cases) {
        const QByteArray r = link.transact(0x06, c.command);
        ASSERT_GE(r.size(), 6);
        EXPECT_EQ(u8(r, 3), c.lengthLow);
        EXPECT_EQ(u8(r, 4), 1u);
        EXPECT_EQ(u8(r, 5), 1u);
    }
}

TEST_F(SimCommandTest, SensorRepliesFollowTheirLayouts)
{
    sim().updateState([](MowerState &s) {
        s.ldcValues = {{11, 22, 3, 4, 5, 6, 7, 8}};
        s.imu = {{1.5f, -2.5f, 3.25f, 4.0f, 5.0f, 0.75f}};
        s.yawValue1 = 0x01020304;
        s.yawHeading = 1.25f;
        s.yawFlag = 9;
        s.iccid = "89000000000000000042";
        s.connectMode = 1;
        s.signalStrength = -80;
    });
    const QByteArray ldc = link.transact(0x07, 0x18);
    EXPECT_EQ(u8(ldc, 4), 22u) << "the right reading comes first";
    EXPECT_EQ(u8(ldc, 5), 11u);
    EXPECT_EQ(u8(ldc, 11), 8u);

    const QByteArray imu = link.transact(0x07, 0x14);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 4)), 1.5f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 12)), 3.25f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 17)), 4.0f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 21)), 5.0f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 25)), 0.75f);

    const QByteArray yaw = link.transact(0x07, 0x0A);
    EXPECT_EQ(yaw.mid(4, 4).toHex(), QByteArray("04030201")) << "little-endian on the wire";
    float heading = 0;
    std::memcpy(&heading, yaw.constData() + 12, 4);
    EXPECT_FLOAT_EQ(heading, 1.25f);
    EXPECT_EQ(u8(yaw, 17), 9u);

    const QByteArray conn = link.transact(0x07, 0x17);
    EXPECT_EQ(u8(conn, 4), 1u);
    EXPECT_EQ(int8_t(u8(conn, 6)), -80);
    EXPECT_EQ(conn.mid(9, 20), QByteArray("89000000000000000042"));
}

// Writes change what the mower later reports; a wrong payload size changes nothing.
TEST_F(SimCommandTest, WritesChangeTheState)
{
    QByteArray block(232, '\0');
    block.replace(0, 8, "Mower-01");
    block.replace(112, 6, "Maker1");
    block.replace(168, 11, "Call dealer");
    struct {
        const char *name;
        uint8_t group, command;
        QByteArray payload;
        std::function<bool(const MowerState &)> check;
    } cases[] = {
        {"nine-digit serial number", 0x0D, 0x03, QByteArray("987654321\0", 10),
         [](const MowerState &s) { return s.serial == "987654321"; }},
        {"serial number", 0x0D, 0x03, QByteArray("9876543210"), [](const MowerState &s) { return s.serial == "9876543210"; }},
        {"development mode", 0x09, 0x0E, QByteArray::fromHex("01"), [](const MowerState &s) { return s.developmentMode; }},
        {"normal mode", 0x09, 0x0E, QByteArray::fromHex("00"), [](const MowerState &s) { return !s.developmentMode; }},
        {"region", 0x09, 0x18, QByteArray::fromHex("01"), [](const MowerState &s) { return s.region == 1; }},
        {"non-connect mode", 0x09, 0x13, QByteArray::fromHex("02"), [](const MowerState &s) { return s.connectMode == 2; }},
        {"identity strings", 0x0D, 0x09, block,
         [](const MowerState &s) {
             return s.identityStringsWritten && s.identityStrings[0] == "Mower-01" && s.identityStrings[4] == "Maker1"
                    && s.identityStrings[8] == "Call dealer" && s.identityStrings[1].isEmpty();
         }},
        {"feature mask", 0x0D, 0x0E, QByteArray::fromHex("8000000f"), [](const MowerState &s) { return s.featureMask == 0x8000000Fu; }},
        {"go-home values", 0x0D, 0x07, QByteArray::fromHex("4e201e3c"),
         [](const MowerState &s) { return s.goHomeVoltageMv == 20000 && s.goHomeStateOfCharge == 30 && s.goHomeTime == 60; }},
        {"membrane type", 0x0D, 0x0C, QByteArray::fromHex("03"), [](const MowerState &s) { return s.membraneType == 3; }},
        {"LDC flat point", 0x09, 0x15, QByteArray::fromHex("01"),
         [](const MowerState &s) { return s.ldcPointStored[1] && s.ldcPointValues[1][0] == s.ldcValues[0]; }},
        {"LDC lifted point", 0x09, 0x15, QByteArray::fromHex("02"), [](const MowerState &s) { return s.ldcPointStored[2]; }},
        {"flash reset", 0x09, 0x0C, QByteArray::fromHex("0101010101"), [](const MowerState &s) { return s.flashResetCount == 1; }},
        {"PIN reset", 0x09, 0x0C, QByteArray::fromHex("0000010000"), [](const MowerState &s) { return s.pinResetCount == 1; }},
        {"cutter", 0x09, 0x03, QByteArray::fromHex("0100000bb8"), [](const MowerState &s) { return s.cutterOn && s.cutterSpeed == 3000; }},
        {"left wheel", 0x09, 0x02, QByteArray::fromHex("01000190000001"),
         [](const MowerState &s) { return s.leftWheelOn && !s.rightWheelOn && s.leftWheelSpeed == 400 && s.wheelsReverse; }},
        {"charging off", 0x09, 0x01, QByteArray::fromHex("00"), [](const MowerState &s) { return !s.charging; }},
        {"display pattern", 0x09, 0x04, QByteArray::fromHex("05"), [](const MowerState &s) { return s.lcdPattern == 5; }},
        {"buzzer", 0x09, 0x0B, QByteArray::fromHex("0001"), [](const MowerState &s) { return s.buzzerOn; }},
        {"LEDs", 0x09, 0x16, QByteArray::fromHex("0100"), [](const MowerState &s) { return s.ledRed == 1 && s.ledGreen == 0; }},
        {"perimeter signal", 0x09, 0x06, QByteArray::fromHex("01"), [](const MowerState &s) { return s.perimeterSignalOn; }},
    };
    for (const auto &c : cases) {
        const QByteArray r = link.transact(c.group, c.command, c.payload);
        ASSERT_EQ(r.size(), 6) << c.name;
        EXPECT_EQ(u8(r, 0), 0x03u) << c.name;
        EXPECT_TRUE(c.check(sim().state())) << c.name;
    }
    // What the writes changed comes back in the reads.
    const QByteArray identity = link.transact(0x0D, 0x02);
    EXPECT_EQ(identity.mid(8, 10), QByteArray("9876543210"));
    EXPECT_EQ(u8(identity, 52), 1u);
    EXPECT_EQ(u8(link.transact(0x07, 0x17), 4), 2u);
    EXPECT_EQ(u16(link.transact(0x07, 0x09), 6), 3000u);
    EXPECT_EQ(u16(link.transact(0x07, 0x06), 6), 400u);
}

TEST_F(SimCommandTest, WrongPayloadsAreRefusedAndChangeNothing)
{
    const MowerState before = sim().state();
    struct {
        const char *name;
        uint8_t group, command;
        QByteArray payload;
    } cases[] = {
        {"serial number of 9", 0x0D, 0x03, QByteArray("987654321")},
        {"identity block one short", 0x0D, 0x09, QByteArray(231, 'x')},
        {"feature mask of 3", 0x0D, 0x0E, QByteArray::fromHex("000001")},
        {"connect mode 5", 0x09, 0x13, QByteArray::fromHex("05")},
        {"LDC point 3", 0x09, 0x15, QByteArray::fromHex("03")},
        {"reset pattern unknown", 0x09, 0x0C, QByteArray::fromHex("0101000000")},
        {"firmware block short", 0x0F, 0x03, QByteArray(1000, 'x')},
        {"reboot without 01", 0x09, 0x10, QByteArray::fromHex("00")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TestLink::groupOf(link.transact(c.group, c.command, c.payload)), 0x04) << c.name;
    const MowerState after = sim().state();
    EXPECT_EQ(after.serial, before.serial);
    EXPECT_EQ(after.featureMask, before.featureMask);
    EXPECT_EQ(after.connectMode, before.connectMode);
    EXPECT_FALSE(after.identityStringsWritten);
    EXPECT_EQ(after.firmwareBlocks, 0);
    EXPECT_EQ(after.rebootCount, 0);
}

TEST_F(SimCommandTest, FirmwareUpdateRunsFromStartToTheRestartWithTheNewRevision)
{
    sim().updateState([](MowerState &s) {
        s.revisionAfterUpdate = "A1.05.001";
        s.updateProgressStep = 50;
    });
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 10u) << "no update triggered yet";
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x04) << "block before the start";
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x01, QByteArray::fromHex("01"))), 0x03);
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 16u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, char('a' + i)))), 0x03);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x01, QByteArray::fromHex("02"))), 0x03);
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 16u) << "transfer accepted";
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x01, QByteArray::fromHex("03"))), 0x03);
    const MowerState s = sim().state();
    EXPECT_EQ(s.firmwareBlocks, 3);
    EXPECT_EQ(s.firmwareImage.size(), 3 * 1024);
    EXPECT_EQ(s.firmwareImage.at(2048), 'c');

    const QByteArray half = link.transact(0x0F, 0x02);
    EXPECT_EQ(u8(half, 4), 16u);
    EXPECT_EQ(u8(half, 5), 50u);
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 5), 100u);
    EXPECT_TRUE(link.transact(0x0F, 0x02, {}, 100).isEmpty()) << "restarting after the update";
    EXPECT_EQ(sim().rebootCount(), 1);
    EXPECT_EQ(sim().state().revision, QByteArray("A1.05.001"));
}

TEST_F(SimCommandTest, UpdateStatusCanBeForcedForTheFailurePaths)
{
    sim().updateState([](MowerState &s) { s.forcedUpdateStatus = 14; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 14u);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x04);
}

TEST_F(SimCommandTest, UpdateOfAnEmptyImageIsRefusedAtTheTransferCheck)
{
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    link.transact(0x0F, 0x01, QByteArray::fromHex("02"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 13u);
}

TEST_F(SimCommandTest, UpdateOfAMowerOutsideItsDockIsNotStarted)
{
    sim().updateState([](MowerState &s) { s.docked = false; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 11u);
}

// Charge current only while docked with charging on; discharge current otherwise.
TEST_F(SimCommandTest, BatteryCurrentsFollowDockAndCharging)
{
    struct {
        bool docked, charging;
        int charge, discharge;
    } cases[] = {{true, true, 1200, 0}, {true, false, 0, -350}, {false, true, 0, -350}};
    for (const auto &c : cases) {
        sim().updateState([&c](MowerState &s) { s.docked = c.docked; });
        link.transact(0x09, 0x01, QByteArray(1, c.charging ? '\x01' : '\x00'));
        const QByteArray r = link.transact(0x07, 0x04);
        EXPECT_EQ(int16_t(u16(r, 8)), c.charge) << c.docked << c.charging;
        EXPECT_EQ(int16_t(u16(r, 10)), c.discharge) << c.docked << c.charging;
        EXPECT_EQ(u8(link.transact(0x07, 0x05), 4), c.docked ? 1u : 0u);
    }
}

TEST_F(SimCommandTest, PerimeterCoilsHearTheWireOnlyWithTheSignalOn)
{
    EXPECT_EQ(link.transact(0x07, 0x08).mid(4, 2).toHex(), QByteArray("0000"));
    link.transact(0x09, 0x06, QByteArray::fromHex("01"));
    EXPECT_EQ(link.transact(0x07, 0x08).mid(4, 2).toHex(), QByteArray("0101"));
}

} // namespace

/*
 * Sends commands to a simulated mower and checks the reply bytes and the state each leaves behind.
 * A test sets the state through updateState, sends group, command and payload with link.transact,
 * then reads the reply, sim().state() or both. Frames hold group, command, a two-byte big-endian
 * length, the payload and a two-byte checksum, so payload offsets start at 4 and an empty frame
 * has 6 bytes. Group 0x03 acknowledges and 0x04 refuses. The state lasts for the whole test, so
 * table rows and update steps depend on the requests sent before them.
 */
#include "SimLinkFixture.h"

#include "mower-sim/SimFrame.h"

#include <cstring>

using mowersim::MowerState;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own and keeps the
// fixture's own model type, so their expected layouts differ from those under SimRModelTest.
class SimCommandTest : public SimLinkFixture
{
};

// Runs the same link against model type 2. Its layouts and codes are not interchangeable with the
// other suite's: the identity reply has 78 bytes instead of 62, and a running update reports 5
// instead of 16.
class SimRModelTest : public SimLinkFixture
{
protected:
    int modelType() const override { return 2; }
};

// Takes the bit pattern as a float without converting the number, so 0x3FC00000 becomes 1.5. The
// copy through memcpy avoids the undefined behaviour of a pointer cast. The caller has already put
// the bytes in order with u32, so nothing is swapped here.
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
    // The sizes are those of whole frames. The battery reply 0x07 0x04, for instance, has 18
    // bytes: 4 of header, 12 of payload and 2 of checksum.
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
        // A wrong size ends the test here, because the checks below index into the reply and a
        // short or empty one would be read past its end.
        ASSERT_EQ(r.size(), c.size);
        EXPECT_EQ(u8(r, 0), c.group);
        EXPECT_EQ(u8(r, 1), c.command);
        // The length field counts the payload and the checksum but not the four header bytes, so
        // an 18-byte reply announces 14.
        EXPECT_EQ(int(u16(r, 2)), c.size - 4);
        EXPECT_TRUE(TestLink::checksumOk(r));
    }
    // The division gives the number of rows, 21. Equality shows that each transaction reached the
    // simulator as exactly one request, with no repeats behind the test's back.
    EXPECT_EQ(sim().totalRequestCount(), int(sizeof cases / sizeof cases[0]));
}

// In the minimum shape every data reply is exactly as small as the tool must still
// accept (never below an empty frame), a well-formed frame whose payload is the start
// of the full reply's; replies without a minimum and acknowledgements stay as they are.
TEST_F(SimCommandTest, MinimumShapeCutsEveryDataReplyToItsMinimum)
{
    // Sizes of whole frames again, to be read against the table above: the battery reply shrinks
    // from 18 to 14, while 0x06 0x01 stays at 8. A size of 6 means that no payload is left at all,
    // as for 0x0F 0x02.
    struct {
        uint8_t group, command;
        int size;
    } cases[] = {
        {0x07, 0x01, 8},  {0x07, 0x02, 8},  {0x07, 0x04, 14}, {0x07, 0x05, 6},  {0x07, 0x06, 10},
        {0x07, 0x07, 10}, {0x07, 0x08, 6},  {0x07, 0x09, 6},  {0x07, 0x0A, 6},  {0x07, 0x0B, 6},
        {0x07, 0x0C, 6},  {0x07, 0x10, 18}, {0x07, 0x11, 6},  {0x07, 0x14, 27}, {0x07, 0x17, 44},
        {0x07, 0x18, 8},  {0x06, 0x01, 8},  {0x06, 0x04, 9},  {0x0D, 0x02, 50}, {0x0F, 0x02, 6},
        {0x0E, 0x03, 9},  {0x0E, 0x01, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QByteArray(1, char(c.group)).toHex().toStdString() + " "
                     + QByteArray(1, char(c.command)).toHex().toStdString());
        // The shape stays set until it is changed, and the previous row ended with Minimum, so
        // Full has to be chosen again before the reference reply is fetched.
        sim().setReplyShape(mowersim::ReplyShape::Full);
        const QByteArray full = link.transact(c.group, c.command);
        sim().setReplyShape(mowersim::ReplyShape::Minimum);
        const QByteArray r = link.transact(c.group, c.command);
        ASSERT_EQ(r.size(), c.size);
        EXPECT_EQ(int(u16(r, 2)), c.size - 4);
        EXPECT_TRUE(TestLink::checksumOk(r));
        // Just the group and command are compared here; the length field differs whenever the
        // reply was cut and is checked on its own above.
        EXPECT_EQ(r.left(2), full.left(2));
        // This reply carries a new seed each time it is asked for, so the full and the minimum
        // reply come from different seeds and their payloads cannot be compared.
        const bool freshSeed = c.group == 0x0E && c.command == 0x01;
        if (!freshSeed) {
            // The payload has c.size - 6 bytes once header and checksum are taken off. A 14-byte
            // reply is compared over bytes 4 to 11; for a 6-byte reply both sides are empty. The
            // checksum stays out because it changes with the length.
            EXPECT_EQ(r.mid(4, c.size - 6), full.mid(4, c.size - 6));
        }
    }
    EXPECT_EQ(sim().replyShape(), mowersim::ReplyShape::Minimum);
    // An acknowledgement is an empty frame already, so the minimum shape has nothing to cut from
    // it.
    EXPECT_EQ(link.transact(0x09, 0x18, QByteArray::fromHex("01")).size(), 6) << "an acknowledgement";
    EXPECT_EQ(link.transact(0x07, 0x7F).left(1).toHex(), QByteArray("04")) << "a refusal";
}

// Uses a simulator and a link of its own instead of a fixture, so that the shape comes from the
// configuration alone and setReplyShape is not called before the first reply.
TEST(SimReplyShapes, TheConfiguredShapeHoldsFromTheStart)
{
    mowersim::MowerSimConfig config;
    // With authentication required, a request without a handshake is refused, and the size checked
    // below would be that of a refusal instead of a cut battery reply.
    config.requireAuthentication = false;
    config.replyShape = mowersim::ReplyShape::Minimum;
    mowersim::MowerSim sim(config);
    QString error;
    ASSERT_TRUE(sim.start(&error)) << error.toStdString();
    TestLink link;
    ASSERT_TRUE(link.open(sim.devicePath()));
    EXPECT_EQ(link.transact(0x07, 0x04).size(), 14);
    EXPECT_STREQ(mowersim::replyShapeName(mowersim::ReplyShape::Minimum), "Minimum");
    EXPECT_STREQ(mowersim::replyShapeName(mowersim::ReplyShape::Full), "Full");
}

// Later commands join the table without touching the simulator; here one with the
// longest reply the link carries.
TEST_F(SimCommandTest, AddedHandlerAnswersItsCommand)
{
    // The handler receives the model and the request and returns a complete frame wrapped by
    // answer. It takes the command byte from the request, so the reply echoes what was asked;
    // buildFrame adds the length and the checksum.
    sim().setHandler(0x07, 0x7E, [](mowersim::MowerModel &, const mowersim::SimRequest &r) {
        return mowersim::MowerModel::answer(mowersim::buildFrame(0x07, r.command, QByteArray(1024, '\x11')));
    });
    const QByteArray r = link.transact(0x07, 0x7E);
    ASSERT_EQ(r.size(), 1030);
    // 0x0402 is 1026: 1024 bytes of payload plus 2 of checksum. The whole frame is four header
    // bytes longer, hence 1030.
    EXPECT_EQ(r.mid(2, 2).toHex(), QByteArray("0402"));
    EXPECT_TRUE(TestLink::checksumOk(r));
}

TEST_F(SimCommandTest, RawBytesGoOutAsTheyAre)
{
    // No request precedes these bytes and they form no valid frame, so the test collects whatever
    // arrives within the quiet time instead of using transact.
    sim().sendRaw(QByteArray::fromHex("deadbeef"));
    EXPECT_EQ(link.drain(TestLink::kQuietMs).toHex(), QByteArray("deadbeef"));
}

TEST_F(SimCommandTest, UnknownCommandIsRefused)
{
    const QByteArray r = link.transact(0x07, 0x7F);
    ASSERT_EQ(r.size(), 6);
    // A refusal puts 0x04 where the request had its group but keeps the command byte. A caller can
    // therefore match a refusal to its command, not to its group.
    EXPECT_EQ(u8(r, 0), 0x04u);
    EXPECT_EQ(u8(r, 1), 0x7Fu);
}

TEST_F(SimCommandTest, BatteryReplyCarriesTheStateBigEndian)
{
    // The values are chosen to expose wrong decoding: 0x00012345 has to arrive as 00 01 23 45, and
    // a temperature of 200 would turn into -56 if its byte were read as signed. The discharge
    // current is not zero, so the zero expected in the reply must come from the charging rule.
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
    // The currents travel as 16-bit two's complement. u16 returns them unsigned, so the cast is
    // needed before a negative current could compare correctly.
    EXPECT_EQ(int16_t(u16(r, 8)), 1200);
    EXPECT_EQ(int16_t(u16(r, 10)), 0) << "no discharge while charging";
    EXPECT_EQ(u8(r, 12), 200u);
    EXPECT_EQ(u8(r, 13), 55u);
    EXPECT_EQ(u16(r, 14), 0xBEEFu);
}

// Six 16-bit values fill bytes 4 to 15, the seventh takes a single byte at 16, and the last two
// therefore start at the odd offsets 17 and 19. The checksum follows at 21, which makes 23 bytes.
TEST_F(SimCommandTest, VersionReplyPlacesTheNineValues)
{
    sim().updateState([](MowerState &s) { s.versions = {{0x0101, 0x0202, 0x0303, 0x0404, 0x0505, 0x0606, 0x07, 0x0808, 0x0909}}; });
    const QByteArray r = link.transact(0x07, 0x10);
    ASSERT_EQ(r.size(), 23);
    // Value i sits at 4 + 2 * i and must equal 0x0101 times i + 1: for i = 2 that is offset 8 and
    // 0x0303. Two values in exchanged places would show.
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
    // The serial number fills bytes 8 to 17 as characters, one per digit.
    EXPECT_EQ(r.mid(8, 10), QByteArray("AB12345678"));
    EXPECT_EQ(u8(r, 49), 1u);
    EXPECT_EQ(u8(r, 50), 2u) << "2 means no connectivity module";
    EXPECT_EQ(u8(r, 52), 1u);
    sim().updateState([](MowerState &s) { s.hasConnectivityModule = true; });
    // With a module present the test requires merely something other than 2, since 2 is the one
    // value that reports its absence.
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
    // Each digit is sent as its value and not as a character: '1' becomes 0x01 and the final '0'
    // becomes 0x00. That last zero belongs to the number and must not be taken for the end of a
    // string.
    EXPECT_EQ(r.mid(8, 10).toHex(), QByteArray("01020304050607080900"));
    EXPECT_EQ(u8(r, 58), 1u);
    EXPECT_NE(u8(r, 72), 0u);
}

TEST_F(SimRModelTest, SerialNumberIsWrittenAsBinaryDigits)
{
    // Built byte by byte because the last digit is a zero byte, which would end the text if the
    // payload were made from a plain string literal.
    QByteArray digits;
    for (int d : {9, 8, 7, 6, 5, 4, 3, 2, 1, 0})
        digits.append(char(d));
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0D, 0x03, digits)), 0x03);
    // The mower turns the digit values back into characters when it stores them, so the state
    // holds the same kind of text for both models although the wire format differs.
    EXPECT_EQ(sim().state().serial, QByteArray("9876543210"));
    // Characters instead of digit values are no serial number for this model.
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0D, 0x03, QByteArray("1111111111"))), 0x04);
    EXPECT_EQ(sim().state().serial, QByteArray("9876543210"));
}

// The three flags belong to commands 0x01, 0x02 and 0x04 in this order. The first payload byte
// stays 01 even for a bad answer; the second one carries the result, so the failed middle test
// reads 0100.
TEST_F(SimRModelTest, EachSelfTestQuestionIsAnsweredGoodOrBadOnItsOwn)
{
    sim().updateState([](MowerState &s) { s.selfTestRGood = {{true, false, true}}; });
    EXPECT_EQ(link.transact(0x06, 0x01).mid(4, 2).toHex(), QByteArray("0101"));
    EXPECT_EQ(link.transact(0x06, 0x02).mid(4, 2).toHex(), QByteArray("0100"));
    EXPECT_EQ(link.transact(0x06, 0x04).mid(4, 2).toHex(), QByteArray("0101"));
}

// The sense is the reverse of the R model's: here 0 means passed and 1 means failed, whereas there
// 1 means good.
TEST_F(SimCommandTest, SelfTestResultByteIsZeroOnlyWhenPassed)
{
    EXPECT_EQ(u8(link.transact(0x06, 0x01), 4), 0u);
    sim().updateState([](MowerState &s) { s.selfTestPassed = false; });
    EXPECT_EQ(u8(link.transact(0x06, 0x01), 4), 1u);
}

TEST_F(SimRModelTest, SelfTestsReportTwoGoodFlags)
{
    struct {
        uint8_t command;
        // Low byte of the length field: two payload bytes and the checksum give 4, and the reply
        // to 0x04 has one payload byte more and gives 5.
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

// Sets unusual values in four sensor groups at once and then reads each through its own command.
// Byte order differs between these replies: the IMU floats are big-endian, the yaw values
// little-endian.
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
    // The state keeps the left reading first, but the reply exchanges the first two: 11, 22 goes
    // out as 22, 11. The last value keeps its place, with index 7 at offset 11.
    EXPECT_EQ(u8(ldc, 4), 22u) << "the right reading comes first";
    EXPECT_EQ(u8(ldc, 5), 11u);
    EXPECT_EQ(u8(ldc, 11), 8u);

    const QByteArray imu = link.transact(0x07, 0x14);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 4)), 1.5f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 12)), 3.25f);
    // Three floats fill bytes 4 to 15 and a single byte follows at 16, so the second group of
    // three starts at 17 rather than 16.
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 17)), 4.0f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 21)), 5.0f);
    EXPECT_FLOAT_EQ(floatFrom(u32(imu, 25)), 0.75f);

    const QByteArray yaw = link.transact(0x07, 0x0A);
    EXPECT_EQ(yaw.mid(4, 4).toHex(), QByteArray("04030201")) << "little-endian on the wire";
    float heading = 0;
    // The heading is copied straight from the wire without u32, which would reverse it. This gives
    // the right number on a little-endian host.
    std::memcpy(&heading, yaw.constData() + 12, 4);
    EXPECT_FLOAT_EQ(heading, 1.25f);
    EXPECT_EQ(u8(yaw, 17), 9u);

    const QByteArray conn = link.transact(0x07, 0x17);
    EXPECT_EQ(u8(conn, 4), 1u);
    // The signal strength is one signed byte: -80 travels as 0xB0 and would read as 176 without
    // the cast.
    EXPECT_EQ(int8_t(u8(conn, 6)), -80);
    EXPECT_EQ(conn.mid(9, 20), QByteArray("89000000000000000042"));
}

// Writes change what the mower later reports; a wrong payload size changes nothing.
TEST_F(SimCommandTest, WritesChangeTheState)
{
    // The identity block has a fixed size of 232 bytes, with each string at its own offset and
    // zeros for the rest. The replacements are as long as the ranges they replace, so the block
    // keeps its size and nothing behind them moves.
    QByteArray block(232, '\0');
    block.replace(0, 8, "Mower-01");
    block.replace(112, 6, "Maker1");
    block.replace(168, 11, "Call dealer");
    struct {
        const char *name;
        uint8_t group, command;
        QByteArray payload;
        // Looks at the state after the row's write. Numbers in the payloads are big-endian:
        // 4e201e3c is 0x4e20 = 20000 mV, 0x1e = 30 and 0x3c = 60. The wheel payload 01000190000001
        // holds left on, right off, left speed 0x0190 = 400, right speed 0 and reverse.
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
             // The strings placed at offsets 0, 112 and 168 come back as entries 0, 4 and 8. Entry
             // 1 was left as zeros and must read as empty, not as a string of zero bytes.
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
    // All rows write to one mower, in table order. Later rows override earlier ones, as with the
    // two serial numbers and the two modes, and the reads after the loop rely on what the last
    // ones left.
    for (const auto &c : cases) {
        const QByteArray r = link.transact(c.group, c.command, c.payload);
        ASSERT_EQ(r.size(), 6) << c.name;
        EXPECT_EQ(u8(r, 0), 0x03u) << c.name;
        // The state is fetched anew after the acknowledgement has arrived, so a mower that
        // acknowledged without carrying out the write would fail here.
        EXPECT_TRUE(c.check(sim().state())) << c.name;
    }
    // What the writes changed comes back in the reads.
    const QByteArray identity = link.transact(0x0D, 0x02);
    EXPECT_EQ(identity.mid(8, 10), QByteArray("9876543210"));
    EXPECT_EQ(u8(identity, 52), 1u);
    EXPECT_EQ(u8(link.transact(0x07, 0x17), 4), 2u);
    // The speed follows the motor current in these two replies: the current is at offset 4 and the
    // speed at 6.
    EXPECT_EQ(u16(link.transact(0x07, 0x09), 6), 3000u);
    EXPECT_EQ(u16(link.transact(0x07, 0x06), 6), 400u);
}

// A cleared flash makes the mower restart: the acknowledgement still leaves, then the
// mower is silent.
TEST_F(SimCommandTest, FlashResetIsCountedAndRestartsTheMower)
{
    // The same command also resets the PIN; the five payload bytes decide which. All ones clear
    // the flash, while 0000010000 just resets the PIN, so the PIN counter has to stay at zero
    // here.
    const QByteArray r = link.transact(0x09, 0x0C, QByteArray::fromHex("0101010101"));
    ASSERT_EQ(r.size(), 6);
    EXPECT_EQ(u8(r, 0), 0x03u);
    EXPECT_EQ(sim().state().flashResetCount, 1);
    EXPECT_EQ(sim().state().pinResetCount, 0);
    EXPECT_TRUE(link.transact(0x07, 0x04, {}, 100).isEmpty()) << "restarting after the flash reset";
    EXPECT_EQ(sim().rebootCount(), 1);
}

// A motor reports current only while it was told to run, in proportion to the speed it
// was told; the motor tests' windows depend on it.
TEST_F(SimCommandTest, MotorCurrentsFollowTheCommandedSpeed)
{
    // Current is the set current times commanded speed divided by reference speed. The cutter at
    // 1500 of 3000 draws 600 * 1500 / 3000 = 300 mA. A wheel at 20 of 30 gives 266.67, which is
    // cut to 266, and at 60 it gives 800, so the reference speed is no upper limit.
    sim().updateState([](MowerState &s) {
        s.cutterCurrentMa = 600;
        s.cutterReferenceSpeed = 3000;
        s.wheelCurrentMa = 400;
        s.wheelReferenceSpeed = 30;
    });
    struct {
        const char *name;
        uint8_t command;
        QByteArray payload;
        uint8_t readCommand;
        // Offset of the current in the reply. The wheel reply 0x07 0x06 carries both wheels, the
        // left current at 4 and the right one at 9.
        int currentAt;
        unsigned current;
    } cases[] = {
        {"cutter at its reference speed", 0x03, QByteArray::fromHex("0100000bb8"), 0x09, 4, 600},
        {"cutter at half the speed", 0x03, QByteArray::fromHex("01000005dc"), 0x09, 4, 300},
        {"cutter stopped", 0x03, QByteArray::fromHex("0000000000"), 0x09, 4, 0},
        {"left wheel forwards", 0x02, QByteArray::fromHex("01000014000000"), 0x06, 4, 266},
        {"left wheel in reverse", 0x02, QByteArray::fromHex("0100001e000001"), 0x06, 4, 400},
        {"right wheel only", 0x02, QByteArray::fromHex("00010000003c00"), 0x06, 9, 800},
        {"left wheel silent while the right one runs", 0x02, QByteArray::fromHex("00010000003c00"), 0x06, 4, 0},
        {"both stopped", 0x02, QByteArray::fromHex("00000000000000"), 0x06, 9, 0},
    };
    for (const auto &c : cases) {
        // The motor must have accepted its command before the current is read; after a refusal the
        // reading would still belong to the previous row.
        ASSERT_EQ(u8(link.transact(0x09, c.command, c.payload), 0), 0x03u) << c.name;
        EXPECT_EQ(u16(link.transact(0x07, c.readCommand), c.currentAt), c.current) << c.name;
    }
}

// Charging switched on in the dock reports the charge current; off (or out of the dock)
// the discharge current, which the R model reports as a positive number.
TEST_F(SimRModelTest, BatteryReportsTheCurrentOfTheChargingSwitch)
{
    // These readings come from the model's default state, docked with charging on. A change of
    // those defaults breaks the numbers here.
    EXPECT_EQ(int16_t(u16(link.transact(0x07, 0x04), 8)), 1500);
    EXPECT_EQ(int16_t(u16(link.transact(0x07, 0x04), 10)), 0);
    ASSERT_EQ(u8(link.transact(0x09, 0x01, QByteArray::fromHex("00")), 0), 0x03u);
    // One reply is kept for the three checks, so voltage and both currents come from the same
    // moment.
    const QByteArray off = link.transact(0x07, 0x04);
    EXPECT_EQ(int16_t(u16(off, 8)), 0);
    // The other model reports its discharge current with a minus sign, for example -350; a decoder
    // has to know the model before it reads the sign.
    EXPECT_EQ(int16_t(u16(off, 10)), 900);
    EXPECT_EQ(u32(off, 4), 32500u);
}

TEST_F(SimCommandTest, WrongPayloadsAreRefusedAndChangeNothing)
{
    // A copy taken before the requests, so it does not follow later changes and can be compared
    // with the state at the end.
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

// Walks through the whole update: 0x0F 0x01 with 01 starts it, 0x0F 0x03 carries blocks of 1024
// bytes, 02 asks for the transfer check and 03 activates. Status 0x0F 0x02 holds a code at byte 4
// and the progress at byte 5.
TEST_F(SimCommandTest, FirmwareUpdateRunsFromStartToTheRestartWithTheNewRevision)
{
    sim().updateState([](MowerState &s) {
        s.revisionAfterUpdate = "A1.05.001";
        // Once activated, each status request moves the progress on by this step: 50, then 100,
        // then the restart. Progress depends on the number of requests and not on time, so the
        // test needs no waiting.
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
    // Taken before the progress is polled, while the mower still holds the image and has not
    // restarted.
    const MowerState s = sim().state();
    EXPECT_EQ(s.firmwareBlocks, 3);
    EXPECT_EQ(s.firmwareImage.size(), 3 * 1024);
    // Byte 2048 is the first one of the third block, which was filled with 'a' + 2. This shows
    // that the blocks were joined in the order they came.
    EXPECT_EQ(s.firmwareImage.at(2048), 'c');

    const QByteArray half = link.transact(0x0F, 0x02);
    EXPECT_EQ(u8(half, 4), 16u);
    EXPECT_EQ(u8(half, 5), 50u);
    // The reply that reports 100 is still delivered; the restart begins after it, so the next
    // request meets silence.
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 5), 100u);
    EXPECT_TRUE(link.transact(0x0F, 0x02, {}, 100).isEmpty()) << "restarting after the update";
    EXPECT_EQ(sim().rebootCount(), 1);
    EXPECT_EQ(sim().state().revision, QByteArray("A1.05.001"));
}

TEST_F(SimCommandTest, UpdateStatusCanBeForcedForTheFailurePaths)
{
    // The forced code replaces the 16 that a normal start would give. It also closes the transfer:
    // a block of the right size is refused afterwards.
    sim().updateState([](MowerState &s) { s.forcedUpdateStatus = 14; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 14u);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x04);
}

TEST_F(SimCommandTest, UpdateOfAnEmptyImageIsRefusedAtTheTransferCheck)
{
    // No block is sent between start and transfer check, so the image is empty and the status
    // turns to 13.
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    link.transact(0x0F, 0x01, QByteArray::fromHex("02"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 13u);
}

TEST_F(SimCommandTest, UpdateOfAMowerOutsideItsDockIsNotStarted)
{
    // The dock is checked when the update starts: the following status is 11 instead of 16.
    sim().updateState([](MowerState &s) { s.docked = false; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 11u);
}

// The order the tool uses: start, the image follows, blocks, transfer check, activation.
TEST_F(SimCommandTest, FirmwareUpdateTakesTheBlocksAnnouncedAfterTheStart)
{
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    ASSERT_EQ(u8(link.transact(0x0F, 0x02), 4), 16u);
    // Here step 02 comes before the blocks, while the walk-through above sends it after them. The
    // mower has to accept both orders.
    link.transact(0x0F, 0x01, QByteArray::fromHex("02"));
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, char('p' + i)))), 0x03);
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 16u) << "transfer check";
    link.transact(0x0F, 0x01, QByteArray::fromHex("03"));
    EXPECT_TRUE(sim().state().updateActivated);
    EXPECT_EQ(sim().state().firmwareImage, QByteArray(1024, 'p') + QByteArray(1024, 'q'));
}

// The failure paths the tests of the update need, each armed in the mower's state.
TEST_F(SimCommandTest, UpdateFaultsRefuseABlockReportAfterTheBlocksAndStallTheProgress)
{
    // Blocks are counted from 1, so the first passes and the second is refused. The fault is used
    // up by that: the new run below gets its second block through although the test does not clear
    // anything.
    sim().updateState([](MowerState &s) { s.refusedBlock = 2; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'a'))), 0x03);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'b'))), 0x04) << "second block";
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'a'))), 0x03);
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'b'))), 0x03) << "a new run goes through";

    // Armed after the blocks have arrived, and yet the very next status reports it. The code also
    // blocks activation, which the state shows because updateActivated stays false.
    sim().updateState([](MowerState &s) { s.forcedStatusAfterBlock = 15; });
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 15u);
    link.transact(0x0F, 0x01, QByteArray::fromHex("03"));
    EXPECT_FALSE(sim().state().updateActivated) << "no activation of an image the mower found bad";

    // The value -1 means that no status is forced. A step of 0 keeps the progress where it is
    // however often the status is asked for.
    sim().updateState([](MowerState &s) {
        s.forcedStatusAfterBlock = -1;
        s.updateProgressStep = 0;
    });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    link.transact(0x0F, 0x03, QByteArray(1024, 'a'));
    link.transact(0x0F, 0x01, QByteArray::fromHex("03"));
    // Three polls without progress never reach 100, so the restart that normally ends an update
    // does not happen either.
    for (int i = 0; i < 3; ++i) {
        const QByteArray r = link.transact(0x0F, 0x02);
        EXPECT_EQ(u8(r, 4), 16u);
        EXPECT_EQ(u8(r, 5), 0u) << "stalled";
    }
    EXPECT_EQ(sim().rebootCount(), 0);
}

TEST_F(SimCommandTest, UpdateRefusesTheBlockBeyondTheLargestImage)
{
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    // Moves the block counter to one below the limit instead of sending all the blocks before it.
    // The next block brings it to the limit and is accepted; the one after would exceed it and is
    // refused.
    sim().updateState([](MowerState &s) {
        s.firmwareBlocks = MowerState::kMaxFirmwareImage / 1024 - 1;
    });
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x03) << "the last block that fits";
    EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x04);
}

// The R model asks on its display after the header; the tool's step 2 goes through only
// when the mower's own key said Yes, and the codes are 0 to 5.
TEST_F(SimRModelTest, UpdateGoesOnAfterTheHeaderOnlyWithYesOnTheMowersKeys)
{
    struct {
        const char *keys; // pressed on the mower while it asks
        bool goesOn;
    } cases[] = {{"key 1", true}, {"key 2", false}, {"", false}};
    // Each pass needs an idle mower at its start and returns it to idle with step 00 at its end,
    // so the rows do not influence each other.
    for (const auto &c : cases) {
        EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 0u) << "no update trigger";
        link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
        EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 5u);
        EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'h'))), 0x03) << "the header";
        EXPECT_TRUE(sim().state().updateAwaitingConfirmation);
        EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'x'))), 0x04)
            << "no block past the header before the answer";
        // The empty string stands for a question nobody answers. No key is pressed then, and the
        // update must stop just as it does after key 2.
        if (*c.keys) {
            ASSERT_TRUE(sim().act(QString::fromLatin1(c.keys)));
        }
        // Step 02 is sent whatever the answer was. Its own reply is not looked at; whether it took
        // effect shows in the next block and in the status.
        link.transact(0x0F, 0x01, QByteArray::fromHex("02"));
        EXPECT_EQ(TestLink::groupOf(link.transact(0x0F, 0x03, QByteArray(1024, 'b'))), c.goesOn ? 0x03 : 0x04)
            << c.keys;
        EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), c.goesOn ? 5u : 0u) << c.keys;
        link.transact(0x0F, 0x01, QByteArray::fromHex("00"));
    }
    // Being out of the dock gives code 1 here, where the other model reports 11.
    sim().updateState([](MowerState &s) { s.docked = false; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 1u) << "not docked";
}

TEST_F(SimRModelTest, RefusedHeaderIsReportedAfterTheFirstBlock)
{
    // The code is armed before the start but must stay hidden until a block has arrived: the first
    // status is still 5, and 3 appears after the header.
    sim().updateState([](MowerState &s) { s.forcedStatusAfterBlock = 3; });
    link.transact(0x0F, 0x01, QByteArray::fromHex("01"));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 5u);
    link.transact(0x0F, 0x03, QByteArray(1024, 'h'));
    EXPECT_EQ(u8(link.transact(0x0F, 0x02), 4), 3u);
}

// Charge current only while docked with charging on; discharge current otherwise.
TEST_F(SimCommandTest, BatteryCurrentsFollowDockAndCharging)
{
    // Both conditions have to hold for a charge current. The last row leaves the switch on outside
    // the dock, and the mower still discharges.
    struct {
        bool docked, charging;
        int charge, discharge;
    } cases[] = {{true, true, 1200, 0}, {true, false, 0, -350}, {false, true, 0, -350}};
    for (const auto &c : cases) {
        // The dock is a circumstance and is set directly in the state, while charging is switched
        // by a command as the tool would do it.
        sim().updateState([&c](MowerState &s) { s.docked = c.docked; });
        link.transact(0x09, 0x01, QByteArray(1, c.charging ? '\x01' : '\x00'));
        const QByteArray r = link.transact(0x07, 0x04);
        EXPECT_EQ(int16_t(u16(r, 8)), c.charge) << c.docked << c.charging;
        EXPECT_EQ(int16_t(u16(r, 10)), c.discharge) << c.docked << c.charging;
        EXPECT_EQ(u8(link.transact(0x07, 0x05), 4), c.docked ? 1u : 0u);
    }
}

// The coils report 2 without the station's signal and 0 with it, but only once they
// have settled after a switch; a stuck coil reports its value whatever the signal.
TEST_F(SimCommandTest, PerimeterCoilsFollowTheSignalAfterTheirSettlingTime)
{
    // Sends a new request on each call, so the result reflects the signal and the settling time at
    // that moment. The two bytes are the left and the right coil.
    auto coils = [this] { return link.transact(0x07, 0x08).mid(4, 2).toHex(); };
    sim().updateState([](MowerState &s) { s.coilSettleMs = 0; });
    EXPECT_EQ(coils(), QByteArray("0202")) << "no signal yet";
    link.transact(0x09, 0x06, QByteArray::fromHex("01"));
    EXPECT_EQ(coils(), QByteArray("0000"));

    // A long settling time: right after a switch the coils still hear the old signal.
    sim().updateState([](MowerState &s) { s.coilSettleMs = 60000; });
    link.transact(0x09, 0x06, QByteArray::fromHex("00"));
    EXPECT_EQ(coils(), QByteArray("0000"));
    // Settling is judged when the coils are read, from the time of the last switch. Shortening it
    // to 0 therefore makes the earlier switch count at once, without another command.
    sim().updateState([](MowerState &s) { s.coilSettleMs = 0; });
    EXPECT_EQ(coils(), QByteArray("0202"));
    // Sending what is already sent starts no new settling.
    const auto switched = sim().state().perimeterSwitchedAt;
    link.transact(0x09, 0x06, QByteArray::fromHex("00"));
    EXPECT_EQ(sim().state().perimeterSwitchedAt, switched);

    sim().updateState([](MowerState &s) {
        s.coilSettleMs = 0;
        // A coil set to -1 follows the signal, and any other value here is reported as it stands.
        // With the signal on, the left coil gives 00 and the right one stays at 02.
        s.coilStuck = {{-1, 2}};
    });
    link.transact(0x09, 0x06, QByteArray::fromHex("01"));
    EXPECT_EQ(coils(), QByteArray("0002")) << "the right coil does not follow";
}

} // namespace

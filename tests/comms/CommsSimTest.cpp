/*
 * Runs the real transport and the command set against a simulated mower, to check reply
 * collection, faults on the line, decoding and timing. The fixture sets up the simulator first,
 * then opens its port and shortens the reply time-out. A test prepares a fault, a reply shape or
 * stray bytes in the simulator where it needs them, sends requests through the command set, and
 * compares the outcome with the simulator's state, its log of received frames or the count of
 * no-response signals.
 */
#include "comms/ALM_Commands.h"
#include "comms/Comms.h"
#include "support/MowerSimFixture.h"

#include "TestWaits.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <tuple>
#include <vector>

namespace {

using mowersim::FaultKind;

// Shorter than the mower's own, yet long enough on a busy machine that an answer is
// never taken for silence.
constexpr int kTestReplyTimeoutMs = 1500;
// How long the mower may take to send what it still has queued.
constexpr int kOutputWaitMs = 10000;

// The transport and the command set against the simulated mower, which answers
// without a handshake here so each case is one request.
class CommsAgainstSim : public MowerSimFixture
{
protected:
    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.requireAuthentication = false;
        return config;
    }

    void SetUp() override
    {
        MowerSimFixture::SetUp();
        // Connected before the transport starts, so no signal is missed. With receiver as the
        // context, the lambda runs in the test's own thread and noResponse needs no lock.
        QObject::connect(&comms, &Comms::SignalNoResponseFromMower, &receiver, [this] { ++noResponse; });
        comms.start();
        ASSERT_TRUE(comms.Open(portName()));
        CommandTimings timings;
        timings.replyTimeoutMs = kTestReplyTimeoutMs;
        commands.SetTimings(timings);
    }

    bool readBattery(BatteryStatus &battery) { return commands.GetBatteryStatus(battery); }

    Comms comms;
    I_Comms *link = &comms;
    ALM_Commands commands{&link};
    QObject receiver;
    int noResponse = 0;
};

// What param means depends on kind: for SplitReply it is the chunk length, and for ShortReply a
// value such as 14 is the total length left.
struct FaultCase {
    const char *name;
    FaultKind kind;
    int param;
    bool accepted;
};

class BatteryReply : public CommsAgainstSim, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(BatteryReply, IsAcceptedOnlyWhenItArrivesWhole)
{
    const FaultCase c = GetParam();
    sim().setFault(0x07, 0x04, c.kind, 1, c.param);
    BatteryStatus battery;
    EXPECT_EQ(readBattery(battery), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(battery.voltage, sim().state().batteryMv);
        // A reply cut to 14 bytes ends before the charge percent.
        EXPECT_EQ(battery.chargePercent, c.param == 14 ? 0 : sim().state().chargePercent);
    } else {
        // A rejected reply must not pass its voltage on to the caller, even where the frame
        // carried one, as with a bad checksum.
        EXPECT_EQ(battery.voltage, 0u);
    }
    // Whatever the fault left behind, the next request is answered correctly.
    ASSERT_TRUE(waitUntil([this] { return !sim().hasPendingOutput(); }, kOutputWaitMs));
    BatteryStatus next;
    EXPECT_TRUE(readBattery(next));
    EXPECT_EQ(next.voltage, sim().state().batteryMv);
}

// The cuts mark the boundary: 13 bytes fail, 14 pass with the charge percent at 0, and 16 pass
// with the charge percent present. Surplus bytes behind a good frame do no harm, but a wrong group
// or checksum fails the read.
INSTANTIATE_TEST_SUITE_P(Faults, BatteryReply, ::testing::Values(
    FaultCase{"Clean", FaultKind::None, 0, true},
    FaultCase{"SplitIntoThreeByteChunks", FaultKind::SplitReply, 3, true},
    FaultCase{"SplitIntoSingleBytes", FaultKind::SplitReply, 1, true},
    FaultCase{"Delayed", FaultKind::DelayedReply, 150, true},
    FaultCase{"SurplusBehind", FaultKind::SurplusBytes, 0, true},
    FaultCase{"StaleBytesLater", FaultKind::StaleBytes, 0, true},
    FaultCase{"WrongGroup", FaultKind::WrongGroup, 0, false},
    FaultCase{"Short", FaultKind::ShortReply, 0, false},
    FaultCase{"OneShortOfTheMinimum", FaultKind::ShortReply, 13, false},
    FaultCase{"AtTheMinimum", FaultKind::ShortReply, 14, true},
    FaultCase{"ShortOfFullByTheLastValue", FaultKind::ShortReply, 16, true},
    FaultCase{"BadChecksum", FaultKind::BadChecksum, 0, false},
    FaultCase{"Refused", FaultKind::Refusal, 0, false}),
    [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

// Every read against the mower in both reply shapes: the full reply gives the mower's
// values, the smallest reply the mower may send gives what it carries and 0 for the
// rest. Each call returns whether it was accepted (1 for those without a result),
// then its outputs.
struct MowerRead {
    const char *name;
    // Outputs of different types become doubles so that one table can hold all the reads. The
    // integers and the fractions used here, such as 1.25, are exact as doubles, so they can be
    // compared for equality.
    std::function<std::vector<double>(ALM_Commands &)> call;
    std::vector<double> full;
    std::vector<double> minimum;
};

// GoogleTest finds this through the type's namespace and prints the name in failure messages
// instead of the object's raw bytes.
void PrintTo(const MowerRead &read, std::ostream *os)
{
    *os << read.name;
}

// The lift values and wheel speeds differ between left and right, so swapped outputs show up.
// Battery, firmware versions and connectivity are not set here; the table expects the simulator's
// own values for them.
void setKnownState(mowersim::MowerState &s)
{
    s.tactile = {{0, 0, 0, 1}};
    s.liftLeft = 1;
    s.liftRight = 0;
    s.docked = true;
    s.charging = true;
    s.dockDetail = 3;
    s.leftWheelOn = s.rightWheelOn = true;
    s.leftWheelSpeed = 300;
    s.rightWheelSpeed = 310;
    s.keys = {{1, 0, 1, 0, 1, 1}};
    s.perimeterSignalOn = true;
    s.cutterOn = true;
    s.cutterSpeed = 2800;
    s.stopPressed = true;
    s.tilted = true;
    // GetImuData gives the fourth and fifth values in exchanged order: 4.5 and 5.5 here are
    // expected as 5.5 and 4.5 in the table.
    s.imu = {{1.5f, 2.5f, 3.5f, 4.5f, 5.5f, -1.25f}};
    s.yawValue1 = 5;
    s.yawValue2 = -6;
    s.yawHeading = 1.25f;
    s.yawFlag = 9;
    s.ldcValues = {{40, 42, 3, 4, 5, 6, 7, 8}};
    s.region = 1;
}

// Where an output starts at 9, a 0 in the minimum row shows that the call wrote it and did not
// leave it alone. A row lists its values in the order the lambda returns them, with the accepted
// flag first.
const MowerRead kMowerReads[] = {
    {"Tactile", [](ALM_Commands &c) { bool b = false; const bool ok = c.GetTactileState(b); return std::vector<double>{double(ok), double(b)}; },
     {1, 1}, {1, 0}},
    {"Lift", [](ALM_Commands &c) { quint8 a = 9, b = 9; const bool ok = c.GetLiftSensors(a, b); return std::vector<double>{double(ok), double(a), double(b)}; },
     {1, 1, 0}, {1, 1, 0}},
    {"Battery", [](ALM_Commands &c) {
         BatteryStatus s;
         const bool ok = c.GetBatteryStatus(s);
         return std::vector<double>{double(ok), double(s.voltage), double(s.chargeCurrent), double(s.dischargeCurrent),
                                    double(s.temperature), double(s.chargePercent), double(s.lastValue)};
     },
     {1, 20150, 1200, 0, 24, 87, 0x0102}, {1, 20150, 1200, 0, 0, 0, 0}},
    {"Dock", [](ALM_Commands &c) { quint8 d[2] = {9, 9}; const bool ok = c.GetDockStatus(d); return std::vector<double>{double(ok), double(d[0]), double(d[1])}; },
     {1, 1, 3}, {1, 0, 0}},
    {"DriveMotors", [](ALM_Commands &c) {
         // The first three outputs belong to the left wheel and the last three to the right, as
         // the speeds 300 and 310 show. The minimum reply ends after two values, so the right
         // wheel reads 0 although it is turning.
         quint16 a = 0;
         qint16 b = 0, d = 0, e = 0;
         quint8 cc = 0, f = 0;
         c.GetDriveMotorStatus(a, b, cc, d, e, f);
         return std::vector<double>{1, double(a), double(b), double(cc), double(d), double(e), double(f)};
     },
     {1, 420, 300, 1, 420, 310, 1}, {1, 420, 300, 0, 0, 0, 0}},
    {"Keypad", [](ALM_Commands &c) {
         // The last two keys are 1 in the known state but read 0 from the minimum reply, so a 0
         // can also mean that the key was not reported.
         int k[6] = {9, 9, 9, 9, 9, 9};
         const bool ok = c.GetKeypadState(k[0], k[1], k[2], k[3], k[4], k[5]);
         return std::vector<double>{double(ok), double(k[0]), double(k[1]), double(k[2]), double(k[3]), double(k[4]), double(k[5])};
     },
     {1, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 0, 0}},
    // With the station's signal on, both coils hear it (0).
    {"PerimeterCoils", [](ALM_Commands &c) { quint8 l = 9, r = 9; const bool ok = c.GetPerimeterCoilState(l, r); return std::vector<double>{double(ok), double(l), double(r)}; },
     {1, 0, 0}, {1, 0, 0}},
    {"Cutter", [](ALM_Commands &c) {
         quint16 a = 0;
         qint16 b = 0;
         quint8 cc = 0, d = 0;
         c.GetCutterStatus(a, b, cc, d);
         return std::vector<double>{1, double(a), double(b), double(cc), double(d)};
     },
     {1, 650, 2800, 1, 0}, {1, 0, 0, 0, 0}},
    {"YawR", [](ALM_Commands &c) {
         int a = 9, b = 9;
         float h = 9;
         quint8 f = 9;
         const bool ok = c.GetYawDataR(a, b, h, f);
         return std::vector<double>{double(ok), double(a), double(b), double(h), double(f)};
     },
     {1, 5, -6, 1.25, 9}, {1, 0, 0, 0, 0}},
    {"BatteryTemperature", [](ALM_Commands &c) { BatteryStatus s; s.temperature = 9; const bool ok = c.GetBatteryTemperature(s); return std::vector<double>{double(ok), double(s.temperature)}; },
     {1, 24}, {1, 0}},
    {"StopButton", [](ALM_Commands &c) { bool b = false; const bool ok = c.GetStopButtonState(b); return std::vector<double>{double(ok), double(b)}; },
     {1, 1}, {1, 0}},
    {"FirmwareVersions", [](ALM_Commands &c) {
         FirmwareVersions v;
         const bool ok = c.GetFirmwareVersions(v);
         std::vector<double> out{double(ok)};
         // Nine versions follow the flag; the minimum reply carries the first six and leaves 0 for
         // the last three.
         for (int x : v.version)
             out.push_back(x);
         return out;
     },
     {1, 0x0501, 0x0312, 0x0021, 0x0101, 0x0102, 0x0007, 0x03, 0x0009, 0x0601},
     {1, 0x0501, 0x0312, 0x0021, 0x0101, 0x0102, 0x0007, 0, 0, 0}},
    {"Tilt", [](ALM_Commands &c) { bool b = false; const bool ok = c.GetTiltState(b); return std::vector<double>{double(ok), double(b)}; },
     {1, 1}, {1, 0}},
    {"Imu", [](ALM_Commands &c) {
         double o[6] = {};
         c.GetImuData(o[0], o[1], o[2], o[3], o[4], o[5]);
         return std::vector<double>{1, o[0], o[1], o[2], o[3], o[4], o[5]};
     },
     {1, 1.5, 2.5, 3.5, 5.5, 4.5, -1.25}, {1, 1.5, 2.5, 3.5, 5.5, 4.5, 0}},
    {"Connectivity", [](ALM_Commands &c) {
         // Entries 5 and 6 of moduleValues lie on either side of the minimum reply's end: the 6
         // still arrives, the 7 does not. The strength of -70 checks that the sign is kept.
         ConnectivityInfo i;
         const bool ok = c.GetConnectivityInfo(i);
         return std::vector<double>{double(ok), double(i.connectMode), double(i.signalStrength), double(i.moduleValues[5]),
                                    double(i.moduleValues[6])};
     },
     {1, 2, -70, 6, 7}, {1, 2, -70, 6, 0}},
    {"Ldc", [](ALM_Commands &c) {
         // v has no starting values, so the call must fill all eight, even from the minimum reply,
         // which carries two.
         quint8 v[8];
         const bool ok = c.GetLdcValues(v);
         std::vector<double> out{double(ok)};
         for (quint8 x : v)
             out.push_back(x);
         return out;
     },
     {1, 40, 42, 3, 4, 5, 6, 7, 8}, {1, 40, 42, 0, 0, 0, 0, 0, 0}},
    {"Identity", [](ALM_Commands &c) {
         IdentityInfo i;
         const bool ok = c.GetIdentity(i);
         // The minimum reply ends before r[50], whose 0 is not the 2 of "no module".
         return std::vector<double>{double(ok), double(QByteArray(i.serialNumber) == "5012345678"), double(i.connected),
                                    double(i.region)};
     },
     {1, 1, 0, 1}, {1, 1, 1, 0}},
    {"UpdateStatus", [](ALM_Commands &c) {
         quint8 status = 9, progress = 9;
         const bool ok = c.GetUpdateStatus(status, progress);
         return std::vector<double>{double(ok), double(status), double(progress)};
     },
     {1, 10, 0}, {1, 0, 0}},
};

class ReadsAgainstTheMower : public CommsAgainstSim,
                             public ::testing::WithParamInterface<std::tuple<MowerRead, mowersim::ReplyShape>>
{
};

TEST_P(ReadsAgainstTheMower, DecodeTheMowersState)
{
    const auto [read, shape] = GetParam();
    sim().setReplyShape(shape);
    sim().updateState(setKnownState);
    EXPECT_EQ(read.call(commands), shape == mowersim::ReplyShape::Full ? read.full : read.minimum);
}

// Combine pairs the 18 reads with both shapes, which gives 36 tests.
INSTANTIATE_TEST_SUITE_P(BothShapes, ReadsAgainstTheMower,
    ::testing::Combine(::testing::ValuesIn(kMowerReads),
                       ::testing::Values(mowersim::ReplyShape::Full, mowersim::ReplyShape::Minimum)),
    [](const ::testing::TestParamInfo<std::tuple<MowerRead, mowersim::ReplyShape>> &info) {
        return std::string(std::get<0>(info.param).name) + "_" + mowersim::replyShapeName(std::get<1>(info.param));
    });

TEST_F(CommsAgainstSim, SilenceFailsTheRequestWithOneNoResponseSignal)
{
    // The transport waits twice the reply time-out before it gives up, about 3 seconds here, yet
    // must report the silence once.
    sim().setFault(0x07, 0x04, FaultKind::Silence);
    BatteryStatus battery;
    EXPECT_FALSE(readBattery(battery));
    settle(100);
    EXPECT_EQ(noResponse, 1);
}

TEST_F(CommsAgainstSim, LongestRequestReachesTheMowerWhole)
{
    QByteArray block(1024, '\0');
    // Steps of 7 run through all 256 byte values before they repeat, so a lost or altered byte
    // shows up. The cast keeps the low byte: 37 * 7 = 259 is stored as 3.
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    commands.ControlFirmwareUpdate(1);
    EXPECT_TRUE(commands.WriteFirmwareBlock(block));
    const auto log = sim().requestLog();
    ASSERT_FALSE(log.empty());
    // 1024 bytes of payload and 6 of framing: group, command, a two-byte length and a two-byte
    // checksum.
    EXPECT_EQ(log.back().frame.size(), 1030);
    EXPECT_TRUE(log.back().checksumOk);
    EXPECT_EQ(log.back().payload, block);
}

TEST_F(CommsAgainstSim, StaleBytesFromTheMowerBeforeARequestAreDiscarded)
{
    sim().sendRaw(QByteArray::fromHex("07040002fff3"));
    // The bytes must have left the simulator before the request is written, because the discard
    // can take only what has already come in.
    ASSERT_TRUE(waitUntil([this] { return !sim().hasPendingOutput(); }, kOutputWaitMs));
    FirmwareVersions versions;
    EXPECT_TRUE(commands.GetFirmwareVersions(versions));
    EXPECT_EQ(versions.version[FirmwareVersions::kMainFirmware],
              sim().state().versions[FirmwareVersions::kMainFirmware]);
}

TEST_F(CommsAgainstSim, HandshakeKeepsItsPausesBetweenTheSteps)
{
    // The mower needs its pauses: 500 ms after each of the first three steps and 100 ms
    // before the closing frame. The mower's own clock tells when each frame came.
    commands.SetTimings(CommandTimings());
    ASSERT_TRUE(commands.Authenticate(ALM_OSTREL_S));
    // No reply is read for the closing frame, so Authenticate can return before the simulator has
    // logged it.
    ASSERT_TRUE(sim().waitForRequests(0x03, 0x01, 1, kTestReplyTimeoutMs));
    const auto log = sim().requestLog();
    struct Step {
        uint8_t group, command;
        int pauseBeforeMs;
    };
    const Step steps[] = {{0x01, 0x01, 0}, {0x0E, 0x03, 500}, {0x0E, 0x01, 500}, {0x0E, 0x02, 500}, {0x03, 0x01, 100}};
    // Also keeps steps[i] in range in the loop below. The pauses add up to at least 1600 ms: three
    // of 500 and one of 100.
    ASSERT_EQ(log.size(), std::size(steps));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].group, steps[i].group) << i;
        EXPECT_EQ(log[i].command, steps[i].command) << i;
        if (i == 0)
            continue;
        // The cast rounds down, so a gap of 499.9 ms counts as 499 and fails.
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(log[i].time - log[i - 1].time);
        EXPECT_GE(gap.count(), steps[i].pauseBeforeMs) << "before step " << i;
    }
}

} // namespace

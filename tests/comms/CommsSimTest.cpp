#include "comms/ALM_Commands.h"
#include "comms/Comms.h"
#include "support/MowerSimFixture.h"

#include "TestWaits.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using mowersim::FaultKind;

constexpr int kTestReplyTimeoutMs = 400;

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
        EXPECT_EQ(battery.chargePercent, sim().state().chargePercent);
    } else {
        EXPECT_EQ(battery.voltage, 0u);
    }
    // Whatever the fault left behind, the next request is answered correctly.
    settle(mowersim::kStaleDelayMs + 50);
    BatteryStatus next;
    EXPECT_TRUE(readBattery(next));
    EXPECT_EQ(next.voltage, sim().state().batteryMv);
}

INSTANTIATE_TEST_SUITE_P(Faults, BatteryReply, ::testing::Values(
    FaultCase{"Clean", FaultKind::None, 0, true},
    FaultCase{"SplitIntoThreeByteChunks", FaultKind::SplitReply, 3, true},
    FaultCase{"SplitIntoSingleBytes", FaultKind::SplitReply, 1, true},
    FaultCase{"Delayed", FaultKind::DelayedReply, 150, true},
    FaultCase{"SurplusBehind", FaultKind::SurplusBytes, 0, true},
    FaultCase{"StaleBytesLater", FaultKind::StaleBytes, 0, true},
    FaultCase{"WrongGroup", FaultKind::WrongGroup, 0, false},
    FaultCase{"Short", FaultKind::ShortReply, 0, false},
    FaultCase{"ShortByTheChecksum", FaultKind::ShortReply, 16, false},
    FaultCase{"BadChecksum", FaultKind::BadChecksum, 0, false},
    FaultCase{"Refused", FaultKind::Refusal, 0, false}),
    [](const ::testing::TestParamInfo<FaultCase> &info) { return std::string(info.param.name); });

TEST_F(CommsAgainstSim, SilenceFailsTheRequestWithOneNoResponseSignal)
{
    sim().setFault(0x07, 0x04, FaultKind::Silence);
    BatteryStatus battery;
    EXPECT_FALSE(readBattery(battery));
    settle(100);
    EXPECT_EQ(noResponse, 1);
}

TEST_F(CommsAgainstSim, LongestRequestReachesTheMowerWhole)
{
    QByteArray block(1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = static_cast<char>(i * 7);
    commands.ControlFirmwareUpdate(1);
    EXPECT_TRUE(commands.WriteFirmwareBlock(block));
    const auto log = sim().requestLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().frame.size(), 1030);
    EXPECT_TRUE(log.back().checksumOk);
    EXPECT_EQ(log.back().payload, block);
}

TEST_F(CommsAgainstSim, StaleBytesFromTheMowerBeforeARequestAreDiscarded)
{
    sim().sendRaw(QByteArray::fromHex("07040002fff3"));
    settle(50);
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
    ASSERT_TRUE(sim().waitForRequests(0x03, 0x01, 1, kTestReplyTimeoutMs));
    const auto log = sim().requestLog();
    struct Step {
        uint8_t group, command;
        int pauseBeforeMs;
    };
    const Step steps[] = {{0x01, 0x01, 0}, {0x0E, 0x03, 500}, {0x0E, 0x01, 500}, {0x0E, 0x02, 500}, {0x03, 0x01, 100}};
    ASSERT_EQ(log.size(), std::size(steps));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].group, steps[i].group) << i;
        EXPECT_EQ(log[i].command, steps[i].command) << i;
        if (i == 0)
            continue;
        const auto gap = std::chrono::duration_cast<std::chrono::milliseconds>(log[i].time - log[i - 1].time);
        EXPECT_GE(gap.count(), steps[i].pauseBeforeMs) << "before step " << i;
    }
}

} // namespace

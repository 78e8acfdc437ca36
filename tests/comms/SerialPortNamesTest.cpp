/*
 * Checks how names from an environment variable join the system's serial ports. TearDown clears
 * the variable, so no value reaches the next test.
 */
#include "comms/serial_port_names.h"

#include <QSerialPortInfo>

#include <gtest/gtest.h>

namespace {

class ExtraPorts : public ::testing::Test
{
protected:
    void TearDown() override { qunsetenv("YAVO_EXTRA_SERIAL_PORTS"); }
};

TEST_F(ExtraPorts, FollowTheSystemsPortsInTheirOrder)
{
    // Four fields: the empty one and the second /dev/pts/7 add nothing, leaving two.
    qputenv("YAVO_EXTRA_SERIAL_PORTS", "/dev/pts/7:/tmp/yavo/mower::/dev/pts/7");
    const QStringList names = availableSerialPortNames();
    const int system = QSerialPortInfo::availablePorts().size();
    ASSERT_EQ(names.size(), system + 2);
    EXPECT_EQ(names.at(system), QString("/dev/pts/7"));
    EXPECT_EQ(names.at(system + 1), QString("/tmp/yavo/mower"));
}

TEST_F(ExtraPorts, UnsetGivesTheSystemsPortsOnly)
{
    qunsetenv("YAVO_EXTRA_SERIAL_PORTS");
    EXPECT_EQ(availableSerialPortNames().size(), QSerialPortInfo::availablePorts().size());
}

} // namespace

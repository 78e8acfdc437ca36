/*
 * Talks to a simulated mower through a real QSerialPort and checks frame replies, a full-size
 * firmware block, an unplug and a reopened port. SetUp starts the simulator through the base
 * fixture and then opens the port; exchange() writes a request and gathers the reply. TestLink
 * serves here only as frame codec, while sim() shows what reached the other end.
 */
#include "TestLink.h"

#include "support/MowerSimFixture.h"

#include <QElapsedTimer>
#include <QSerialPort>

using mowersim::MowerSimConfig;

namespace {

// The tool reaches the mower through QSerialPort; the simulator's terminal has to
// behave like the mower's serial port for it, including the unplug.
class SimSerialPortTest : public MowerSimFixture
{
protected:
    MowerSimConfig simConfig() const override
    {
        MowerSimConfig config = MowerSimFixture::simConfig();
        // The tests send their commands with no handshake before them.
        config.requireAuthentication = false;
        return config;
    }
    void SetUp() override
    {
        MowerSimFixture::SetUp();
        port.setPortName(portName());
        port.setBaudRate(QSerialPort::Baud115200);
        port.setDataBits(QSerialPort::Data8);
        port.setParity(QSerialPort::NoParity);
        port.setStopBits(QSerialPort::OneStop);
        ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    }
    // Returns early once the expected size is there, and returns a short or empty reply on
    // time-out, so callers check the size or group.
    QByteArray exchange(const QByteArray &request, int expected)
    {
        port.write(request);
        port.waitForBytesWritten(kReplyTimeoutMs);
        QByteArray reply;
        QElapsedTimer timer;
        timer.start();
        while (reply.size() < expected && timer.elapsed() < kReplyTimeoutMs) {
            // Short waits let the loop look at the overall deadline between chunks of a split
            // reply.
            if (port.waitForReadyRead(50))
                reply += port.readAll();
        }
        return reply;
    }
    QSerialPort port;
};

TEST_F(SimSerialPortTest, FramesPassBothWays)
{
    const QByteArray reply = exchange(TestLink::frame(0x07, 0x04), 18);
    ASSERT_EQ(reply.size(), 18);
    EXPECT_TRUE(TestLink::checksumOk(reply));
    EXPECT_EQ(sim().requestLog().back().frame, TestLink::frame(0x07, 0x04));
}

TEST_F(SimSerialPortTest, FirmwareBlockOfFullSizeArrivesWhole)
{
    const QByteArray request = TestLink::frame(0x0F, 0x03, QByteArray(1024, '\x42'));
    // Group, command and two length bytes, 1024 data bytes and two checksum bytes: 4 + 1024 + 2 =
    // 1030.
    ASSERT_EQ(request.size(), 1030);
    ASSERT_EQ(TestLink::groupOf(exchange(TestLink::frame(0x0F, 0x01, QByteArray(1, '\x01')), 6)), 0x03);
    EXPECT_EQ(TestLink::groupOf(exchange(request, 6)), 0x03);
    EXPECT_EQ(sim().state().firmwareBlocks, 1);
}

TEST_F(SimSerialPortTest, UnplugIsReportedAsAPortError)
{
    QSerialPort::SerialPortError seen = QSerialPort::NoError;
    QObject::connect(&port, &QSerialPort::errorOccurred, [&seen](QSerialPort::SerialPortError e) {
        // NoError is a signal value too and must not overwrite an error already seen.
        if (e != QSerialPort::NoError)
            seen = e;
    });
    sim().unplug();
    QElapsedTimer timer;
    timer.start();
    while (seen == QSerialPort::NoError && timer.elapsed() < kReplyTimeoutMs)
        port.waitForReadyRead(50);
    EXPECT_TRUE(seen == QSerialPort::ResourceError || seen == QSerialPort::ReadError) << int(seen);
}

TEST_F(SimSerialPortTest, AfterAReplugTheSamePortNameReachesTheNewTerminal)
{
    sim().unplug();
    // The port object keeps its name and line settings through close(), so the later open() looks
    // up the same name afresh.
    port.close();
    ASSERT_TRUE(sim().replug());
    ASSERT_TRUE(port.open(QIODevice::ReadWrite)) << port.errorString().toStdString();
    EXPECT_EQ(exchange(TestLink::frame(0x07, 0x04), 18).size(), 18);
}

TEST_F(SimSerialPortTest, ClosingAndReopeningThePortKeepsTheMowerThere)
{
    port.close();
    ASSERT_TRUE(port.open(QIODevice::ReadWrite));
    EXPECT_EQ(exchange(TestLink::frame(0x07, 0x04), 18).size(), 18);
    EXPECT_TRUE(sim().isPlugged());
}

} // namespace

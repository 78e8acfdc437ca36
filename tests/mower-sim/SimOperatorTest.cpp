#include "SimLinkFixture.h"

#include "yavo_test_settings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>
#include <QProcess>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <stdexcept>

using mowersim::MowerState;
using mowersim::OperatorTimeline;

namespace {

constexpr int kActionTimeoutMs = 5000;
constexpr double kPi = 3.14159265358979323846;

float degrees(double d)
{
    return static_cast<float>(d * kPi / 180.0);
}

class SimOperatorTest : public SimLinkFixture
{
protected:
    // Waits until the state shows what a later half of a gesture did.
    bool waitForState(const std::function<bool(const MowerState &)> &done, int timeoutMs = kActionTimeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            if (done(sim().state()))
                return true;
            QThread::msleep(10);
        }
        return done(sim().state());
    }
};

// Each action as a person types it, and what it leaves in the mower's state.
TEST_F(SimOperatorTest, ActionsChangeTheStateTheyName)
{
    struct Case {
        const char *line;
        std::function<void(MowerState &)> before;
        std::function<bool(const MowerState &)> after;
    };
    const Case cases[] = {
        {"key 3 down", [](MowerState &) {}, [](const MowerState &s) { return s.keys[2] == 1 && s.keys[0] == 0; }},
        {"key 3 up", [](MowerState &s) { s.keys[2] = 1; }, [](const MowerState &s) { return s.keys[2] == 0; }},
        {"lift", [](MowerState &) {}, [](const MowerState &s) { return s.liftLeft == 1 && s.liftRight == 1; }},
        {"lift left", [](MowerState &) {}, [](const MowerState &s) { return s.liftLeft == 1 && s.liftRight == 0; }},
        {"down", [](MowerState &s) { s.liftLeft = s.liftRight = 1; },
         [](const MowerState &s) { return s.liftLeft == 0 && s.liftRight == 0; }},
        {"tilt rear", [](MowerState &) {}, [](const MowerState &s) { return s.tilted; }},
        {"level", [](MowerState &s) { s.tilted = true; }, [](const MowerState &s) { return !s.tilted; }},
        {"bump left down", [](MowerState &) {}, [](const MowerState &s) { return s.tactile[2] == 1; }},
        {"stop press", [](MowerState &) {}, [](const MowerState &s) { return s.stopPressed; }},
        {"stop release", [](MowerState &s) { s.stopPressed = true; }, [](const MowerState &s) { return !s.stopPressed; }},
        {"undock", [](MowerState &s) { s.docked = true; }, [](const MowerState &s) { return !s.docked; }},
        {"dock", [](MowerState &s) { s.docked = false; }, [](const MowerState &s) { return s.docked; }},
        {"  Heading   -10 ", [](MowerState &) {},
         [](const MowerState &s) { return std::abs(s.imu[5] - degrees(-10)) < 1e-5f && s.yawHeading == s.imu[5]; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        sim().updateState([&](MowerState &s) { s = MowerState::defaultsFor(1, s.serial); c.before(s); });
        QString message;
        ASSERT_TRUE(sim().act(QString::fromLatin1(c.line), &message)) << message.toStdString();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_TRUE(c.after(sim().state()));
    }
}

// A half turn across the largest heading comes out on the other side of zero, as the
// mower's sensor reports it, for both the inertial unit and the R model's yaw value.
TEST_F(SimOperatorTest, TurnWrapsTheHeading)
{
    const struct {
        double start, turn, expected;
    } cases[] = {{170, 180, -10}, {-170, -180, 10}, {0, 180, 180}, {10, 360, 10}, {90, -45, 45}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_TRUE(sim().act(QStringLiteral("heading %1").arg(c.start)));
        ASSERT_TRUE(sim().act(QStringLiteral("turn %1").arg(c.turn)));
        EXPECT_NEAR(sim().state().imu[5], degrees(c.expected), 1e-4);
        EXPECT_NEAR(sim().state().yawHeading, degrees(c.expected), 1e-4);
    }
}

// Without "down" or "up" a key or the shell is let go again by itself.
TEST_F(SimOperatorTest, MomentaryPressesAreReleased)
{
    ASSERT_TRUE(sim().act(QStringLiteral("key 5")));
    EXPECT_EQ(sim().state().keys[4], 1);
    ASSERT_TRUE(sim().act(QStringLiteral("bump rear")));
    EXPECT_EQ(sim().state().tactile[1], 1);
    EXPECT_TRUE(waitForState([](const MowerState &s) { return s.keys[4] == 0 && s.tactile[1] == 0; }));
}

TEST_F(SimOperatorTest, BadLinesAreRefusedWithAReason)
{
    const char *lines[] = {"", "jump", "key", "key 0", "key 7", "key 2 sideways", "tilt", "tilt up", "turn",
                           "turn north", "bump", "bump top", "stop twice", "dock now", "lift middle"};
    const MowerState before = sim().state();
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        QString message;
        EXPECT_FALSE(sim().act(QString::fromLatin1(line), &message));
        EXPECT_FALSE(message.isEmpty());
    }
    EXPECT_EQ(sim().state().keys, before.keys);
    EXPECT_EQ(sim().state().docked, before.docked);
    EXPECT_THROW(OperatorTimeline().act(QStringLiteral("key 9")), std::invalid_argument);
}

// Lifting the front moves the lift-detection readings the mower reports (right first on
// the wire) from the flat to the lifted values, side by side, and a calibration point
// keeps the readings of the moment it was stored.
TEST_F(SimOperatorTest, LiftMovesTheLdcReadingsAndCalibrationPointsKeepThem)
{
    sim().updateState([](MowerState &s) {
        s.ldcFlat = {{37, 39}};
        s.ldcLifted = {{130, 127}};
        s.ldcValues[0] = 37;
        s.ldcValues[1] = 39;
    });
    auto readings = [this] {
        const QByteArray r = link.transact(0x07, 0x18);
        return r.size() >= 12 ? std::make_pair(u8(r, 5), u8(r, 4)) : std::make_pair(-1u, -1u);
    };
    EXPECT_EQ(readings(), std::make_pair(37u, 39u));
    ASSERT_EQ(TestLink::groupOf(link.transact(0x09, 0x15, QByteArray(1, '\x01'))), 0x03);

    const struct {
        const char *line;
        unsigned left, right;
    } moves[] = {{"lift left", 130, 39}, {"down", 37, 39}, {"lift right", 37, 127}, {"lift", 130, 127}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.line);
        ASSERT_TRUE(sim().act(QString::fromLatin1(m.line)));
        EXPECT_EQ(readings(), std::make_pair(m.left, m.right));
    }
    ASSERT_EQ(TestLink::groupOf(link.transact(0x09, 0x15, QByteArray(1, '\x02'))), 0x03);
    ASSERT_TRUE(sim().act(QStringLiteral("down")));

    const MowerState s = sim().state();
    EXPECT_TRUE(s.ldcPointStored[1]);
    EXPECT_TRUE(s.ldcPointStored[2]);
    EXPECT_EQ(s.ldcPointValues[1], (std::array<uint8_t, 2>{{37, 39}}));
    EXPECT_EQ(s.ldcPointValues[2], (std::array<uint8_t, 2>{{130, 127}}));
    EXPECT_EQ(s.ldcValues[0], 37);
}

// A module is swapped only with the cable out, as on the bench: with it in, nothing
// changes. A blank main module forgets what the tool writes into a mower and keeps what
// belongs to the rest of the mower; a comms module brings another SIM.
TEST_F(SimOperatorTest, ModulesAreSwappedOnlyWhileUnplugged)
{
    sim().updateState([](MowerState &s) {
        s = MowerState::defaultsFor(4, "123604567");
        s.region = 1;
        s.membraneType = 1;
        s.featureMask = 0x80F;
        s.goHomeVoltageMv = 17500;
        s.identityStrings[0] = "Zarbe";
        s.identityStringsWritten = true;
        s.ldcPointStored[1] = true;
        s.batteryMv = 19990;
    });
    const MowerState before = sim().state();
    ASSERT_TRUE(sim().act(QStringLiteral("swap main")));
    ASSERT_TRUE(sim().act(QStringLiteral("swap comms")));
    EXPECT_EQ(sim().state().serial, before.serial) << "swapped with the cable in";
    EXPECT_EQ(sim().state().iccid, before.iccid);

    sim().unplug();
    ASSERT_TRUE(sim().act(QStringLiteral("swap main")));
    MowerState s = sim().state();
    EXPECT_TRUE(s.serial.isEmpty());
    EXPECT_EQ(s.region, 0);
    EXPECT_EQ(s.membraneType, 0);
    EXPECT_EQ(s.featureMask, 0u);
    EXPECT_EQ(s.goHomeVoltageMv, 0);
    EXPECT_FALSE(s.identityStringsWritten);
    EXPECT_TRUE(s.identityStrings[0].isEmpty());
    EXPECT_FALSE(s.ldcPointStored[1]);
    EXPECT_EQ(s.iccid, before.iccid);
    EXPECT_TRUE(s.hasConnectivityModule);
    EXPECT_EQ(s.batteryMv, before.batteryMv);

    ASSERT_TRUE(sim().act(QStringLiteral("swap comms")));
    const QByteArray next = sim().state().iccid;
    EXPECT_EQ(next.size(), 20);
    EXPECT_NE(next, before.iccid);
    ASSERT_TRUE(sim().act(QStringLiteral("swap comms 8946000000000000777")));
    EXPECT_EQ(sim().state().iccid, QByteArray("8946000000000000777"));
    ASSERT_TRUE(sim().act(QStringLiteral("swap comms none")));
    EXPECT_TRUE(sim().state().iccid.isEmpty());
    for (const char *bad : {"swap", "swap wheel", "swap main now", "swap comms 12ab", "swap comms 123456789012345678901"}) {
        QString message;
        EXPECT_FALSE(sim().act(QString::fromLatin1(bad), &message)) << bad;
        EXPECT_FALSE(message.isEmpty());
    }

    ASSERT_TRUE(sim().replug());
    ASSERT_TRUE(link.open(sim().devicePath()));
    const QByteArray identity = link.transact(0x0D, 0x02);
    ASSERT_GE(identity.size(), 53);
    EXPECT_EQ(identity.mid(8, 10), QByteArray(10, '\0')) << "a blank module reports no serial number";
    EXPECT_EQ(u8(identity, 52), 0u);
}

// A scripted operator keeps in step with the tool: each press waits until the tool has
// read the keypad, so the tool sees every key in order however slow it is.
TEST_F(SimOperatorTest, TimelineStepsWaitForTheToolsReads)
{
    sim().runTimeline(OperatorTimeline()
                          .whenRead(0x07, 0x07).act(QStringLiteral("key 1 down"))
                          .whenRead(0x07, 0x07).act(QStringLiteral("key 1 up"))
                          .after(50).act(QStringLiteral("key 2 down")));
    EXPECT_EQ(sim().timelineStepsDone(), 0);
    EXPECT_EQ(sim().state().keys[0], 0);

    const QByteArray first = link.transact(0x07, 0x07);
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(u8(first, 4), 0) << "the key goes down only after the tool's first look";
    ASSERT_TRUE(waitForState([](const MowerState &s) { return s.keys[0] == 1; }));

    const QByteArray second = link.transact(0x07, 0x07);
    ASSERT_EQ(second.size(), 12);
    EXPECT_EQ(u8(second, 4), 1);
    ASSERT_TRUE(sim().waitForTimeline(kActionTimeoutMs));
    EXPECT_EQ(sim().timelineStepsDone(), 3);
    EXPECT_EQ(sim().state().keys[0], 0);
    EXPECT_EQ(sim().state().keys[1], 1);
}

TEST_F(SimOperatorTest, TimelineTimesItsStepsFromTheOneBefore)
{
    QElapsedTimer clock;
    clock.start();
    sim().runTimeline(OperatorTimeline().after(200).act(QStringLiteral("undock")).after(200).act(QStringLiteral("dock")));
    ASSERT_TRUE(waitForState([](const MowerState &s) { return !s.docked; }));
    EXPECT_GE(clock.elapsed(), 200);
    ASSERT_TRUE(sim().waitForTimeline(kActionTimeoutMs));
    EXPECT_GE(clock.elapsed(), 400);
    EXPECT_TRUE(sim().state().docked);
}

TEST_F(SimOperatorTest, ClearedTimelineStopsWhereItIs)
{
    sim().runTimeline(OperatorTimeline().act(QStringLiteral("lift")).whenRead(0x07, 0x02).act(QStringLiteral("down")));
    ASSERT_TRUE(waitForState([](const MowerState &s) { return s.liftLeft == 1; }));
    sim().clearTimeline();
    EXPECT_TRUE(sim().waitForTimeline(0));
    link.transact(0x07, 0x02);
    EXPECT_EQ(sim().state().liftLeft, 1);
    EXPECT_EQ(sim().timelineStepsDone(), 1);
}

// The program a person runs: actions typed on its standard input reach the mower the
// tool talks to, and help lists them.
TEST(SimProgramTest, StandardInputDrivesTheMower)
{
    const QString program = QDir(QString::fromLatin1(test_settings::kBinaryDir)).filePath(QStringLiteral("tools/mower-sim/yavo-mower-sim"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess sim;
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.start(program, {QStringLiteral("--type"), QStringLiteral("3"), QStringLiteral("--no-auth")});
    ASSERT_TRUE(sim.waitForStarted(10000));
    auto readLine = [&sim]() -> QString {
        QElapsedTimer clock;
        clock.start();
        while (!sim.canReadLine() && clock.elapsed() < 10000)
            sim.waitForReadyRead(200);
        return QString::fromLocal8Bit(sim.readLine()).trimmed();
    };
    const QString device = readLine();
    ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();
    TestLink link;
    ASSERT_TRUE(link.open(device));

    sim.write("help\n");
    QString help;
    for (QString line = readLine(); !line.isEmpty(); line = readLine()) {
        help += line + QLatin1Char('\n');
        if (line.startsWith(QStringLiteral("help")))
            break;
    }
    for (const char *verb : {"key", "lift", "down", "tilt", "level", "turn", "bump", "stop", "dock", "undock"})
        EXPECT_TRUE(help.contains(QRegularExpression(QStringLiteral("^%1\\b").arg(QLatin1String(verb)),
                                                     QRegularExpression::MultilineOption)))
            << verb;

    sim.write("key 4 down\n");
    EXPECT_TRUE(readLine().startsWith(QStringLiteral("ok: key 4")));
    const QByteArray keys = link.transact(0x07, 0x07);
    ASSERT_EQ(keys.size(), 12);
    EXPECT_EQ(uint8_t(keys[7]), 1);

    sim.write("fly away\n");
    EXPECT_TRUE(readLine().startsWith(QStringLiteral("error: unknown action")));

    // The end of the input ends only the reading: the mower still answers.
    sim.closeWriteChannel();
    EXPECT_EQ(link.transact(0x07, 0x07).size(), 12);
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(10000));
}

} // namespace

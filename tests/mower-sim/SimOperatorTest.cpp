#include "SimLinkFixture.h"

#include "support/WaitUntil.h"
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
#include <vector>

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
        return waitUntil([&] { return done(sim().state()); }, timeoutMs);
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
    } cases[] = {{170, 180, -10}, {-170, -180, 10}, {0, 180, 180}, {10, 360, 10}, {90, -45, 45}, {10, 3600, 10}, {10, -3600, 10}};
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

// A number the mower cannot hold is refused with the action's usage line and changes
// nothing: a heading past the largest double turned NaN on the way to radians, and digits
// of other scripts passed as an ICCID and reached the mower as "???".
TEST_F(SimOperatorTest, NumbersOutsideWhatTheMowerHoldsAreRefusedWithTheUsageLine)
{
    const struct {
        const char *line; // UTF-8
        const char *usage;
    } cases[] = {
        {"turn 1e308", "turn needs degrees"},
        {"turn -1e308", "turn needs degrees"},
        {"turn 3600.5", "turn needs degrees"},
        {"turn inf", "turn needs degrees"},
        {"turn nan", "turn needs degrees"},
        {"turn \u0661\u0668\u0660", "turn needs degrees"},       // Arabic-Indic 180
        {"turn \uFF11\uFF18\uFF10", "turn needs degrees"},       // full-width 180
        {"heading 1e308", "heading needs degrees"},
        {"heading -inf", "heading needs degrees"},
        {"heading \u0969\u0966", "heading needs degrees"},        // Devanagari 30
        {"key \u0663", "key needs a key number"},                 // Arabic-Indic 3
        {"key \uFF13 down", "key needs a key number"},            // full-width 3
        {"swap comms \u0668\u0669\u0664\u0666", "swap comms takes"},
        {"swap comms 8946\uFF10\uFF11", "swap comms takes"},
    };
    sim().unplug(); // a comms module is swapped only with the cable out
    const MowerState before = sim().state();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        QString message;
        EXPECT_FALSE(sim().act(QString::fromUtf8(c.line), &message));
        EXPECT_TRUE(message.startsWith(QLatin1String(c.usage))) << message.toStdString();
    }
    const MowerState after = sim().state();
    EXPECT_EQ(after.imu[5], before.imu[5]);
    EXPECT_EQ(after.yawHeading, before.yawHeading);
    EXPECT_TRUE(std::isfinite(after.imu[5]) && std::isfinite(after.yawHeading));
    EXPECT_EQ(after.keys, before.keys);
    EXPECT_EQ(after.iccid, before.iccid);
    ASSERT_TRUE(sim().replug());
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

// One line of the simulator program's answers, trimmed; empty when none came in time.
QString readLineOf(QProcess &sim)
{
    QElapsedTimer clock;
    clock.start();
    while (!sim.canReadLine() && clock.elapsed() < 10000)
        sim.waitForReadyRead(200);
    return QString::fromLocal8Bit(sim.readLine()).trimmed();
}

QString simProgramPath()
{
    return QDir(QString::fromLatin1(test_settings::kBinaryDir)).filePath(QStringLiteral("tools/mower-sim/yavo-mower-sim"));
}

// The program a person runs: actions typed on its standard input reach the mower the
// tool talks to, and help lists them.
TEST(SimProgramTest, StandardInputDrivesTheMower)
{
    const QString program = simProgramPath();
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess sim;
    sim.setProcessChannelMode(QProcess::SeparateChannels);
    sim.start(program, {QStringLiteral("--type"), QStringLiteral("3"), QStringLiteral("--no-auth")});
    ASSERT_TRUE(sim.waitForStarted(10000));
    auto readLine = [&sim] { return readLineOf(sim); };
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

// The technician at the console learns there which keypad button each "key N" is on
// this model and what each of the tool's test pages wants from the mower's side, with
// the drive runs' SPACE times, without a manual; the list still ends with its own line.
TEST(SimProgramTest, HelpNamesTheKeypadButtonsAndWhatEachTestPageNeeds)
{
    const struct {
        const char *type;
        std::vector<const char *> lines; // each the start of a help line, or a part of one
    } cases[] = {
        {"1",
         {"Keypad: key 1 back, key 2 enter, key 3 left, key 4 right, key 5 down, key 6 up.",
          "Drive motor", "hold SPACE 4.8 to 7.2 s", "again for the reverse run", "Cutter", "Keypad",
          "Tilt sensor", "Yaw sensor", "SPACE, turn 180, SPACE", "Stop button", "Calibrate LDC"}},
        {"4", {"Keypad: key 1 back, key 2 enter", "hold SPACE 4.8 to 7.2 s", "Perimeter wire"}},
        {"2",
         {"Keypad: key 1 to key 6 are the display's buttons 1 to 6", "key 1 is Yes and key 2 No",
          "hold SPACE 5 to 8.8 s", "Tactile sensor", "LCD", "Clear error", "Calibrate LDC"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        QProcess sim;
        sim.start(simProgramPath(), {QStringLiteral("--type"), QString::fromLatin1(c.type), QStringLiteral("--no-auth")});
        ASSERT_TRUE(sim.waitForStarted(10000));
        ASSERT_TRUE(readLineOf(sim).startsWith(QStringLiteral("/dev/")));
        sim.write("help\n");
        QString help;
        bool ended = false;
        for (QString line = readLineOf(sim); !line.isEmpty(); line = readLineOf(sim)) {
            help += line + QLatin1Char('\n');
            if (line.startsWith(QStringLiteral("help"))) {
                ended = true;
                break;
            }
        }
        EXPECT_TRUE(ended) << help.toStdString();
        for (const char *part : c.lines)
            EXPECT_TRUE(help.contains(QString::fromLatin1(part))) << part << "\n" << help.toStdString();
        if (QByteArray(c.type) == "2") {
            EXPECT_FALSE(help.contains(QStringLiteral("key 1 back"))) << "the R model's keys are numbered";
        }
        // Nothing follows the list's own line: the next answer is the next action's.
        sim.write("level\n");
        EXPECT_EQ(readLineOf(sim), QStringLiteral("ok: mower level again"));
        sim.terminate();
        EXPECT_TRUE(sim.waitForFinished(10000));
    }
}

} // namespace

// The drive-motor tests as the technician runs them on a jacked-up mower: a wheel
// turns while SPACE is held, forwards and (S, M and second family) in reverse, each
// run judged on its length and average current, then the noise question.

#include "WindowRunSupport.h"

#include <QRegularExpression>
#include <QTextEdit>

using namespace window_run;

namespace {

constexpr uint8_t kSet = 0x09;
constexpr uint8_t kWheels = 0x02;

// The R model's drive runs: the same times, one parameter further on.
void shortRunsR(TestRecord &r)
{
    r.params[2] = 10000;
    r.params[3] = 300;
    r.params[4] = 5000;
}

struct WheelCommand
{
    bool leftOn;
    bool rightOn;
    int leftSpeed;
    int rightSpeed;
    bool reverse;
    bool operator==(const WheelCommand &o) const
    {
        return leftOn == o.leftOn && rightOn == o.rightOn && leftSpeed == o.leftSpeed && rightSpeed == o.rightSpeed
               && reverse == o.reverse;
    }
};

void PrintTo(const WheelCommand &c, std::ostream *os)
{
    *os << "{left " << c.leftOn << "/" << c.leftSpeed << ", right " << c.rightOn << "/" << c.rightSpeed
        << (c.reverse ? ", reverse}" : "}");
}

class DriveRun : public WindowRun
{
public:
    bool left() const { return underTestId == TESTID_DRIVE_MOTOR_LEFT || underTestId == TESTID_DRIVE_MOTOR_LEFT_R; }
    bool wheelTurns()
    {
        const mowersim::MowerState s = sim().state();
        return left() ? s.leftWheelOn : s.rightWheelOn;
    }
    std::vector<WheelCommand> wheelCommands()
    {
        std::vector<WheelCommand> commands;
        for (const mowersim::RequestLogEntry &e : sim().requestLog()) {
            if (e.group != kSet || e.command != kWheels || e.payload.size() != 7)
                continue;
            auto byte = [&e](int i) { return static_cast<uint8_t>(e.payload.at(i)); };
            commands.push_back({byte(0) != 0, byte(1) != 0, (byte(2) << 8) | byte(3), (byte(4) << 8) | byte(5),
                                byte(6) != 0});
        }
        return commands;
    }
    WheelCommand turn(int speed, bool reverse) const
    {
        return left() ? WheelCommand{speed != 0, false, speed, 0, reverse}
                      : WheelCommand{false, speed != 0, 0, speed, reverse};
    }

    // SPACE held for `ms` from the wheel's start, then let go; waits until it stopped.
    void runFor(int ms)
    {
        ASSERT_TRUE(pressSpaceUntil([this] { return wheelTurns(); })) << "the wheel did not start";
        holdFor(ms);
        releaseSpace();
        ASSERT_TRUE(waitUntil([this] { return !wheelTurns(); }, kRunWaitMs));
    }
};

class DriveRunM : public DriveRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_M; }
};

class DriveRunR : public DriveRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_R; }
};

struct Wheel
{
    const char *name;
    E_TestObjectID id;
    bool noisy;
    const char *title;
    QStringList startLogs;
};

void PrintTo(const Wheel &w, std::ostream *os)
{
    *os << w.name;
}

class BothWheels : public DriveRun, public ::testing::WithParamInterface<Wheel>
{
};

TEST_P(BothWheels, ForwardThenReverseThenTheNoiseQuestion)
{
    const Wheel &wheel = GetParam();
    engine_test::LogLines log;
    noisy = wheel.noisy;
    runTest(wheel.id, withRecord(wheel.id, shortDriveRuns));
    runFor(800);
    EXPECT_TRUE(underTest->StepsPane()->toPlainText().contains(QLatin1String("7. Reverse test")));
    runFor(800);
    const E_Test_Result verdict = waitForVerdict();
    EXPECT_EQ(verdict, wheel.noisy ? RESULT_FAIL : RESULT_PASS);

    EXPECT_EQ(wheelCommands(), (std::vector<WheelCommand>{turn(30, false), turn(0, false), turn(30, true),
                                                           turn(0, true), turn(0, false)}))
        << "forward, stop, reverse, stop, and the stop of the finish";
    const QString side = left() ? QStringLiteral("Left") : QStringLiteral("Right");
    const QRegularExpression elapsed(QStringLiteral("^%1 drive wheel (forwards|reverse) elapsed time = \\d+$").arg(side));
    EXPECT_EQ(log.lines().filter(elapsed).size(), 2);
    EXPECT_GT(log.count(QStringLiteral("%1 drive motor current 420 Average current 420").arg(side)), 0);
    for (const QString &line : wheel.startLogs)
        EXPECT_EQ(log.count(line), 1) << line.toStdString();
    EXPECT_EQ(log.lines().filter(QStringLiteral("Driving right wheel")).size(), left() ? 0 : 2);
    const QString noiseTitle = languages::getString(left() ? STRINGID_TC_DRIVEMOTORLEFT_MOTORNOISE_TITLE
                                                           : STRINGID_TC_DRIVEMOTORRIGHT_MOTORNOISE_TITLE);
    EXPECT_TRUE(sawBox(noiseTitle, QStringLiteral("Is the drive motor noisy?.")));
    // The verdicts stand level with "6.", "10." and "11." of the steps.
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(),
              QStringLiteral("\n\n\n\n\nPass\n\n\n\nPass\n%1").arg(wheel.noisy ? QStringLiteral("Fail") : QStringLiteral("Pass")));
    EXPECT_EQ(reportLines(), QStringList{QStringLiteral("<Test Name=\"%1\" MotorCurrent_mA=\"420\" MotorNoisy=\"%2\" Result=\"%3\" />")
                                             .arg(QString::fromLatin1(wheel.title),
                                                  wheel.noisy ? QStringLiteral("TRUE") : QStringLiteral("FALSE"),
                                                  wheel.noisy ? QStringLiteral("FAIL") : QStringLiteral("PASS"))});
    EXPECT_FALSE(window->isBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Wheels, BothWheels,
    ::testing::Values(Wheel{"LeftAnswersQuiet", TESTID_DRIVE_MOTOR_LEFT, false, "Left drive motor test",
                            {QStringLiteral("Starting: left drive motor test.")}},
                      Wheel{"RightAnswersNoisy", TESTID_DRIVE_MOTOR_RIGHT, true, "Right drive motor test",
                            {QStringLiteral("Starting: right drive motor test."),
                             QStringLiteral("Driving right wheel forward."), QStringLiteral("Driving right wheel backward.")}}),
    [](const ::testing::TestParamInfo<Wheel> &info) { return std::string(info.param.name); });

// The shipped current window of the S models, 100 to 600 mA, at and beyond each edge,
// judged at the end of the forward run.
TEST_F(DriveRun, AverageCurrentWindowAtItsEdges)
{
    const struct {
        uint16_t current;
        bool passes;
    } cases[] = {{99, false}, {100, true}, {600, true}, {601, false}};
    runTest(TESTID_DRIVE_MOTOR_LEFT, withRecord(TESTID_DRIVE_MOTOR_LEFT, shortDriveRuns));
    bool first = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        sim().updateState([&c](mowersim::MowerState &s) { s.wheelCurrentMa = c.current; });
        if (!first)
            rerun();
        first = false;
        runFor(600);
        if (c.passes) {
            // Waiting for the reverse run; the technician ends the test here.
            EXPECT_TRUE(waitUntil([this] { return underTest->StepsPane()->toPlainText().contains(QLatin1String("7. Reverse test")); },
                                  kRunWaitMs));
            underTest->FailButton()->click();
        }
        EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
        EXPECT_EQ(underTest->ResultsPane()->toPlainText(),
                  QStringLiteral("\n\n\n\n\n%1").arg(c.passes ? QStringLiteral("Pass") : QStringLiteral("Fail")));
        EXPECT_EQ(reportLines().last(),
                  QStringLiteral("<Test Name=\"Left drive motor test\" MotorCurrent_mA=\"%1\" MotorNoisy=\"FALSE\" Result=\"FAIL\" />")
                      .arg(c.current));
    }
}

// The mower sends the wheel currents as unsigned values: 40000 mA is far too much, not
// a negative current.
TEST_F(DriveRun, TheRightWheelsCurrentIsTakenUnsigned)
{
    engine_test::LogLines log;
    sim().updateState([](mowersim::MowerState &s) { s.wheelCurrentMa = 40000; });
    runTest(TESTID_DRIVE_MOTOR_RIGHT, withRecord(TESTID_DRIVE_MOTOR_RIGHT, shortDriveRuns));
    runFor(600);
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_GT(log.count(QStringLiteral("Right drive motor current 40000 Average current 40000")), 0);
    EXPECT_EQ(reportLines(), QStringList{QStringLiteral("<Test Name=\"Right drive motor test\" MotorCurrent_mA=\"40000\" "
                                                        "MotorNoisy=\"FALSE\" Result=\"FAIL\" />")});
}

// The M models accept down to 50 mA (the shipped catalogue's variant).
TEST_F(DriveRunM, FiftyMilliampsPassOnTheMModels)
{
    sim().updateState([](mowersim::MowerState &s) { s.wheelCurrentMa = 50; });
    runTest(TESTID_DRIVE_MOTOR_RIGHT, withRecord(TESTID_DRIVE_MOTOR_RIGHT, shortDriveRuns));
    runFor(600);
    runFor(600);
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
}

TEST_F(DriveRun, AWheelNeverLetGoStopsAtTheLongestRunAndFails)
{
    engine_test::LogLines log;
    runTest(TESTID_DRIVE_MOTOR_LEFT, withRecord(TESTID_DRIVE_MOTOR_LEFT, [](TestRecord &r) {
                shortDriveRuns(r);
                r.params[1] = 1500; // longest run
                r.params[3] = 1200; // longest accepted
            }));
    ASSERT_TRUE(pressSpaceUntil([this] { return wheelTurns(); }));
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_FALSE(wheelTurns()) << "stopped while SPACE is still held";
    releaseSpace();
    const QStringList lines = log.lines().filter(QStringLiteral("Left drive wheel forwards elapsed time = "));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_GT(lines.first().section(QLatin1Char(' '), -1).toInt(), 1500);
}

// On a busy X11 desktop a held SPACE comes as unmarked release and press pairs; they
// ended the run at the first repeat. The wheel turns on through them, and the real
// release still ends the run with its full length.
TEST_F(DriveRun, UnmarkedRepeatsOfAHeldSpaceKeepTheWheelTurningUntilTheRelease)
{
    engine_test::LogLines log;
    runTest(TESTID_DRIVE_MOTOR_LEFT, withRecord(TESTID_DRIVE_MOTOR_LEFT, shortDriveRuns));
    ASSERT_TRUE(pressSpaceUntil([this] { return wheelTurns(); })) << "the wheel did not start";
    ASSERT_TRUE(holdSpaceWithUnmarkedRepeatsFor(1500, [this] { return wheelTurns(); }))
        << "the repeats of the held key ended the run";
    releaseSpace();
    ASSERT_TRUE(waitUntil([this] { return !wheelTurns(); }, kRunWaitMs)) << "the release did not end the run";
    const QStringList forward = log.lines().filter(QStringLiteral("Left drive wheel forwards elapsed time = "));
    ASSERT_EQ(forward.size(), 1);
    EXPECT_GE(forward.first().section(QLatin1Char(' '), -1).toInt(), 1500);
    EXPECT_TRUE(waitUntil([this] { return underTest->ResultsPane()->toPlainText() == QLatin1String("\n\n\n\n\nPass"); },
                          kRunWaitMs))
        << underTest->ResultsPane()->toPlainText().toStdString();
    EXPECT_EQ(wheelCommands().back(), turn(0, false));
}

// A press within three ticks of the forward run's end is swallowed (the wheel must not
// start again at once), and its release must not end the reverse run the next press
// starts.
TEST_F(DriveRun, APressRightAfterTheForwardRunDoesNotStartTheReverseRun)
{
    engine_test::LogLines log;
    runTest(TESTID_DRIVE_MOTOR_LEFT, withRecord(TESTID_DRIVE_MOTOR_LEFT, shortDriveRuns));
    runFor(800);
    const size_t before = wheelCommands().size();
    pressSpace();
    releaseSpace();
    EXPECT_FALSE(waitUntil([&] { return wheelCommands().size() > before; }, 400)) << "the press was not swallowed";
    runFor(800);
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    const QStringList reverse = log.lines().filter(QStringLiteral("Left drive wheel reverse elapsed time = "));
    ASSERT_EQ(reverse.size(), 1);
    EXPECT_GE(reverse.first().section(QLatin1Char(' '), -1).toInt(), 800) << "the reverse run was cut short";
}

// The average is over the last ten samples and carries on from the forward run into
// the reverse run; the report carries the last average.
TEST_F(DriveRun, TheAverageOfTheReverseRunStartsFromTheForwardSamples)
{
    engine_test::LogLines log;
    sim().updateState([](mowersim::MowerState &s) { s.wheelCurrentMa = 200; });
    runTest(TESTID_DRIVE_MOTOR_RIGHT, withRecord(TESTID_DRIVE_MOTOR_RIGHT, shortDriveRuns));
    // The wheel draws twice as much once it turns in reverse (the third wheel request).
    sim().runTimeline(mowersim::OperatorTimeline().whenRead(kSet, kWheels, 3).act(
        QStringLiteral("heavier in reverse"), [](mowersim::OperatorHands &h) { h.state().wheelCurrentMa = 400; }));
    runFor(1500);
    const int forwardSamples = log.lines().filter(QStringLiteral("Right drive motor current 200 ")).size();
    ASSERT_GT(forwardSamples, 0);
    runFor(1500);
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);

    const QStringList reverse = log.lines().filter(QStringLiteral("Right drive motor current 400 Average current "));
    ASSERT_GE(reverse.size(), 1);
    const int n = std::min(forwardSamples + 1, 10);
    EXPECT_EQ(reverse.first(),
              QStringLiteral("Right drive motor current 400 Average current %1").arg(((n - 1) * 200 + 400) / n));
    const QStringList averages = log.lines().filter(QStringLiteral("Right drive motor current "));
    const QString last = averages.last().section(QLatin1Char(' '), -1);
    EXPECT_EQ(reportLines(), QStringList{QStringLiteral("<Test Name=\"Right drive motor test\" MotorCurrent_mA=\"%1\" "
                                                        "MotorNoisy=\"FALSE\" Result=\"PASS\" />")
                                             .arg(last)});
}

TEST_F(DriveRunR, TheWheelIsToldToTurnOnEveryTickOfTheRun)
{
    engine_test::LogLines log;
    runTest(TESTID_DRIVE_MOTOR_LEFT_R, withRecord(TESTID_DRIVE_MOTOR_LEFT_R, shortRunsR));
    runFor(1000);
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    const std::vector<WheelCommand> commands = wheelCommands();
    const long turns = std::count(commands.begin(), commands.end(), turn(2400, false));
    EXPECT_GE(turns, 3) << "the run repeats its request";
    EXPECT_EQ(commands.back(), turn(0, false));
    EXPECT_EQ(log.lines().filter(QStringLiteral("Left drive wheel forwards elapsed time = ")).size(), 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, QStringLiteral("Noise check."));
    EXPECT_EQ(boxes.back().text, QStringLiteral("Is the drive motor noisy?."));
    EXPECT_EQ(boxes.back().parent, form()->centralWidget);
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral("\n\n\n\n\nPASS\nPASS"));
    EXPECT_EQ(reportLines(),
              QStringList{QStringLiteral("<Test Name=\"Left drive motor test\" MotorNoisy=\"PASS\" Result=\"PASS\" />")});
}

// The R tests judge the run's length only; the noise question comes after a run in its
// limits, and the report says MotorNoisy="PASS" whenever the operator did not say noisy.
TEST_F(DriveRunR, RunLengthAndNoiseAnswerInTheReport)
{
    // Runs of 2 to 6 s pass: a tap is too short even on a slow machine.
    runTest(TESTID_DRIVE_MOTOR_RIGHT_R, withRecord(TESTID_DRIVE_MOTOR_RIGHT_R, [](TestRecord &r) {
                r.params[2] = 10000;
                r.params[3] = 2000;
                r.params[4] = 6000;
            }));
    // Let go at once: too short, and no noise question.
    ASSERT_TRUE(pressSpaceUntil([this] { return wheelTurns(); }));
    releaseSpace();
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral("\n\n\n\n\nFAIL"));
    EXPECT_EQ(boxCount(QStringLiteral("Noise check.")), 0);

    noisy = true;
    rerun();
    runFor(2500);
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_EQ(reportLines(),
              (QStringList{QStringLiteral("<Test Name=\"Right drive motor test\" MotorNoisy=\"PASS\" Result=\"FAIL\" />"),
                           QStringLiteral("<Test Name=\"Right drive motor test\" MotorNoisy=\"FAIL\" Result=\"FAIL\" />")}));
}

} // namespace

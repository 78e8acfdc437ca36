// The cutter tests as the technician runs them: the motor turns while SPACE is held,
// its current is judged from the settle time on, and a run ends on the release, a
// current out of its window or the end of the run time with the noise question.

#include "WindowRunSupport.h"

#include <QTextEdit>

#include <chrono>

using namespace window_run;

namespace {

constexpr uint8_t kSet = 0x09;
constexpr uint8_t kCutter = 0x03;

const QString kCutterLine =
    QStringLiteral("<Test Name=\"Cutter motor test\" CutterMotorCurrent=\"%1\" CutterMotorNoisy=\"%2\" Result=\"%3\"/>");

struct CutterCommand
{
    std::chrono::steady_clock::time_point time;
    bool on;
    int speed;
};

class CutterRun : public WindowRun
{
public:
    bool cutterOn() { return sim().state().cutterOn; }

    // Every cutter request the mower received, in order.
    std::vector<CutterCommand> cutterCommands()
    {
        std::vector<CutterCommand> commands;
        for (const mowersim::RequestLogEntry &e : sim().requestLog()) {
            if (e.group == kSet && e.command == kCutter && e.payload.size() == 5)
                commands.push_back({e.time, e.payload.at(0) != 0,
                                    (static_cast<uint8_t>(e.payload.at(3)) << 8) | static_cast<uint8_t>(e.payload.at(4))});
        }
        return commands;
    }

    // SPACE held from the motor's start until the test has decided.
    E_Test_Result holdThroughTheRun()
    {
        EXPECT_TRUE(pressSpaceUntil([this] { return cutterOn(); })) << "the cutter did not start";
        const E_Test_Result result = waitForVerdict();
        releaseSpace();
        return result;
    }
};

class CutterRunR : public CutterRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_R; }
};

TEST_F(CutterRun, TheOperatorsNoiseAnswerDecidesAHeldRunAndGoesIntoTheReport)
{
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    EXPECT_EQ(holdThroughTheRun(), RESULT_PASS);
    EXPECT_FALSE(cutterOn());
    EXPECT_TRUE(sawBox(languages::getString(STRINGID_TC_CUTTER_MOTORNOISE_TITLE),
                       languages::getString(STRINGID_TC_CUTTER_MOTORNOISE_CONTENT)));
    EXPECT_EQ(boxes.back().parent, nullptr);
    ASSERT_FALSE(cutterCommands().empty());
    EXPECT_EQ(cutterCommands().front().speed, 3100) << "the shipped speed of the S models";

    noisy = true;
    rerun();
    EXPECT_EQ(holdThroughTheRun(), RESULT_FAIL);
    EXPECT_EQ(reportLines(), (QStringList{kCutterLine.arg(650).arg(QStringLiteral("No"), QStringLiteral("PASS")),
                                          kCutterLine.arg(650).arg(QStringLiteral("Yes"), QStringLiteral("FAIL"))}));
    EXPECT_FALSE(window->isBusy());
}

// The shipped window of the S models, 400 to 2200 mA, at and beyond each edge; a
// current out of it fails only once the settle time has passed.
TEST_F(CutterRun, CurrentWindowAtItsEdgesIsJudgedFromTheSettleTimeOn)
{
    const struct {
        uint16_t current;
        E_Test_Result verdict;
    } cases[] = {{399, RESULT_FAIL}, {400, RESULT_PASS}, {2200, RESULT_PASS}, {2201, RESULT_FAIL}};
    engine_test::LogLines log;
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    bool first = true;
    QStringList expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.current);
        sim().updateState([&c](mowersim::MowerState &s) { s.cutterCurrentMa = c.current; });
        if (!first)
            rerun();
        first = false;
        const size_t before = cutterCommands().size();
        EXPECT_EQ(holdThroughTheRun(), c.verdict);
        const std::vector<CutterCommand> commands = cutterCommands();
        ASSERT_GE(commands.size(), before + 2);
        const CutterCommand &start = commands.at(before);
        const CutterCommand &stop = commands.at(before + 1);
        EXPECT_TRUE(start.on);
        EXPECT_FALSE(stop.on);
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(stop.time - start.time).count(), 600)
            << "judged before the settle time";
        const QString fail = QStringLiteral("Cutter motor current fail.%1 Min= 400Max= 2200").arg(c.current);
        EXPECT_EQ(log.count(fail) > 0, c.verdict == RESULT_FAIL);
        expected << kCutterLine.arg(c.current)
                        .arg(QStringLiteral("No"), c.verdict == RESULT_PASS ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    }
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(CutterRun, AStartTheMowerRefusesFailsWithoutARun)
{
    engine_test::LogLines log;
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    sim().setFault(kSet, kCutter, mowersim::FaultKind::Refusal, 1);
    pressSpace();
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    releaseSpace();
    EXPECT_FALSE(cutterOn());
    EXPECT_EQ(log.count(QStringLiteral("Staring cutter motor.")), 0);
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(reportLines(), QStringList{kCutterLine.arg(0).arg(QStringLiteral("No"), QStringLiteral("FAIL"))});
}

// A press soon after the last run is swallowed; its release belongs to it and must not
// abort the run the next press starts.
TEST_F(CutterRun, APressRightAfterTheLastRunIsIgnoredAndItsReleaseDoesNotAbortTheNext)
{
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); }));
    releaseSpace();
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL) << "a release during the run aborts it";
    rerun();
    const size_t before = cutterCommands().size();
    pressSpace();
    releaseSpace();
    EXPECT_FALSE(waitUntil([&] { return cutterCommands().size() > before; }, 400)) << "the press was not swallowed";
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); }));
    EXPECT_EQ(waitForVerdict(), RESULT_PASS) << "the swallowed press's release aborted the run";
    releaseSpace();
}

// On a busy X11 desktop a held SPACE comes as unmarked release and press pairs; they
// aborted the run at the first repeat. Held that way the run goes on to its end and the
// noise question; a real release still aborts it.
TEST_F(CutterRun, UnmarkedRepeatsOfAHeldSpaceKeepTheRunGoingToItsEnd)
{
    engine_test::LogLines log;
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); })) << "the cutter did not start";
    EXPECT_TRUE(holdSpaceWithUnmarkedRepeatsUntil([this] { return static_cast<int>(verdicts.size()) > verdictMark; }));
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    releaseSpace();
    EXPECT_EQ(log.count(QStringLiteral("Stopping cutter motor - test complete.")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Stopping cutter motor - test aborted.")), 0);
    EXPECT_TRUE(sawBox(languages::getString(STRINGID_TC_CUTTER_MOTORNOISE_TITLE),
                       languages::getString(STRINGID_TC_CUTTER_MOTORNOISE_CONTENT)));
    EXPECT_FALSE(cutterOn());
}

TEST_F(CutterRun, ARealReleaseAfterUnmarkedRepeatsStillAbortsTheRun)
{
    engine_test::LogLines log;
    runTest(TESTID_CUTTER, withRecord(TESTID_CUTTER, shortCutterRun));
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); })) << "the cutter did not start";
    ASSERT_TRUE(holdSpaceWithUnmarkedRepeatsFor(400, [this] { return cutterOn(); }))
        << "the repeats of the held key aborted the run";
    releaseSpace();
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_EQ(log.count(QStringLiteral("Stopping cutter motor - test aborted.")), 1);
    EXPECT_FALSE(cutterOn());
}

TEST_F(CutterRunR, LowSpeedThenHighSpeedThenTheNoiseQuestion)
{
    runTest(TESTID_CUTTER_R, withRecord(TESTID_CUTTER_R, shortCutterRun));
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); }));
    ASSERT_TRUE(waitUntil([this] { return sim().state().cutterSpeed == 3800; }, kRunWaitMs));
    EXPECT_TRUE(waitUntil([this] { return underTest->ResultsPane()->toPlainText() == QLatin1String("Pass"); }, 2000));
    EXPECT_EQ(waitForVerdict(), RESULT_PASS);
    releaseSpace();
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral("PASS"));
    EXPECT_FALSE(cutterOn());

    std::vector<int> speeds;
    for (const CutterCommand &c : cutterCommands())
        speeds.push_back(c.speed);
    EXPECT_EQ(speeds, (std::vector<int>{2100, 3800, 0, 0})) << "start, high speed, stop, stop again at the finish";
    const std::vector<CutterCommand> commands = cutterCommands();
    EXPECT_GT(std::chrono::duration_cast<std::chrono::milliseconds>(commands.at(1).time - commands.at(0).time).count(),
              750);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().title, QStringLiteral("Cutter motor noise."));
    EXPECT_EQ(boxes.back().text, QStringLiteral("Is the cutter motor noisy?."));
    EXPECT_EQ(boxes.back().parent, form()->centralWidget);
    // The current follows the speed: 650 mA at 2100 is 1176 mA at 3800.
    EXPECT_EQ(reportLines(), QStringList{kCutterLine.arg(1176).arg(QStringLiteral("No"), QStringLiteral("PASS"))});
}

TEST_F(CutterRunR, ACurrentOutOfItsWindowAtTheHighSpeedFailsThatPhase)
{
    engine_test::LogLines log;
    // 3000 mA at the low speed is in the window; the high speed draws 5428 mA.
    sim().updateState([](mowersim::MowerState &s) { s.cutterCurrentMa = 3000; });
    runTest(TESTID_CUTTER_R, withRecord(TESTID_CUTTER_R, shortCutterRun));
    EXPECT_EQ(holdThroughTheRun(), RESULT_FAIL);
    EXPECT_EQ(log.count(QStringLiteral("Cutter motor current fail.5428 Min= 400Max= 4000")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Stopping cutter motor - test fail.")), 1);
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral("Pass")) << "the low-speed phase passed";
    EXPECT_FALSE(cutterOn());
    EXPECT_EQ(reportLines(), QStringList{kCutterLine.arg(5428).arg(QStringLiteral("No"), QStringLiteral("FAIL"))});
}

// A high speed the mower refused would be judged at the low speed and pass.
TEST_F(CutterRunR, AHighSpeedTheMowerRefusesFailsTheTest)
{
    engine_test::LogLines log;
    runTest(TESTID_CUTTER_R, withRecord(TESTID_CUTTER_R, shortCutterRun));
    ASSERT_TRUE(pressSpaceUntil([this] { return cutterOn(); }));
    sim().setFault(kSet, kCutter, mowersim::FaultKind::Refusal, 1);
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    releaseSpace();
    EXPECT_EQ(log.count(QStringLiteral("(Test_Cutter_R) The mower refused the high cutter speed.")), 1);
    EXPECT_FALSE(cutterOn());
    EXPECT_EQ(sim().state().cutterSpeed, 0);
}

} // namespace

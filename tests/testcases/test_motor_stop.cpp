// A motor is never left running: one table over every way out of a cutter or
// drive-motor run, each row a session of the main window with the simulated mower.
// While the link is up the stop reaches the mower before anything else happens to
// the link; with the cable pulled nothing can be sent, and the stop follows once the
// mower is connected again.

#include "WindowRunSupport.h"

#include <QPushButton>

#include <algorithm>
#include <functional>

using namespace window_run;

namespace {

constexpr uint8_t kSet = 0x09;
constexpr uint8_t kWheels = 0x02;
constexpr uint8_t kCutter = 0x03;
constexpr uint8_t kSession = 0x05;

// Runs long enough that every way out comes in the middle of one.
void longRuns(E_TestObjectID id, TestRecord &r)
{
    r.allocatedTime = 60;
    switch (id) {
    case TESTID_CUTTER:
    case TESTID_CUTTER_R:
        r.params[3] = 300;   // settle
        r.params[4] = 8000;  // run time
        break;
    case TESTID_DRIVE_MOTOR_LEFT:
    case TESTID_DRIVE_MOTOR_RIGHT:
        r.params[1] = 10000; // longest run
        r.params[2] = 300;   // shortest accepted
        r.params[3] = 5000;  // longest accepted
        break;
    default:                 // the R drive motors
        r.params[2] = 10000;
        r.params[3] = 300;
        r.params[4] = 5000;
        break;
    }
}

class MotorWayOut;

struct WayOut
{
    const char *name;
    E_ALM_Type model;
    E_TestObjectID id;
    // The test's record after longRuns.
    std::function<void(TestRecord &)> record;
    // Run once and re-run from its tab before the way out is taken.
    bool inRerun;
    // With the motor turning: what the technician (or the mower) does.
    std::function<void(MotorWayOut &)> leave;
    // RESULT_NONE: the test is not finished by this way out, or its verdict does not matter.
    E_Test_Result verdict;
    const char *logLine;
};

void PrintTo(const WayOut &w, std::ostream *os)
{
    *os << w.name;
}

class MotorWayOut : public WindowRun, public ::testing::WithParamInterface<WayOut>
{
public:
    E_ALM_Type modelType() const override { return GetParam().model; }

    bool isCutter() const { return GetParam().id == TESTID_CUTTER || GetParam().id == TESTID_CUTTER_R; }
    bool isLeft() const
    {
        return GetParam().id == TESTID_DRIVE_MOTOR_LEFT || GetParam().id == TESTID_DRIVE_MOTOR_LEFT_R;
    }
    uint8_t motorCommand() const { return isCutter() ? kCutter : kWheels; }

    bool motorRuns()
    {
        const mowersim::MowerState s = sim().state();
        if (isCutter())
            return s.cutterOn;
        return isLeft() ? s.leftWheelOn : s.rightWheelOn;
    }
    bool waitForMotor(bool on) { return waitUntil([&] { return motorRuns() == on; }, kRunWaitMs); }

    // The requests that stop this test's motor, with their place in the mower's log.
    std::vector<int> stopIndices()
    {
        std::vector<int> at;
        const std::vector<mowersim::RequestLogEntry> log = sim().requestLog();
        for (int i = 0; i < static_cast<int>(log.size()); ++i) {
            const mowersim::RequestLogEntry &e = log.at(static_cast<size_t>(i));
            if (e.group != kSet || e.command != motorCommand() || e.payload.isEmpty())
                continue;
            const int onFlag = isCutter() ? 0 : (isLeft() ? 0 : 1);
            if (static_cast<uint8_t>(e.payload.at(onFlag)) == 0)
                at.push_back(i);
        }
        return at;
    }
    int sessionEndIndex()
    {
        const std::vector<mowersim::RequestLogEntry> log = sim().requestLog();
        for (int i = 0; i < static_cast<int>(log.size()); ++i)
            if (log.at(static_cast<size_t>(i)).group == kSession && log.at(static_cast<size_t>(i)).command == 0x01)
                return i;
        return -1;
    }

    void startMotor() { ASSERT_TRUE(pressSpaceUntil([this] { return motorRuns(); })) << "the motor did not start"; }

    void clickTestButton(QPushButton *button) { button->click(); }
};

TEST_P(MotorWayOut, StopsTheMotor)
{
    const WayOut &way = GetParam();
    engine_test::LogLines log;
    runTest(way.id, withRecord(way.id, [&way](TestRecord &r) {
                longRuns(way.id, r);
                if (way.record)
                    way.record(r);
            }));
    if (way.inRerun) {
        startMotor();
        releaseSpace();
        waitForVerdict();
        rerun();
    }
    startMotor();
    if (HasFatalFailure())
        return;
    way.leave(*this);

    EXPECT_TRUE(waitForMotor(false)) << "the motor is still turning";
    EXPECT_FALSE(stopIndices().empty()) << "no stop reached the mower";
    const int sessionEnd = sessionEndIndex();
    if (sessionEnd >= 0) {
        EXPECT_LT(stopIndices().front(), sessionEnd) << "the stop must reach the mower before the session ends";
    }
    if (way.verdict != RESULT_NONE) {
        EXPECT_EQ(waitForVerdict(), way.verdict);
    }
    if (way.logLine) {
        const QStringList lines = log.lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&way](const QString &line) { return line.startsWith(QLatin1String(way.logLine)); }))
            << "no line begins " << way.logLine;
    }
}

const WayOut kWaysOut[] = {
    {"RunTimeOverAndNoiseAnswered", ALM_OSTREL_S, TESTID_CUTTER, [](TestRecord &r) { r.params[4] = 1200; }, false,
     [](MotorWayOut &t) { t.waitForVerdict(); }, RESULT_PASS, "Stopping cutter motor - test complete."},
    {"TimeOutWhileTheCutterRuns", ALM_OSTREL_S, TESTID_CUTTER, [](TestRecord &r) { r.allocatedTime = 2; }, false,
     [](MotorWayOut &t) { t.waitForVerdict(); }, RESULT_FAIL, "Stopping cutter motor - test fail."},
    {"TimeOutWhileTheWheelTurnsStopsItOnThatTick", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_LEFT,
     [](TestRecord &r) { r.allocatedTime = 2; }, false,
     [](MotorWayOut &t) {
         EXPECT_EQ(t.waitForVerdict(), RESULT_FAIL);
         // One stop on the tick the time ran out, one more as the test was finished.
         EXPECT_GE(t.stopIndices().size(), 2u);
     },
     RESULT_FAIL, nullptr},
    {"SpaceReleasedRightAfterTheReverseRunStarted", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_RIGHT,
     // Runs of 2 s and more pass: the reverse run let go at once is short on any machine.
     [](TestRecord &r) {
         r.params[2] = 2000;
         r.params[3] = 8000;
     },
     false,
     [](MotorWayOut &t) {
         t.holdFor(2500);
         t.releaseSpace();
         ASSERT_TRUE(t.waitForMotor(false));
         const int reverseStarts = t.requests(kSet, kWheels) + 1;
         t.startMotor();
         ASSERT_GE(t.requests(kSet, kWheels), reverseStarts);
         EXPECT_TRUE(t.sim().state().wheelsReverse);
         // Let go at once, while the debounce of the reverse start still counts down:
         // the wheel stops now, not when the longest run is over.
         t.releaseSpace();
         EXPECT_TRUE(waitUntil([&] { return !t.motorRuns(); }, 2000)) << "the release was lost";
     },
     RESULT_FAIL, "Right drive wheel reverse elapsed time = "},
    {"SpaceReleasedInTheRRun", ALM_OSTREL_R, TESTID_DRIVE_MOTOR_LEFT_R, nullptr, false,
     [](MotorWayOut &t) {
         t.holdFor(600);
         t.releaseSpace();
     },
     RESULT_PASS, nullptr},
    {"PassClickedMidRun", ALM_OSTREL_R, TESTID_CUTTER_R, nullptr, false,
     [](MotorWayOut &t) { t.clickTestButton(t.underTest->PassButton()); }, RESULT_PASS, nullptr},
    {"FailClickedMidRun", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_LEFT, nullptr, false,
     [](MotorWayOut &t) {
         t.clickTestButton(t.underTest->FailButton());
         t.waitForVerdict();
         EXPECT_FALSE(t.window->isBusy()) << "the window stays locked";
     },
     RESULT_FAIL, nullptr},
    {"AnotherTabChosenMidRunComesBackAndTheReleaseStops", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) {
         const int own = t.form()->m_ActionsTab->currentIndex();
         t.form()->m_ActionsTab->setCurrentIndex(0);
         ASSERT_TRUE(waitUntil([&] { return t.form()->m_ActionsTab->currentIndex() == own; }, kRunWaitMs));
         EXPECT_TRUE(t.motorRuns()) << "the run goes on while SPACE is held";
         t.releaseSpace();
     },
     RESULT_FAIL, "Stopping cutter motor - test aborted."},
    {"FrontLiftedUnderTheCutter", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) {
         t.onBox = [&t](const QString &, const QString &) { EXPECT_TRUE(t.sim().act(QStringLiteral("down"))); };
         ASSERT_TRUE(t.sim().act(QStringLiteral("lift")));
     },
     RESULT_FAIL, "Stopping cutter motor - test fail."},
    {"MowerLiftedWhileTheWheelTurns", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_RIGHT, nullptr, false,
     [](MotorWayOut &t) {
         t.onBox = [&t](const QString &, const QString &) { EXPECT_TRUE(t.sim().act(QStringLiteral("down"))); };
         ASSERT_TRUE(t.sim().act(QStringLiteral("lift left")));
     },
     RESULT_FAIL, nullptr},
    {"EndPressed", ALM_OSTREL_R, TESTID_DRIVE_MOTOR_RIGHT_R, nullptr, false,
     [](MotorWayOut &t) {
         QTest::keyClick(t.window.get(), Qt::Key_E);
         EXPECT_FALSE(t.motorRuns()) << "stopped as the window leaves the test";
         EXPECT_TRUE(waitUntil([&] { return t.sessionEndIndex() >= 0; }, kRunWaitMs)) << "the session did not end";
     },
     RESULT_NONE, nullptr},
    {"DisconnectPressed", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) {
         t.form()->pushButtonConnect->click();
         EXPECT_FALSE(t.motorRuns()) << "stopped as the window leaves the test";
         EXPECT_TRUE(waitUntil([&] { return t.window->connection().State() == CONNECT_IDLE; }, kRunWaitMs));
         t.releaseSpace();
     },
     RESULT_NONE, nullptr},
    {"WindowClosed", ALM_OSTREL_R, TESTID_CUTTER_R, nullptr, false, 
     [](MotorWayOut &t) {
         t.window->close();
         EXPECT_FALSE(t.motorRuns()) << "stopped as the window closes";
     },
     RESULT_NONE, "Stopping."},
    {"TestPressedDuringARerun", ALM_OSTREL_R, TESTID_CUTTER_R, nullptr, true,
     
     [](MotorWayOut &t) {
         QTest::keyClick(t.window.get(), Qt::Key_T);
         EXPECT_FALSE(t.motorRuns()) << "stopped as the tests are built again";
     },
     RESULT_NONE, "Testing mower."},
    {"HomePressedDuringARerun", ALM_OSTREL_R, TESTID_DRIVE_MOTOR_LEFT_R, nullptr, true,
     
     [](MotorWayOut &t) {
         t.form()->m_pushButton_Home->click();
         EXPECT_FALSE(t.motorRuns()) << "stopped as the window leaves the test";
     },
     RESULT_NONE, nullptr},
    {"CablePulledAndTheMowerConnectedAgain", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) {
         t.sim().unplug();
         ASSERT_TRUE(waitUntil([&] { return t.window->connection().State() == CONNECT_IDLE; }, kRunWaitMs));
         // Nothing can reach the mower now: it goes on turning until it is told.
         EXPECT_TRUE(t.motorRuns());
         t.releaseSpace();
         ASSERT_TRUE(t.sim().replug());
         ASSERT_TRUE(t.connectMower());
     },
     RESULT_FAIL, nullptr},
    {"TheMowerRefusesTheStop", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) {
         t.sim().setFault(kSet, kCutter, mowersim::FaultKind::Refusal, 1);
         t.releaseSpace();
     },
     RESULT_FAIL, "(Test_Cutter) The mower did not confirm the cutter motor stop."},
    {"TheStopsAnswerIsLost", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_LEFT, nullptr, false,
     [](MotorWayOut &t) {
         t.sim().setFault(kSet, kWheels, mowersim::FaultKind::Silence, 1);
         t.releaseSpace();
     },
     RESULT_FAIL, "(Test_Drive_Motor_Left) The mower did not confirm the left wheel stop."},
    {"CurrentReadsGetNoUsableAnswer", ALM_OSTREL_S, TESTID_CUTTER, nullptr, false,
     [](MotorWayOut &t) { t.sim().setFault(0x07, 0x09, mowersim::FaultKind::Refusal, 1000); },
     RESULT_FAIL, "Cutter motor current fail.0 Min= 400Max= 2200"},
};

INSTANTIATE_TEST_SUITE_P(WaysOut, MotorWayOut, ::testing::ValuesIn(kWaysOut),
                         [](const ::testing::TestParamInfo<WayOut> &info) { return std::string(info.param.name); });

} // namespace

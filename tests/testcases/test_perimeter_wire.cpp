// The perimeter wire test against the simulated mower: the dock check with its
// boxes, the coils read a settling time after each switch of the station's signal,
// coils that do or do not follow, a read without an answer, and the signal left off.

#include "MowerBenchSupport.h"

#include "support/ModalAnswerer.h"

#include <QMessageBox>
#include <QTextEdit>

using namespace engine_test;
using mowersim::FaultKind;
using mowersim::MowerState;
using mowersim::OperatorTimeline;

namespace {

constexpr qint32 kSettleMs = 200;

class PerimeterWire : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_S);
        // A mower whose coils follow the signal well within the test's wait.
        setMower([](MowerState &s) { s.coilSettleMs = 20; });
        answerer = std::make_unique<ModalAnswerer>([this](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return false;
            boxes << box->windowTitle() + QStringLiteral(": ") + box->text();
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::AcceptRole);
        });
    }

    Test_Case_Base *shortTest(qint32 seconds = 10, qint32 settleMs = kSettleMs)
    {
        return select(TESTID_PERIMETER_WIRE, seconds, {{0, settleMs}});
    }

    QList<int> signalSwitches() const { return request_payloads::firstBytesOf(mowerSim->sim->requestLog(), 0x09, 0x06); }

    // The time between each coil read and the signal switch before it.
    QList<std::chrono::milliseconds> readDelays() const
    {
        QList<std::chrono::milliseconds> delays;
        std::chrono::steady_clock::time_point switched{};
        for (const mowersim::RequestLogEntry &entry : mowerSim->sim->requestLog()) {
            if (entry.group == 0x09 && entry.command == 0x06)
                switched = entry.time;
            else if (entry.group == 0x07 && entry.command == 0x08)
                delays << std::chrono::duration_cast<std::chrono::milliseconds>(entry.time - switched);
        }
        return delays;
    }

    static QString box(int title, int text)
    {
        return languages::getString(title) + QStringLiteral(": ") + languages::getString(text);
    }

    std::unique_ptr<ModalAnswerer> answerer;
    QStringList boxes;
};

TEST_F(PerimeterWire, CoilsMustReportTwoWithTheSignalOffAndZeroWithItOn)
{
    struct Row
    {
        const char *name;
        std::array<int, 2> stuck;
        int settleMs;                 // the mower's coils
        FaultKind firstCoilRead;
        E_Test_Result result;
        const char *pane;
        QList<int> switches;          // perimeter signal requests, in order
    } rows[] = {
        {"good coils", {{-1, -1}}, 20, FaultKind::None, RESULT_PASS, " | |Pass|Pass", {0, 1, 0, 0}},
        {"left coil hears a signal that is off", {{0, -1}}, 20, FaultKind::None, RESULT_FAIL, " | |Fail", {0, 0, 0}},
        {"right coil deaf to the signal", {{-1, 2}}, 20, FaultKind::None, RESULT_FAIL, " | |Pass|Fail", {0, 1, 0, 0}},
        {"coils slower than the test waits", {{-1, -1}}, 60000, FaultKind::None, RESULT_FAIL, " | |Pass|Fail",
         {0, 1, 0, 0}},
        // No answer leaves both coils at 2, what a good mower reports with the signal
        // off: it must not count as good.
        {"first coil read unanswered", {{-1, -1}}, 20, FaultKind::Silence, RESULT_FAIL, " | |Fail", {0, 0, 0}},
        {"first coil read refused", {{-1, -1}}, 20, FaultKind::Refusal, RESULT_FAIL, " | |Fail", {0, 0, 0}},
    };
    for (const Row &row : rows) {
        // The station's signal has been off for long.
        setMower([&row](MowerState &s) {
            s.coilStuck = row.stuck;
            s.coilSettleMs = row.settleMs;
            s.perimeterSignalOn = false;
            s.perimeterSignalBefore = false;
            s.perimeterSwitchedAt = {};
        });
        if (row.firstCoilRead != FaultKind::None)
            sim().setFault(0x07, 0x08, row.firstCoilRead);
        sim().clearRequestLog();
        Test_Case_Base *test = shortTest();
        EXPECT_EQ(runWithSpace(test), row.result) << row.name;
        EXPECT_EQ(test->ResultsPane()->toPlainText().replace('\n', '|'), QString::fromLatin1(row.pane)) << row.name;
        EXPECT_EQ(signalSwitches(), row.switches) << row.name;
        EXPECT_FALSE(sim().state().perimeterSignalOn) << row.name << ": the signal is left off";
        EXPECT_FALSE(op.busy) << row.name;
        EXPECT_FALSE(sim().state().charging) << row.name << ": charging off at the dock check";
        for (std::chrono::milliseconds delay : readDelays())
            EXPECT_GE(delay.count(), kSettleMs) << row.name << ": coils read before the settling time";
        sim().clearFaults();
    }
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
    EXPECT_EQ(testLines().size(), int(std::size(rows)));
    EXPECT_EQ(testLines().first(), line("Perimeter wire test", "PASS"));
}

TEST_F(PerimeterWire, AMowerOutsideTheDockIsAskedForTwiceAndFailsTheThirdTime)
{
    setMower([](MowerState &s) { s.docked = false; });
    Test_Case_Base *test = shortTest();
    EXPECT_EQ(runWithSpace(test), RESULT_FAIL);
    EXPECT_EQ(boxes, QStringList({box(STRINGID_MOWER_NOTDOCKED_TITLE, STRINGID_MOWER_NOTDOCKED_CONTENT),
                                  box(STRINGID_MOWER_NOTDOCKED_TITLE, STRINGID_MOWER_NOTDOCKED_CONTENT),
                                  box(STRINGID_MOWER_STILLNOTDOCKED_TITLE, STRINGID_MOWER_STILLNOTDOCKED_CONTENT)}));
    EXPECT_EQ(sim().requestCount(0x07, 0x05), 3);
    EXPECT_EQ(sim().requestCount(0x07, 0x08), 0);
    EXPECT_EQ(sim().requestCount(0x09, 0x01), 0) << "charging is switched only in the dock";
    // Given up before each box and taken again after it (the start takes it first,
    // the finish gives it up last).
    EXPECT_EQ(op.releases, 4);
    EXPECT_EQ(op.grabs, 4);
}

TEST_F(PerimeterWire, AMowerDockedAfterTheFirstBoxPassesAndTheCountStartsAgainAtTheNextSpace)
{
    setMower([](MowerState &s) { s.docked = false; });
    // The technician docks the mower once the tool has looked and found it outside.
    sim().runTimeline(OperatorTimeline().whenRead(0x07, 0x05).act("dock"));
    Test_Case_Base *test = shortTest();
    EXPECT_EQ(runWithSpace(test), RESULT_PASS);
    EXPECT_EQ(boxes.size(), 1);

    // Outside again at the re-run: two more "not docked" boxes are allowed before it fails.
    setMower([](MowerState &s) { s.docked = false; });
    sim().runTimeline(OperatorTimeline().whenRead(0x07, 0x05, 2).act("dock"));
    test->BuildPage();
    EXPECT_EQ(runWithSpace(test), RESULT_PASS);
    const QString notDocked = box(STRINGID_MOWER_NOTDOCKED_TITLE, STRINGID_MOWER_NOTDOCKED_CONTENT);
    EXPECT_EQ(boxes, QStringList({notDocked, notDocked, notDocked}));
}

TEST_F(PerimeterWire, AnUnreadableDockStatusFailsAfterTheCommsBox)
{
    sim().setFault(0x07, 0x05, FaultKind::WrongGroup);
    Test_Case_Base *test = shortTest();
    EXPECT_EQ(runWithSpace(test), RESULT_FAIL);
    EXPECT_EQ(boxes, QStringList{box(STRINGID_COMMS_ERROR_TITLE, STRINGID_COMMS_ERROR_DOCKSTATUS_CONTENT1)});
    EXPECT_EQ(sim().requestCount(0x07, 0x08), 0);
}

TEST_F(PerimeterWire, SpaceStruckBeforeTheStartDoesNotStartIt)
{
    op.spacePressed = true;
    Test_Case_Base *test = shortTest(2);
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_FAIL) << "times out waiting for SPACE";
    EXPECT_EQ(sim().requestCount(0x07, 0x05), 0);
}

// Time runs out while the coils settle with the signal on: the finish switches it off.
TEST_F(PerimeterWire, ATimeOutWithTheSignalOnLeavesItOff)
{
    Test_Case_Base *test = shortTest(2, 1200);
    test->StartTest();
    op.spacePressed = true;
    ASSERT_TRUE(stepUntil(test, [this] { return sim().state().perimeterSignalOn; }));
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_FALSE(sim().state().perimeterSignalOn);
    EXPECT_FALSE(op.busy);
}

// The shipped catalogue values: 60 s allotted, 6500 ms of settling after each switch.
TEST_F(PerimeterWire, ShippedRecordReadsEachCoilStateSixAndAHalfSecondsAfterTheSwitch)
{
    setMower([](MowerState &s) { s.coilSettleMs = 3000; });
    Test_Case_Base *test = select(TESTID_PERIMETER_WIRE);
    EXPECT_EQ(test->GetAllottedTime(), 60u);
    test->StartTest();
    EXPECT_EQ(test->StepsPane()->toPlainText().split('\n'),
              QStringList({"1. Put mower in the dock", "2. Press the SPACE bar."}));
    op.spacePressed = true;
    EXPECT_EQ(runToEnd(test), RESULT_PASS);
    const auto delays = readDelays();
    ASSERT_EQ(delays.size(), 2);
    for (std::chrono::milliseconds delay : delays)
        EXPECT_GE(delay.count(), 6500);
    EXPECT_EQ(test->StepsPane()->toPlainText().split('\n').mid(2),
              QStringList({"3. Testing perimeter wire off.", "4. Testing perimeter wire on."}));
    EXPECT_EQ(testLines(), QStringList{line("Perimeter wire test", "PASS")});
}

} // namespace

// The battery tests as the technician runs them: the mower in its dock (or not), SPACE
// on the window, and the mower's battery readings following the charging switch: the
// charge current while charging in the dock, the discharge current otherwise.

#include "WindowRunSupport.h"

#include <QLineEdit>
#include <QTextEdit>

using namespace window_run;

namespace {

// These bytes name simulator requests in pairs: kRead first, then one of the three below it, as in
// requests(kRead, kDock).
constexpr uint8_t kRead = 0x07;
constexpr uint8_t kBattery = 0x04;
constexpr uint8_t kDock = 0x05;
constexpr uint8_t kTemperature = 0x0B;

// Filled in the order voltage, charge current, discharge current, result. The finished text is
// compared with reportLines() character for character, so the attribute spelling has to stay as
// the report writes it.
const QString kBatteryLine = QStringLiteral(
    "<Test Name=\"Battery charging test\" BatteryVoltage=\"%1\" ChargeCurrrent=\"%2\" DischargeCurrent=\"%3\" Result=\"%4\"/>");

// Adds battery helpers to WindowRun. Call start() first, then pressAndWait(), and again() before
// each further run of the same test.
class BatteryRun : public WindowRun
{
public:
    // The charging requests the mower received since the test under test started.
    QList<int> chargingRequests() { return request_payloads::chargingSwitches(sim().requestLog(), logMark); }
    // Moves the mark to the present end of the request log, so chargingRequests() leaves out what
    // was sent before. requests() ignores the mark and keeps counting across re-runs.
    void markLog() { logMark = sim().requestLog().size(); }
    // A missing field yields a text naming it, so the comparison fails readably where a null
    // pointer would crash the run.
    QString readout(const char *name)
    {
        auto *field = underTest->GetPage()->findChild<QLineEdit *>(QString::fromLatin1(name));
        return field ? field->text() : QStringLiteral("(no field %1)").arg(QString::fromLatin1(name));
    }
    // The mark is set after runTest(), so switches sent during setup are not counted. A custom
    // record function replaces shortBatteryWindows and has to call it itself if the short windows
    // are still wanted.
    void start(E_TestObjectID id, std::function<void(TestRecord &)> record = shortBatteryWindows)
    {
        runTest(id, withRecord(id, std::move(record)));
        markLog();
    }
    // The technician presses SPACE once; the test does the rest.
    E_Test_Result pressAndWait()
    {
        pressSpace();
        releaseSpace();
        return waitForVerdict();
    }
    void again()
    {
        rerun();
        markLog();
    }

    size_t logMark = 0;
};

class BatteryRunR : public BatteryRun
{
public:
    E_ALM_Type modelType() const override { return ALM_OSTREL_R; }
};

TEST_F(BatteryRun, DischargeThenChargeThenTemperatureWithChargingSwitchedOffAtTheEnd)
{
    engine_test::LogLines log;
    start(TESTID_BATTERY);
    EXPECT_EQ(pressAndWait(), RESULT_PASS);
    // The repeated zeros matter: the list is compared whole, so a dropped or added switch-off
    // fails the test even when charging ends up off.
    EXPECT_EQ(chargingRequests(), (QList<int>{0, 1, 0, 0, 0}))
        << "off for the discharge window, on for the charge window, off for the temperature, the verdict and the finish";
    EXPECT_FALSE(sim().state().charging);
    // Ten readings per window. The discharge current is -350 while charging is off and 0 while it
    // is on, and the charge current the reverse, so neither count picks up the other window.
    EXPECT_EQ(log.count(QStringLiteral("DischargeCurrent=-350")), 10);
    EXPECT_EQ(log.count(QStringLiteral("ChargeCurrent=1200")), 10);
    EXPECT_EQ(log.count(QStringLiteral("Battery voltage = 20150 mVCharging current = 0 mADischarging current = -350 mA")), 1);
    EXPECT_EQ(log.count(QStringLiteral("Battery voltage = 20150 mVCharging current = 1200 mADischarging current = 0 mA")), 1);
    for (const char *line : {"Starting: battery test.", "Checking mower is docked.", "Charging disabled.",
                             "Battery discharging test Succeeded.", "Battery charging test Succeeded.",
                             "Testing battery temperature.", "Battery temperature = 24 deg C"})
        EXPECT_EQ(log.count(QString::fromLatin1(line)), 1) << line;
    EXPECT_EQ(readout("chargeCurrent"), QStringLiteral("1200 mA"));
    EXPECT_EQ(readout("chargeVoltage"), QStringLiteral("20150 mV"));
    EXPECT_EQ(readout("dischargeCurrent"), QStringLiteral("-350 mA"));
    EXPECT_EQ(readout("dischargeVoltage"), QStringLiteral("20150 mV"));
    EXPECT_EQ(readout("batteryTemperature"), QStringLiteral("24 \u00BAC"));
    // Two lines holding a single space, then a Pass for each of the discharge, charge and
    // temperature checks.
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral(" \n \nPass\nPass\nPass"));
    // The report joins two windows: 1200 comes from the charge window and -350 from the discharge
    // window.
    EXPECT_EQ(reportLines(), QStringList{kBatteryLine.arg(20150).arg(1200).arg(-350).arg(QStringLiteral("PASS"))});
    EXPECT_FALSE(window->isBusy());
}

TEST_F(BatteryRun, AMowerDockedOnTheThirdLookGoesOn)
{
    ASSERT_TRUE(sim().act(QStringLiteral("undock")));
    // boxCount() already includes the box on show: docking at count 2 lets the third look succeed,
    // and the total stays at 2.
    onBox = [this](const QString &title, const QString &) {
        if (title == languages::getString(STRINGID_MOWER_NOTDOCKED_TITLE) && boxCount(title) == 2) {
            EXPECT_TRUE(sim().act(QStringLiteral("dock")));
        }
    };
    start(TESTID_BATTERY);
    EXPECT_EQ(pressAndWait(), RESULT_PASS);
    EXPECT_EQ(boxCount(languages::getString(STRINGID_MOWER_NOTDOCKED_TITLE)), 2);
    EXPECT_TRUE(sawBox(languages::getString(STRINGID_MOWER_NOTDOCKED_TITLE),
                       languages::getString(STRINGID_MOWER_NOTDOCKED_CONTENT)));
    EXPECT_EQ(boxCount(languages::getString(STRINGID_MOWER_STILLNOTDOCKED_TITLE)), 0);
}

TEST_F(BatteryRun, AMowerNeverDockedFailsAfterTheThirdLookAndAReRunLooksThreeTimesAgain)
{
    ASSERT_TRUE(sim().act(QStringLiteral("undock")));
    start(TESTID_BATTERY);
    const int reads = requests(kRead, kDock);
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    // Three looks give two boxes asking for the mower to be docked, then the box saying that it is
    // still not docked.
    EXPECT_EQ(requests(kRead, kDock), reads + 3);
    EXPECT_EQ(boxCount(languages::getString(STRINGID_MOWER_NOTDOCKED_TITLE)), 2);
    EXPECT_TRUE(sawBox(languages::getString(STRINGID_MOWER_STILLNOTDOCKED_TITLE),
                       languages::getString(STRINGID_MOWER_STILLNOTDOCKED_CONTENT)));
    EXPECT_FALSE(chargingRequests().contains(1));

    again();
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    // The look counter starts over with the re-run: 3 + 3 reads, since requests() goes on
    // counting.
    EXPECT_EQ(requests(kRead, kDock), reads + 6);
    EXPECT_EQ(reportLines(), (QStringList{kBatteryLine.arg(0).arg(0).arg(0).arg(QStringLiteral("FAIL")),
                                          kBatteryLine.arg(0).arg(0).arg(0).arg(QStringLiteral("FAIL"))}));
}

TEST_F(BatteryRun, ADockStatusThatCannotBeReadFails)
{
    start(TESTID_BATTERY);
    // One refusal is enough to fail: the mower is in its dock, so a repeated read would have let
    // the test go on.
    sim().setFault(kRead, kDock, mowersim::FaultKind::Refusal, 1);
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    EXPECT_TRUE(sawBox(languages::getString(STRINGID_COMMS_ERROR_TITLE),
                       languages::getString(STRINGID_COMMS_ERROR_DOCKSTATUS_CONTENT1)));
    EXPECT_FALSE(chargingRequests().contains(1));
}

TEST_F(BatteryRun, TakenOutOfTheDockWhileTheWindowSamplesFails)
{
    engine_test::LogLines log;
    start(TESTID_BATTERY);
    const int batteryReads = requests(kRead, kBattery);
    // The third reading still counts, and the dock look ahead of the fourth finds the mower gone,
    // so the total below is three and not the ten of a full window.
    sim().runTimeline(mowersim::OperatorTimeline().whenRead(kRead, kBattery, 3).act(QStringLiteral("undock")));
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    EXPECT_EQ(log.count(QStringLiteral("Battery discharging test failed.")), 1);
    EXPECT_EQ(requests(kRead, kBattery), batteryReads + 3) << "the dock is looked at before each reading";
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral(" \n \nFail"));
    EXPECT_FALSE(sim().state().charging);
    // The readings already taken are not reported: a window broken off midway leaves zeros.
    EXPECT_EQ(reportLines(), QStringList{kBatteryLine.arg(0).arg(0).arg(0).arg(QStringLiteral("FAIL"))});
}

// Nine readings of -10 mA and one of -15 mA sum to -105 mA: the average is -10, not -11.
TEST_F(BatteryRun, AveragesTruncateTowardZero)
{
    sim().updateState([](mowersim::MowerState &s) { s.dischargeCurrentMa = -10; });
    start(TESTID_BATTERY);
    // The change takes hold after the ninth answer, so the tenth reading is the first to see -15.
    // Acting before that answer would give 8 * -10 + 2 * -15 = -110 and an average of -11.
    sim().runTimeline(mowersim::OperatorTimeline().whenRead(kRead, kBattery, 9).act(
        QStringLiteral("a last reading of -15 mA"), [](mowersim::OperatorHands &h) { h.state().dischargeCurrentMa = -15; }));
    EXPECT_EQ(pressAndWait(), RESULT_PASS);
    EXPECT_EQ(readout("dischargeCurrent"), QStringLiteral("-10 mA"));
    EXPECT_EQ(reportLines(), QStringList{kBatteryLine.arg(20150).arg(1200).arg(-10).arg(QStringLiteral("PASS"))});
}

// Mower readings for one run and the expected outcome. The currents are signed, since the S models
// report discharge as negative; the temperature is an unsigned byte, so 200 can be set.
struct Edge
{
    const char *name;
    uint32_t millivolts;
    int16_t charge;
    int16_t discharge;
    uint8_t temperature;
    // The window that fails, or null for a pass.
    const char *failure;
};

// The shipped limits of the S models at and beyond their edges, one re-run each.
void checkEdges(BatteryRun &t, const std::vector<Edge> &edges)
{
    // One collector serves all the rows, so its lines pile up and each row has to skip those of
    // the rows before it.
    engine_test::LogLines log;
    t.start(TESTID_BATTERY);
    bool first = true;
    for (const Edge &e : edges) {
        SCOPED_TRACE(e.name);
        // Writes all four readings for each row, so none carries over from the row before.
        t.sim().updateState([&e](mowersim::MowerState &s) {
            s.batteryMv = e.millivolts;
            s.chargeCurrentMa = e.charge;
            s.dischargeCurrentMa = e.discharge;
            s.batteryTemperatureC = e.temperature;
        });
        // start() has already set up the run for the first row; later rows need a re-run.
        if (!first)
            t.again();
        first = false;
        // Failure lines so far. With two from earlier rows, mid(2) below keeps just what this row
        // added.
        const int failuresBefore = log.lines().filter(QStringLiteral(" test failed.")).size();
        EXPECT_EQ(t.pressAndWait(), e.failure ? RESULT_FAIL : RESULT_PASS);
        const QStringList failures = log.lines().filter(QStringLiteral(" test failed.")).mid(failuresBefore);
        // A temperature failure logs no line of this form, so its row shows in the verdict alone
        // and shares the empty-list check with the passing rows.
        if (e.failure && QLatin1String(e.failure) != QLatin1String("temperature")) {
            EXPECT_EQ(failures, QStringList{QStringLiteral("Battery %1 test failed.").arg(QString::fromLatin1(e.failure))});
        } else {
            EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('|')).toStdString();
        }
    }
}

// The limits themselves pass: -10000 and 0 mA are accepted and 1 mA is not; 16000 mV is accepted
// and 15999 is not. The discharge window runs first, so a bad voltage is logged as its failure and
// the charge window adds no second line.
TEST_F(BatteryRun, DischargeWindowAtItsEdges)
{
    checkEdges(*this, {
                          {"LowestDischargeCurrent", 20150, 1200, -10000, 24, nullptr},
                          {"NoDischargeCurrent", 20150, 1200, 0, 24, nullptr},
                          {"ACurrentIntoTheBattery", 20150, 1200, 1, 24, "discharging"},
                          {"LowestVoltage", 16000, 1200, -350, 24, nullptr},
                          {"BelowTheLowestVoltage", 15999, 1200, -350, 24, "discharging"},
                          {"AboveTheHighestVoltage", 21001, 1200, -350, 24, "discharging"},
                      });
}

// At 21000 mV a charge current of 0 passes; at 20999 mV the same 0 fails. At 20150 mV, 2400 mA is
// accepted and 2401 is not. A temperature of 60 passes and 61 fails. The 200 row guards the
// unsigned reading of the byte: as a signed value it would be -56, under the upper limit.
TEST_F(BatteryRun, ChargeWindowAndTemperatureAtTheirEdges)
{
    checkEdges(*this, {
                          {"FullBatteryNeedsNoChargeCurrent", 21000, 0, -350, 24, nullptr},
                          {"JustBelowFullNeedsTheChargeCurrent", 20999, 0, -350, 24, "charging"},
                          {"HighestChargeCurrent", 20150, 2400, -350, 24, nullptr},
                          {"AboveTheHighestChargeCurrent", 20150, 2401, -350, 24, "charging"},
                          {"HighestTemperature", 20150, 1200, -350, 60, nullptr},
                          {"AboveTheHighestTemperature", 20150, 1200, -350, 61, "temperature"},
                          {"ATemperatureByteOf200", 20150, 1200, -350, 200, "temperature"},
                      });
}

TEST_F(BatteryRun, NoSpaceWithinTheAllottedTimeFailsWithZeros)
{
    // Sets the time to 2 s after shortBatteryWindows(), so that this value holds. SPACE is not
    // pressed, which leaves the time limit to end the test.
    start(TESTID_BATTERY, [](TestRecord &r) {
        shortBatteryWindows(r);
        r.allocatedTime = 2;
    });
    EXPECT_EQ(waitForVerdict(), RESULT_FAIL);
    EXPECT_EQ(chargingRequests(), QList<int>{0}) << "only the finish's switch-off";
    EXPECT_EQ(reportLines(), QStringList{kBatteryLine.arg(0).arg(0).arg(0).arg(QStringLiteral("FAIL"))});
}

TEST_F(BatteryRunR, ChargeWindowThenDischargeWindowThreeReadingsEachThenItsTemperatureRequest)
{
    engine_test::LogLines log;
    start(TESTID_BATTERY_R);
    const int batteryReads = requests(kRead, kBattery);
    EXPECT_EQ(pressAndWait(), RESULT_PASS);
    EXPECT_EQ(chargingRequests(), (QList<int>{1, 0})) << "on for the charge window, off after it";
    EXPECT_FALSE(sim().state().charging);
    EXPECT_EQ(requests(kRead, kBattery), batteryReads + 6);
    EXPECT_EQ(requests(kRead, kTemperature), 1);
    for (const char *line : {"Starting: battery charging test.", "Charging enabled.", "Battery temperature = 24 deg C",
                             "Battery voltage = 32500 mVCharging current = 1500 mADischarging current = 0 mA",
                             "Battery voltage = 32500 mVCharging current = 0 mADischarging current = 900 mA"})
        EXPECT_EQ(log.count(QString::fromLatin1(line)), 1) << line;
    // The field ends on the 900 mA of the discharge window, which runs second; the 1500 mA of the
    // charge window is found in the log and the report.
    EXPECT_EQ(readout("current"), QStringLiteral("900 mA"));
    EXPECT_EQ(readout("voltage"), QStringLiteral("32500 mV"));
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral(" \n \nPASS\nPASS\nPASS"));
    EXPECT_EQ(reportLines(), QStringList{kBatteryLine.arg(32500).arg(1500).arg(900).arg(QStringLiteral("PASS"))});
}

// The R test looks twice; its third attempt fails without looking, even for a mower
// docked meanwhile.
TEST_F(BatteryRunR, UndockedTwiceFailsOnTheThirdAttemptEvenWhenDockedMeanwhile)
{
    ASSERT_TRUE(sim().act(QStringLiteral("undock")));
    // Docks the mower at the second box, the same moment that lets the S test pass. Here the read
    // count stays at 2, so the docking goes unnoticed.
    onBox = [this](const QString &title, const QString &) {
        if (title == QLatin1String("Mower not docked.") && boxCount(title) == 2) {
            EXPECT_TRUE(sim().act(QStringLiteral("dock")));
        }
    };
    start(TESTID_BATTERY_R);
    const int reads = requests(kRead, kDock);
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    EXPECT_EQ(requests(kRead, kDock), reads + 2);
    EXPECT_TRUE(sawBox(QStringLiteral("Mower not docked."), QStringLiteral("Put mower in dock and then press OK.?")));
    EXPECT_TRUE(sawBox(QStringLiteral("Mower still not docked."), QStringLiteral("Failing test - press OK to continue.?")));
    // Not even a switch-off is sent, as the charge window was not reached; the S test sends one at
    // its finish even without SPACE.
    EXPECT_TRUE(chargingRequests().isEmpty());
}

TEST_F(BatteryRunR, WindowFailuresSwitchChargingOffAndReportWhatWasMeasured)
{
    engine_test::LogLines log;
    // A charge current above the window, the battery not full.
    sim().updateState([](mowersim::MowerState &s) { s.chargeCurrentMa = 2701; });
    start(TESTID_BATTERY_R);
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    EXPECT_EQ(chargingRequests(), (QList<int>{1, 0}));
    EXPECT_EQ(underTest->ResultsPane()->toPlainText(), QStringLiteral(" \n \nFAIL"));

    // A reading lost in the charge window.
    sim().updateState([](mowersim::MowerState &s) { s.chargeCurrentMa = 1500; });
    again();
    // The fault is used up by one reading, and the charge window comes first, so that is where it
    // strikes. The run after this one gets its readings without clearing it.
    sim().setFault(kRead, kBattery, mowersim::FaultKind::ShortReply, 1);
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    EXPECT_EQ(chargingRequests(), (QList<int>{1, 0}));

    // A temperature above the window.
    sim().updateState([](mowersim::MowerState &s) { s.batteryTemperatureC = 61; });
    again();
    EXPECT_EQ(pressAndWait(), RESULT_FAIL);
    // The last 0 belongs to the temperature failure and comes on top of the one that ended the
    // charge window.
    EXPECT_EQ(chargingRequests(), (QList<int>{1, 0, 0}));
    EXPECT_FALSE(sim().state().charging);
    // Each line shows how far its run got: 2701 with a discharge of 0, as the second window was
    // not begun; zeros after the lost reading; both currents when the temperature failed.
    EXPECT_EQ(reportLines(), (QStringList{kBatteryLine.arg(32500).arg(2701).arg(0).arg(QStringLiteral("FAIL")),
                                          kBatteryLine.arg(0).arg(0).arg(0).arg(QStringLiteral("FAIL")),
                                          kBatteryLine.arg(32500).arg(1500).arg(900).arg(QStringLiteral("FAIL"))}));
}

// Charging is left switched off at every way out of a battery test, also when the test
// runs out of time while its charge window has it switched on, and when the window
// leaves the test; while the link is up the switch-off reaches the mower first.
struct ChargingExit
{
    // Becomes part of the gtest name, so it has to be unique and made of letters, digits and
    // underscores.
    const char *name;
    E_ALM_Type model;
    E_TestObjectID id;
    // Called while charging is on; it has to end the test or take the window away from it.
    std::function<void(BatteryRun &)> leave;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of ChargingExit.
void PrintTo(const ChargingExit &e, std::ostream *os)
{
    *os << e.name;
}

class ChargingAtEveryExit : public BatteryRun, public ::testing::WithParamInterface<ChargingExit>
{
public:
    // gtest sets the parameter before it builds the fixture, so GetParam() is valid when the base
    // class asks for the model.
    E_ALM_Type modelType() const override { return GetParam().model; }
};

TEST_P(ChargingAtEveryExit, LeavesChargingSwitchedOff)
{
    // The charge window waits a minute; the test has 8 s in all.
    start(GetParam().id, [](TestRecord &r) {
        // Comes first so that the two values below hold. With a wait of 60 s against a limit of 8
        // s, the time-out falls inside the charge window.
        shortBatteryWindows(r);
        r.params[0] = 60000;
        r.allocatedTime = 8;
    });
    pressSpace();
    releaseSpace();
    // Asks for a switch-on request after the mark as well as the state, so charging from before
    // the run does not count. ASSERT stops here, since leaving with charging off would prove
    // nothing.
    ASSERT_TRUE(waitUntil([this] { return sim().state().charging && chargingRequests().contains(1); }, kRunWaitMs))
        << "the charge window did not begin";
    GetParam().leave(*this);
    EXPECT_TRUE(waitUntil([this] { return !sim().state().charging; }, kRunWaitMs)) << "left charging";
}

const ChargingExit kChargingExits[] = {
    {"TimeOutInTheChargeWindow", ALM_OSTREL_S, TESTID_BATTERY,
     [](BatteryRun &t) { EXPECT_EQ(t.waitForVerdict(), RESULT_FAIL); }},
    {"TimeOutInTheChargeWindowOfTheRModel", ALM_OSTREL_R, TESTID_BATTERY_R,
     [](BatteryRun &t) { EXPECT_EQ(t.waitForVerdict(), RESULT_FAIL); }},
    {"DisconnectPressed", ALM_OSTREL_S, TESTID_BATTERY,
     [](BatteryRun &t) {
         // click() returns after the directly connected handlers have run, so the next line checks
         // the mower at once, with no waiting that could hide a late switch-off.
         t.form()->pushButtonConnect->click();
         EXPECT_FALSE(t.sim().state().charging) << "switched off before the link went";
         EXPECT_FALSE(t.window->isBusy());
     }},
    {"WindowClosedOnTheRModel", ALM_OSTREL_R, TESTID_BATTERY_R,
     [](BatteryRun &t) {
         t.window->close();
         EXPECT_FALSE(t.sim().state().charging) << "switched off before the link went";
     }},
};

INSTANTIATE_TEST_SUITE_P(Exits, ChargingAtEveryExit, ::testing::ValuesIn(kChargingExits),
                         [](const ::testing::TestParamInfo<ChargingExit> &info) { return std::string(info.param.name); });

} // namespace

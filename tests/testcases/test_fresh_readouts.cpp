// The values a test page reads out from the mower belong to one run: a page built
// again (the Test key after a finished run) or a test started again (its tab picked
// on the Results page) shows none of an earlier run's values before its own run
// measures them.

#include "WindowRunSupport.h"

#include <QLineEdit>
#include <QProgressBar>

using namespace window_run;

namespace {

struct ReadoutCase
{
    const char *name;
    E_ALM_Type type;
    E_TestObjectID id;
    // Short waits, or a short allotted time for the tests that would wait for the
    // technician's hands on the mower.
    std::function<void(TestRecord &)> record;
    // The read-out fields the page holds.
    int readouts;
    // The test reads out on every tick of its run, SPACE or not: a started run shows
    // its own values at once.
    bool readsOnEveryTick;
};

void PrintTo(const ReadoutCase &c, std::ostream *os)
{
    *os << c.name;
}

class FreshReadouts : public WindowRun, public ::testing::WithParamInterface<ReadoutCase>
{
public:
    E_ALM_Type modelType() const override { return GetParam().type; }

    // Every read-out of the page (the run's progress of the cutter too), in page order.
    QStringList shown()
    {
        QStringList values;
        for (QLineEdit *field : underTest->GetPage()->findChildren<QLineEdit *>())
            values << field->text();
        if (auto *progress = underTest->GetPage()->findChild<QProgressBar *>(QStringLiteral("runProgress")))
            values << QString::number(progress->value());
        return values;
    }
    QStringList nothingShown()
    {
        QStringList values;
        for (int i = 0; i < underTest->GetPage()->findChildren<QLineEdit *>().size(); ++i)
            values << QString();
        if (underTest->GetPage()->findChild<QProgressBar *>(QStringLiteral("runProgress")))
            values << QStringLiteral("0");
        return values;
    }

    // The test class with its record changed as the row says.
    Test_Case_Base *withOwnRecord()
    {
        const ReadoutCase &c = GetParam();
        switch (c.id) {
        case TESTID_LIFTUP:
            return withRecord<test_liftup_variant>(c.record);
        case TESTID_LIFTUP_R:
            return withRecord<test_liftup_r_variant>(c.record);
        case TESTID_YAW_SENSOR:
            return withRecord<test_yaw_sensor_variant>(c.record);
        default:
            return withRecord(c.id, c.record);
        }
    }

    // SPACE held until the running test reads a value out; then the technician fails
    // it where the page has a FAIL button, and the others end by themselves.
    void measure()
    {
        ASSERT_TRUE(pressSpaceUntil([this] { return shown() != nothingShown(); })) << "nothing was read out";
        releaseSpace();
        if (underTest->FailButton()->isEnabled())
            underTest->FailButton()->click();
        waitForVerdict();
        EXPECT_NE(shown(), nothingShown());
    }
};

TEST_P(FreshReadouts, APageBuiltOrStartedAgainShowsNoEarlierValue)
{
    const ReadoutCase &c = GetParam();
    runTest(c.id, withOwnRecord());
    ASSERT_EQ(underTest->GetPage()->findChildren<QLineEdit *>().size(), c.readouts);
    measure();

    // The Test key after the run builds every page again.
    ASSERT_TRUE(waitUntil([this] { return window->testManager().GetState() == TESTMGR_REDO
                                          && underTest->GetState() == TEST_IDLE; },
                          kRunWaitMs));
    QTest::keyClick(window.get(), Qt::Key_T);
    EXPECT_EQ(shown(), nothingShown()) << "built again";

    rerun();
    if (!c.readsOnEveryTick) {
        EXPECT_EQ(shown(), nothingShown()) << "started again";
    }
    measure();
}

void threeSeconds(TestRecord &r)
{
    r.allocatedTime = 3;
}

INSTANTIATE_TEST_SUITE_P(
    Pages, FreshReadouts,
    ::testing::Values(
        ReadoutCase{"LeftDriveMotor", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_LEFT, shortDriveRuns, 1, false},
        ReadoutCase{"RightDriveMotorOfTheM", ALM_OSTREL_M, TESTID_DRIVE_MOTOR_RIGHT, shortDriveRuns, 1, false},
        ReadoutCase{"Cutter", ALM_OSTREL_S, TESTID_CUTTER, shortCutterRun, 1, false},
        ReadoutCase{"CutterOfTheR", ALM_OSTREL_R, TESTID_CUTTER_R, shortCutterRun, 1, false},
        ReadoutCase{"Battery", ALM_OSTREL_S, TESTID_BATTERY, shortBatteryWindows, 5, false},
        ReadoutCase{"BatteryOfTheR", ALM_OSTREL_R, TESTID_BATTERY_R, shortBatteryWindows, 2, false},
        ReadoutCase{"Liftup", ALM_OSTREL_S, TESTID_LIFTUP, threeSeconds, 2, false},
        ReadoutCase{"LiftupOfTheR", ALM_OSTREL_R, TESTID_LIFTUP_R, threeSeconds, 2, true},
        ReadoutCase{"YawSensor", ALM_OSTREL_S, TESTID_YAW_SENSOR, threeSeconds, 2, true}),
    [](const ::testing::TestParamInfo<ReadoutCase> &info) { return std::string(info.param.name); });

} // namespace

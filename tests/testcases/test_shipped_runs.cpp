// One run of each battery, cutter and drive-motor test with the values the catalogue
// ships for the model, against the simulated mower's own readings: each passes and
// writes its line.

#include "WindowRunSupport.h"

using namespace window_run;

namespace {

// The longest shipped run (the S battery test: 17.5 s and 10 s of settling) and a
// margin for a busy machine.
constexpr int kShippedRunWaitMs = 120000;

struct ShippedRun
{
    const char *name;
    E_ALM_Type model;
    E_TestObjectID id;
    // How long the technician holds SPACE for each run of the wheel or the cutter; empty
    // for a test that only needs SPACE struck once.
    std::vector<int> holdsMs;
    const char *line;
};

void PrintTo(const ShippedRun &r, std::ostream *os)
{
    *os << r.name;
}

class ShippedValues : public WindowRun, public ::testing::WithParamInterface<ShippedRun>
{
public:
    E_ALM_Type modelType() const override { return GetParam().model; }

    bool motorRuns()
    {
        const mowersim::MowerState s = sim().state();
        return s.cutterOn || s.leftWheelOn || s.rightWheelOn;
    }
};

TEST_P(ShippedValues, PassesAgainstTheSimulatedMower)
{
    const ShippedRun &run = GetParam();
    runTest(run.id);
    if (run.holdsMs.empty()) {
        pressSpace();
        releaseSpace();
    }
    for (int hold : run.holdsMs) {
        ASSERT_TRUE(pressSpaceUntil([this] { return motorRuns(); }));
        holdFor(hold);
        releaseSpace();
        ASSERT_TRUE(waitUntil([this] { return !motorRuns(); }, kRunWaitMs));
    }
    EXPECT_EQ(waitForVerdict(kShippedRunWaitMs), RESULT_PASS);
    EXPECT_FALSE(motorRuns());
    EXPECT_FALSE(sim().state().charging && (run.id == TESTID_BATTERY || run.id == TESTID_BATTERY_R));
    EXPECT_EQ(reportLines(), QStringList{QString::fromLatin1(run.line)});
}

// The cutter runs stop themselves after 15 s: SPACE is held past that.
const ShippedRun kShippedRuns[] = {
    {"BatteryOfTheSModel", ALM_OSTREL_S, TESTID_BATTERY, {},
     "<Test Name=\"Battery charging test\" BatteryVoltage=\"20150\" ChargeCurrrent=\"1200\" DischargeCurrent=\"-350\" Result=\"PASS\"/>"},
    {"BatteryOfTheRModel", ALM_OSTREL_R, TESTID_BATTERY_R, {},
     "<Test Name=\"Battery charging test\" BatteryVoltage=\"32500\" ChargeCurrrent=\"1500\" DischargeCurrent=\"900\" Result=\"PASS\"/>"},
    {"CutterOfTheSModel", ALM_OSTREL_S, TESTID_CUTTER, {16000},
     "<Test Name=\"Cutter motor test\" CutterMotorCurrent=\"650\" CutterMotorNoisy=\"No\" Result=\"PASS\"/>"},
    {"CutterOfTheRModel", ALM_OSTREL_R, TESTID_CUTTER_R, {16000},
     "<Test Name=\"Cutter motor test\" CutterMotorCurrent=\"1176\" CutterMotorNoisy=\"No\" Result=\"PASS\"/>"},
    {"LeftDriveMotorOfTheSModel", ALM_OSTREL_S, TESTID_DRIVE_MOTOR_LEFT, {5600, 5600},
     "<Test Name=\"Left drive motor test\" MotorCurrent_mA=\"420\" MotorNoisy=\"FALSE\" Result=\"PASS\" />"},
    {"RightDriveMotorOfTheMModel", ALM_OSTREL_M, TESTID_DRIVE_MOTOR_RIGHT, {5600, 5600},
     "<Test Name=\"Right drive motor test\" MotorCurrent_mA=\"420\" MotorNoisy=\"FALSE\" Result=\"PASS\" />"},
    {"LeftDriveMotorOfTheRModel", ALM_OSTREL_R, TESTID_DRIVE_MOTOR_LEFT_R, {6500},
     "<Test Name=\"Left drive motor test\" MotorNoisy=\"PASS\" Result=\"PASS\" />"},
    {"RightDriveMotorOfTheRModel", ALM_OSTREL_R, TESTID_DRIVE_MOTOR_RIGHT_R, {6500},
     "<Test Name=\"Right drive motor test\" MotorNoisy=\"PASS\" Result=\"PASS\" />"},
};

INSTANTIATE_TEST_SUITE_P(Catalogue, ShippedValues, ::testing::ValuesIn(kShippedRuns),
                         [](const ::testing::TestParamInfo<ShippedRun> &info) { return std::string(info.param.name); });

} // namespace

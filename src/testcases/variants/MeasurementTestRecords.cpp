// Records of the measurement and actuator tests of the first family (types 1, 3,
// 6, 7, 8) and the second family (types 4, 5). The battery, drive-motor and cutter
// tests have one record per group (S, M, TKV40, TKV70) because their limits
// follow the motor and battery size; the others one per family.

#include "testcases/E_TestObjectID.h"
#include "testcases/variants/TestPictures.h"
#include "testcases/variants/TestRecordSet.h"

using namespace test_pictures;

namespace {

// The step numbers are part of the texts, so inserting a step means renumbering the rest, and step
// n sits at index n - 1. The four SPACE presses lead from both off to red, green, both on and then
// the verdict.
const QStringList kLedSteps = {"1. Verify both LEDs are off.", "2. Press SPACE bar.", "3. Verify red LED is on.",
                               "4. Press SPACE bar.",          "5. Verify green LED is on.", "6. Press SPACE bar.",
                               "7. Verify both LEDs are on.",  "8. Press SPACE bar.", "9. Select PASS or FAIL."};
// Every lift is followed by a return to flat: odd steps lay the mower down, even steps raise left,
// front, right and back in that order.
const QStringList kTiltSteps = {"1. Place mower flat.", "2. Lift left side.",  "3. Place mower flat.",
                                "4. Lift front side.",  "5. Place mower flat.", "6. Lift right side.",
                                "7. Place mower flat.", "8. Lift back of mower.", "9. Place mower flat."};
const QStringList kLiftSteps = {"1. Remove mower from dock.", "2. Place mower on flat surface.",
                                "3. Press SPACE to start.", "4. Lift front of mower up.", "5. Put mower down."};
// The stop button record pairs these five steps with five pictures, so the two counts have to
// change together.
const QStringList kStopSteps = {"1. Press stop button at 1.", "2. Press Stop button at 2.",
                                "3. Press Stop button at 3.", "4. Press Stop button at 4.",
                                "5. Press Stop button at 5."};
const QStringList kYawSteps = {"1. Remove mower from dock.", "2. Place mower on ground.", "3. Press SPACE bar.",
                               "4. Rotate mower through 180 deg.", "5. Press SPACE bar."};
const QStringList kConnectSteps = {"1. Place mower in dock.", "2. Press SPACE bar.", "3. Wait for test to complete.",
                                   "4. Testing connect setting.", "5. Checking eSIM.", "6. Checking signal strength."};
const QStringList kBatterySteps = {"1. Put mower in the dock.", "2. Press the SPACE bar.", "3. Testing discharging.",
                                   "4. Testing charging.", "5. Testing temp sensor."};
const QStringList kCutterSteps = {"1. Ensure blades are removed.", "2. Remove mower from dock.",
                                  "3. Ensure cutter area is clear.", "4. Press and hold SPACE bar.",
                                  "5. Wait for test to complete."};

// Builds a new list per call because the wheel named in step 3 and the closing noise check vary
// between records. Both arguments must bring their own step number, as none is added here.
QStringList driveSteps(const char *wheelStep, const char *noiseStep)
{
    QStringList steps = {"1. Undock the mower", "2. Jack up the mower", wheelStep, "4. Press and hold SPACE bar.",
                         "5. Observe wheel turn 3 revolutions", "6. Release SPACE bar.", "7. Reverse test.",
                         "8. Press and hold SPACE.", "9. Observe wheel turn 3 revolutions.", "10. Release SPACE bar."};
    // A null noiseStep leaves ten steps. Without this check fromUtf8(nullptr) would give a null
    // string and an empty eleventh step would be appended.
    if (noiseStep)
        steps << QString::fromUtf8(noiseStep);
    return steps;
}

// Ends in a slash because z() and zList() join the file name straight on.
constexpr char kZ[] = "://images/Zarbe Images/";

// Serves the step-picture lists, whose entries are QString. makeTestRecord takes the main picture
// as const char *, so the records write that path out in full.
QString z(const char *file) { return QString::fromUtf8(kZ) + QString::fromUtf8(file); }

QStringList zList(const char *pattern, int count)
{
    // numberedPaths takes a C string, hence the trip back to UTF-8. The temporary byte array lives
    // until the call has returned, and the result owns its strings. The %1 survives the join, so
    // "KEYPAD_%1.png" with count 6 ends as KEYPAD_1.png to KEYPAD_6.png.
    return numberedPaths((QString::fromUtf8(kZ) + QString::fromUtf8(pattern)).toUtf8().constData(), count);
}

// Twelve values fill params exactly, by position, so the order must stay. The S and M sets differ
// in params[4] alone: 2400 against 2600.
const TestParams kBatteryParamsS = {10000, 11750, 21000, 200, 2400, 16000, 21000, -10000, 0, 0, 60, 0};
const TestParams kBatteryParamsM = {10000, 11750, 21000, 200, 2600, 16000, 21000, -10000, 0, 0, 60, 0};
// Six values are given, so params[6] to params[11] become zero. M has half the S values in
// params[4] and params[5]: 50 for 100 and 300 for 600.
const TestParams kDriveParamsS = {30, 20000, 4800, 7200, 100, 600};
const TestParams kDriveParamsM = {30, 20000, 4800, 7200, 50, 300};
// Five values, with the other seven slots zero. The sets differ in params[1]: 400 for S, 200 for
// M.
const TestParams kCutterParamsS = {3100, 400, 2200, 5000, 15000};
const TestParams kCutterParamsM = {3100, 200, 2200, 5000, 15000};

// The sets point at these members, so the object must outlive them. Its initialisers read the
// QStringList constants above, which are constructed during static initialisation; building it
// from another file's static initialiser could therefore come too early.
struct MeasurementRecords {
    // The empty braces for params are there to reach the step-picture argument. The pictures are
    // stored as both off, both on, green, red, which is not the order of the steps: red is at
    // index 3 and both on at index 1.
    TestRecord leds = makeTestRecord(
        "LED test", ":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_OFF.png", 30, kLedSteps, kDocked, kSpace, kBlank,
        {}, {":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_OFF.png",
             ":/test_images/images/KAVRO_OSTREL_TEST_LEDS_BOTH_ON.png",
             ":/test_images/images/KAVRO_OSTREL_TEST_LEDS_GREEN_ON.png",
             ":/test_images/images/KAVRO_OSTREL_TEST_LEDS_RED_ON.png"});
    // Keeps the picture order of the first family's record, so an index means the same LED state
    // for either family.
    TestRecord ledsZ = makeTestRecord(
        "LED test", "://images/Zarbe Images/PELIX_ZARBE_TEST_LEDS_BOTH_OFF.png", 30, kLedSteps, kZDocked, kSpace,
        kBlank, {},
        {z("PELIX_ZARBE_TEST_LEDS_BOTH_OFF.png"), z("PELIX_ZARBE_TEST_LEDS_BOTH_ON.png"),
         z("PELIX_ZARBE_TEST_LEDS_GREEN_ON.png"), z("PELIX_ZARBE_TEST_LEDS_RED_ON.png")});

    // The single value lands in params[0] and the other eleven stay zero.
    TestRecord selfTest = makeTestRecord("Self test", "://test_images/images/test_self_test.png", 20,
                                         {"1. Wait for test to complete."}, kBlank, kBlank, kBlank, {4000});
    TestRecord selfTestZ = makeTestRecord("Self test", "://images/Zarbe Images/PELIX_ZARBE_TEST_SELF_TEST.png", 20,
                                          {"1. Wait for test to complete."}, kBlank, kBlank, kBlank, {4000});

    // Time and limits go together: 55 seconds with the S set, 45 with the M set.
    TestRecord batteryS = makeTestRecord("Battery charging test", ":/test_images/images/test_battery_charging.png", 55,
                                         kBatterySteps, kDocked, kSpace, kBlank, kBatteryParamsS);
    TestRecord batteryM = makeTestRecord("Battery charging test", ":/test_images/images/test_battery_charging.png", 45,
                                         kBatterySteps, kDocked, kSpace, kBlank, kBatteryParamsM);
    // TKV40 takes the S limits and time, TKV70 those of M. An edit to kBatteryParamsS therefore
    // reaches types 1, 6 and 4, and one to kBatteryParamsM types 3, 7, 8 and 5.
    TestRecord batteryTkv40 = makeTestRecord(
        "Battery charging test", "://images/Zarbe Images/PELIX_ZARBE_TEST_BATTERY_CHARGING.png", 55, kBatterySteps,
        kZDocked, kSpace, kBlank, kBatteryParamsS);
    TestRecord batteryTkv70 = makeTestRecord(
        "Battery charging test", "://images/Zarbe Images/PELIX_ZARBE_TEST_BATTERY_CHARGING.png", 45, kBatterySteps,
        kZDocked, kSpace, kBlank, kBatteryParamsM);

    // With a noise text driveSteps gives eleven steps, so stepText(10) is the noise check.
    TestRecord leftS = makeTestRecord("Left drive motor test", "://test_images/images/drive_motor_test.bmp", 120,
                                      driveSteps("3. Label left wheel", "11. Noise check."), kUndocked, kJack, kBlank,
                                      kDriveParamsS);
    TestRecord leftM = makeTestRecord("Left drive motor test", "://test_images/images/drive_motor_test.bmp", 120,
                                      driveSteps("3. Label left wheel", "11. Noise check."), kUndocked, kJack, kBlank,
                                      kDriveParamsM);
    TestRecord leftTkv40 = makeTestRecord(
        "Left drive motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_DRIVE_MOTOR.png", 120,
        driveSteps("3. Label left wheel", "11. Noise check."), kZUndocked, kZJack, kBlank, kDriveParamsS);
    TestRecord leftTkv70 = makeTestRecord(
        "Left drive motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_DRIVE_MOTOR.png", 120,
        driveSteps("3. Label left wheel", "11. Noise check."), kZUndocked, kZJack, kBlank, kDriveParamsM);

    TestRecord rightS = makeTestRecord("Right drive motor test", "://test_images/images/drive_motor_test.bmp", 120,
                                       driveSteps("3. Label right wheel", "11. Noise check"), kUndocked, kJack, kBlank,
                                       kDriveParamsS);
    // The null noise text ends this list at step 10, so stepText(10) returns an empty text here.
    TestRecord rightM = makeTestRecord("Right drive motor test", "://test_images/images/drive_motor_test.bmp", 120,
                                       driveSteps("3. Label right wheel", nullptr), kUndocked, kJack, kBlank,
                                       kDriveParamsM);
    TestRecord rightTkv40 = makeTestRecord(
        "Right drive motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_DRIVE_MOTOR.png", 120,
        driveSteps("3. Label right wheel", "11. Noise check."), kZUndocked, kZJack, kBlank, kDriveParamsS);
    TestRecord rightTkv70 = makeTestRecord(
        "Right drive motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_DRIVE_MOTOR.png", 120,
        driveSteps("3. Label right wheel", "11. Noise check."), kZUndocked, kZJack, kBlank, kDriveParamsM);

    // With neither params nor step pictures given, params is all zero and stepPictures holds its
    // one empty default entry.
    TestRecord tilt = makeTestRecord("Tilt test", ":/test_images/images/test_tilt.png", 60, kTiltSteps, kUndocked,
                                     kBlank, kBlank);
    TestRecord tiltZ = makeTestRecord("Tilt test", "://images/Zarbe Images/PELIX_ZARBE_TILT_TEST.png", 60, kTiltSteps,
                                      kZUndocked, kBlank, kBlank);

    // The S and M records differ in their parameters alone, so a change of text, picture or time
    // has to be made in both.
    TestRecord cutterS = makeTestRecord("Cutter motor test", ":/test_images/images/test_cutter.png", 60, kCutterSteps,
                                        kUndocked, kSpace, kBlank, kCutterParamsS);
    TestRecord cutterM = makeTestRecord("Cutter motor test", ":/test_images/images/test_cutter.png", 60, kCutterSteps,
                                        kUndocked, kSpace, kBlank, kCutterParamsM);
    TestRecord cutterTkv40 = makeTestRecord("Cutter motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_CUTTER.png",
                                            60, kCutterSteps, kZUndocked, kSpace, kBlank, kCutterParamsS);
    TestRecord cutterTkv70 = makeTestRecord("Cutter motor test", "://images/Zarbe Images/PELIX_ZARBE_TEST_CUTTER.png",
                                            60, kCutterSteps, kZUndocked, kSpace, kBlank, kCutterParamsM);

    // The first step picture repeats the main one. Two pictures stand against five steps, so a
    // step's index is not its picture's index, and stepPicture(2) is already empty.
    TestRecord lift = makeTestRecord("Lift up test", "://images/Kavro_OstrelS_Down.png", 45, kLiftSteps, kUndocked,
                                     kCable, kBlank, {},
                                     {"://images/Kavro_OstrelS_Down.png", "://test_images/images/liftup_test.png"});
    TestRecord liftZ = makeTestRecord("Lift up test", "://images/Zarbe Images/PELIX_ZARBE_PUT_DOWN.png", 45,
                                      kLiftSteps, kZUndocked, kZCable, kBlank, {},
                                      {z("PELIX_ZARBE_PUT_DOWN.png"), z("PELIX_ZARBE_TEST_LIFTUP.png")});

    // Icon slots with nothing to show get the blank picture rather than an empty path.
    TestRecord sound = makeTestRecord("Sound test", "://test_images/images/sound_test.png", 30,
                                      {"1. Press SPACE bar.", "2. Listen.", "3. Select PASS or FAIL."}, kSpace, kBlank,
                                      kBlank);
    TestRecord soundZ = makeTestRecord("Sound test", "://images/Zarbe Images/PELIX_ZARBE_SOUND_TEST.png", 30,
                                       {"1. Press SPACE bar.", "2. Listen.", "3. Select Pass / Fail."}, kSpace, kBlank,
                                       kBlank);

    // Texts and pictures match by position: index 0 is the back button and picture 1, index 5 the
    // up button and picture 6. Adding a key means changing the steps and the count together.
    TestRecord keypad = makeTestRecord(
        "Keypad test", ":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_1.png", 30,
        {"1. Press back button", "2. Press enter button.", "3. Press left button.", "4. Press right button.",
         "5. Press down button.", "6. Press up button"},
        kBlank, kBlank, kBlank, {}, numberedPaths(":/test_images/images/KAVRO_OSTREL_TEST_KEYPAD_%1.png", 6));
    TestRecord keypadZ = makeTestRecord(
        "Keypad test", "://images/Zarbe Images/PELIX_ZARBE_TEST_KEYPAD_1.png", 30,
        {"1. Press back button", "2. Press enter tick.", "3. Press left button.", "4. Press right button.",
         "5. Press down button.", "6. Press up button"},
        kBlank, kBlank, kBlank, {}, zList("PELIX_ZARBE_TEST_KEYPAD_%1.png", 6));

    // The table passes this record for both families, so an edit here changes the test for the
    // second family too.
    TestRecord stopButton = makeTestRecord("Stop button test", ":/test_images/images/StopButton_1.png", 30, kStopSteps,
                                           kBlank, kBlank, kBlank, {},
                                           numberedPaths(":/test_images/images/StopButton_%1.png", 5));

    // The two values lie 15 either side of the 180 degrees named in step 4: 180 - 15 = 165 and 180
    // + 15 = 195. If the angle in kYawSteps changes, they have to be looked at again.
    TestRecord yaw = makeTestRecord("Yaw sensor", ":/test_images/images/test_yaw_sensor.png", 30, kYawSteps,
                                    kUndocked, kCable, kSpace, {165, 195});
    TestRecord yawZ = makeTestRecord("Yaw sensor", "://images/Zarbe Images/PELIX_ZARBE_TEST_YAW_SENSOR.png", 30,
                                     kYawSteps, kZUndocked, kZCable, kSpace, {165, 195});

    // The 6500 is written out again in the second family's record, with no shared constant to keep
    // the two equal.
    TestRecord perimeter = makeTestRecord(
        "Perimeter wire test", ":/test_images/images/test_perimeter_wire.png", 60,
        {"1. Put mower in the dock", "2. Press the SPACE bar.", "3. Testing perimeter wire off.",
         "4. Testing perimeter wire on."},
        kDocked, kSpace, kBlank, {6500});
    TestRecord perimeterZ = makeTestRecord(
        "Perimeter wire test", "://images/Zarbe Images/PELIX_ZARBE_TEST_PEIMETER_WIRE.png", 60,
        {"1. Put mower in the dock", "2. Press SPACE bar.", "3. Testing perimeter wire off.",
         "4. Testing perimeter wire on."},
        kZDocked, kSpace, kBlank, {6500});

    TestRecord connect = makeTestRecord("Connect test", ":/test_images/images/connect_test.png", 120, kConnectSteps,
                                        kSpace, kBlank, kBlank, {-120});
    TestRecord connectZ = makeTestRecord("Connect test", "://images/Zarbe Images/PELIX_ZARBE_SET_CONNECTIVITY.png",
                                         120, kConnectSteps, kSpace, kBlank, kBlank, {-120});
};

// Stores the addresses of its arguments, so pass members of the static record object; a temporary
// would leave dangling pointers once the statement ends. The four records have one type, so a
// swapped pair compiles and gives a model the wrong limits.
TestRecordSet fourGroups(int id, const TestRecord &s, const TestRecord &m, const TestRecord &tkv40,
                         const TestRecord &tkv70)
{
    // The last null is the r slot: type 2 gets no record from these sets.
    return TestRecordSet{id, &s, &m, &tkv40, &tkv70, nullptr};
}

}  // namespace

// Returns a reference to one table that lasts until program exit; later calls return the same
// object without building it again.
const QVector<TestRecordSet> &measurementTestRecordSets()
{
    // Must come before the table, whose pointers lead into it, and must be static, as a plain
    // local would vanish on return and leave those pointers dangling. Destruction runs in reverse
    // order, so the table goes first.
    static const MeasurementRecords r;
    // A new record is not reachable until a row here names it. For example, type 7 uses slot m:
    // TESTID_CUTTER gives it cutterM with 200 in params[1], while TESTID_TILT_SENSOR gives it the
    // record it shares with slot s.
    static const QVector<TestRecordSet> sets = {
        twoFamilies(TESTID_LEDS, r.leds, r.ledsZ),
        twoFamilies(TESTID_SELFTEST, r.selfTest, r.selfTestZ),
        fourGroups(TESTID_BATTERY, r.batteryS, r.batteryM, r.batteryTkv40, r.batteryTkv70),
        fourGroups(TESTID_DRIVE_MOTOR_LEFT, r.leftS, r.leftM, r.leftTkv40, r.leftTkv70),
        fourGroups(TESTID_DRIVE_MOTOR_RIGHT, r.rightS, r.rightM, r.rightTkv40, r.rightTkv70),
        twoFamilies(TESTID_TILT_SENSOR, r.tilt, r.tiltZ),
        fourGroups(TESTID_CUTTER, r.cutterS, r.cutterM, r.cutterTkv40, r.cutterTkv70),
        twoFamilies(TESTID_LIFTUP, r.lift, r.liftZ),
        twoFamilies(TESTID_SOUND, r.sound, r.soundZ),
        twoFamilies(TESTID_KEYPAD, r.keypad, r.keypadZ),
        twoFamilies(TESTID_STOP_BUTTON, r.stopButton, r.stopButton),
        twoFamilies(TESTID_YAW_SENSOR, r.yaw, r.yawZ),
        twoFamilies(TESTID_PERIMETER_WIRE, r.perimeter, r.perimeterZ),
        // both connect-test objects run from the same records
        twoFamilies(TESTID_CONNECT, r.connect, r.connectZ),
        twoFamilies(TESTID_CONNECT_R, r.connect, r.connectZ),
    };
    return sets;
}

#include "SuiteDrives.h"

#include "support/BenchOperator.h"

namespace suite_drives {

KeyScript &KeyScript::press(Key key)
{
    next().key = key;
    return add();
}

KeyScript &KeyScript::pressEach(Key key, int times, uint8_t group, uint8_t command)
{
    for (int i = 0; i < times; ++i) {
        if (i > 0)
            whenRead(group, command);
        press(key);
    }
    return *this;
}

namespace {

using mowersim::MowerState;
using mowersim::OperatorTimeline;

const E_TestObjectID kInspections[] = {TESTID_REMOVE_BLADES,       TESTID_VACUUM,           TESTID_DEAD_ON_ARRIVAL,
                                       TESTID_CASE_INSPECTION,     TESTID_SWITCH_INSPECTION, TESTID_USB_INSPECTION,
                                       TESTID_HEIGHT_OF_CUT,       TESTID_CHECK_CASTOR_WHEELS, TESTID_WHEEL_INSPECTION,
                                       TESTID_VACUUM_PELIX};

TestDrive keys(KeyScript script, const char *verdict = "PASS")
{
    TestDrive drive;
    drive.keys = std::move(script);
    drive.verdict = verdict;
    return drive;
}

TestDrive withMower(std::function<void(MowerState &)> mower, KeyScript script, const char *verdict)
{
    TestDrive drive = keys(std::move(script), verdict);
    drive.mower = std::move(mower);
    return drive;
}

// The buzzer sounds while SPACE is held; the verdict once it is let go.
KeyScript soundKeys(Key verdict)
{
    return KeyScript().press(Key::SpaceDown).whenRead(0x09, 0x0B).press(Key::SpaceUp).whenRead(0x09, 0x0B).press(verdict);
}

// One SPACE per LED pattern (09 16), one per display pattern (09 04).
KeyScript ledKeys(Key verdict)
{
    return KeyScript().pressEach(Key::Space, 4, 0x09, 0x16).whenRead(0x09, 0x16).press(verdict);
}

KeyScript lcdKeys(Key verdict)
{
    return KeyScript().pressEach(Key::Space, 7, 0x09, 0x04).whenRead(0x09, 0x04).press(verdict);
}

// The sensor tests: the technician's hands follow the tool's reads of the sensor.
TestDrive hands(OperatorTimeline timeline, KeyScript script = KeyScript(), const char *verdict = "PASS")
{
    TestDrive drive = keys(std::move(script), verdict);
    drive.hands = std::move(timeline);
    return drive;
}

TestDrive onReads(uint8_t command, const QStringList &lines, KeyScript script = KeyScript())
{
    OperatorTimeline timeline;
    bench_operator::onEachRead(timeline, command, lines);
    return hands(std::move(timeline), std::move(script));
}

// The motor tests: SPACE held while the motor turns and let go after the run the
// test accepts (the cutter stops by itself after its run); the noise question is
// answered "not noisy".
TestDrive holdSpace(std::initializer_list<int> runsMs)
{
    KeyScript script;
    bool first = true;
    for (int run : runsMs) {
        // A press within three ticks of the last run's end is not taken.
        if (!first)
            script.after(1500);
        script.press(Key::SpaceDown).after(run).press(Key::SpaceUp);
        first = false;
    }
    return keys(std::move(script));
}

// SPACE, half a turn once the tool has read the heading a few times, SPACE again.
TestDrive halfTurn(uint8_t headingRead)
{
    return hands(OperatorTimeline().whenRead(0x07, headingRead, 3).act("turn 180"),
                 KeyScript().press(Key::Space).whenRead(0x07, headingRead, 6).press(Key::Space));
}

QMap<E_TestObjectID, TestDrive> passingDrives()
{
    QMap<E_TestObjectID, TestDrive> d;
    for (E_TestObjectID id : kInspections)
        d[id] = keys(KeyScript().press(Key::Pass));
    // Waits for the link, which is up: no verdict, no line.
    d[TESTID_PROMPT_CONNECT_MOWER] = keys(KeyScript(), nullptr);
    d[TESTID_CLEAR_ERROR_R] = keys(KeyScript().press(Key::Space), nullptr);
    d[TESTID_SELFTEST] = withMower([](MowerState &s) { s.selfTestPassed = true; }, KeyScript(), "PASS");
    d[TESTID_SELFTEST_R] =
        withMower([](MowerState &s) { s.selfTestRGood = {{true, true, true}}; }, KeyScript(), "PASS");
    d[TESTID_SOUND] = keys(soundKeys(Key::Pass));
    d[TESTID_LEDS] = keys(ledKeys(Key::Pass));
    d[TESTID_LCD] = keys(lcdKeys(Key::Pass));
    // Found outside the dock first: the technician docks it once the tool has looked.
    TestDrive wire = withMower([](MowerState &s) { s.docked = false; }, KeyScript().press(Key::Space), "PASS");
    wire.hands = OperatorTimeline().whenRead(0x07, 0x05).act("dock");
    d[TESTID_PERIMETER_WIRE] = wire;
    const auto goodModule = [](MowerState &s) {
        s.iccid = "89460123456789012345";
        s.signalStrength = -70;
    };
    d[TESTID_CONNECT] = withMower(goodModule, KeyScript().press(Key::Space), "PASS");
    d[TESTID_CONNECT_R] = d[TESTID_CONNECT];

    using namespace bench_operator;
    d[TESTID_KEYPAD] = onReads(kKeypad, keyPresses({1, 2, 3, 4, 5, 6}));
    d[TESTID_KEYPAD_R] = d[TESTID_KEYPAD];
    d[TESTID_STOP_BUTTON] = onReads(kStopButton, stopButtonCycles(5));
    // The first-family page begins with "Press SPACE" and follows the lift detection.
    d[TESTID_LIFTUP] = onReads(kLiftDetection, liftAndPutDown(), KeyScript().press(Key::Space));
    d[TESTID_LIFTUP_R] = onReads(kLift, liftAndPutDown());
    d[TESTID_TILT_SENSOR] = onReads(kTilt, tiltFourSides());
    d[TESTID_TILT_SENSOR_R] = d[TESTID_TILT_SENSOR];
    d[TESTID_TACTILE_SENSOR] = onReads(kTactile, bumpFourSides(), KeyScript().press(Key::Space));
    d[TESTID_YAW_SENSOR] = halfTurn(kImu);
    d[TESTID_YAW_SENSOR_R] = halfTurn(kYawR);

    // The mower stands docked and charging with readings inside the shipped windows.
    d[TESTID_BATTERY] = keys(KeyScript().press(Key::Space));
    d[TESTID_BATTERY_R] = d[TESTID_BATTERY];
    d[TESTID_CUTTER] = holdSpace({16000});
    d[TESTID_CUTTER_R] = d[TESTID_CUTTER];
    // Forwards and in reverse, each run inside 4.8 to 7.2 s; the R runs inside 5 to 8.8 s.
    d[TESTID_DRIVE_MOTOR_LEFT] = holdSpace({6000, 6000});
    d[TESTID_DRIVE_MOTOR_RIGHT] = d[TESTID_DRIVE_MOTOR_LEFT];
    d[TESTID_DRIVE_MOTOR_LEFT_R] = holdSpace({6500});
    d[TESTID_DRIVE_MOTOR_RIGHT_R] = d[TESTID_DRIVE_MOTOR_LEFT_R];
    return d;
}

QMap<E_TestObjectID, TestDrive> failingDrives()
{
    QMap<E_TestObjectID, TestDrive> d;
    for (E_TestObjectID id : kInspections)
        d[id] = keys(KeyScript().press(Key::Fail), "FAIL");
    d[TESTID_SELFTEST] = withMower([](MowerState &s) { s.selfTestPassed = false; }, KeyScript(), "FAIL");
    d[TESTID_SELFTEST_R] =
        withMower([](MowerState &s) { s.selfTestRGood = {{true, false, true}}; }, KeyScript(), "FAIL");
    d[TESTID_SOUND] = keys(soundKeys(Key::Fail), "FAIL");
    d[TESTID_LEDS] = keys(ledKeys(Key::Fail), "FAIL");
    d[TESTID_LCD] = keys(lcdKeys(Key::Fail), "FAIL");
    d[TESTID_PERIMETER_WIRE] =
        withMower([](MowerState &s) { s.coilStuck = {{-1, 2}}; }, KeyScript().press(Key::Space), "FAIL");
    d[TESTID_CONNECT] = withMower([](MowerState &s) { s.iccid.clear(); }, KeyScript().press(Key::Space), "FAIL");
    d[TESTID_CONNECT_R] = d[TESTID_CONNECT];
    // A wrong key fails the keypad test at once; a stop button nobody presses runs out of time.
    d[TESTID_KEYPAD] = hands(OperatorTimeline().whenRead(0x07, bench_operator::kKeypad).act("key 2 down"), KeyScript(), "FAIL");
    d[TESTID_KEYPAD_R] = d[TESTID_KEYPAD];
    d[TESTID_STOP_BUTTON] = keys(KeyScript(), "FAIL");
    return d;
}

} // namespace

const QMap<E_TestObjectID, TestDrive> &passing()
{
    static const QMap<E_TestObjectID, TestDrive> drives = passingDrives();
    return drives;
}

const QMap<E_TestObjectID, TestDrive> &failing()
{
    static const QMap<E_TestObjectID, TestDrive> drives = failingDrives();
    return drives;
}

} // namespace suite_drives

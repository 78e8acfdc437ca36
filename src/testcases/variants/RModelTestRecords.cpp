// Records of the tests that exist only for the R model: one record per test,
// serving type 2 and nothing else.

#include "testcases/E_TestObjectID.h"
#include "testcases/variants/TestPictures.h"
#include "testcases/variants/TestRecordSet.h"

using namespace test_pictures;

namespace {

// Gives six steps with no reverse run and no noise check, so stepText(6) is empty for these
// records.
QStringList driveStepsR()
{
    // both wheels' records name the left wheel, as they always have
    return {"1. Undock the mower", "2. Jack up the mower", "3. Label left wheel", "4. Press and hold SPACE bar.",
            "5. Observe wheel turn 3 revolutions", "6. Release SPACE bar."};
}

// The step lists are written inline or built by driveStepsR(), so constructing this object depends
// on no list at namespace scope. The sets keep pointers to its members, so it must outlive them.
struct RModelRecords {
    // The four step pictures cover the bumps alone, which are steps 4 to 7. A bump's picture index
    // is therefore its text index minus 3: step 6, the left bump, is text 5 and picture 2.
    TestRecord tactile = makeTestRecord(
        "Tactile sensor test", "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST.png", 45,
        {"1. Undock mower from base station", "2. Place mower on flat surface", "3. Press SPACE to begin",
         "4. Bump front.", "5. Bump rear.", "6. Bump left.", "7. Bump right."},
        kUndocked, kJack, kBlank, {},
        {"://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_FRONT.png",
         "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_REAR.png",
         "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_LEFT.png",
         "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_RIGHT.png"});
    TestRecord tilt = makeTestRecord(
        "Tilt test", ":/test_images/images/tilt_test_r.png", 60,
        {"1. Place mower flat.", "2. Lift left side.", "3. Place mower flat.", "4. Lift front side.",
         "5. Place mower flat.", "6. Lift right side.", "7. Place mower flat.", "8. Lift back of mower.",
         "9. Place mower flat."},
        kUndocked, kBlank, kBlank);
    // Six values are given, one more than in the cutter sets of the other models, so params[5] is
    // 3800 here and zero there.
    TestRecord cutter = makeTestRecord(
        "Cutter motor test", ":/test_images/images/test_cutter.png", 60,
        {"1. Ensure blades are removed.", "2. Remove mower from dock.", "3. Ensure cutter area is clear.",
         "4. Press and hold SPACE bar.", "5. Low speed test.6. High speed test."},
        kUndocked, kSpace, kBlank, {2100, 400, 4000, 5000, 15000, 3800});
    TestRecord yaw = makeTestRecord(
        "Yaw sensor", ":/test_images/images/test_yaw_sensor.png", 30,
        {"1. Remove mower from dock.", "2. Place mower on ground.", "3. Press SPACE bar.",
         "4. Rotate mower through 180 deg.", "5. Press SPACE bar."},
        kUndocked, kCable, kSpace, {165, 195});
    // No params are passed, so params[0] is zero here, while the self-test records of the two
    // families hold 4000 in it.
    TestRecord selfTest = makeTestRecord("Self test", "://test_images/images/test_self_test.png", 20,
                                         {"1. Wait for test to complete."}, kBlank, kBlank, kBlank);
    // Without a picture list stepPictures holds one empty entry, so stepPicture(0) gives an empty
    // path.
    TestRecord lift = makeTestRecord(
        "Lift up test", "://test_images/images/KAVRO_OSTREL_R_LIFT_UP_TEST.png", 45,
        {"1. Remove mower form dock.", "2. Place mower on flat surface.", "3. Lift front of mower up.",
         "4. Put mower down."},
        kUndocked, kCable, kBlank);
    // The display test's step texts are written by the test itself; the catalogue
    // gives none, so the single empty text stays.
    TestRecord lcd = makeTestRecord(
        "LCD test", ":/test_images/images/test_lcd.png", 60, {QString::fromLatin1("")}, kDocked, kSpace, kBlank, {},
        {":/test_images/images/test_lcd.png", ":/test_images/images/test_lcd_black_box.png",
         ":/test_images/images/test_lcd_white_box.png", ":/test_images/images/test_lcd_chessboard.png",
         ":/test_images/images/test_lcd_chessboard_invert.png", ":/test_images/images/test_lcd_lines.png",
         ":/test_images/images/test_lcd_lines_invert.png"});
    // The count must match the six texts: button n is at index n - 1 in both lists.
    TestRecord keypad = makeTestRecord(
        "Keypad test", ":/test_images/images/KAVRO_OSTRELR_KEYPAD_TEST_1.png", 30,
        {"1. Press button 1.", "2. Press button 2.", "3. Press button 3.", "4. Press button 4.",
         "5. Press button 5.", "6. Press button 6."},
        kBlank, kBlank, kBlank, {}, numberedPaths(":/test_images/images/KAVRO_OSTRELR_KEYPAD_TEST_%1.png", 6));
    // Charging comes before discharging, the reverse of the other models' step list. The values
    // fill all twelve slots by position; params[7] and params[8] are 0 and 10000 here, against
    // -10000 and 0 in the other battery sets.
    TestRecord battery = makeTestRecord(
        "Battery charging test", "://test_images/images/KAVRO_OSTREL_R_BATTERY_TEST.png", 45,
        {"1. Put mower in the dock.", "2. Press the SPACE bar.", "3. Testing charging.", "4. Testing discharging.",
         "5. Testing temp sensor."},
        kDocked, kSpace, kBlank, {10000, 10000, 37500, 0, 2700, 22500, 38000, 0, 10000, 0, 60, 0});
    // The two wheels keep separate parameter lists because they differ in params[4]: 8800 for the
    // left, 8000 for the right. The remaining values are the same and have to be edited in both
    // places.
    TestRecord left = makeTestRecord("Left drive motor test", "://test_images/images/drive_motor_test_r.png", 120,
                                     driveStepsR(), kUndocked, kJack, kBlank, {2400, 2400, 20000, 5000, 8800});
    TestRecord right = makeTestRecord("Right drive motor test", "://test_images/images/drive_motor_test_r.png", 120,
                                      driveStepsR(), kUndocked, kJack, kBlank, {2400, 2400, 20000, 5000, 8000});
    TestRecord clearError = makeTestRecord("Clear error", "://test_images/images/KAVRO_OSTREL_R_CLEAR_ERRORS.png", 25,
                                           {"1. Clear error on mower.", "2. Press SPACE bar."}, kBlank, kBlank, kBlank);
};

// Keeps the address of the record, not a copy, so the argument must be a member of the static
// object and not a temporary.
TestRecordSet rOnly(int id, const TestRecord &record)
{
    // The values go in by position: the four nulls are s, m, tkv40 and tkv70, so a lookup for
    // another type finds no record in these sets.
    return TestRecordSet{id, nullptr, nullptr, nullptr, nullptr, &record};
}

}  // namespace

// The table is built on the first call and shared by later ones; the reference stays valid until
// program exit.
const QVector<TestRecordSet> &rModelTestRecordSets()
{
    // Constructed before the table that points into it and destroyed after it, as function statics
    // are destroyed in reverse order.
    static const RModelRecords r;
    // Each of the twelve records has one row, and a new record needs its own row to be found.
    // Several ids end in _R, so the cutter test of type 2 is under TESTID_CUTTER_R, not
    // TESTID_CUTTER.
    static const QVector<TestRecordSet> sets = {
        rOnly(TESTID_TACTILE_SENSOR, r.tactile), rOnly(TESTID_TILT_SENSOR_R, r.tilt),
        rOnly(TESTID_CUTTER_R, r.cutter),        rOnly(TESTID_YAW_SENSOR_R, r.yaw),
        rOnly(TESTID_SELFTEST_R, r.selfTest),    rOnly(TESTID_LIFTUP_R, r.lift),
        rOnly(TESTID_LCD, r.lcd),                rOnly(TESTID_KEYPAD_R, r.keypad),
        rOnly(TESTID_BATTERY_R, r.battery),      rOnly(TESTID_DRIVE_MOTOR_LEFT_R, r.left),
        rOnly(TESTID_DRIVE_MOTOR_RIGHT_R, r.right), rOnly(TESTID_CLEAR_ERROR_R, r.clearError),
    };
    return sets;
}

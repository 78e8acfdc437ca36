/*
 * Builds the test sequences that the suites lay out as tabs and run from first to last. The place
 * in a list fixes a test's position, index 0 being position 1, so reordering entries changes both
 * the tabs and the run.
 */
#include "testcases/suites/Test_Suite_Orders.h"

namespace test_suite_orders {

// The nine inspections, which send no mower request, come ahead of the connect prompt at position
// 10; the tests that talk to the mower follow it.
QVector<E_TestObjectID> FirstFamily()
{
    return {
        TESTID_REMOVE_BLADES,        TESTID_CASE_INSPECTION,   TESTID_VACUUM,
        TESTID_SWITCH_INSPECTION,    TESTID_USB_INSPECTION,    TESTID_CHECK_CASTOR_WHEELS,
        TESTID_WHEEL_INSPECTION,     TESTID_HEIGHT_OF_CUT,     TESTID_DEAD_ON_ARRIVAL,
        TESTID_PROMPT_CONNECT_MOWER, TESTID_SELFTEST,          TESTID_SOUND,
        TESTID_KEYPAD,               TESTID_LEDS,              TESTID_STOP_BUTTON,
        TESTID_BATTERY,              TESTID_PERIMETER_WIRE,    TESTID_DRIVE_MOTOR_LEFT,
        TESTID_DRIVE_MOTOR_RIGHT,    TESTID_CUTTER,            TESTID_LIFTUP,
        TESTID_TILT_SENSOR,          TESTID_YAW_SENSOR,        TESTID_CONNECT,
    };
}

QVector<E_TestObjectID> Zarbe(bool customerEdition)
{
    QVector<E_TestObjectID> order = FirstFamily();
    // Index 2 is the vacuum entry of FirstFamily, so the two must be changed together.
    order[2] = customerEdition ? TESTID_VACUUM_PELIX : TESTID_VACUUM;
    return order;
}

QVector<E_TestObjectID> OstrelR()
{
    return {
        TESTID_PROMPT_CONNECT_MOWER, TESTID_SELFTEST_R,         TESTID_KEYPAD_R,
        TESTID_LCD,                  TESTID_SOUND,              TESTID_STOP_BUTTON,
        TESTID_BATTERY_R,            TESTID_PERIMETER_WIRE,     TESTID_LIFTUP_R,
        TESTID_TILT_SENSOR_R,        TESTID_TACTILE_SENSOR,     TESTID_CLEAR_ERROR_R,
        TESTID_CUTTER_R,             TESTID_DRIVE_MOTOR_LEFT_R, TESTID_DRIVE_MOTOR_RIGHT_R,
        TESTID_YAW_SENSOR_R,         TESTID_CONNECT_R,
    };
}

} // namespace test_suite_orders

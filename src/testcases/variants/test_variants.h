/*
 * Binds test ids to variant classes at compile time, with no run-time state. A primary template is
 * declared but left undefined, and a macro then writes one alias and one specialisation per test,
 * so code that knows an id as a constant can name its class through VariantFor<id>::type. One id
 * is specialised by hand because it shares another id's class. The macro is undefined at the end,
 * so it does not leak into files that include this header.
 */
#pragma once

// The per-model variant class of every test id. Each is Test_Variant over its test
// class, named after the test with the ending _variant; VariantFor<id> gives the class
// the registry makes for an id. An id without a class here, or a class misnamed, is a
// build error in the registry.
//
// A test class's constructor takes (Ui::MainWindow*, ALM_Commands*, I_Test_Case_Required*),
// an inspection's (Ui::MainWindow*, I_Test_Case_Required*), and hands
// test_cases::DefaultRecord(its id) to its kind. It implements no SelectVariant and has
// no variant class of its own: the alias below is its variant.

#include "testcases/variants/Test_Variant.h"

#include "testcases/inspections/Test_RemoveBlades.h"
#include "testcases/inspections/Test_Vacuum.h"
#include "testcases/inspections/Test_DeadOnArrival.h"
#include "testcases/inspections/Test_Case_Inspection.h"
#include "testcases/inspections/Test_Switch_Inspection.h"
#include "testcases/inspections/Test_USB_Inspection.h"
#include "testcases/inspections/Test_Height_Of_Cut.h"
#include "testcases/inspections/Test_Check_Castor_Wheels.h"
#include "testcases/inspections/Test_Wheel_Inspection.h"
#include "testcases/Test_PromptUserToConnectMower.h"
#include "testcases/Test_LEDs.h"
#include "testcases/Test_SelfTest.h"
#include "testcases/Test_Battery.h"
#include "testcases/Test_Drive_Motor_Left.h"
#include "testcases/Test_Drive_Motor_Right.h"
#include "testcases/Test_Tilt_Sensor.h"
#include "testcases/Test_Cutter.h"
#include "testcases/Test_Liftup.h"
#include "testcases/Test_Sound.h"
#include "testcases/Test_Keypad.h"
#include "testcases/Test_StopButton.h"
#include "testcases/Test_Yaw_Sensor.h"
#include "testcases/Test_Perimeter_Wire.h"
#include "testcases/Test_Connect.h"
#include "testcases/Test_Tactile_Sensor.h"
#include "testcases/test_tilt_sensor_r.h"
#include "testcases/Test_Cutter_R.h"
#include "testcases/test_yaw_sensor_r.h"
#include "testcases/test_selftest_r.h"
#include "testcases/test_liftup_r.h"
#include "testcases/Test_LCD.h"
#include "testcases/Test_Keypad_R.h"
#include "testcases/test_battery_r.h"
#include "testcases/test_drive_motors_left_r.h"
#include "testcases/test_drive_motors_right_r.h"
#include "testcases/test_clear_error_ostrel_r.h"
#include "testcases/inspections/Test_Vacuum_Pelix.h"

// Left without a body on purpose: asking for the type of an id that has no specialisation stops
// the build instead of falling back to some default class. The parameter is a plain int, to which
// the test id enumerators convert. A specialisation must be seen before the first use of its id.
template <int Id>
struct VariantFor;

// For test_leds_variant, Test_LEDs and TESTID_LEDS this writes the alias test_leds_variant for
// Test_Variant<Test_LEDs, TESTID_LEDS> and makes VariantFor<TESTID_LEDS>::type the same class. Use
// it at namespace scope, without a semicolon, and once per id: a second use for an id is a
// redefinition error. It cannot serve TESTID_CONNECT_R, because it would put that id into
// Test_Variant and so make a class distinct from test_connect_variant.
#define YAVO_TEST_VARIANT(Name, TestClass, Id)                                                     \
    using Name = Test_Variant<TestClass, Id>;                                                      \
    template <>                                                                                    \
    struct VariantFor<Id>                                                                          \
    {                                                                                              \
        using type = Name;                                                                         \
    };

// The id in a row is both the argument of Test_Variant and the key of VariantFor, so the two
// cannot drift apart. The order of the rows has no effect here; the creation order comes from
// kRules in test_variant_rules.cpp. A new test needs its include above, a row in this list and a
// row in kRules, without which RuleOf returns null for it.
YAVO_TEST_VARIANT(test_removeblades_variant, Test_RemoveBlades, TESTID_REMOVE_BLADES)
YAVO_TEST_VARIANT(test_vacuum_variant, Test_Vacuum, TESTID_VACUUM)
YAVO_TEST_VARIANT(test_deadonarrival_variant, Test_DeadOnArrival, TESTID_DEAD_ON_ARRIVAL)
YAVO_TEST_VARIANT(test_case_inspection_variant, Test_Case_Inspection, TESTID_CASE_INSPECTION)
YAVO_TEST_VARIANT(test_switch_inspection_variant, Test_Switch_Inspection, TESTID_SWITCH_INSPECTION)
YAVO_TEST_VARIANT(test_usb_inspection_variant, Test_USB_Inspection, TESTID_USB_INSPECTION)
YAVO_TEST_VARIANT(test_height_of_cut_variant, Test_Height_Of_Cut, TESTID_HEIGHT_OF_CUT)
YAVO_TEST_VARIANT(test_check_castor_wheels_variant, Test_Check_Castor_Wheels, TESTID_CHECK_CASTOR_WHEELS)
YAVO_TEST_VARIANT(test_wheel_inspection_variant, Test_Wheel_Inspection, TESTID_WHEEL_INSPECTION)
YAVO_TEST_VARIANT(test_promptusertoconnectmower_variant, Test_PromptUserToConnectMower, TESTID_PROMPT_CONNECT_MOWER)
YAVO_TEST_VARIANT(test_leds_variant, Test_LEDs, TESTID_LEDS)
YAVO_TEST_VARIANT(test_selftest_variant, Test_SelfTest, TESTID_SELFTEST)
YAVO_TEST_VARIANT(test_battery_variant, Test_Battery, TESTID_BATTERY)
YAVO_TEST_VARIANT(test_drive_motor_left_variant, Test_Drive_Motor_Left, TESTID_DRIVE_MOTOR_LEFT)
YAVO_TEST_VARIANT(test_drive_motor_right_variant, Test_Drive_Motor_Right, TESTID_DRIVE_MOTOR_RIGHT)
YAVO_TEST_VARIANT(test_tilt_sensor_variant, Test_Tilt_Sensor, TESTID_TILT_SENSOR)
YAVO_TEST_VARIANT(test_cutter_variant, Test_Cutter, TESTID_CUTTER)
YAVO_TEST_VARIANT(test_liftup_variant, Test_Liftup, TESTID_LIFTUP)
YAVO_TEST_VARIANT(test_sound_variant, Test_Sound, TESTID_SOUND)
YAVO_TEST_VARIANT(test_keypad_variant, Test_Keypad, TESTID_KEYPAD)
YAVO_TEST_VARIANT(test_stopbutton_variant, Test_StopButton, TESTID_STOP_BUTTON)
YAVO_TEST_VARIANT(test_yaw_sensor_variant, Test_Yaw_Sensor, TESTID_YAW_SENSOR)
YAVO_TEST_VARIANT(test_perimeter_wire_variant, Test_Perimeter_Wire, TESTID_PERIMETER_WIRE)
YAVO_TEST_VARIANT(test_connect_variant, Test_Connect, TESTID_CONNECT)
// The second connect-test object is another instance of the same variant.
template <>
struct VariantFor<TESTID_CONNECT_R>
{
    using type = test_connect_variant;
};
// From here down to TESTID_CLEAR_ERROR_R the ids have an R rule in kRules, so GroupOf finds a
// group for them only when the mower is the R model. TESTID_VACUUM_PELIX follows TwoFamilies
// instead. Spelling varies between class, alias and id, as in test_drive_motors_left_r and
// TESTID_DRIVE_MOTOR_LEFT_R, so copy names exactly.
YAVO_TEST_VARIANT(test_tactile_sensor_variant, Test_Tactile_Sensor, TESTID_TACTILE_SENSOR)
YAVO_TEST_VARIANT(test_tilt_sensor_r_variant, test_tilt_sensor_r, TESTID_TILT_SENSOR_R)
YAVO_TEST_VARIANT(test_cutter_r_variant, Test_Cutter_R, TESTID_CUTTER_R)
YAVO_TEST_VARIANT(test_yaw_sensor_r_variant, test_yaw_sensor_r, TESTID_YAW_SENSOR_R)
YAVO_TEST_VARIANT(test_selftest_r_variant, test_selftest_r, TESTID_SELFTEST_R)
YAVO_TEST_VARIANT(test_liftup_r_variant, test_liftup_r, TESTID_LIFTUP_R)
YAVO_TEST_VARIANT(test_lcd_variant, Test_LCD, TESTID_LCD)
YAVO_TEST_VARIANT(test_keypad_r_variant, Test_Keypad_R, TESTID_KEYPAD_R)
YAVO_TEST_VARIANT(test_battery_r_variant, test_battery_r, TESTID_BATTERY_R)
YAVO_TEST_VARIANT(test_drive_motors_left_r_variant, test_drive_motors_left_r, TESTID_DRIVE_MOTOR_LEFT_R)
YAVO_TEST_VARIANT(test_drive_motors_right_r_variant, test_drive_motors_right_r, TESTID_DRIVE_MOTOR_RIGHT_R)
YAVO_TEST_VARIANT(test_clear_error_variant, test_clear_error_ostrel_r, TESTID_CLEAR_ERROR_R)
YAVO_TEST_VARIANT(test_vacuum_variant_Pelix, Test_Vacuum_Pelix, TESTID_VACUUM_PELIX)

#undef YAVO_TEST_VARIANT

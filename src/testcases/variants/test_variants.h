#pragma once

// The per-model variant class of every test id. Each is Test_Variant over its test
// class; a test class that is not part of the program yet (its header, named after
// the class, is absent) has no variant, and VariantFor<id> stays void, so the
// registry leaves that id out. Nothing here changes when a test class arrives.
//
// A test class joins the program by its header alone: one header per class, named
// exactly after it, anywhere under src/testcases (Test_Battery.h for Test_Battery).
// Its constructor takes (Ui::MainWindow*, ALM_Commands*, I_Test_Case_Required*),
// an inspection's (Ui::MainWindow*, I_Test_Case_Required*), and hands
// test_cases::DefaultRecord(its id) to its kind. It implements no SelectVariant
// and has no variant class of its own: the alias below is its variant.

#include "testcases/variants/Test_Variant.h"
#include "yavo_test_classes.h"

template <int Id>
struct VariantFor
{
    using type = void;
};

#define YAVO_TEST_VARIANT(Name, TestClass, Id)                                                     \
    using Name = Test_Variant<TestClass, Id>;                                                      \
    template <>                                                                                    \
    struct VariantFor<Id>                                                                          \
    {                                                                                              \
        using type = Name;                                                                         \
    };

#ifdef YAVO_HAVE_TEST_REMOVEBLADES
#include YAVO_HAVE_TEST_REMOVEBLADES
YAVO_TEST_VARIANT(test_removeblades_variant, Test_RemoveBlades, TESTID_REMOVE_BLADES)
#endif
#ifdef YAVO_HAVE_TEST_VACUUM
#include YAVO_HAVE_TEST_VACUUM
YAVO_TEST_VARIANT(test_vacuum_variant, Test_Vacuum, TESTID_VACUUM)
#endif
#ifdef YAVO_HAVE_TEST_DEADONARRIVAL
#include YAVO_HAVE_TEST_DEADONARRIVAL
YAVO_TEST_VARIANT(test_deadonarrival_variant, Test_DeadOnArrival, TESTID_DEAD_ON_ARRIVAL)
#endif
#ifdef YAVO_HAVE_TEST_CASE_INSPECTION
#include YAVO_HAVE_TEST_CASE_INSPECTION
YAVO_TEST_VARIANT(test_case_inspection_variant, Test_Case_Inspection, TESTID_CASE_INSPECTION)
#endif
#ifdef YAVO_HAVE_TEST_SWITCH_INSPECTION
#include YAVO_HAVE_TEST_SWITCH_INSPECTION
YAVO_TEST_VARIANT(test_switch_inspection_variant, Test_Switch_Inspection, TESTID_SWITCH_INSPECTION)
#endif
#ifdef YAVO_HAVE_TEST_USB_INSPECTION
#include YAVO_HAVE_TEST_USB_INSPECTION
YAVO_TEST_VARIANT(test_usb_inspection_variant, Test_USB_Inspection, TESTID_USB_INSPECTION)
#endif
#ifdef YAVO_HAVE_TEST_HEIGHT_OF_CUT
#include YAVO_HAVE_TEST_HEIGHT_OF_CUT
YAVO_TEST_VARIANT(test_height_of_cut_variant, Test_Height_Of_Cut, TESTID_HEIGHT_OF_CUT)
#endif
#ifdef YAVO_HAVE_TEST_CHECK_CASTOR_WHEELS
#include YAVO_HAVE_TEST_CHECK_CASTOR_WHEELS
YAVO_TEST_VARIANT(test_check_castor_wheels_variant, Test_Check_Castor_Wheels, TESTID_CHECK_CASTOR_WHEELS)
#endif
#ifdef YAVO_HAVE_TEST_WHEEL_INSPECTION
#include YAVO_HAVE_TEST_WHEEL_INSPECTION
YAVO_TEST_VARIANT(test_wheel_inspection_variant, Test_Wheel_Inspection, TESTID_WHEEL_INSPECTION)
#endif
#ifdef YAVO_HAVE_TEST_PROMPTUSERTOCONNECTMOWER
#include YAVO_HAVE_TEST_PROMPTUSERTOCONNECTMOWER
YAVO_TEST_VARIANT(test_promptusertoconnectmower_variant, Test_PromptUserToConnectMower, TESTID_PROMPT_CONNECT_MOWER)
#endif
#ifdef YAVO_HAVE_TEST_LEDS
#include YAVO_HAVE_TEST_LEDS
YAVO_TEST_VARIANT(test_leds_variant, Test_LEDs, TESTID_LEDS)
#endif
#ifdef YAVO_HAVE_TEST_SELFTEST
#include YAVO_HAVE_TEST_SELFTEST
YAVO_TEST_VARIANT(test_selftest_variant, Test_SelfTest, TESTID_SELFTEST)
#endif
#ifdef YAVO_HAVE_TEST_BATTERY
#include YAVO_HAVE_TEST_BATTERY
YAVO_TEST_VARIANT(test_battery_variant, Test_Battery, TESTID_BATTERY)
#endif
#ifdef YAVO_HAVE_TEST_DRIVE_MOTOR_LEFT
#include YAVO_HAVE_TEST_DRIVE_MOTOR_LEFT
YAVO_TEST_VARIANT(test_drive_motor_left_variant, Test_Drive_Motor_Left, TESTID_DRIVE_MOTOR_LEFT)
#endif
#ifdef YAVO_HAVE_TEST_DRIVE_MOTOR_RIGHT
#include YAVO_HAVE_TEST_DRIVE_MOTOR_RIGHT
YAVO_TEST_VARIANT(test_drive_motor_right_variant, Test_Drive_Motor_Right, TESTID_DRIVE_MOTOR_RIGHT)
#endif
#ifdef YAVO_HAVE_TEST_TILT_SENSOR
#include YAVO_HAVE_TEST_TILT_SENSOR
YAVO_TEST_VARIANT(test_tilt_sensor_variant, Test_Tilt_Sensor, TESTID_TILT_SENSOR)
#endif
#ifdef YAVO_HAVE_TEST_CUTTER
#include YAVO_HAVE_TEST_CUTTER
YAVO_TEST_VARIANT(test_cutter_variant, Test_Cutter, TESTID_CUTTER)
#endif
#ifdef YAVO_HAVE_TEST_LIFTUP
#include YAVO_HAVE_TEST_LIFTUP
YAVO_TEST_VARIANT(test_liftup_variant, Test_Liftup, TESTID_LIFTUP)
#endif
#ifdef YAVO_HAVE_TEST_SOUND
#include YAVO_HAVE_TEST_SOUND
YAVO_TEST_VARIANT(test_sound_variant, Test_Sound, TESTID_SOUND)
#endif
#ifdef YAVO_HAVE_TEST_KEYPAD
#include YAVO_HAVE_TEST_KEYPAD
YAVO_TEST_VARIANT(test_keypad_variant, Test_Keypad, TESTID_KEYPAD)
#endif
#ifdef YAVO_HAVE_TEST_STOPBUTTON
#include YAVO_HAVE_TEST_STOPBUTTON
YAVO_TEST_VARIANT(test_stopbutton_variant, Test_StopButton, TESTID_STOP_BUTTON)
#endif
#ifdef YAVO_HAVE_TEST_YAW_SENSOR
#include YAVO_HAVE_TEST_YAW_SENSOR
YAVO_TEST_VARIANT(test_yaw_sensor_variant, Test_Yaw_Sensor, TESTID_YAW_SENSOR)
#endif
#ifdef YAVO_HAVE_TEST_PERIMETER_WIRE
#include YAVO_HAVE_TEST_PERIMETER_WIRE
YAVO_TEST_VARIANT(test_perimeter_wire_variant, Test_Perimeter_Wire, TESTID_PERIMETER_WIRE)
#endif
#ifdef YAVO_HAVE_TEST_CONNECT
#include YAVO_HAVE_TEST_CONNECT
YAVO_TEST_VARIANT(test_connect_variant, Test_Connect, TESTID_CONNECT)
// The second connect-test object is another instance of the same variant.
template <>
struct VariantFor<TESTID_CONNECT_R>
{
    using type = test_connect_variant;
};
#endif
#ifdef YAVO_HAVE_TEST_TACTILE_SENSOR
#include YAVO_HAVE_TEST_TACTILE_SENSOR
YAVO_TEST_VARIANT(test_tactile_sensor_variant, Test_Tactile_Sensor, TESTID_TACTILE_SENSOR)
#endif
#ifdef YAVO_HAVE_TEST_TILT_SENSOR_R
#include YAVO_HAVE_TEST_TILT_SENSOR_R
YAVO_TEST_VARIANT(test_tilt_sensor_r_variant, test_tilt_sensor_r, TESTID_TILT_SENSOR_R)
#endif
#ifdef YAVO_HAVE_TEST_CUTTER_R
#include YAVO_HAVE_TEST_CUTTER_R
YAVO_TEST_VARIANT(test_cutter_r_variant, Test_Cutter_R, TESTID_CUTTER_R)
#endif
#ifdef YAVO_HAVE_TEST_YAW_SENSOR_R
#include YAVO_HAVE_TEST_YAW_SENSOR_R
YAVO_TEST_VARIANT(test_yaw_sensor_r_variant, test_yaw_sensor_r, TESTID_YAW_SENSOR_R)
#endif
#ifdef YAVO_HAVE_TEST_SELFTEST_R
#include YAVO_HAVE_TEST_SELFTEST_R
YAVO_TEST_VARIANT(test_selftest_r_variant, test_selftest_r, TESTID_SELFTEST_R)
#endif
#ifdef YAVO_HAVE_TEST_LIFTUP_R
#include YAVO_HAVE_TEST_LIFTUP_R
YAVO_TEST_VARIANT(test_liftup_r_variant, test_liftup_r, TESTID_LIFTUP_R)
#endif
#ifdef YAVO_HAVE_TEST_LCD
#include YAVO_HAVE_TEST_LCD
YAVO_TEST_VARIANT(test_lcd_variant, Test_LCD, TESTID_LCD)
#endif
#ifdef YAVO_HAVE_TEST_KEYPAD_R
#include YAVO_HAVE_TEST_KEYPAD_R
YAVO_TEST_VARIANT(test_keypad_r_variant, Test_Keypad_R, TESTID_KEYPAD_R)
#endif
#ifdef YAVO_HAVE_TEST_BATTERY_R
#include YAVO_HAVE_TEST_BATTERY_R
YAVO_TEST_VARIANT(test_battery_r_variant, test_battery_r, TESTID_BATTERY_R)
#endif
#ifdef YAVO_HAVE_TEST_DRIVE_MOTORS_LEFT_R
#include YAVO_HAVE_TEST_DRIVE_MOTORS_LEFT_R
YAVO_TEST_VARIANT(test_drive_motors_left_r_variant, test_drive_motors_left_r, TESTID_DRIVE_MOTOR_LEFT_R)
#endif
#ifdef YAVO_HAVE_TEST_DRIVE_MOTORS_RIGHT_R
#include YAVO_HAVE_TEST_DRIVE_MOTORS_RIGHT_R
YAVO_TEST_VARIANT(test_drive_motors_right_r_variant, test_drive_motors_right_r, TESTID_DRIVE_MOTOR_RIGHT_R)
#endif
#ifdef YAVO_HAVE_TEST_CLEAR_ERROR_OSTREL_R
#include YAVO_HAVE_TEST_CLEAR_ERROR_OSTREL_R
YAVO_TEST_VARIANT(test_clear_error_variant, test_clear_error_ostrel_r, TESTID_CLEAR_ERROR_R)
#endif
#ifdef YAVO_HAVE_TEST_VACUUM_PELIX
#include YAVO_HAVE_TEST_VACUUM_PELIX
YAVO_TEST_VARIANT(test_vacuum_variant_Pelix, Test_Vacuum_Pelix, TESTID_VACUUM_PELIX)
#endif

#undef YAVO_TEST_VARIANT

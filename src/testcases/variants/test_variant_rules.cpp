#include "testcases/variants/test_variant_rules.h"

namespace {

using R = E_Variant_Rule;

const Test_Variant_Rule kRules[] = {
    {TESTID_REMOVE_BLADES, TESTID_REMOVE_BLADES, R::TwoFamilies, 0},
    {TESTID_VACUUM, TESTID_VACUUM, R::TwoFamilies, 1},
    {TESTID_DEAD_ON_ARRIVAL, TESTID_DEAD_ON_ARRIVAL, R::TwoFamilies, 2},
    {TESTID_CASE_INSPECTION, TESTID_CASE_INSPECTION, R::TwoFamilies, 3},
    {TESTID_SWITCH_INSPECTION, TESTID_SWITCH_INSPECTION, R::TwoFamilies, 4},
    {TESTID_USB_INSPECTION, TESTID_USB_INSPECTION, R::TwoFamilies, 5},
    {TESTID_HEIGHT_OF_CUT, TESTID_HEIGHT_OF_CUT, R::TwoFamilies, 6},
    {TESTID_CHECK_CASTOR_WHEELS, TESTID_CHECK_CASTOR_WHEELS, R::TwoFamilies, 7},
    {TESTID_WHEEL_INSPECTION, TESTID_WHEEL_INSPECTION, R::TwoFamilies, 8},
    {TESTID_PROMPT_CONNECT_MOWER, TESTID_PROMPT_CONNECT_MOWER, R::TwoFamilies, 9},
    {TESTID_LEDS, TESTID_LEDS, R::TwoFamilies, 10},
    {TESTID_SELFTEST, TESTID_SELFTEST, R::TwoFamilies, 11},
    {TESTID_BATTERY, TESTID_BATTERY, R::FourRecords, 12},
    {TESTID_DRIVE_MOTOR_LEFT, TESTID_DRIVE_MOTOR_LEFT, R::FourRecords, 13},
    {TESTID_DRIVE_MOTOR_RIGHT, TESTID_DRIVE_MOTOR_RIGHT, R::FourRecords, 14},
    {TESTID_TILT_SENSOR, TESTID_TILT_SENSOR, R::TwoFamilies, 15},
    {TESTID_CUTTER, TESTID_CUTTER, R::FourRecords, 16},
    {TESTID_LIFTUP, TESTID_LIFTUP, R::TwoFamilies, 17},
    {TESTID_SOUND, TESTID_SOUND, R::TwoFamilies, 18},
    {TESTID_KEYPAD, TESTID_KEYPAD, R::TwoFamilies, 19},
    {TESTID_STOP_BUTTON, TESTID_STOP_BUTTON, R::TwoFamilies, 20},
    {TESTID_YAW_SENSOR, TESTID_YAW_SENSOR, R::TwoFamilies, 21},
    {TESTID_PERIMETER_WIRE, TESTID_PERIMETER_WIRE, R::TwoFamilies, 22},
    {TESTID_CONNECT, TESTID_CONNECT, R::TwoFamilies, 23},
    {TESTID_TACTILE_SENSOR, TESTID_TACTILE_SENSOR, R::RWithoutCatalogue, -1},
    {TESTID_TILT_SENSOR_R, TESTID_TILT_SENSOR_R, R::R, 29},
    {TESTID_CUTTER_R, TESTID_CUTTER_R, R::R, 30},
    {TESTID_YAW_SENSOR_R, TESTID_YAW_SENSOR_R, R::R, 31},
    {TESTID_SELFTEST_R, TESTID_SELFTEST_R, R::R, 32},
    {TESTID_LIFTUP_R, TESTID_LIFTUP_R, R::R, 33},
    {TESTID_LCD, TESTID_LCD, R::RWithoutCatalogue, -1},
    {TESTID_KEYPAD_R, TESTID_KEYPAD_R, R::R, 35},
    {TESTID_BATTERY_R, TESTID_BATTERY_R, R::R, 36},
    // The second connect-test object: the connect test's records and catalogue entry.
    {TESTID_CONNECT_R, TESTID_CONNECT, R::TwoFamilies, 23},
    {TESTID_DRIVE_MOTOR_LEFT_R, TESTID_DRIVE_MOTOR_LEFT_R, R::R, 38},
    {TESTID_DRIVE_MOTOR_RIGHT_R, TESTID_DRIVE_MOTOR_RIGHT_R, R::R, 39},
    {TESTID_CLEAR_ERROR_R, TESTID_CLEAR_ERROR_R, R::RWithoutCatalogue, -1},
    {TESTID_VACUUM_PELIX, TESTID_VACUUM_PELIX, R::TwoFamilies, 41},
};

} // namespace

namespace test_variant_rules {

const Test_Variant_Rule *RuleOf(int id)
{
    for (const Test_Variant_Rule &rule : kRules) {
        if (rule.id == id)
            return &rule;
    }
    return nullptr;
}

const Test_Variant_Rule *begin()
{
    return std::begin(kRules);
}

const Test_Variant_Rule *end()
{
    return std::end(kRules);
}

E_Model_Group GroupOf(E_Variant_Rule rule, E_ALM_Type type)
{
    switch (rule) {
    case E_Variant_Rule::TwoFamilies:
        switch (type) {
        case ALM_OSTREL_S:
        case ALM_OSTREL_M:
        case ALM_OSTREL_XK30:
        case ALM_OSTREL_SK50:
        case ALM_OSTREL_MK70:
            return E_Model_Group::FirstFamily;
        case ALM_ZARBE_TKV40:
        case ALM_ZARBE_TKV70:
            return E_Model_Group::SecondFamily;
        default:
            return E_Model_Group::None;
        }
    case E_Variant_Rule::FourRecords:
        switch (type) {
        case ALM_OSTREL_S:
        case ALM_OSTREL_XK30:
            return E_Model_Group::S;
        case ALM_OSTREL_M:
        case ALM_OSTREL_SK50:
        case ALM_OSTREL_MK70:
            return E_Model_Group::M;
        case ALM_ZARBE_TKV40:
            return E_Model_Group::TKV40;
        case ALM_ZARBE_TKV70:
            return E_Model_Group::TKV70;
        default:
            return E_Model_Group::None;
        }
    case E_Variant_Rule::R:
    case E_Variant_Rule::RWithoutCatalogue:
        return type == ALM_OSTREL_R ? E_Model_Group::R : E_Model_Group::None;
    }
    return E_Model_Group::None;
}

} // namespace test_variant_rules

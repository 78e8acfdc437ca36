/*
 * Holds the fixed table that ties a test id to its record source, its variant rule and its
 * catalogue entry, and answers lookups on it. RuleOf finds the row for an id, and GroupOf then
 * turns that row's rule and a mower type into the model group whose record applies. begin and end
 * open the same table to range-for loops. Nothing here changes at run time.
 */
#include "testcases/variants/test_variant_rules.h"

namespace {

using R = E_Variant_Rule;

// Row order is visible to callers through begin and end, so a new row goes where its test is to be
// created. An id may appear once only, since RuleOf stops at the first match. Rows with
// RWithoutCatalogue carry kNoCatalogue; the two columns are written separately, so keep them in
// step.
const Test_Variant_Rule kRules[] = {
    {TESTID_REMOVE_BLADES, TESTID_REMOVE_BLADES, R::TwoFamilies, TESTID_REMOVE_BLADES},
    {TESTID_VACUUM, TESTID_VACUUM, R::TwoFamilies, TESTID_VACUUM},
    {TESTID_DEAD_ON_ARRIVAL, TESTID_DEAD_ON_ARRIVAL, R::TwoFamilies, TESTID_DEAD_ON_ARRIVAL},
    {TESTID_CASE_INSPECTION, TESTID_CASE_INSPECTION, R::TwoFamilies, TESTID_CASE_INSPECTION},
    {TESTID_SWITCH_INSPECTION, TESTID_SWITCH_INSPECTION, R::TwoFamilies, TESTID_SWITCH_INSPECTION},
    {TESTID_USB_INSPECTION, TESTID_USB_INSPECTION, R::TwoFamilies, TESTID_USB_INSPECTION},
    {TESTID_HEIGHT_OF_CUT, TESTID_HEIGHT_OF_CUT, R::TwoFamilies, TESTID_HEIGHT_OF_CUT},
    {TESTID_CHECK_CASTOR_WHEELS, TESTID_CHECK_CASTOR_WHEELS, R::TwoFamilies, TESTID_CHECK_CASTOR_WHEELS},
    {TESTID_WHEEL_INSPECTION, TESTID_WHEEL_INSPECTION, R::TwoFamilies, TESTID_WHEEL_INSPECTION},
    {TESTID_PROMPT_CONNECT_MOWER, TESTID_PROMPT_CONNECT_MOWER, R::TwoFamilies, TESTID_PROMPT_CONNECT_MOWER},
    {TESTID_LEDS, TESTID_LEDS, R::TwoFamilies, TESTID_LEDS},
    {TESTID_SELFTEST, TESTID_SELFTEST, R::TwoFamilies, TESTID_SELFTEST},
    {TESTID_BATTERY, TESTID_BATTERY, R::FourRecords, TESTID_BATTERY},
    {TESTID_DRIVE_MOTOR_LEFT, TESTID_DRIVE_MOTOR_LEFT, R::FourRecords, TESTID_DRIVE_MOTOR_LEFT},
    {TESTID_DRIVE_MOTOR_RIGHT, TESTID_DRIVE_MOTOR_RIGHT, R::FourRecords, TESTID_DRIVE_MOTOR_RIGHT},
    {TESTID_TILT_SENSOR, TESTID_TILT_SENSOR, R::TwoFamilies, TESTID_TILT_SENSOR},
    {TESTID_CUTTER, TESTID_CUTTER, R::FourRecords, TESTID_CUTTER},
    {TESTID_LIFTUP, TESTID_LIFTUP, R::TwoFamilies, TESTID_LIFTUP},
    {TESTID_SOUND, TESTID_SOUND, R::TwoFamilies, TESTID_SOUND},
    {TESTID_KEYPAD, TESTID_KEYPAD, R::TwoFamilies, TESTID_KEYPAD},
    {TESTID_STOP_BUTTON, TESTID_STOP_BUTTON, R::TwoFamilies, TESTID_STOP_BUTTON},
    {TESTID_YAW_SENSOR, TESTID_YAW_SENSOR, R::TwoFamilies, TESTID_YAW_SENSOR},
    {TESTID_PERIMETER_WIRE, TESTID_PERIMETER_WIRE, R::TwoFamilies, TESTID_PERIMETER_WIRE},
    {TESTID_CONNECT, TESTID_CONNECT, R::TwoFamilies, TESTID_CONNECT},
    {TESTID_TACTILE_SENSOR, TESTID_TACTILE_SENSOR, R::RWithoutCatalogue, kNoCatalogue},
    {TESTID_TILT_SENSOR_R, TESTID_TILT_SENSOR_R, R::R, TESTID_TILT_SENSOR_R},
    {TESTID_CUTTER_R, TESTID_CUTTER_R, R::R, TESTID_CUTTER_R},
    {TESTID_YAW_SENSOR_R, TESTID_YAW_SENSOR_R, R::R, TESTID_YAW_SENSOR_R},
    {TESTID_SELFTEST_R, TESTID_SELFTEST_R, R::R, TESTID_SELFTEST_R},
    {TESTID_LIFTUP_R, TESTID_LIFTUP_R, R::R, TESTID_LIFTUP_R},
    {TESTID_LCD, TESTID_LCD, R::RWithoutCatalogue, kNoCatalogue},
    {TESTID_KEYPAD_R, TESTID_KEYPAD_R, R::R, TESTID_KEYPAD_R},
    {TESTID_BATTERY_R, TESTID_BATTERY_R, R::R, TESTID_BATTERY_R},
    // The second connect-test object: the connect test's records and catalogue entry.
    {TESTID_CONNECT_R, TESTID_CONNECT, R::TwoFamilies, TESTID_CONNECT},
    {TESTID_DRIVE_MOTOR_LEFT_R, TESTID_DRIVE_MOTOR_LEFT_R, R::R, TESTID_DRIVE_MOTOR_LEFT_R},
    {TESTID_DRIVE_MOTOR_RIGHT_R, TESTID_DRIVE_MOTOR_RIGHT_R, R::R, TESTID_DRIVE_MOTOR_RIGHT_R},
    {TESTID_CLEAR_ERROR_R, TESTID_CLEAR_ERROR_R, R::RWithoutCatalogue, kNoCatalogue},
    {TESTID_VACUUM_PELIX, TESTID_VACUUM_PELIX, R::TwoFamilies, TESTID_VACUUM_PELIX},
};

} // namespace

namespace test_variant_rules {

// Scans the table from the top. The pointer leads into the static table, so it stays valid and the
// caller must not delete it.
const Test_Variant_Rule *RuleOf(int id)
{
    for (const Test_Variant_Rule &rule : kRules) {
        if (rule.id == id)
            return &rule;
    }
    // Callers must test for null before they read the rule.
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

// The rule decides which groups are candidates and the type picks among them. Type 4, for example,
// gives SecondFamily under TwoFamilies, TKV40 under FourRecords and None under R.
E_Model_Group GroupOf(E_Variant_Rule rule, E_ALM_Type type)
{
    using G = E_Model_Group;
    switch (rule) {
    case E_Variant_Rule::TwoFamilies:
        return firstGroupHolding({G::FirstFamily, G::SecondFamily}, type);
    case E_Variant_Rule::FourRecords:
        return firstGroupHolding({G::S, G::M, G::TKV40, G::TKV70}, type);
    case E_Variant_Rule::R:
    // Both R rules choose the same group; they differ only in the catalogue column of the table.
    case E_Variant_Rule::RWithoutCatalogue:
        return firstGroupHolding({G::R}, type);
    }
    // The switch has no default, so a compiler can warn when a new rule is left out.
    return G::None;
}

} // namespace test_variant_rules

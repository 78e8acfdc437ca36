/*
 * Builds one test object per test id from a compile-time table of factories, keeps them in a map
 * by id, and picks the built-in record a test runs with on a given mower type. CreateObjects walks
 * the table and fills the map that Insert and Lookup then work on. The record functions are static
 * and leave that map alone: SelectRecord finds the id's variant rule, takes the record the rule
 * names and lays the catalogue entry over it. The constructor loads the catalogue, and
 * SelectRecord does not trigger that itself.
 */
#include "testcases/test_cases.h"

#include "testcases/variants/BuiltInTestRecords.h"

#include "config/test_catalogue.h"
#include "testcases/Test_Case_Base.h"
#include "testcases/variants/test_variant_rules.h"
#include "testcases/variants/test_variants.h"

#include <QDebug>

#include <array>
#include <type_traits>
#include <utility>

namespace {

using Factory = Test_Case_Base *(*)(Ui::MainWindow *, ALM_Commands *, I_Test_Case_Required *);

// The object of one id. Inspections take no command set; every other test does.
template <int Id>
Test_Case_Base *makeTest(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *op)
{
    using Variant = typename VariantFor<Id>::type;
    // The choice is made at compile time from the variant's constructors, so the branch that does
    // not fit is discarded and need not compile. A variant offering both forms would be made with
    // the two-argument one.
    if constexpr (std::is_constructible_v<Variant, Ui::MainWindow *, I_Test_Case_Required *>) {
        (void)commands;
        return new Variant(form, op);
    } else {
        return new Variant(form, commands, op);
    }
}

struct Creation
{
    int id;
    Factory make;
};

// Each id of the pack is paired with its own makeTest instance, in the order given: ids 3 and 7
// would give {3, &makeTest<3>}, {7, &makeTest<7>}.
template <int... Ids>
constexpr auto creationTable(std::integer_sequence<int, Ids...>)
{
    return std::array<Creation, sizeof...(Ids)>{{{Ids, &makeTest<Ids>}...}};
}

// The registry's creation order.
constexpr auto kCreation = creationTable(std::integer_sequence<int,
    TESTID_REMOVE_BLADES, TESTID_VACUUM, TESTID_DEAD_ON_ARRIVAL, TESTID_CASE_INSPECTION,
    TESTID_SWITCH_INSPECTION, TESTID_USB_INSPECTION, TESTID_HEIGHT_OF_CUT,
    TESTID_CHECK_CASTOR_WHEELS, TESTID_WHEEL_INSPECTION, TESTID_PROMPT_CONNECT_MOWER,
    TESTID_LEDS, TESTID_SELFTEST, TESTID_BATTERY, TESTID_DRIVE_MOTOR_LEFT,
    TESTID_DRIVE_MOTOR_RIGHT, TESTID_TILT_SENSOR, TESTID_CUTTER, TESTID_LIFTUP, TESTID_SOUND,
    TESTID_KEYPAD, TESTID_STOP_BUTTON, TESTID_YAW_SENSOR, TESTID_PERIMETER_WIRE, TESTID_CONNECT,
    TESTID_TACTILE_SENSOR, TESTID_TILT_SENSOR_R, TESTID_CUTTER_R, TESTID_YAW_SENSOR_R,
    TESTID_SELFTEST_R, TESTID_LIFTUP_R, TESTID_LCD, TESTID_KEYPAD_R, TESTID_BATTERY_R,
    TESTID_CONNECT_R, TESTID_DRIVE_MOTOR_LEFT_R, TESTID_DRIVE_MOTOR_RIGHT_R,
    TESTID_CLEAR_ERROR_R, TESTID_VACUUM_PELIX>{});

} // namespace

test_cases *test_cases::Instance()
{
    static test_cases registry;
    return &registry;
}

test_cases::test_cases()
    : QObject(nullptr)
{
    loadTestsConfigs();
}

// The test objects are never deleted: they live as long as the program, and at exit
// their pages may already be gone with the window.
test_cases::~test_cases() = default;

void test_cases::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                               I_Test_Case_Required *operatorInterface)
{
    // The old objects are deleted before the new ones are made, so a pointer obtained earlier from
    // Lookup is invalid after this call.
    if (!m_tests.isEmpty()) {
        qDebug() << "(test_cases) Test objects made again.";
        qDeleteAll(m_tests);
        m_tests.clear();
    }
    for (const Creation &entry : kCreation)
        m_tests.insert(entry.id, entry.make(form, commands, operatorInterface));
}

void test_cases::Insert(int id, Test_Case_Base *test)
{
    // Deleting null does nothing, so a free id needs no special case. The new object must not be
    // the one already registered, since that one is deleted before the map is updated.
    delete m_tests.value(id, nullptr);
    m_tests.insert(id, test);
}

Test_Case_Base *test_cases::Lookup(int id) const
{
    return m_tests.value(id, nullptr);
}

bool test_cases::SelectRecord(E_TestObjectID recordId, E_ALM_Type type, TestRecord *record)
{
    if (!record)
        return false;
    const Test_Variant_Rule *rule = test_variant_rules::RuleOf(recordId);
    const TestRecord *builtIn = rule ? selectTestRecord(rule->recordId, type) : nullptr;
    if (!builtIn) {
        *record = EmptyTestRecord;
        return false;
    }
    *record = *builtIn;
    // A negative catalogueId marks a rule without an overlay. The overlay goes onto the caller's
    // copy, so the built-in record stays unchanged for the next selection.
    if (rule->catalogueId >= 0)
        applyTestConfig(type, rule->catalogueId, record);
    return true;
}

bool test_cases::HasRecordFor(int id, E_ALM_Type type)
{
    const Test_Variant_Rule *rule = test_variant_rules::RuleOf(id);
    return rule && selectTestRecord(rule->recordId, type) != nullptr;
}

TestRecord test_cases::DefaultRecord(int id)
{
    const TestRecord *record = defaultTestRecord(id);
    return record ? *record : EmptyTestRecord;
}

// The test registry and the variants' choice of record: one table over every id and
// the model types 0 to 9, the catalogue overlay, and the objects that exist.

#include "EngineTestSupport.h"

#include <QSet>

#include "testcases/test_cases.h"
#include "testcases/variants/BuiltInTestRecords.h"
#include "testcases/variants/test_variant_rules.h"

using namespace engine_test;

namespace {

// Compares contents, not addresses, because SelectRecord fills a record the caller owns. A field
// added to TestRecord must be added here too, or a difference in it goes unnoticed.
bool sameRecord(const TestRecord &a, const TestRecord &b)
{
    return a.title == b.title && a.picture == b.picture && a.allocatedTime == b.allocatedTime
        && a.steps == b.steps && a.icon1 == b.icon1 && a.icon2 == b.icon2 && a.icon3 == b.icon3
        && a.params == b.params && a.stepPictures == b.stepPictures;
}

// Walks the program's own rule table and holds three answers against each other: the group the
// rule gives, the result of SelectRecord, and HasRecordFor.
TEST(Registry, EveryIdServesExactlyTheTypesOfItsRule)
{
    int checked = 0;
    for (const Test_Variant_Rule *rule = test_variant_rules::begin(); rule != test_variant_rules::end(); ++rule) {
        for (int type = 0; type <= 9; ++type) {
            const auto model = static_cast<E_ALM_Type>(type);
            const bool served = test_variant_rules::GroupOf(rule->rule, model) != E_Model_Group::None;
            // Starts from a filled record on purpose. For a type that is not served, SelectRecord
            // must overwrite it with the empty record; returning false and leaving the old title
            // in place would fail below.
            TestRecord record = makeRecord(QStringLiteral("left over"), 99);
            EXPECT_EQ(test_cases::SelectRecord(rule->id, model, &record), served)
                << "id " << rule->id << " type " << type;
            EXPECT_EQ(test_cases::HasRecordFor(rule->id, model), served) << "id " << rule->id << " type " << type;
            if (!served) {
                EXPECT_TRUE(sameRecord(record, EmptyTestRecord)) << "id " << rule->id << " type " << type;
            } else {
                // A served type must end with a title. The picture is then looked up by recordId
                // rather than id, since the second connect object takes its record from the first
                // one.
                EXPECT_FALSE(record.title.isEmpty()) << "id " << rule->id << " type " << type;
                // Pictures always come from the built-in record, overlay or not.
                EXPECT_EQ(record.picture, selectTestRecord(rule->recordId, type)->picture);
            }
            ++checked;
        }
    }
    // 38 rules times 10 types gives 380 passes. Without this count an empty or shortened rule
    // table would pass, as the loops would simply check less.
    EXPECT_EQ(checked, 38 * 10);
}

// The registry's table as the program defines it, written out independently of the
// rule code: creation order, rule and catalogue entry of every id, and which model
// group each rule gives each type 0 to 9.
TEST(Registry, RulesAndGroupsFollowTheRegistryTable)
{
    using R = E_Variant_Rule;
    struct Row
    {
        E_TestObjectID id;
        R rule;
        int catalogue;
    };
    // Rows are matched with the rule table by position, so the order counts as well as the values.
    // The catalogue column is -1 for the three tests without an entry, and 23 appears twice
    // because both connect objects use the same entry.
    const Row rows[] = {
        {TESTID_REMOVE_BLADES, R::TwoFamilies, 0},       {TESTID_VACUUM, R::TwoFamilies, 1},
        {TESTID_DEAD_ON_ARRIVAL, R::TwoFamilies, 2},     {TESTID_CASE_INSPECTION, R::TwoFamilies, 3},
        {TESTID_SWITCH_INSPECTION, R::TwoFamilies, 4},   {TESTID_USB_INSPECTION, R::TwoFamilies, 5},
        {TESTID_HEIGHT_OF_CUT, R::TwoFamilies, 6},       {TESTID_CHECK_CASTOR_WHEELS, R::TwoFamilies, 7},
        {TESTID_WHEEL_INSPECTION, R::TwoFamilies, 8},    {TESTID_PROMPT_CONNECT_MOWER, R::TwoFamilies, 9},
        {TESTID_LEDS, R::TwoFamilies, 10},               {TESTID_SELFTEST, R::TwoFamilies, 11},
        {TESTID_BATTERY, R::FourRecords, 12},            {TESTID_DRIVE_MOTOR_LEFT, R::FourRecords, 13},
        {TESTID_DRIVE_MOTOR_RIGHT, R::FourRecords, 14},  {TESTID_TILT_SENSOR, R::TwoFamilies, 15},
        {TESTID_CUTTER, R::FourRecords, 16},             {TESTID_LIFTUP, R::TwoFamilies, 17},
        {TESTID_SOUND, R::TwoFamilies, 18},              {TESTID_KEYPAD, R::TwoFamilies, 19},
        {TESTID_STOP_BUTTON, R::TwoFamilies, 20},        {TESTID_YAW_SENSOR, R::TwoFamilies, 21},
        {TESTID_PERIMETER_WIRE, R::TwoFamilies, 22},     {TESTID_CONNECT, R::TwoFamilies, 23},
        {TESTID_TACTILE_SENSOR, R::RWithoutCatalogue, -1}, {TESTID_TILT_SENSOR_R, R::R, 29},
        {TESTID_CUTTER_R, R::R, 30},                     {TESTID_YAW_SENSOR_R, R::R, 31},
        {TESTID_SELFTEST_R, R::R, 32},                   {TESTID_LIFTUP_R, R::R, 33},
        {TESTID_LCD, R::RWithoutCatalogue, -1},          {TESTID_KEYPAD_R, R::R, 35},
        {TESTID_BATTERY_R, R::R, 36},                    {TESTID_CONNECT_R, R::TwoFamilies, 23},
        {TESTID_DRIVE_MOTOR_LEFT_R, R::R, 38},           {TESTID_DRIVE_MOTOR_RIGHT_R, R::R, 39},
        {TESTID_CLEAR_ERROR_R, R::RWithoutCatalogue, -1}, {TESTID_VACUUM_PELIX, R::TwoFamilies, 41},
    };
    // Must hold before the loop: rule advances once for each of the 38 rows, and a shorter table
    // would let it run past the end.
    ASSERT_EQ(test_variant_rules::end() - test_variant_rules::begin(), 38);
    const Test_Variant_Rule *rule = test_variant_rules::begin();
    for (const Row &row : rows) {
        EXPECT_EQ(rule->id, row.id);
        EXPECT_EQ(rule->rule, row.rule) << "id " << row.id;
        EXPECT_EQ(rule->catalogueId, row.catalogue) << "id " << row.id;
        // TESTID_CONNECT_R is the one id that borrows another id's record; the others name
        // themselves.
        EXPECT_EQ(rule->recordId, row.id == TESTID_CONNECT_R ? TESTID_CONNECT : row.id);
        ++rule;
    }
    // The gap from 24 to 27 and the numbers just outside the range have no rule, and RuleOf must
    // say so with null rather than a neighbouring row.
    for (int id : {24, 25, 26, 27, 42, -1})
        EXPECT_EQ(test_variant_rules::RuleOf(id), nullptr) << "id " << id;

    using G = E_Model_Group;
    // The position in the arrays below is the model type. For type 7, twoFamilies gives the first
    // family and fourRecords gives M.
    const G none = G::None, first = G::FirstFamily, second = G::SecondFamily;
    //                          type: 0     1         2         3         4          5          6         7         8         9
    const G twoFamilies[10] = {none, first, none, first, second, second, first, first, first, none};
    // Refines the two families: S and M divide the first one, TKV40 and TKV70 the second. The
    // types without a group, 0, 2 and 9, are the same in both arrays.
    const G fourRecords[10] = {none, G::S, none, G::M, G::TKV40, G::TKV70, G::S, G::M, G::M, none};
    // Serves both R rules. They choose the same group and differ in whether a catalogue entry is
    // laid over the record, which the rows above show as -1.
    const G rModel[10] = {none, none, G::R, none, none, none, none, none, none, none};
    for (int type = 0; type <= 9; ++type) {
        const auto model = static_cast<E_ALM_Type>(type);
        EXPECT_EQ(test_variant_rules::GroupOf(R::TwoFamilies, model), twoFamilies[type]) << "type " << type;
        EXPECT_EQ(test_variant_rules::GroupOf(R::FourRecords, model), fourRecords[type]) << "type " << type;
        EXPECT_EQ(test_variant_rules::GroupOf(R::R, model), rModel[type]) << "type " << type;
        EXPECT_EQ(test_variant_rules::GroupOf(R::RWithoutCatalogue, model), rModel[type]) << "type " << type;
    }
}

TEST(Registry, RTestsWithoutCatalogueKeepTheirBuiltInRecord)
{
    // Being equal in the compared fields to the built-in record shows that no overlay took place
    // for these three tests.
    for (E_TestObjectID id : {TESTID_TACTILE_SENSOR, TESTID_LCD, TESTID_CLEAR_ERROR_R}) {
        TestRecord record;
        ASSERT_TRUE(test_cases::SelectRecord(id, ALM_OSTREL_R, &record));
        EXPECT_TRUE(sameRecord(record, *selectTestRecord(id, ALM_OSTREL_R))) << "id " << id;
    }
    // Fixed values beside the comparison above: that one would still pass if the built-in record
    // itself changed, this one would not.
    TestRecord clearError;
    test_cases::SelectRecord(TESTID_CLEAR_ERROR_R, ALM_OSTREL_R, &clearError);
    EXPECT_EQ(clearError.title, QStringLiteral("Clear error"));
    EXPECT_EQ(clearError.allocatedTime, 25);
}

TEST(Registry, BothConnectObjectsChooseTheSameRecordAndOverlay)
{
    // For ALM_OSTREL_R neither object has a group, so both calls return false and the two records
    // compared are both the empty one. The other models compare served records with their overlay.
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_OSTREL_MK70, ALM_ZARBE_TKV40, ALM_OSTREL_R}) {
        TestRecord first, second;
        EXPECT_EQ(test_cases::SelectRecord(TESTID_CONNECT, type, &first),
                  test_cases::SelectRecord(TESTID_CONNECT_R, type, &second));
        EXPECT_TRUE(sameRecord(first, second)) << "type " << int(type);
    }
}

TEST(Registry, ModelGroupsPickTheirOwnRecordAndASecondChoiceReplacesTheFirst)
{
    TestRecord record;
    // XK30 is served from the group of S and SK50 from the group of M. The same variable is filled
    // twice, so the second choice has to replace what the first one left.
    ASSERT_TRUE(test_cases::SelectRecord(TESTID_BATTERY, ALM_OSTREL_XK30, &record));
    EXPECT_EQ(record.picture, selectTestRecord(TESTID_BATTERY, ALM_OSTREL_S)->picture);
    ASSERT_TRUE(test_cases::SelectRecord(TESTID_BATTERY, ALM_OSTREL_SK50, &record));
    EXPECT_EQ(record.picture, selectTestRecord(TESTID_BATTERY, ALM_OSTREL_M)->picture);

    // once goes straight from empty to the TKV40 choice, while record gets there after the battery
    // records and the S choice. Equal results show that a choice starts from the built-in record
    // and not from what the target held.
    TestRecord once;
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_ZARBE_TKV40, &once);
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_OSTREL_S, &record);
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_ZARBE_TKV40, &record);
    EXPECT_TRUE(sameRecord(record, once)) << "earlier overlays must not accumulate";
}

// The registry as the program's table has it: every id its object of the right kind,
// 38 objects of 37 variant classes (the connect test twice).
TEST_F(EngineTest, RegistryHoldsAnObjectOfItsKindForEveryTestId)
{
    test_cases *registry = test_cases::Instance();
    // Objects are created before the lookups below, which would otherwise have nothing to find.
    // They work on the fixture's ui and op.
    registry->CreateObjects(&ui, nullptr, &op);
    enum Kind { A, I, N };
    const struct {
        E_TestObjectID id;
        Kind kind;
    } table[] = {
        {TESTID_REMOVE_BLADES, N},      {TESTID_VACUUM, N},            {TESTID_DEAD_ON_ARRIVAL, N},
        {TESTID_CASE_INSPECTION, N},    {TESTID_SWITCH_INSPECTION, N}, {TESTID_USB_INSPECTION, N},
        {TESTID_HEIGHT_OF_CUT, N},      {TESTID_CHECK_CASTOR_WHEELS, N}, {TESTID_WHEEL_INSPECTION, N},
        {TESTID_PROMPT_CONNECT_MOWER, I}, {TESTID_LEDS, I},            {TESTID_SELFTEST, A},
        {TESTID_BATTERY, A},            {TESTID_DRIVE_MOTOR_LEFT, I},  {TESTID_DRIVE_MOTOR_RIGHT, I},
        {TESTID_TILT_SENSOR, A},        {TESTID_CUTTER, I},            {TESTID_LIFTUP, A},
        {TESTID_SOUND, I},              {TESTID_KEYPAD, A},            {TESTID_STOP_BUTTON, A},
        {TESTID_YAW_SENSOR, A},         {TESTID_PERIMETER_WIRE, A},    {TESTID_CONNECT, A},
        {TESTID_TACTILE_SENSOR, A},     {TESTID_TILT_SENSOR_R, A},     {TESTID_CUTTER_R, I},
        {TESTID_YAW_SENSOR_R, A},       {TESTID_SELFTEST_R, A},        {TESTID_LIFTUP_R, A},
        {TESTID_LCD, I},                {TESTID_KEYPAD_R, A},          {TESTID_BATTERY_R, A},
        {TESTID_CONNECT_R, A},          {TESTID_DRIVE_MOTOR_LEFT_R, I}, {TESTID_DRIVE_MOTOR_RIGHT_R, I},
        {TESTID_CLEAR_ERROR_R, I},      {TESTID_VACUUM_PELIX, N},
    };
    EXPECT_EQ(registry->ObjectCount(), 38);
    // A set drops repeated pointers. Its size of 38 at the end proves that no two ids share an
    // object, which the registry's own count cannot show.
    QSet<Test_Case_Base *> objects;
    for (const auto &row : table) {
        Test_Case_Base *test = registry->Lookup(row.id);
        ASSERT_NE(test, nullptr) << "id " << row.id;
        objects.insert(test);
        EXPECT_EQ(dynamic_cast<Test_Automatic *>(test) != nullptr, row.kind == A) << "id " << row.id;
        EXPECT_EQ(dynamic_cast<Test_Interactive *>(test) != nullptr, row.kind == I) << "id " << row.id;
        EXPECT_EQ(dynamic_cast<Test_Inspection *>(test) != nullptr, row.kind == N) << "id " << row.id;
        // Every model its rule serves gets a record of the test's own, with its title.
        const Test_Variant_Rule *rule = test_variant_rules::RuleOf(row.id);
        // Stops before rule->rule is read through a null pointer.
        ASSERT_NE(rule, nullptr) << "id " << row.id;
        // Counts through the model enumerators as consecutive numbers from S to MK70. Models
        // outside the rule's groups are skipped, because there the empty record, with its empty
        // title, is the right result.
        for (int type = ALM_OSTREL_S; type <= ALM_OSTREL_MK70; ++type) {
            const auto model = static_cast<E_ALM_Type>(type);
            if (test_variant_rules::GroupOf(rule->rule, model) == E_Model_Group::None)
                continue;
            MowerInfo mower;
            mower.type = model;
            test->SelectVariant(mower);
            EXPECT_FALSE(test->GetUntranslatedTitle().isEmpty()) << "id " << row.id << " type " << type;
        }
    }
    EXPECT_EQ(objects.size(), 38);
    // 25 lies in the gap of unused ids, so the lookup has to give null and not an object of a
    // nearby id.
    EXPECT_EQ(registry->Lookup(25), nullptr);

    // Two objects of the connect test, selected alike.
    Test_Case_Base *connect = registry->Lookup(TESTID_CONNECT);
    Test_Case_Base *connectR = registry->Lookup(TESTID_CONNECT_R);
    // With one object behind both ids the comparisons below would hold trivially, so their being
    // distinct is required first.
    ASSERT_NE(connect, connectR);
    MowerInfo firstFamily;
    firstFamily.type = ALM_OSTREL_SK50;
    connect->SelectVariant(firstFamily);
    connectR->SelectVariant(firstFamily);
    EXPECT_EQ(connect->GetTitle(), QStringLiteral("Connect test"));
    EXPECT_EQ(connectR->GetTitle(), connect->GetTitle());
    EXPECT_EQ(connectR->GetSteps(), connect->GetSteps());
    EXPECT_EQ(connectR->GetAllottedTime(), 120u);

    // Each object's variant follows the model of every display.
    Test_Case_Base *clearError = registry->Lookup(TESTID_CLEAR_ERROR_R);
    MowerInfo mower;
    mower.type = ALM_OSTREL_R;
    clearError->SelectVariant(mower);
    EXPECT_EQ(clearError->GetTitle(), QStringLiteral("Clear error"));
    EXPECT_EQ(clearError->GetAllottedTime(), 25u);
    // The same object now gets a model its rule does not serve. The title and the 25 seconds of
    // the R record must give way to the empty record's blank title and 5 seconds; a variant kept
    // from the previous display would fail here.
    mower.type = ALM_OSTREL_S;
    clearError->SelectVariant(mower);
    EXPECT_TRUE(clearError->GetTitle().isEmpty());
    EXPECT_EQ(clearError->GetAllottedTime(), 5u);
}

} // namespace

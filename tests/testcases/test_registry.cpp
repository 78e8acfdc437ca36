// The test registry and the variants' choice of record: one table over every id and
// the model types 0 to 9, the catalogue overlay, and the objects that exist.

#include "EngineTestSupport.h"

#include "testcases/test_cases.h"
#include "testcases/variants/BuiltInTestRecords.h"
#include "testcases/variants/test_variant_rules.h"

using namespace engine_test;

namespace {

bool sameRecord(const TestRecord &a, const TestRecord &b)
{
    return a.title == b.title && a.picture == b.picture && a.allocatedTime == b.allocatedTime
        && a.steps == b.steps && a.icon1 == b.icon1 && a.icon2 == b.icon2 && a.icon3 == b.icon3
        && a.params == b.params && a.stepPictures == b.stepPictures;
}

TEST(Registry, EveryIdServesExactlyTheTypesOfItsRule)
{
    int checked = 0;
    for (const Test_Variant_Rule *rule = test_variant_rules::begin(); rule != test_variant_rules::end(); ++rule) {
        for (int type = 0; type <= 9; ++type) {
            const auto model = static_cast<E_ALM_Type>(type);
            const bool served = test_variant_rules::GroupOf(rule->rule, model) != E_Model_Group::None;
            TestRecord record = makeRecord(QStringLiteral("left over"), 99);
            EXPECT_EQ(test_cases::SelectRecord(rule->id, model, &record), served)
                << "id " << rule->id << " type " << type;
            EXPECT_EQ(test_cases::HasRecordFor(rule->id, model), served) << "id " << rule->id << " type " << type;
            if (!served) {
                EXPECT_TRUE(sameRecord(record, EmptyTestRecord)) << "id " << rule->id << " type " << type;
            } else {
                EXPECT_FALSE(record.title.isEmpty()) << "id " << rule->id << " type " << type;
                // Pictures always come from the built-in record, overlay or not.
                EXPECT_EQ(record.picture, selectTestRecord(rule->recordId, type)->picture);
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 38 * 10);
}

TEST(Registry, RTestsWithoutCatalogueKeepTheirBuiltInRecord)
{
    for (E_TestObjectID id : {TESTID_TACTILE_SENSOR, TESTID_LCD, TESTID_CLEAR_ERROR_R}) {
        TestRecord record;
        ASSERT_TRUE(test_cases::SelectRecord(id, ALM_OSTREL_R, &record));
        EXPECT_TRUE(sameRecord(record, *selectTestRecord(id, ALM_OSTREL_R))) << "id " << id;
    }
    TestRecord clearError;
    test_cases::SelectRecord(TESTID_CLEAR_ERROR_R, ALM_OSTREL_R, &clearError);
    EXPECT_EQ(clearError.title, QStringLiteral("Clear error"));
    EXPECT_EQ(clearError.allocatedTime, 25);
}

TEST(Registry, BothConnectObjectsChooseTheSameRecordAndOverlay)
{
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
    ASSERT_TRUE(test_cases::SelectRecord(TESTID_BATTERY, ALM_OSTREL_XK30, &record));
    EXPECT_EQ(record.picture, selectTestRecord(TESTID_BATTERY, ALM_OSTREL_S)->picture);
    ASSERT_TRUE(test_cases::SelectRecord(TESTID_BATTERY, ALM_OSTREL_SK50, &record));
    EXPECT_EQ(record.picture, selectTestRecord(TESTID_BATTERY, ALM_OSTREL_M)->picture);

    TestRecord once;
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_ZARBE_TKV40, &once);
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_OSTREL_S, &record);
    test_cases::SelectRecord(TESTID_VACUUM_PELIX, ALM_ZARBE_TKV40, &record);
    EXPECT_TRUE(sameRecord(record, once)) << "earlier overlays must not accumulate";
}

TEST_F(EngineTest, RegistryHoldsAnObjectForEveryTestClassOfTheProgram)
{
    test_cases *registry = test_cases::Instance();
    registry->CreateObjects(&ui, nullptr, &op);
    // The classes built so far; the others are left out until they arrive.
    for (E_TestObjectID id : {TESTID_REMOVE_BLADES, TESTID_VACUUM, TESTID_DEAD_ON_ARRIVAL,
                              TESTID_CASE_INSPECTION, TESTID_SWITCH_INSPECTION, TESTID_USB_INSPECTION,
                              TESTID_HEIGHT_OF_CUT, TESTID_CHECK_CASTOR_WHEELS, TESTID_WHEEL_INSPECTION,
                              TESTID_VACUUM_PELIX})
        EXPECT_NE(dynamic_cast<Test_Inspection *>(registry->Lookup(id)), nullptr) << "id " << id;
    EXPECT_NE(dynamic_cast<Test_Interactive *>(registry->Lookup(TESTID_PROMPT_CONNECT_MOWER)), nullptr);
    EXPECT_NE(dynamic_cast<Test_Interactive *>(registry->Lookup(TESTID_CLEAR_ERROR_R)), nullptr);
    EXPECT_EQ(registry->Lookup(25), nullptr);
    EXPECT_GE(registry->ObjectCount(), 12);
    EXPECT_LE(registry->ObjectCount(), 38);

    // Each object's variant follows the model of every display.
    Test_Case_Base *clearError = registry->Lookup(TESTID_CLEAR_ERROR_R);
    MowerInfo mower;
    mower.type = ALM_OSTREL_R;
    clearError->SelectVariant(mower);
    EXPECT_EQ(clearError->GetTitle(), QStringLiteral("Clear error"));
    EXPECT_EQ(clearError->GetAllottedTime(), 25u);
    mower.type = ALM_OSTREL_S;
    clearError->SelectVariant(mower);
    EXPECT_TRUE(clearError->GetTitle().isEmpty());
    EXPECT_EQ(clearError->GetAllottedTime(), 5u);
}

} // namespace

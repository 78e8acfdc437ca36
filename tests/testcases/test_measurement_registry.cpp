// The battery, cutter and drive-motor tests are objects of the registry under their
// ids, of their kinds, and each model's suite lays them out in the order its table
// gives, on the tab of their position, in both editions.

#include "SuiteTestSupport.h"

#include "testcases/Test_Battery.h"
#include "testcases/Test_Cutter.h"
#include "testcases/Test_Cutter_R.h"
#include "testcases/Test_Drive_Motor_Left.h"
#include "testcases/Test_Drive_Motor_Right.h"
#include "testcases/test_battery_r.h"
#include "testcases/test_drive_motors_left_r.h"
#include "testcases/test_drive_motors_right_r.h"

#include <QTabWidget>

#include <functional>

using namespace engine_test;

namespace {

struct Registered
{
    E_TestObjectID id;
    std::function<bool(Test_Case_Base *)> isItsClass;
    bool automatic;
    const char *title;
    // The model whose suite runs it.
    E_ALM_Type model;
};

template <class T>
bool is(Test_Case_Base *test)
{
    return dynamic_cast<T *>(test) != nullptr;
}

const Registered kRegistered[] = {
    {TESTID_BATTERY, is<Test_Battery>, true, "Battery charging test", ALM_OSTREL_S},
    {TESTID_DRIVE_MOTOR_LEFT, is<Test_Drive_Motor_Left>, false, "Left drive motor test", ALM_OSTREL_M},
    {TESTID_DRIVE_MOTOR_RIGHT, is<Test_Drive_Motor_Right>, false, "Right drive motor test", ALM_ZARBE_TKV40},
    {TESTID_CUTTER, is<Test_Cutter>, false, "Cutter motor test", ALM_ZARBE_TKV70},
    {TESTID_CUTTER_R, is<Test_Cutter_R>, false, "Cutter motor test", ALM_OSTREL_R},
    {TESTID_BATTERY_R, is<test_battery_r>, true, "Battery charging test", ALM_OSTREL_R},
    {TESTID_DRIVE_MOTOR_LEFT_R, is<test_drive_motors_left_r>, false, "Left drive motor test", ALM_OSTREL_R},
    {TESTID_DRIVE_MOTOR_RIGHT_R, is<test_drive_motors_right_r>, false, "Right drive motor test", ALM_OSTREL_R},
};

TEST_F(EngineTest, BatteryCutterAndDriveMotorTestsAreRegisteredWithTheirKindsAndTitles)
{
    test_cases *registry = test_cases::Instance();
    registry->CreateObjects(&ui, nullptr, &op);
    for (const Registered &r : kRegistered) {
        SCOPED_TRACE(r.title);
        Test_Case_Base *test = registry->Lookup(r.id);
        ASSERT_NE(test, nullptr) << "id " << r.id << " has no object";
        EXPECT_TRUE(r.isItsClass(test)) << "id " << r.id;
        EXPECT_EQ(dynamic_cast<Test_Automatic *>(test) != nullptr, r.automatic);
        EXPECT_EQ(dynamic_cast<Test_Interactive *>(test) != nullptr, !r.automatic);
        MowerInfo mower;
        mower.type = r.model;
        test->SelectVariant(mower);
        EXPECT_EQ(test->GetUntranslatedTitle(), QString::fromLatin1(r.title));
    }
}

class MeasurementSuites : public SuiteTest
{
};

// Every model type: the suite's tabs are its order table, every position with its tab
// (a test without a record for the model from the empty record), so these eight stand
// in their table's order; each model's suite holds exactly the ones of its family, on
// the tab of their position.
TEST_F(MeasurementSuites, EachModelsSuiteLaysThemOutInItsTablesOrder)
{
    makeManager();
    for (int type = ALM_OSTREL_S; type <= ALM_OSTREL_MK70; ++type) {
        SCOPED_TRACE(type);
        mower.type = static_cast<E_ALM_Type>(type);
        Test_Suite_Base *suite = manager->SuiteFor(mower.type);
        ASSERT_NE(suite, nullptr);
        pressTest();
        QVector<E_TestObjectID> expected;
        for (E_TestObjectID id : suite->OrderTable()) {
            if (object(id))
                expected << id;
        }
        EXPECT_EQ(suite->PositionMap(), expected);
        const bool rModel = mower.type == ALM_OSTREL_R;
        for (const Registered &r : kRegistered) {
            const bool ofThisFamily = (r.model == ALM_OSTREL_R) == rModel;
            const int position = suite->PositionMap().indexOf(r.id);
            EXPECT_EQ(position >= 0, ofThisFamily) << "id " << r.id;
            if (position < 0)
                continue;
            EXPECT_EQ(tabs()->widget(position), object(r.id)->GetPage());
            EXPECT_EQ(tabs()->tabText(position), QString::fromLatin1(r.title));
        }
    }
}

} // namespace

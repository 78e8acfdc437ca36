/*
 * Sets up the shared R-model drive motor test for the left wheel by handing its base a table of
 * wheel-specific texts and a debounce object.
 */
#include "testcases/test_drive_motors_left_r.h"

#include "testcases/E_TestObjectID.h"

namespace {

const Drive_Wheel kLeftWheel{
    true,
    "test_drive_motors_left_r",
    "Starting: left drive motor test.",
    nullptr,
    nullptr,
    "Left drive wheel",
    "Left drive motor current ",
    0,
    0,
};

// At namespace scope, so its state outlives a test object; the right wheel has its own.
Space_After_Run_Debounce g_debounce;

} // namespace

test_drive_motors_left_r::test_drive_motors_left_r(Ui::MainWindow *form, ALM_Commands *commands,
                                                       I_Test_Case_Required *operatorInterface)
    : Drive_Motor_Test_R(form, commands, operatorInterface, TESTID_DRIVE_MOTOR_LEFT_R, kLeftWheel, g_debounce)
{
}

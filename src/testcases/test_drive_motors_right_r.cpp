/*
 * Sets up the shared R-model drive motor test for the right wheel by handing its base a table of
 * wheel-specific texts and a debounce object.
 */
#include "testcases/test_drive_motors_right_r.h"

#include "testcases/E_TestObjectID.h"

namespace {

const Drive_Wheel kRightWheel{
    false,
    "test_drive_motors_right_r",
    "Starting: right drive motor test.",
    nullptr,
    nullptr,
    "Right drive wheel",
    "Right drive motor current ",
    0,
    0,
};

// Local to this translation unit despite the name it shares with the left wheel's, so the two
// never mix their state.
Space_After_Run_Debounce g_debounce;

} // namespace

test_drive_motors_right_r::test_drive_motors_right_r(Ui::MainWindow *form, ALM_Commands *commands,
                                                       I_Test_Case_Required *operatorInterface)
    : Drive_Motor_Test_R(form, commands, operatorInterface, TESTID_DRIVE_MOTOR_RIGHT_R, kRightWheel, g_debounce)
{
}

/*
 * Supplies the right wheel's data to Drive_Motor_Test: the test id, the table of texts, here with
 * a line for each driving direction, and a debounce object.
 */
#include "testcases/Test_Drive_Motor_Right.h"

#include "languages/E_STRINGID.h"
#include "testcases/E_TestObjectID.h"

namespace {

const Drive_Wheel kRightWheel{
    false,
    "Test_Drive_Motor_Right",
    "Starting: right drive motor test.",
    "Driving right wheel forward.",
    "Driving right wheel backward.",
    "Right drive wheel",
    "Right drive motor current ",
    STRINGID_TC_DRIVEMOTORRIGHT_MOTORNOISE_TITLE,
    STRINGID_TC_DRIVEMOTORRIGHT_MOTORNOISE_CONTENT,
};

// Has internal linkage, so the left wheel's object of the same name is a separate one.
Space_After_Run_Debounce g_debounce;

} // namespace

Test_Drive_Motor_Right::Test_Drive_Motor_Right(Ui::MainWindow *form, ALM_Commands *commands,
                                               I_Test_Case_Required *operatorInterface)
    : Drive_Motor_Test(form, commands, operatorInterface, TESTID_DRIVE_MOTOR_RIGHT, kRightWheel, g_debounce)
{
}

/*
 * Supplies the left wheel's data to Drive_Motor_Test, which holds the test itself. The constructor
 * passes on the test id, the table of texts and a debounce object of static lifetime.
 */
#include "testcases/Test_Drive_Motor_Left.h"

#include "languages/E_STRINGID.h"
#include "testcases/E_TestObjectID.h"

namespace {

// The two null texts stand where the right wheel's table has its driving lines.
const Drive_Wheel kLeftWheel{
    true,
    "Test_Drive_Motor_Left",
    "Starting: left drive motor test.",
    nullptr,
    nullptr,
    "Left drive wheel",
    "Left drive motor current ",
    STRINGID_TC_DRIVEMOTORLEFT_MOTORNOISE_TITLE,
    STRINGID_TC_DRIVEMOTORLEFT_MOTORNOISE_CONTENT,
};

Space_After_Run_Debounce g_debounce;

} // namespace

Test_Drive_Motor_Left::Test_Drive_Motor_Left(Ui::MainWindow *form, ALM_Commands *commands,
                                               I_Test_Case_Required *operatorInterface)
    : Drive_Motor_Test(form, commands, operatorInterface, TESTID_DRIVE_MOTOR_LEFT, kLeftWheel, g_debounce)
{
}

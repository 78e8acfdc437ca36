/*
 * Sets up the shared tilt test to write the translated "Pass" and to give back the busy flag.
 */
#include "testcases/Test_Tilt_Sensor.h"

namespace {

// Must outlive the test object, because the base class keeps a reference to it and not a copy.
const Tilt_Traits kTraits{false, true};

} // namespace

Test_Tilt_Sensor::Test_Tilt_Sensor(Ui::MainWindow *form, ALM_Commands *commands,
                                   I_Test_Case_Required *operatorInterface)
    : Tilt_Test(form, commands, operatorInterface, TESTID_TILT_SENSOR, kTraits)
{
}

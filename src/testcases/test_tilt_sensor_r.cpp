/*
 * Runs the shared tilt test under the R model's id, with this model's traits passed to the base.
 */
#include "testcases/test_tilt_sensor_r.h"

namespace {

const Tilt_Traits kTraits{true, false};

} // namespace

test_tilt_sensor_r::test_tilt_sensor_r(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface)
    : Tilt_Test(form, commands, operatorInterface, TESTID_TILT_SENSOR_R, kTraits)
{
}

#include "testcases/Test_Yaw_Sensor.h"

#include "comms/ALM_Commands.h"

namespace {

const Yaw_Traits kTraits{true, true, false, false};

} // namespace

int Test_Yaw_Sensor::s_startHeading = 0;

Test_Yaw_Sensor::Test_Yaw_Sensor(Ui::MainWindow *form, ALM_Commands *commands,
                                 I_Test_Case_Required *operatorInterface)
    : Yaw_Test(form, commands, operatorInterface, TESTID_YAW_SENSOR, kTraits, s_startHeading)
{
}

int Test_Yaw_Sensor::ReadHeading()
{
    // The read sets every value to 0 first, so a failed read gives the heading 0.
    double values[5] = {};
    double radians = 0.0;
    if (m_commands)
        m_commands->GetImuData(values[0], values[1], values[2], values[3], values[4], radians);
    return WholeDegrees(radians * 180.0 / kPi);
}

#include "testcases/test_yaw_sensor_r.h"

#include "comms/ALM_Commands.h"

namespace {

const Yaw_Traits kTraits{false, false, true, true};

} // namespace

int test_yaw_sensor_r::s_startHeading = 0;

test_yaw_sensor_r::test_yaw_sensor_r(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface)
    : Yaw_Test(form, commands, operatorInterface, TESTID_YAW_SENSOR_R, kTraits, s_startHeading)
{
}

int test_yaw_sensor_r::ReadHeading()
{
    // This read leaves its outputs as they were when it fails; they start at 0 on
    // every tick, so a failed read gives the heading 0, as the inertial unit's read
    // does, and never the heading of an earlier tick.
    int value1 = 0;
    int value2 = 0;
    float radians = 0.0f;
    quint8 value4 = 0;
    if (m_commands)
        m_commands->GetYawDataR(value1, value2, radians, value4);
    return WholeDegrees(static_cast<float>(radians * 180.0 / kPi));
}

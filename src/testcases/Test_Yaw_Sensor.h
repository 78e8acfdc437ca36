#pragma once

#include "testcases/Yaw_Test.h"

// The yaw test of the first and the second family: the heading is the last of the
// inertial unit's six values.
class Test_Yaw_Sensor : public Yaw_Test
{
public:
    Test_Yaw_Sensor(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

protected:
    int ReadHeading() override;

private:
    static int s_startHeading;
};

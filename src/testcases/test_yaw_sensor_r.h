#pragma once

#include "testcases/Yaw_Test.h"

// The R model's yaw test: the heading comes from the R model's own yaw reading.
class test_yaw_sensor_r : public Yaw_Test
{
public:
    test_yaw_sensor_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

protected:
    int ReadHeading() override;

private:
    static int s_startHeading;
};

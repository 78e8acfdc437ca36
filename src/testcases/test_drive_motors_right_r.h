#pragma once

#include "testcases/Drive_Motor_Test_R.h"

// The right drive motor of the R model.
class test_drive_motors_right_r : public Drive_Motor_Test_R
{
public:
    test_drive_motors_right_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

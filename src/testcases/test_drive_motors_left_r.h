#pragma once

#include "testcases/Drive_Motor_Test_R.h"

// The left drive motor of the R model.
class test_drive_motors_left_r : public Drive_Motor_Test_R
{
public:
    test_drive_motors_left_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

#pragma once

#include "testcases/Drive_Motor_Test.h"

// The right drive motor of the S, M and second-family models.
class Test_Drive_Motor_Right : public Drive_Motor_Test
{
public:
    Test_Drive_Motor_Right(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

#pragma once

#include "testcases/Drive_Motor_Test.h"

// The left drive motor of the S, M and second-family models.
class Test_Drive_Motor_Left : public Drive_Motor_Test
{
public:
    Test_Drive_Motor_Left(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

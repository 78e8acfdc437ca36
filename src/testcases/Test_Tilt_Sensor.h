#pragma once

#include "testcases/Tilt_Test.h"

// The tilt test of the first and the second family.
class Test_Tilt_Sensor : public Tilt_Test
{
public:
    Test_Tilt_Sensor(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

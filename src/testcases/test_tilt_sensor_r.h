#pragma once

#include "testcases/Tilt_Test.h"

// The R model's tilt test: its verdicts are the capital "PASS" in every language.
class test_tilt_sensor_r : public Tilt_Test
{
public:
    test_tilt_sensor_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
};

#pragma once

#include "testcases/Test_Automatic.h"

// The R model's self test: three questions to the mower on three successive ticks;
// it passes only when all three answers are good and stops at the first bad one.
class test_selftest_r : public Test_Automatic
{
public:
    test_selftest_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;

private:
    int m_step = 0;
};

#pragma once

#include "testcases/Test_Interactive.h"

// The buzzer check: the mower sounds its buzzer for as long as the operator holds
// SPACE, and the operator then judges what was heard with P or F (or the buttons).
class Test_Sound : public Test_Interactive
{
public:
    Test_Sound(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void StopActuators() override;

private:
    enum Step { WaitForSpace, Sounding, WaitForVerdict };
    int m_step = WaitForSpace;
};

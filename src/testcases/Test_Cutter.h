#pragma once

#include "testcases/Cutter_Motor_Test.h"

// The cutter motor of the S, M and second-family models at one speed while the
// operator holds SPACE: after the settle time the current must stay in its window,
// lifting the front or letting go of SPACE stops it at once, and at the end the
// operator says whether it was noisy.
class Test_Cutter : public Cutter_Motor_Test
{
public:
    Test_Cutter(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    void StepOwnWork() override;
    enum Step { WAIT_SPACE = 0, RUNNING = 1, STOPPED = 2 };

    void StepRun();
    bool FrontLifted();
};

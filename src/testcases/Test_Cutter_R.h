#pragma once

#include "testcases/Cutter_Motor_Test.h"

// The cutter motor of the R model while the operator holds SPACE: a low speed for the
// first half of the run, a high speed for the second, the current window in both, then
// the noise question.
class Test_Cutter_R : public Cutter_Motor_Test
{
public:
    Test_Cutter_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    void StepOwnWork() override;
    enum Step { WAIT_SPACE = 0, LOW_SPEED = 1, HIGH_SPEED = 2, NOISE_QUESTION = 3, DONE = 4 };

    void StepRun(bool highSpeed);
    void AskNoise();
};

#pragma once

#include "testcases/Drive_Wheel.h"
#include "testcases/Motor_Test.h"

// One drive wheel of the R model, forwards while the operator holds SPACE: the
// request is repeated on every tick of the run, the run's length is judged, then the
// operator says whether the motor was noisy.
class Drive_Motor_Test_R : public Motor_Test
{
public:
    void StartTest() override;
    void StepTest() override;
    void WriteReportLine(ServiceReport *report) override;

protected:
    Drive_Motor_Test_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                       int recordId, const Drive_Wheel &wheel, Space_After_Run_Debounce &debounce);

    bool SendStop() override;

private:
    enum Step { WAIT_SPACE = 0, RUNNING = 1, NOISE_QUESTION = 2, STOPPED = 3 };

    void StepRun();
    void EndRun(bool passed);
    void AskNoise();
    void DriveWheel();

    const Drive_Wheel &m_wheel;
};

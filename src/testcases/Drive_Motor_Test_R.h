#pragma once

#include "testcases/Drive_Wheel.h"
#include "testcases/Motor_Guard.h"
#include "testcases/Space_Debounce.h"
#include "testcases/Test_Interactive.h"

#include <QElapsedTimer>

// One drive wheel of the R model, forwards while the operator holds SPACE: the
// request is repeated on every tick of the run, the run's length is judged, then the
// operator says whether the motor was noisy. Every way out of the run stops the wheel.
class Drive_Motor_Test_R : public Test_Interactive
{
public:
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;
    void AbandonTest() override;

protected:
    Drive_Motor_Test_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                       int recordId, const Drive_Wheel &wheel, Space_Debounce &debounce);

private:
    enum Step { WAIT_SPACE = 0, RUNNING = 1, NOISE_QUESTION = 2, STOPPED = 3 };

    void StepRun();
    void AskNoise();
    void DriveWheel(quint16 speed);

    I_Test_Case_Required *m_wheelOperator;
    int m_step = WAIT_SPACE;
    QElapsedTimer m_windowTimer;
    bool m_noisy = false;
    const Drive_Wheel &m_wheel;
    Space_Debounce &m_debounce;
    Motor_Guard m_motor;
};

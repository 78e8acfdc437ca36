#pragma once

#include "testcases/Drive_Wheel.h"
#include "testcases/Motor_Guard.h"
#include "testcases/Space_Debounce.h"
#include "testcases/Test_Interactive.h"
#include "testcases/Test_Readout.h"

#include <QElapsedTimer>

// One drive wheel of a jacked-up S, M or second-family mower, forwards and then in
// reverse, each while the operator holds SPACE: each run must last within its limits
// with its average current in a window, the mower must not be lifted meanwhile, and
// the operator says at the end whether the motor was noisy. Every way out of a run
// stops the wheel; a release of SPACE ends a run at once.
class Drive_Motor_Test : public Test_Interactive
{
public:
    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;
    void AbandonTest() override;

protected:
    Drive_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                     int recordId, const Drive_Wheel &wheel, Space_Debounce &debounce);

private:
    enum Step { WAIT_FORWARD = 0, FORWARD = 1, WAIT_REVERSE = 2, REVERSE = 3, NOISE_QUESTION = 4, STOPPED = 5 };
    static constexpr int kRingSize = 10;

    void PlaceReadout();
    void StartRun(bool forward);
    void StepRun(bool forward);
    void EndRun(bool forward);
    bool RunPasses(qint64 elapsedMs) const;
    bool IsMowerLifted();
    void Sample();
    void AskNoise();
    void StopWheel(bool forward);
    void FailRun(const char *prefix);

    I_Test_Case_Required *m_wheelOperator;
    int m_step = WAIT_FORWARD;
    QElapsedTimer m_windowTimer;
    bool m_noisy = false;
    Test_Readout m_currentField;
    int m_ring[kRingSize] = {};
    int m_ringIndex = 0;
    int m_averageCurrent = 0;
    int m_sampleCount = 0;
    const Drive_Wheel &m_wheel;
    Space_Debounce &m_debounce;
    Motor_Guard m_motor;
    bool m_setBusy = false;
};

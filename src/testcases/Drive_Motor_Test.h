#pragma once

#include "testcases/Drive_Wheel.h"
#include "testcases/Motor_Test.h"
#include "testcases/Test_Readout.h"

// One drive wheel of a jacked-up S, M or second-family mower, forwards and then in
// reverse, each while the operator holds SPACE: each run must last within its limits
// with its average current in a window, the mower must not be lifted meanwhile, and
// the operator says at the end whether the motor was noisy. A release of SPACE ends a
// run at once.
class Drive_Motor_Test : public Motor_Test
{
public:
    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;
    void WriteReportLine(ServiceReport *report) override;

protected:
    Drive_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                     int recordId, const Drive_Wheel &wheel, Space_After_Run_Debounce &debounce);

    bool SendStop() override;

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

    Test_Readout m_currentField;
    int m_ring[kRingSize] = {};
    int m_ringIndex = 0;
    int m_averageCurrent = 0;
    int m_sampleCount = 0;
    const Drive_Wheel &m_wheel;
};

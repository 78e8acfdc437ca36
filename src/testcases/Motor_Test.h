#pragma once

#include "testcases/Motor_Guard.h"
#include "testcases/Space_After_Run_Debounce.h"
#include "testcases/Test_Interactive.h"

#include <QElapsedTimer>

// What the cutter and drive-motor tests share: a motor that turns while the operator
// holds SPACE, the class's SPACE debounce, the guard through which every way out of a
// run stops the motor, the window's busy flag, and the noise answer.
class Motor_Test : public Test_Interactive
{
public:
    E_Test_Result FinishTest() override;
    // Stops a motor that may still turn and ends a run in progress.
    void AbandonTest() override;

protected:
    // debounce is the class's own; stoppedStep is the step a run ends in.
    Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface, int recordId,
               Space_After_Run_Debounce &debounce, const char *className, const char *motorName, int stoppedStep);

    // The request that stops the motor; true when the mower confirmed it.
    virtual bool SendStop() = 0;
    void StopMotor();
    // A start request goes out: from now on the motor may turn, even if its answer is
    // lost on the way back.
    void MotorStarted() { m_motor.Started(); }

    // The common start: keys cleared, step 0, no noise answer yet, and a stop the
    // mower could not be told before (the link was gone) sent now.
    void StartMotorTest();
    // The end of a tick of the tests that do their own work first: the debounce counts
    // down, the base judges the time, and a run the time-out ends stops on this tick.
    void EndTick();
    // True, with a log line, when the link is gone while the motor should turn: the
    // run cannot go on without it.
    bool LinkLost();
    void TakeNoiseAnswer(bool answeredNo);
    // The window's busy flag, held from the first run until the test is finished.
    void HoldWindow();
    void ReleaseWindow();

    I_Test_Case_Required *m_motorOperator;
    int m_step = 0;
    QElapsedTimer m_windowTimer;
    bool m_noisy = false;
    Space_After_Run_Debounce &m_debounce;
    Motor_Guard m_motor;

private:
    const QString m_className;
    const QString m_motorName;
    const int m_stoppedStep;
    bool m_holdingWindow = false;
};

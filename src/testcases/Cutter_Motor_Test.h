#pragma once

#include "testcases/Motor_Test.h"
#include "testcases/Test_Readout.h"

#include <QPointer>

class QProgressBar;

// What the two cutter tests share: the page's run progress and current read-out, the
// start on SPACE, the reading and judging of the motor current, the ways a run ends,
// and the report line.
class Cutter_Motor_Test : public Motor_Test
{
public:
    void BuildPage() override;
    void StartTest() override;
    // A tick of both cutter tests: the time-out is judged first, so a run that ran out
    // of time stops on this tick; then the test's own work; the debounce counts down last.
    void StepTest() override;
    void WriteReportLine(ServiceReport *report) override;

protected:
    Cutter_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                      int recordId, Space_After_Run_Debounce &debounce, int stoppedStep, const char *className);

    bool SendStop() override;
    // The test's own work in a tick, by its step.
    virtual void StepOwnWork() = 0;
    // In the step that waits for SPACE: the motor is told to start at the speed when
    // SPACE is pressed and the debounce allows it, never on a test already decided (its
    // time-out is judged first). Returns whether the request went out; *accepted says
    // whether the mower acknowledged it.
    bool StartOnSpace(quint16 speed, bool *accepted);
    // The progress of the run, then one current reading: shown, and from the settle
    // time on judged against p1..p2 (a failed read gives 0, which fails). A link that
    // is gone fails the run at once.
    void ReadAndJudgeCurrent();
    // SPACE released during the run: the run is aborted.
    bool AbortedBySpace();
    // A current out of its window, a lift, the time-out, the link gone.
    void StopOnFailure();
    qint32 ElapsedMs() const { return static_cast<qint32>(m_windowTimer.elapsed()); }

    int m_motorCurrent = 0;

private:
    void PlaceWidgets();
    void ClearReadouts();

    Test_Readout m_currentField;
    QPointer<QProgressBar> m_runProgress;
    const int m_stoppedStep;
    const int m_progressMaximum;
};

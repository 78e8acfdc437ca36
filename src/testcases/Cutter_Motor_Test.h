#pragma once

#include "testcases/Motor_Guard.h"
#include "testcases/Space_Debounce.h"
#include "testcases/Test_Interactive.h"
#include "testcases/Test_Readout.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressBar;

// What the two cutter tests share: the page's run progress and current read-out, the
// start, the reading and judging of the motor current, the stop and the report line.
// The motor runs while the operator holds SPACE; every way out of a run stops it.
class Cutter_Motor_Test : public Test_Interactive
{
public:
    void BuildPage() override;
    void StartTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;
    void AbandonTest() override;

protected:
    // recordId names the built-in record; debounce is the class's own; stoppedStep is
    // the step a run ends in.
    Cutter_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                      int recordId, Space_Debounce &debounce, int stoppedStep, const char *className);

    // In the step that waits for SPACE: starts the motor at the speed when SPACE is
    // pressed and the debounce allows it, never on a test already decided (the time-out
    // is judged first). Returns whether the start request went out; *accepted tells
    // whether the mower acknowledged it.
    bool StartOnSpace(quint16 speed, bool *accepted);
    // The progress of the run, then one current reading: shown, and from the settle
    // time on judged against p1..p2 (a failed read gives 0, which fails).
    void ReadAndJudgeCurrent();
    // SPACE released during the run: the run is aborted.
    bool AbortedBySpace();
    // Stops the motor and ends the run on a failure (a current out of its window, a
    // lift, the time-out, the link gone).
    void StopOnFailure();
    void StopMotor();
    bool RunWithoutLink();
    qint32 ElapsedMs() const { return static_cast<qint32>(m_windowTimer.elapsed()); }

    I_Test_Case_Required *m_cutterOperator;
    Test_Readout m_currentField;
    QPointer<QProgressBar> m_runProgress;
    QElapsedTimer m_windowTimer;
    bool m_noisy = false;
    int m_step = 0;
    int m_motorCurrent = 0;
    Space_Debounce &m_debounce;
    Motor_Guard m_motor;

private:
    void PlaceWidgets();

    const QString m_className;
    const int m_stoppedStep;
    const int m_progressMaximum;
};

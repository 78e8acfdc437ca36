/*
 * Supplies the shared part of a cutter motor test: starting the motor on SPACE, reading and
 * judging its current, and stopping it. The derived class chooses among these helpers in
 * StepOwnWork. ReadAndJudgeCurrent only records a failure in m_result and leaves the motor
 * running, so the caller has to act on it. It also needs m_windowTimer to have been started,
 * because progress and settle time are taken from it.
 */
#include "testcases/Cutter_Motor_Test.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"

#include <QDebug>
#include <QGridLayout>
#include <QProgressBar>

// A run time of 5000 ms gives a progress range of 0 to 50. The maximum is fixed here and does not
// follow later changes of m_params.
Cutter_Motor_Test::Cutter_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface, int recordId,
                                     Space_After_Run_Debounce &debounce, int stoppedStep, const char *className)
    : Motor_Test(form, commands, operatorInterface, recordId, debounce, className, "cutter motor", stoppedStep)
    , m_stoppedStep(stoppedStep)
    // The run progress counts tenths of a second up to the run time of the record the
    // test is made with.
    , m_progressMaximum(m_params[4] / 100)
{
    PlaceWidgets();
}

void Cutter_Motor_Test::PlaceWidgets()
{
    QWidget *page = GetPage();
    // The QPointer turns null by itself when the bar is deleted, for instance along with its page,
    // so a new bar is made then; an existing one is only placed again.
    if (!m_runProgress) {
        m_runProgress = new QProgressBar(page);
        m_runProgress->setObjectName(QStringLiteral("runProgress"));
        m_runProgress->setRange(0, m_progressMaximum);
    }
    m_pageGrid->addWidget(m_runProgress, 6, 4);
    m_currentField.Place(page, m_pageGrid, 6, -1, 6, QStringLiteral("motorCurrent"));
}

void Cutter_Motor_Test::BuildPage()
{
    Motor_Test::BuildPage();
    PlaceWidgets();
    ClearReadouts();
}

// What an earlier run measured is not shown on a page built or started again.
void Cutter_Motor_Test::ClearReadouts()
{
    m_runProgress->setValue(0);
    m_currentField.Clear();
}

void Cutter_Motor_Test::StartTest()
{
    qDebug() << "Starting: Cutter motor test.";
    // Has to come before ClearReadouts, which uses m_runProgress without a null check.
    PlaceWidgets();
    ClearReadouts();
    StartMotorTest();
    m_result = RESULT_UNDECIDED;
    m_motorCurrent = 0;
    AppendSteps(0, 4);
}

void Cutter_Motor_Test::StepTest()
{
    Test_Interactive::StepTest();
    StepOwnWork();
    m_debounce.Tick();
}

bool Cutter_Motor_Test::SendStop()
{
    return m_commands->SetCutterSpeed(0);
}

bool Cutter_Motor_Test::StartOnSpace(quint16 speed, bool *accepted)
{
    if (!m_debounce.TakeStartPress(m_motorOperator) || m_state != TEST_RUNNING)
        return false;
    MotorStarted();
    const bool acked = m_commands->SetCutterSpeed(speed);
    if (accepted)
        *accepted = acked;
    // True even when the mower did not acknowledge the command; that is told only through
    // accepted.
    return true;
}

void Cutter_Motor_Test::ReadAndJudgeCurrent()
{
    if (LinkLost()) {
        m_result = RESULT_FAIL;
        return;
    }
    const qint32 elapsed = ElapsedMs();
    m_runProgress->setValue(elapsed / 100);
    quint16 current = 0;
    qint16 value2 = 0;
    quint8 value3 = 0;
    quint8 value4 = 0;
    m_commands->GetCutterStatus(current, value2, value3, value4);
    m_currentField.Show(QStringLiteral("%1 mA").arg(current));
    // With a settle time of 1000 ms, a reading at 999 ms is shown but neither judged nor kept for
    // the report.
    if (elapsed < m_params[3]) {
        qDebug() << "Waiting for cutter motor to settle.";
        return;
    }
    qDebug() << "Checking cutter motor current.";
    m_motorCurrent = current;
    // Both limits are allowed values: with 500 and 2000, a current of 2000 passes and 2001 fails.
    // A good reading leaves m_result alone, so it cannot undo an earlier failure.
    if (m_motorCurrent < m_params[1] || m_motorCurrent > m_params[2]) {
        m_result = RESULT_FAIL;
        qDebug().noquote().nospace() << "Cutter motor current fail." << m_motorCurrent << " Min= " << m_params[1]
                                     << "Max= " << m_params[2];
    }
}

bool Cutter_Motor_Test::AbortedBySpace()
{
    if (!m_motorOperator->TakeSpaceReleased())
        return false;
    m_debounce.Arm();
    m_result = RESULT_FAIL;
    StopMotor();
    qDebug() << "Stopping cutter motor - test aborted.";
    SlotSetTestFailed();
    m_step = m_stoppedStep;
    return true;
}

void Cutter_Motor_Test::StopOnFailure()
{
    StopMotor();
    qDebug() << "Stopping cutter motor - test fail.";
    m_step = m_stoppedStep;
    SlotSetTestFailed();
}

void Cutter_Motor_Test::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    report->WriteLine(
        ReportLine({{QStringLiteral("CutterMotorCurrent"), QString::number(m_motorCurrent)},
                    {QStringLiteral("CutterMotorNoisy"), m_noisy ? QStringLiteral("Yes") : QStringLiteral("No")}}));
}

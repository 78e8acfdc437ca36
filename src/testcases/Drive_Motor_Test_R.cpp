/*
 * Drives one wheel forwards while SPACE is held, judges how long the run lasted but not its
 * current, and then asks about noise. StepTest leads from the wait for SPACE into the run, and
 * EndRun goes on to the noise question after a pass or to STOPPED after a failure. DriveWheel
 * serves both the start and the later ticks of the run.
 */
#include "testcases/Drive_Motor_Test_R.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/Test_Message_Boxes.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QTextEdit>

Drive_Motor_Test_R::Drive_Motor_Test_R(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface, int recordId,
                                       const Drive_Wheel &wheel, Space_After_Run_Debounce &debounce)
    : Motor_Test(form, commands, operatorInterface, recordId, debounce, wheel.className, wheel.MotorName(), STOPPED)
    , m_wheel(wheel)
{
}

void Drive_Motor_Test_R::StartTest()
{
    qDebug() << m_wheel.startLog;
    StartMotorTest();
    AppendSteps(0, 5);
}

bool Drive_Motor_Test_R::SendStop()
{
    return m_wheel.Stop(m_commands);
}

void Drive_Motor_Test_R::StepTest()
{
    switch (m_step) {
    case WAIT_SPACE:
        if (m_debounce.TakeStartPress(m_motorOperator)) {
            m_debounce.Arm();
            DriveWheel();
            m_windowTimer.start();
            m_step = RUNNING;
        }
        break;
    case RUNNING:
        StepRun();
        break;
    case NOISE_QUESTION:
        AskNoise();
        break;
    case STOPPED:
        StopMotor();
        break;
    default:
        break;
    }
    EndTick();
}

void Drive_Motor_Test_R::StepRun()
{
    // Checked first, so a lost link fails the run even if SPACE is released on the same tick.
    if (LinkLost()) {
        EndRun(false);
        return;
    }
    if (m_motorOperator->TakeSpaceReleased() || m_windowTimer.elapsed() > m_params[2]) {
        m_debounce.Arm();
        const qint64 elapsed = m_windowTimer.elapsed();
        qDebug().noquote().nospace() << m_wheel.runLog << " forwards elapsed time = " << elapsed;
        // With limits of 3000 and 6000, 4500 ms passes and 2999 ms fails. A run ended by its time
        // limit has lasted longer than m_params[2], so it can pass only if m_params[4] is greater
        // than that.
        EndRun(m_params[3] <= elapsed && elapsed <= m_params[4]);
        return;
    }
    // The mower turns the wheel only while it keeps being told to.
    DriveWheel();
}

void Drive_Motor_Test_R::EndRun(bool passed)
{
    if (passed) {
        m_step = NOISE_QUESTION;
        // Replaces the whole text of the pane, so the noise verdict appended later lands on the
        // line below this one.
        m_resultsPane->setPlainText(QStringLiteral("\n\n\n\n\nPASS"));
    } else {
        SlotSetTestFailed();
        m_step = STOPPED;
        m_resultsPane->setPlainText(QStringLiteral("\n\n\n\n\nFAIL"));
    }
    StopMotor();
}

void Drive_Motor_Test_R::AskNoise()
{
    // The keyboard is given up while the box is open, so that it can be answered by key, and
    // grabbed again afterwards.
    m_motorOperator->ReleaseKeyboard();
    const bool quiet = Test_Message_Boxes::StandardQuestionAnsweredNo(
        m_form ? m_form->centralWidget : nullptr, QStringLiteral("Noise check."),
        QStringLiteral("Is the drive motor noisy?."));
    m_resultsPane->append(quiet ? QStringLiteral("PASS") : QStringLiteral("FAIL"));
    TakeNoiseAnswer(quiet);
    m_motorOperator->GrabKeyboard();
    m_step = STOPPED;
}

void Drive_Motor_Test_R::DriveWheel()
{
    MotorStarted();
    m_wheel.Drive(m_commands, static_cast<quint16>(m_params[0]), true);
}

void Drive_Motor_Test_R::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    // Noise is written as a verdict here: PASS means that the motor was not noisy.
    report->WriteLine(BlankBeforeEnd(
        ReportLine({{QStringLiteral("MotorNoisy"), m_noisy ? QStringLiteral("FAIL") : QStringLiteral("PASS")}})));
}

#include "testcases/Drive_Motor_Test_R.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/Test_Message_Boxes.h"
#include "testcases/test_cases.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QTextEdit>

Drive_Motor_Test_R::Drive_Motor_Test_R(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface, int recordId,
                                       const Drive_Wheel &wheel, Space_Debounce &debounce)
    : Test_Interactive(form, commands, test_cases::DefaultRecord(recordId), operatorInterface)
    , m_wheelOperator(operatorInterface)
    , m_wheel(wheel)
    , m_debounce(debounce)
    , m_motor(wheel.className, wheel.left ? "left wheel" : "right wheel", operatorInterface)
{
}

void Drive_Motor_Test_R::StartTest()
{
    qDebug() << m_wheel.startLog;
    Test_Interactive::StartTest();
    m_step = WAIT_SPACE;
    m_wheelOperator->ClearKeys();
    m_debounce.Reset();
    m_noisy = false;
    // A stop the mower could not be told before (the link was gone) is sent now.
    m_motor.StopIfRunning([this] { return m_wheel.Drive(m_commands, 0, true); });
    m_stepsPane->clear();
    AppendSteps(0, 5);
}

void Drive_Motor_Test_R::StepTest()
{
    switch (m_step) {
    case WAIT_SPACE:
        if (m_debounce.TakeStartPress(m_wheelOperator)) {
            m_debounce.Arm();
            DriveWheel(static_cast<quint16>(m_params[0]));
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
        DriveWheel(0);
        break;
    default:
        break;
    }
    m_debounce.Tick();
    Test_Interactive::StepTest();
    // A run the time-out ends is stopped on the same tick.
    if (m_state == TEST_COMPLETE && m_motor.MayBeRunning())
        DriveWheel(0);
}

void Drive_Motor_Test_R::StepRun()
{
    if (!m_wheelOperator->IsMowerConnected()) {
        qDebug().noquote() << QStringLiteral("(%1) The link to the mower is gone while the wheel turns.")
                                  .arg(QString::fromLatin1(m_wheel.className));
        SlotSetTestFailed();
        m_step = STOPPED;
        m_resultsPane->setPlainText(QStringLiteral("\n\n\n\n\nFAIL"));
        DriveWheel(0);
        return;
    }
    if (m_wheelOperator->TakeSpaceReleased() || m_windowTimer.elapsed() > m_params[2]) {
        m_debounce.Arm();
        const qint64 elapsed = m_windowTimer.elapsed();
        qDebug().noquote().nospace() << m_wheel.runLog << " forwards elapsed time = " << elapsed;
        if (m_params[3] <= elapsed && elapsed <= m_params[4]) {
            m_step = NOISE_QUESTION;
            m_resultsPane->setPlainText(QStringLiteral("\n\n\n\n\nPASS"));
        } else {
            SlotSetTestFailed();
            m_step = STOPPED;
            m_resultsPane->setPlainText(QStringLiteral("\n\n\n\n\nFAIL"));
        }
        DriveWheel(0);
        return;
    }
    // The mower turns the wheel only while it keeps being told to.
    DriveWheel(static_cast<quint16>(m_params[0]));
}

void Drive_Motor_Test_R::AskNoise()
{
    m_wheelOperator->ReleaseKeyboard();
    if (Test_Message_Boxes::StandardQuestionAnsweredNo(m_form ? m_form->centralWidget : nullptr,
                                                       QStringLiteral("Noise check."),
                                                       QStringLiteral("Is the drive motor noisy?."))) {
        SlotSetTestPassed();
        m_resultsPane->append(QStringLiteral("PASS"));
        m_noisy = false;
    } else {
        m_resultsPane->append(QStringLiteral("FAIL"));
        SlotSetTestFailed();
        m_noisy = true;
    }
    m_wheelOperator->GrabKeyboard();
    m_step = STOPPED;
}

void Drive_Motor_Test_R::DriveWheel(quint16 speed)
{
    if (speed == 0) {
        m_motor.Stop([this] { return m_wheel.Drive(m_commands, 0, true); });
        return;
    }
    m_motor.Started();
    m_wheel.Drive(m_commands, speed, true);
}

E_Test_Result Drive_Motor_Test_R::FinishTest()
{
    DriveWheel(0);
    return Test_Interactive::FinishTest();
}

void Drive_Motor_Test_R::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    report->WriteLine(Drive_Wheel::ReportLine(
        {{QStringLiteral("Name"), m_untranslatedTitle},
         {QStringLiteral("MotorNoisy"), m_noisy ? QStringLiteral("FAIL") : QStringLiteral("PASS")},
         {QStringLiteral("Result"), m_result == RESULT_PASS ? QStringLiteral("PASS") : QStringLiteral("FAIL")}}));
}

void Drive_Motor_Test_R::AbandonTest()
{
    m_motor.StopIfRunning([this] { return m_wheel.Drive(m_commands, 0, true); });
    if (m_state == TEST_RUNNING && m_step != WAIT_SPACE && m_step != STOPPED) {
        m_step = STOPPED;
        SlotSetTestFailed();
    }
}

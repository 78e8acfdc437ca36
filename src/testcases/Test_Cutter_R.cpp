#include "testcases/Test_Cutter_R.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Message_Boxes.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QTextEdit>

namespace {

Space_After_Run_Debounce g_debounce;

} // namespace

Test_Cutter_R::Test_Cutter_R(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Cutter_Motor_Test(form, commands, operatorInterface, TESTID_CUTTER_R, g_debounce, DONE, "Test_Cutter_R")
{
}

void Test_Cutter_R::StepOwnWork()
{
    switch (m_step) {
    case WAIT_SPACE:
        // The mower's answer to the start is not looked at: a motor that did not start
        // shows no current once the settle time has passed.
        if (StartOnSpace(static_cast<quint16>(m_params[0]), nullptr)) {
            m_debounce.Arm();
            qDebug() << "Staring cutter motor.";
            m_step = LOW_SPEED;
            m_windowTimer.start();
        }
        break;
    case LOW_SPEED:
        StepRun(false);
        break;
    case HIGH_SPEED:
        StepRun(true);
        break;
    case NOISE_QUESTION:
        AskNoise();
        break;
    default:
        break;
    }
}

void Test_Cutter_R::StepRun(bool highSpeed)
{
    ReadAndJudgeCurrent();
    if (AbortedBySpace())
        return;
    if (m_result == RESULT_FAIL) {
        StopOnFailure();
        return;
    }
    if (!highSpeed && ElapsedMs() > m_params[4] / 2) {
        // A high-speed phase the mower refused would be judged at the low speed.
        if (!m_commands->SetCutterSpeed(static_cast<quint16>(m_params[5]))) {
            qDebug() << "(Test_Cutter_R) The mower refused the high cutter speed.";
            StopOnFailure();
            return;
        }
        m_step = HIGH_SPEED;
        AppendStep(5);
        m_resultsPane->setPlainText(QStringLiteral("Pass"));
    } else if (highSpeed && ElapsedMs() > m_params[4]) {
        StopMotor();
        qDebug() << "Stopping cutter motor - test complete.";
        m_step = NOISE_QUESTION;
        m_resultsPane->setPlainText(QStringLiteral("PASS"));
    }
}

void Test_Cutter_R::AskNoise()
{
    m_step = DONE;
    // A test that ran out of time on this tick has failed already.
    if (m_state != TEST_RUNNING)
        return;
    m_motorOperator->ReleaseKeyboard();
    TakeNoiseAnswer(Test_Message_Boxes::StandardQuestionAnsweredNo(
        m_form ? m_form->centralWidget : nullptr, QStringLiteral("Cutter motor noise."),
        QStringLiteral("Is the cutter motor noisy?.")));
    m_motorOperator->GrabKeyboard();
}

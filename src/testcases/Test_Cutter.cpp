#include "testcases/Test_Cutter.h"

#include "comms/ALM_Commands.h"
#include "testcases/E_TestObjectID.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/Test_Message_Boxes.h"

#include <QDebug>

namespace {

Space_Debounce g_debounce;

} // namespace

Test_Cutter::Test_Cutter(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Cutter_Motor_Test(form, commands, operatorInterface, TESTID_CUTTER, g_debounce, STOPPED, "Test_Cutter")
{
}

void Test_Cutter::StepTest()
{
    // The time-out is judged first, so a run that ran out of time stops on this tick.
    Test_Interactive::StepTest();
    switch (m_step) {
    case WAIT_SPACE: {
        bool accepted = false;
        if (!StartOnSpace(static_cast<quint16>(m_params[0]), &accepted))
            break;
        m_cutterOperator->SetBusy();
        if (!accepted) {
            SlotSetTestFailed();
            m_step = STOPPED;
            break;
        }
        m_debounce.Arm();
        qDebug() << "Staring cutter motor.";
        m_step = RUNNING;
        m_windowTimer.start();
        break;
    }
    case RUNNING:
        StepRun();
        break;
    case STOPPED:
        m_cutterOperator->ClearBusy();
        break;
    default:
        break;
    }
    m_debounce.Tick();
}

void Test_Cutter::StepRun()
{
    if (!RunWithoutLink()) {
        if (FrontLifted()) {
            StopMotor();
            m_cutterOperator->ReleaseKeyboard();
            Test_Message_Boxes::Warning(getString(STRINGID_REPORT_ERROR_TITLE),
                                        getString(STRINGID_TC_LIFTUP_WHILE_MOTOR_RUN_MESSAGE));
            m_cutterOperator->GrabKeyboard();
            m_result = RESULT_FAIL;
        } else {
            ReadAndJudgeCurrent();
        }
    }
    if (AbortedBySpace())
        return;
    if (m_result == RESULT_FAIL) {
        StopOnFailure();
    } else if (ElapsedMs() > m_params[4]) {
        StopMotor();
        qDebug() << "Stopping cutter motor - test complete.";
        m_step = STOPPED;
        AskNoise();
    }
}

bool Test_Cutter::FrontLifted()
{
    quint8 left = 0;
    quint8 right = 0;
    return m_commands->GetLiftSensors(left, right) && (left == 1 || right == 1);
}

void Test_Cutter::AskNoise()
{
    m_cutterOperator->ReleaseKeyboard();
    if (Test_Message_Boxes::AnsweredNo(getString(STRINGID_TC_CUTTER_MOTORNOISE_TITLE),
                                       getString(STRINGID_TC_CUTTER_MOTORNOISE_CONTENT))) {
        m_noisy = false;
        SlotSetTestPassed();
    } else {
        SlotSetTestFailed();
        m_noisy = true;
    }
    m_cutterOperator->GrabKeyboard();
}

E_Test_Result Test_Cutter::FinishTest()
{
    StopMotor();
    m_cutterOperator->ClearBusy();
    return Test_Interactive::FinishTest();
}

void Test_Cutter::AbandonTest()
{
    Cutter_Motor_Test::AbandonTest();
    m_cutterOperator->ClearBusy();
}

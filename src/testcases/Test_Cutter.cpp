/*
 * Runs the cutter motor at one speed and judges it tick by tick. StepOwnWork waits for SPACE,
 * hands each running tick to StepRun, and rests in STOPPED once the run has ended. StepRun looks
 * for a lifted front or judges the current, then handles an abort, a failure or the end of the
 * run, in that order.
 */
#include "testcases/Test_Cutter.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Message_Boxes.h"

#include <QDebug>

namespace {

Space_After_Run_Debounce g_debounce;

} // namespace

Test_Cutter::Test_Cutter(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Cutter_Motor_Test(form, commands, operatorInterface, TESTID_CUTTER, g_debounce, STOPPED, "Test_Cutter")
{
}

void Test_Cutter::StepOwnWork()
{
    switch (m_step) {
    case WAIT_SPACE: {
        bool accepted = false;
        if (!StartOnSpace(static_cast<quint16>(m_params[0]), &accepted))
            break;
        // Taken even when the start is refused, because the STOPPED step releases it in both
        // cases.
        HoldWindow();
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
        ReleaseWindow();
        break;
    default:
        break;
    }
}

void Test_Cutter::StepRun()
{
    if (FrontLifted()) {
        // The motor is stopped before the warning, which may stay open as long as the operator
        // likes.
        StopMotor();
        m_motorOperator->ReleaseKeyboard();
        Test_Message_Boxes::Warning(getString(STRINGID_REPORT_ERROR_TITLE),
                                    getString(STRINGID_TC_LIFTUP_WHILE_MOTOR_RUN_MESSAGE));
        m_motorOperator->GrabKeyboard();
        // Picked up by the failure check below on the same tick, unless AbortedBySpace ends the
        // tick first.
        m_result = RESULT_FAIL;
    } else {
        ReadAndJudgeCurrent();
    }
    if (AbortedBySpace())
        return;
    if (m_result == RESULT_FAIL) {
        StopOnFailure();
    } else if (ElapsedMs() > m_params[4]) {
        StopMotor();
        qDebug() << "Stopping cutter motor - test complete.";
        // Set before the question, so that a tick arriving while the box is open cannot ask it
        // again.
        m_step = STOPPED;
        m_motorOperator->ReleaseKeyboard();
        TakeNoiseAnswer(Test_Message_Boxes::AnsweredNo(getString(STRINGID_TC_CUTTER_MOTORNOISE_TITLE),
                                                       getString(STRINGID_TC_CUTTER_MOTORNOISE_CONTENT)));
        m_motorOperator->GrabKeyboard();
    }
}

bool Test_Cutter::FrontLifted()
{
    quint8 left = 0;
    quint8 right = 0;
    // A failed read counts as not lifted, and the sensor values are looked at only after a
    // successful one.
    return m_commands->GetLiftSensors(left, right) && (left == 1 || right == 1);
}

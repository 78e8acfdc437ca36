/*
 * Ties the buzzer to the space key in three steps: the press switches it on, the release switches
 * it off, and after that the verdict keys are read. FinishTest goes through StopActuators, so a
 * test that ends while the key is still down also sends the off command.
 */
#include "testcases/Test_Sound.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

Test_Sound::Test_Sound(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_Interactive(form, commands, test_cases::DefaultRecord(TESTID_SOUND), operatorInterface)
{
}

void Test_Sound::StartTest()
{
    qDebug() << "Starting: Buzzer test.";
    Test_Interactive::StartTest();
    m_step = WaitForSpace;
    // Drops key events from before the start, so that an old press does not sound the buzzer on
    // the first tick.
    m_operator->ClearKeys();
    m_stepsPane->clear();
    AppendSteps(0, 2);
}

void Test_Sound::StepTest()
{
    Test_Interactive::StepTest();
    switch (m_step) {
    case WaitForSpace:
        if (m_operator->TakeSpacePressed()) {
            m_operator->SetBusy();
            m_commands->SetBuzzer(1);
            m_step = Sounding;
        }
        break;
    case Sounding:
        if (m_operator->TakeSpaceReleased()) {
            m_commands->SetBuzzer(0);
            m_step = WaitForVerdict;
        }
        break;
    case WaitForVerdict:
        TakeVerdictKeys();
        break;
    }
}

E_Test_Result Test_Sound::FinishTest()
{
    StopActuators();
    m_operator->ClearBusy();
    return Test_Interactive::FinishTest();
}

void Test_Sound::StopActuators()
{
    // Sends the off command whatever the step is, so it may repeat the one already sent at the
    // release.
    if (m_commands)
        m_commands->SetBuzzer(0);
}

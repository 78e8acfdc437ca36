/*
 * Counts five press-and-release cycles of the stop button by polling its state once per tick. The
 * step is 0 until the button is first seen up, 1 to 5 for the cycle in progress and 6 once passed.
 * The static latch remembers within a cycle that the press was seen, so a release counts only
 * after a press.
 */
#include "testcases/Test_StopButton.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

int Test_StopButton::s_pressLatch = 0;

Test_StopButton::Test_StopButton(Ui::MainWindow *form, ALM_Commands *commands,
                                 I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_STOP_BUTTON), operatorInterface)
{
    for (int i = 0; i < 5; ++i)
        m_picture[i] = ResourcePictures::get(QStringLiteral(":/test_images/images/StopButton_%1.png").arg(i + 1));
    s_pressLatch = 0;
}

void Test_StopButton::StartTest()
{
    qDebug() << "Starting: stop button test.";
    Test_Automatic::StartTest();
    m_step = 0;
    for (int i = 0; i < 5; ++i)
        m_picture[i] = StepPicture(i, m_picture[i]);
    m_stepsPane->clear();
    AppendStep(0);
}

void Test_StopButton::StepTest()
{
    Test_Automatic::StepTest();
    bool pressed = false;
    // The mower did not answer: nothing is known about the button this tick.
    if (!m_commands || !m_commands->GetStopButtonState(pressed))
        return;

    // The first answered poll decides whether the run may begin: a button that is already down
    // fails it, one that is up opens cycle 1 and shows picture 0.
    if (m_step == 0) {
        if (pressed) {
            SlotSetTestFailed();
            return;
        }
        m_operator->SetBusy();
        m_step = 1;
        s_pressLatch = 0;
        ShowMainPicture(m_picture[0]);
        return;
    }
    if (m_step < 1 || m_step > 5)
        return;
    // The first half of a cycle: the press is latched and the verdict waits for a later poll that
    // finds the button up.
    if (s_pressLatch == 0) {
        if (pressed)
            s_pressLatch = 1;
        return;
    }
    if (pressed)
        return;
    s_pressLatch = 0;
    AppendResultText("", "Pass");
    if (m_step == 5) {
        SlotSetTestPassed();
        m_step = 6;
        return;
    }
    // The step serves as index before it grows: finishing cycle 1 shows picture 1 and text 1, the
    // second of each, and then cycle 2 begins.
    ShowMainPicture(m_picture[m_step]);
    AppendStep(m_step);
    ++m_step;
}

E_Test_Result Test_StopButton::FinishTest()
{
    m_operator->ClearBusy();
    return Test_Automatic::FinishTest();
}

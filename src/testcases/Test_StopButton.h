#pragma once

#include "config/ResourcePicture.h"
#include "testcases/Test_Automatic.h"

#include <QPixmap>

// The operator presses and lets go the mower's stop button five times, each time where
// the page's picture shows, and the test counts the cycles by polling the button. A
// button already pressed when the test starts fails it at once; otherwise only the
// time limit fails it.
//
// The press latch belongs to the program, not to a run: it is cleared when the
// button is first seen up at the start of every run and after every cycle, so a press
// an interrupted earlier run saw never completes a cycle of the next one.
class Test_StopButton : public Test_Automatic
{
public:
    Test_StopButton(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;

private:
    static int s_pressLatch;

    int m_step = 0;
    ResourcePicture m_picture[5];
};

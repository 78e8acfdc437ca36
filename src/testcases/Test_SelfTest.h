#pragma once

#include "testcases/Test_Automatic.h"

#include <QElapsedTimer>

// The mower judges itself: a fixed wait (p0 ms) after the start, the tool asks once
// for the outcome of the mower's built-in self test. Every model but R.
class Test_SelfTest : public Test_Automatic
{
public:
    Test_SelfTest(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;

private:
    QElapsedTimer m_sinceStart;
};

#pragma once

#include "testcases/Test_Case_Base.h"

class ALM_Commands;
class I_Test_Case_Required;

// A test that drives an actuator or a display while the operator holds or presses
// SPACE; the operator may also decide with the PASS and FAIL buttons.
class Test_Interactive : public Test_Case_Base
{
public:
    Test_Interactive(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                     I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    E_Test_Result FinishTest() override;

protected:
    // The operator's verdict by key, once a test has shown everything: P passes, then
    // F fails (both struck before one tick: FAIL), and the busy flag is given back.
    void TakeVerdictKeys();

    Ui::MainWindow *m_kindForm;
    ALM_Commands *m_commands;
    I_Test_Case_Required *m_operator;
};

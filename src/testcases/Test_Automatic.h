#pragma once

#include "testcases/Test_Case_Base.h"

class ALM_Commands;
class I_Test_Case_Required;

// A test that measures through the mower command set and decides by itself: the
// operator's PASS and FAIL buttons are hidden while it runs.
class Test_Automatic : public Test_Case_Base
{
public:
    Test_Automatic(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                   I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    E_Test_Result FinishTest() override;

protected:
    Ui::MainWindow *m_kindForm;
    ALM_Commands *m_commands;
    I_Test_Case_Required *m_operator;
};

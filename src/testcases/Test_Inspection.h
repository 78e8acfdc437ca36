#pragma once

#include "testcases/Test_Case_Base.h"

class I_Test_Case_Required;

// A visual check without the mower: the operator decides with the buttons or with
// the P and F keys.
class Test_Inspection : public Test_Case_Base
{
public:
    Test_Inspection(Ui::MainWindow *form, TestRecord record, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    // The base step comes first, so a key taken on the tick on which the time runs
    // out still decides the test.
    void StepTest() override;
    // The keyboard stays taken: a key decision has already released it, and after
    // a button decision the next test takes it again anyway.
    E_Test_Result FinishTest() override;

protected:
    Ui::MainWindow *m_kindForm;
    I_Test_Case_Required *m_operator;
};

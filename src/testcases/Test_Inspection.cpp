/*
 * Lets the operator decide a test by button or key. Starting takes the keyboard and enables both
 * buttons; each step turns a waiting key into a verdict and gives the keyboard back.
 */
#include "testcases/Test_Inspection.h"

#include "main/I_Test_Case_Required.h"

#include <QPushButton>

Test_Inspection::Test_Inspection(Ui::MainWindow *form, TestRecord record,
                                 I_Test_Case_Required *operatorInterface)
    : Test_Case_Base(form, std::move(record))
    , m_kindForm(form)
    , m_operator(operatorInterface)
{
}

void Test_Inspection::StartTest()
{
    Test_Case_Base::StartTest();
    m_operator->GrabKeyboard();
    m_passButton->setEnabled(true);
    m_failButton->setEnabled(true);
}

void Test_Inspection::StepTest()
{
    Test_Case_Base::StepTest();
    if (m_operator->TakePassKey()) {
        SlotSetTestPassed();
        m_operator->ReleaseKeyboard();
    }
    // Checked even after a pass key, so with both waiting the fail call comes last.
    if (m_operator->TakeFailKey()) {
        SlotSetTestFailed();
        m_operator->ReleaseKeyboard();
    }
}

E_Test_Result Test_Inspection::FinishTest()
{
    return Test_Case_Base::FinishTest();
}

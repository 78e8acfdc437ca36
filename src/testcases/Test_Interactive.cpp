/*
 * Holds what the operator-driven tests share: starting takes the keyboard and enables the verdict
 * buttons, finishing releases it. TakeVerdictKeys is left for derived tests to call, as no step
 * here does so.
 */
#include "testcases/Test_Interactive.h"

#include "main/I_Test_Case_Required.h"

#include <QPushButton>

Test_Interactive::Test_Interactive(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                                   I_Test_Case_Required *operatorInterface)
    : Test_Case_Base(form, std::move(record))
    , m_kindForm(form)
    , m_commands(commands)
    , m_operator(operatorInterface)
{
}

void Test_Interactive::StartTest()
{
    Test_Case_Base::StartTest();
    m_operator->GrabKeyboard();
    m_passButton->setEnabled(true);
    m_failButton->setEnabled(true);
}

E_Test_Result Test_Interactive::FinishTest()
{
    // Released here for button and key verdicts alike, since neither gives the keyboard back
    // itself.
    m_operator->ReleaseKeyboard();
    return Test_Case_Base::FinishTest();
}

void Test_Interactive::TakeVerdictKeys()
{
    if (m_operator->TakePassKey())
        SlotSetTestPassed();
    if (m_operator->TakeFailKey())
        SlotSetTestFailed();
    m_operator->ClearBusy();
}

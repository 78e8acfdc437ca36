/*
 * Wraps the base run in a keyboard grab, taken after the base start and released before the base
 * finish. The operator interface is used unchecked, so it must not be null; the verdict buttons
 * are both hidden and disabled.
 */
#include "testcases/Test_Automatic.h"

#include "main/I_Test_Case_Required.h"

#include <QPushButton>

Test_Automatic::Test_Automatic(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                               I_Test_Case_Required *operatorInterface)
    : Test_Case_Base(form, std::move(record))
    , m_kindForm(form)
    , m_commands(commands)
    , m_operator(operatorInterface)
{
}

void Test_Automatic::StartTest()
{
    Test_Case_Base::StartTest();
    m_operator->GrabKeyboard();
    m_passButton->hide();
    m_failButton->hide();
    m_passButton->setEnabled(false);
    m_failButton->setEnabled(false);
}

E_Test_Result Test_Automatic::FinishTest()
{
    m_operator->ReleaseKeyboard();
    return Test_Case_Base::FinishTest();
}

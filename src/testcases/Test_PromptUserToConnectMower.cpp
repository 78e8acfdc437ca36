#include "testcases/Test_PromptUserToConnectMower.h"

#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QPushButton>
#include <QTextEdit>

Test_PromptUserToConnectMower::Test_PromptUserToConnectMower(Ui::MainWindow *form, ALM_Commands *commands,
                                                             I_Test_Case_Required *operatorInterface)
    : Test_Interactive(form, commands, test_cases::DefaultRecord(TESTID_PROMPT_CONNECT_MOWER), operatorInterface)
    , m_promptOperator(operatorInterface)
{
}

void Test_PromptUserToConnectMower::StartTest()
{
    qDebug() << "Prompting user to connect.";
    // The R suite opens with this prompt from the empty default record, whose five
    // seconds would end the wait and let the tests after it run without a link: with
    // that record it waits without a time limit, as its shipped record (one second)
    // makes it.
    if (!HasOwnRecord())
        m_allottedTime = 1;
    Test_Interactive::StartTest();
    m_passButton->hide();
    m_failButton->hide();
    m_passButton->setEnabled(false);
    m_failButton->setEnabled(false);
    m_hourGlassActive = true;
    m_stepsPane->clear();
    AppendSteps(0, 3);
}

void Test_PromptUserToConnectMower::StepTest()
{
    if (m_promptOperator->IsMowerConnected())
        SetNoResult();
    Test_Interactive::StepTest();
}

void Test_PromptUserToConnectMower::WriteReportLine(ServiceReport *)
{
}

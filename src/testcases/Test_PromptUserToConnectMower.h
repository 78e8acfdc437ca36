#pragma once

#include "testcases/Test_Interactive.h"

// The pause at which the mower must be connected: shows how to switch it on, dock it
// and plug in the cable, and waits without a time limit until the link is up. It
// ends with no result: no dialog, no report line, no Results row.
class Test_PromptUserToConnectMower : public Test_Interactive
{
public:
    Test_PromptUserToConnectMower(Ui::MainWindow *form, ALM_Commands *commands,
                                  I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    void WriteReportLine(ServiceReport *report) override;

private:
    I_Test_Case_Required *m_promptOperator;
};

#pragma once

#include "testcases/Test_Interactive.h"

// The R model's short operator step: the operator clears the error the earlier
// tests left on the mower's display and confirms with SPACE. It sends no request and
// writes no report line, but it has a verdict and a Results row.
class test_clear_error_ostrel_r : public Test_Interactive
{
public:
    test_clear_error_ostrel_r(Ui::MainWindow *form, ALM_Commands *commands,
                              I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    void WriteReportLine(ServiceReport *report) override;

    // A SPACE within two ticks of an accepted one is not taken: the counter is the
    // program's, so it still stands at 1 when the test has passed.
    static int SpaceHoldOff();
    static void ResetSpaceHoldOff();

private:
    int m_spaceSeen = 0;
    I_Test_Case_Required *m_clearOperator;
};

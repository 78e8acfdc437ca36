/*
 * Waits for the operator's SPACE and passes the test on the tick after it was accepted. StartTest
 * forgets earlier key presses, and StepTest moves from waiting to passed while it counts down a
 * hold-off that all instances share and that carries over from one run to the next.
 */
#include "testcases/test_clear_error_ostrel_r.h"

#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QTextEdit>

namespace {

int g_spaceHoldOff = 0;

} // namespace

test_clear_error_ostrel_r::test_clear_error_ostrel_r(Ui::MainWindow *form, ALM_Commands *commands,
                                                     I_Test_Case_Required *operatorInterface)
    : Test_Interactive(form, commands, test_cases::DefaultRecord(TESTID_CLEAR_ERROR_R), operatorInterface)
    , m_clearOperator(operatorInterface)
{
}

void test_clear_error_ostrel_r::StartTest()
{
    Test_Interactive::StartTest();
    m_spaceSeen = 0;
    m_clearOperator->ClearKeys();
    m_stepsPane->clear();
    AppendSteps(0, 1);
}

void test_clear_error_ostrel_r::StepTest()
{
    // Accepting sets the hold-off to 2; the next tick passes the test and lowers it to 1. A run
    // started then ignores a SPACE on its first tick, lowers the counter to 0 and can accept one
    // from its second tick.
    if (m_spaceSeen == 0 && m_clearOperator->TakeSpacePressed() && g_spaceHoldOff == 0) {
        m_spaceSeen = 1;
        g_spaceHoldOff = 2;
        Test_Interactive::StepTest();
        return;
    }
    if (m_spaceSeen == 1)
        SlotSetTestPassed();
    if (g_spaceHoldOff > 0)
        --g_spaceHoldOff;
    Test_Interactive::StepTest();
}

void test_clear_error_ostrel_r::WriteReportLine(ServiceReport *)
{
}

int test_clear_error_ostrel_r::SpaceHoldOff()
{
    return g_spaceHoldOff;
}

void test_clear_error_ostrel_r::ResetSpaceHoldOff()
{
    g_spaceHoldOff = 0;
}

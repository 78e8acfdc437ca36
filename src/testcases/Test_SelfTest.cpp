/*
 * Waits out the time in p0 and then lets the mower's own answer decide the verdict. StartTest
 * starts the clock and StepTest checks it on each tick, so the mower is not asked before the wait
 * is over.
 */
#include "testcases/Test_SelfTest.h"

#include "comms/ALM_Commands.h"
#include "testcases/test_cases.h"

#include <QTextEdit>

Test_SelfTest::Test_SelfTest(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_SELFTEST), operatorInterface)
{
}

void Test_SelfTest::StartTest()
{
    Test_Automatic::StartTest();
    m_sinceStart.start();
    m_stepsPane->clear();
    AppendStep(0);
}

void Test_SelfTest::StepTest()
{
    // Runs first because the time-out may end the test here, and the state check below depends on
    // it. The wait is strict: with p0 at 5000, 5000 ms elapsed still waits and 5001 asks.
    Test_Automatic::StepTest();
    // A test the time-out has ended asks nothing more.
    if (m_state != TEST_RUNNING || m_sinceStart.elapsed() <= m_params[0])
        return;
    if (m_commands->GetSelfTestResult())
        SlotSetTestPassed();
    else
        SlotSetTestFailed();
}

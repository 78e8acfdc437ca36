/*
 * Asks the mower one self-test question per tick through a table of member function pointers, with
 * m_step as the index of the next question. The first bad answer fails the test, and the third
 * good one passes it.
 */
#include "testcases/test_selftest_r.h"

#include "comms/ALM_Commands.h"
#include "testcases/test_cases.h"

#include <QTextEdit>

#include <iterator>

namespace {

bool (ALM_Commands::*const kQuestions[])() = {&ALM_Commands::CheckSelfTestR1, &ALM_Commands::CheckSelfTestR2,
                                               &ALM_Commands::CheckSelfTestR3};
constexpr int kQuestionCount = int(std::size(kQuestions));

} // namespace

test_selftest_r::test_selftest_r(Ui::MainWindow *form, ALM_Commands *commands,
                                 I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_SELFTEST_R), operatorInterface)
{
}

void test_selftest_r::StartTest()
{
    Test_Automatic::StartTest();
    m_step = 0;
    m_stepsPane->clear();
    AppendStep(0);
}

void test_selftest_r::StepTest()
{
    Test_Automatic::StepTest();
    // The base step runs first and may have ended the test, so the state is checked after it. The
    // index check keeps a tick after the last question from reading past the table.
    if (m_state != TEST_RUNNING || m_step >= kQuestionCount)
        return;
    if (!(m_commands->*kQuestions[m_step])()) {
        SlotSetTestFailed();
        return;
    }
    if (++m_step == kQuestionCount)
        SlotSetTestPassed();
}

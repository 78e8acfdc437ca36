/*
 * Polls the two lift flags on each tick and passes once both have read 0, then 1, then 0 again.
 * StartTest resets the step counter, StepTest advances it from 0 to 3 as each position is
 * confirmed, and step 3 means the verdict is already given.
 */
#include "testcases/test_liftup_r.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

test_liftup_r::test_liftup_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_LIFTUP_R), operatorInterface)
    , m_liftOperator(operatorInterface)
{
    m_readOuts.SetLabels(QStringLiteral("Left"), QStringLiteral("Right"));
    m_readOuts.Place(m_page, m_pageGrid);
}

void test_liftup_r::BuildPage()
{
    // Taken before the base rebuilds the page; a rebuild during a run keeps the readings, and one
    // outside a run clears them.
    const bool running = m_state == TEST_RUNNING;
    Test_Automatic::BuildPage();
    m_readOuts.Place(m_page, m_pageGrid);
    if (!running)
        m_readOuts.Clear();
}

void test_liftup_r::StartTest()
{
    qDebug() << "Starting: lift up test.";
    Test_Automatic::StartTest();
    m_step = 0;
    m_liftOperator->ClearKeys();
    m_stepsPane->clear();
    AppendSteps(0, 3);
}

void test_liftup_r::StepTest()
{
    if (m_step >= 0 && m_step <= 2) {
        quint8 left = 0;
        quint8 right = 0;
        // A missing command set counts as a failed read: either ends the test at once, and step 3
        // stops further reads.
        if (!m_commands || !m_commands->GetLiftSensors(left, right)) {
            m_step = 3;
            SlotSetTestFailed();
        } else {
            m_readOuts.Show(QStringLiteral("Left = %1").arg(int(left)), QStringLiteral("Right = %1").arg(int(right)));
            const quint8 expected = m_step == 1 ? 1 : 0;
            // Both flags must agree with the step. At step 1, left 1 with right 0 is no failure:
            // the step stays and the next tick reads again.
            if (left == expected && right == expected) {
                // The verdicts stand level with the second to the fourth step text.
                if (m_step == 0) {
                    m_resultsPane->setText(QStringLiteral("\nPASS"));
                } else {
                    m_resultsPane->append(QStringLiteral("PASS"));
                    if (m_step == 2)
                        SlotSetTestPassed();
                }
                ++m_step;
            }
        }
    } else if (m_step != 3) {
        SlotSetTestFailed();
    }
    Test_Automatic::StepTest();
}

/*
 * Follows the lift flags through a small state machine driven by StepTest. Step 0 waits for SPACE;
 * steps 1, 2 and 3 read the sensors on each tick and expect down, lifted and down. A match writes
 * a pass and moves on, a mismatch waits for the next tick, and a failed read fails the test. The
 * read-outs show the detection values meanwhile.
 */
#include "testcases/Test_Liftup.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

Test_Liftup::Test_Liftup(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_LIFTUP), operatorInterface)
    , m_liftOperator(operatorInterface)
    , m_downPicture(ResourcePictures::get(QStringLiteral("://images/Kavro_OstrelS_Down.png")))
    , m_liftedPicture(ResourcePictures::get(QStringLiteral("://test_images/images/liftup_test.png")))
{
    TranslateLabels();
    m_readOuts.Place(m_page, m_pageGrid);
}

void Test_Liftup::TranslateLabels()
{
    m_readOuts.SetLabels(translate(QStringLiteral("Left:")), translate(QStringLiteral("Right:")));
}

void Test_Liftup::BuildPage()
{
    // Clear the read-outs only outside a run, so that a page built again during the test keeps its
    // readings.
    const bool running = m_state == TEST_RUNNING;
    Test_Automatic::BuildPage();
    m_readOuts.Place(m_page, m_pageGrid);
    if (!running)
        m_readOuts.Clear();
}

void Test_Liftup::StartTest()
{
    qDebug() << "Starting: lift up test.";
    // Repeated at each start, so that the labels follow a language changed since construction.
    TranslateLabels();
    Test_Automatic::StartTest();
    m_step = 0;
    // Without this a SPACE struck earlier would begin the measurement before the operator has read
    // the steps.
    m_liftOperator->ClearKeys();
    m_stepsPane->clear();
    AppendSteps(0, 2);
    m_downPicture = StepPicture(0, m_downPicture);
    m_liftedPicture = StepPicture(1, m_liftedPicture);
    ShowMainPicture(m_downPicture);
}

void Test_Liftup::StepTest()
{
    if (m_step == 0) {
        if (m_liftOperator->TakeSpacePressed()) {
            m_liftOperator->SetBusy();
            m_step = 1;
        }
    } else if (m_step >= 1 && m_step <= 3) {
        quint8 left = 0;
        quint8 right = 0;
        quint8 detection[8] = {};
        // Keeps the step this tick began with, because m_step may change below. A tick that moves
        // from 2 to 3 must still count as step 2, or the busy flag would be cleared at once.
        const int step = m_step;
        const bool flagsRead = m_commands && m_commands->GetLiftSensors(left, right);
        // Read even when the flags were not, as the two results are combined afterwards. Without a
        // command object both count as failed.
        const bool detectionRead = m_commands && m_commands->GetLdcValues(detection);
        if (!flagsRead || !detectionRead) {
            SlotSetTestFailed();
            if (step == 3)
                m_liftOperator->ClearBusy();
        } else {
            m_readOuts.Show(QString::number(int(detection[0])), QString::number(int(detection[1])));
            // Steps 1 and 3 expect 0 on both sides, step 2 expects 1. With left 1 and right 0 no
            // step goes on.
            const int expected = step == 2 ? m_flagLifted : m_flagDown;
            if (left == expected && right == expected) {
                if (step == 1) {
                    AppendStep(3);
                    AppendResultText("\n\n", "Pass");
                    m_step = 2;
                    ShowMainPicture(m_liftedPicture);
                } else if (step == 2) {
                    AppendStep(4);
                    AppendResultText("", "Pass");
                    m_step = 3;
                    ShowMainPicture(m_downPicture);
                } else {
                    AppendResultText("", "Pass");
                    SlotSetTestPassed();
                }
            }
            if (step == 3)
                m_liftOperator->ClearBusy();
        }
    } else {
        // Reached only with a step outside 0 to 3, which is treated as a failure.
        SlotSetTestFailed();
    }
    Test_Automatic::StepTest();
}

E_Test_Result Test_Liftup::FinishTest()
{
    // Covers a run that ends in step 1 or 2, where the flag set at SPACE is still up.
    m_liftOperator->ClearBusy();
    return Test_Automatic::FinishTest();
}

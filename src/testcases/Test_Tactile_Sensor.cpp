/*
 * Walks the operator through four bumps by polling one bumper flag and advancing when it has the
 * value the current step waits for. Step 0 waits for SPACE, odd steps 1 to 9 for the shell at rest
 * and even steps 2 to 8 for a bump. A resting step before the last one shows the next side, and
 * step 9 passes the test.
 */
#include "testcases/Test_Tactile_Sensor.h"

#include "comms/ALM_Commands.h"
#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The order is fixed by the side index that StepTest computes and by the step texts from index 3
// on, so all of them must change together.
const char *const kSidePictures[4] = {
    "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_FRONT.png",
    "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_REAR.png",
    "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_LEFT.png",
    "://test_images/images/KAVRO_OSTREL_R_TACTILE_TEST_RIGHT.png",
};

} // namespace

Test_Tactile_Sensor::Test_Tactile_Sensor(Ui::MainWindow *form, ALM_Commands *commands,
                                         I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_TACTILE_SENSOR), operatorInterface)
    , m_tactileOperator(operatorInterface)
{
    for (int side = 0; side < 4; ++side)
        m_picture[side] = ResourcePictures::get(QString::fromLatin1(kSidePictures[side]));
}

void Test_Tactile_Sensor::StartTest()
{
    qDebug() << "Starting: Tactile test";
    Test_Automatic::StartTest();
    m_step = 0;
    // The verdict comes from the bumper polls, so the operator's buttons are switched off for the
    // run.
    m_passButton->setEnabled(false);
    m_failButton->setEnabled(false);
    for (int side = 0; side < 4; ++side)
        m_picture[side] = StepPicture(side, m_picture[side]);
    m_stepsPane->clear();
    AppendSteps(0, 2);
}

void Test_Tactile_Sensor::StepTest()
{
    Test_Automatic::StepTest();
    if (m_step == 0) {
        if (m_tactileOperator->TakeSpacePressed()) {
            m_tactileOperator->SetBusy();
            m_step = 1;
        }
        return;
    }
    // Step 9 moves on to 10 after passing, so later ticks stop here and neither poll the bumper
    // nor pass the test again.
    if (m_step > 9)
        return;

    bool bumped = false;
    // No answer, or one of the wrong form: this tick tells nothing about the bumper.
    if (!m_commands || !m_commands->GetTactileState(bumped))
        return;
    // Odd steps wait for the shell let go, even steps for a bump.
    const bool waitsForBump = m_step % 2 == 0;
    // One tick advances at most one step. A bump that is held keeps the flag set and cannot count
    // twice, because the next odd step waits for the release.
    if (bumped != waitsForBump)
        return;
    if (waitsForBump) {
        // The first verdict stands level with "4. Bump front." on the fourth line.
        m_resultsPane->append(m_step == 2 ? QStringLiteral("\n\n\nPASS") : QStringLiteral("PASS"));
    } else if (m_step == 9) {
        SlotSetTestPassed();
    } else {
        // Steps 1, 3, 5 and 7 give sides 0, 1, 2 and 3. Step 5, for example, gives (5 - 1) / 2 =
        // 2, which shows the left picture and appends step text 5.
        const int side = (m_step - 1) / 2;
        ShowMainPicture(m_picture[side]);
        AppendStep(3 + side);
    }
    ++m_step;
}

E_Test_Result Test_Tactile_Sensor::FinishTest()
{
    m_tactileOperator->ClearBusy();
    return Test_Automatic::FinishTest();
}

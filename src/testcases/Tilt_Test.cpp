/*
 * Follows one tilt flag through eight alternating steps: odd steps wait for level, even steps for
 * tilted, and step 9 gives the verdict. Each matching poll appends the next instruction and moves
 * on one step, while a poll that does not match leaves everything as it is. The traits choose the
 * wording and whether the busy flag is given back.
 */
#include "testcases/Tilt_Test.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

Tilt_Test::Tilt_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                     E_TestObjectID id, const Tilt_Traits &traits)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(id), operatorInterface)
    , m_traits(traits)
{
}

void Tilt_Test::StartTest()
{
    qDebug() << "Starting: tilt test.";
    Test_Automatic::StartTest();
    // Starts at 1 so that the mower must first be seen level; one that is already tilted does not
    // count as the first lift.
    m_step = 1;
    m_resultsPane->setText(QString());
    for (bool &seen : m_sideSeen)
        seen = false;
    m_stepsPane->clear();
    AppendStep(0);
}

void Tilt_Test::StepTest()
{
    Test_Automatic::StepTest();
    // Reached on the tick after the fourth lift, without another poll, so the mower need not be
    // set flat again for the verdict.
    if (m_step == 9) {
        bool allSides = true;
        for (bool seen : m_sideSeen)
            allSides = allSides && seen;
        if (allSides)
            SlotSetTestPassed();
        else
            SlotSetTestFailed();
        if (m_traits.clearsBusy)
            m_operator->ClearBusy();
        return;
    }
    if (m_step < 1 || m_step > 8)
        return;

    bool tilted = false;
    // A missing command set or a failed read fails the test at once; it is not treated as a tick
    // without news.
    if (!m_commands || !m_commands->GetTiltState(tilted)) {
        SlotSetTestFailed();
        return;
    }
    const bool waitsForTilt = m_step % 2 == 0;
    if (tilted != waitsForTilt)
        return;
    AppendStep(m_step);
    if (waitsForTilt) {
        // The word stands level with the "Lift ... side" text it judges.
        if (m_traits.capitalVerdicts)
            m_resultsPane->append(QStringLiteral("PASS"));
        else
            AppendResultText("", "Pass");
        // Steps 2, 4, 6 and 8 mark entries 0, 1, 2 and 3: step 6 gives 6 / 2 - 1 = 2.
        m_sideSeen[m_step / 2 - 1] = true;
    } else {
        // A line of its own beside every "Place mower flat" text keeps the verdicts
        // level with the steps.
        m_resultsPane->append(QStringLiteral(" "));
    }
    ++m_step;
}

E_Test_Result Tilt_Test::FinishTest()
{
    if (m_traits.clearsBusy)
        m_operator->ClearBusy();
    return Test_Automatic::FinishTest();
}

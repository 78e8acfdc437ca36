/*
 * Steps through a derived test's stages on space presses and then hands over to the operator's
 * verdict. The derived start calls StartStages to rewind and reload the pictures; StepTest then
 * calls ShowStage with each index in turn until StageCount is reached. The verdict buttons stay
 * disabled until that point.
 */
#include "testcases/Test_SpaceStages.h"

#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"

#include <QPushButton>

Test_SpaceStages::Test_SpaceStages(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                                   I_Test_Case_Required *operatorInterface, const QStringList &defaultPictures)
    : Test_Interactive(form, commands, std::move(record), operatorInterface)
    , m_defaultPictures(defaultPictures)
{
    for (const QString &path : m_defaultPictures)
        m_pictures.append(ResourcePictures::get(path));
}

void Test_SpaceStages::StartStages()
{
    m_stage = 0;
    EnableVerdictButtons(false);
    // A record with fewer step pictures (the empty default has one empty path)
    // leaves the test's own picture for the stages it does not name.
    for (int i = 0; i < m_pictures.size(); ++i) {
        // Falls back to the default list and not to the picture now held, so one taken from an
        // earlier record does not linger in a later run.
        const QString path = i < m_stepPictures.size() ? m_stepPictures.at(i) : QString();
        m_pictures[i] = ResourcePictures::get(path.isEmpty() ? m_defaultPictures.at(i) : path);
    }
}

void Test_SpaceStages::EnableVerdictButtons(bool enabled)
{
    m_passButton->setEnabled(enabled);
    m_failButton->setEnabled(enabled);
}

void Test_SpaceStages::StepTest()
{
    if (m_stage < StageCount()) {
        if (m_operator->TakeSpacePressed()) {
            if (m_stage == 0)
                m_operator->SetBusy();
            // The index moves on after the call, so Stage() still names the stage being shown
            // while ShowStage runs. With three stages, the third press shows stage 2 and sets the
            // index to 3, and the next tick opens the verdict.
            ShowStage(m_stage);
            ++m_stage;
        }
    } else {
        EnableVerdictButtons(true);
        TakeVerdictKeys();
    }
    Test_Interactive::StepTest();
}

E_Test_Result Test_SpaceStages::FinishTest()
{
    StopActuators();
    m_operator->ClearBusy();
    return Test_Interactive::FinishTest();
}

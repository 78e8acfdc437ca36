#pragma once

#include "config/ResourcePicture.h"
#include "testcases/Test_Interactive.h"

#include <QPixmap>
#include <QStringList>
#include <QVector>

// An interactive test that moves one stage on at each SPACE press (a picture, a
// request to the mower, lines in the steps pane) and, after the last stage, waits
// for the operator's verdict. The LED and display tests are this machine over their
// own stage tables.
class Test_SpaceStages : public Test_Interactive
{
public:
    void StepTest() override;
    E_Test_Result FinishTest() override;

    int Stage() const { return m_stage; }

protected:
    // defaultPictures: the stage pictures the test shows until a record gives its own.
    Test_SpaceStages(Ui::MainWindow *form, ALM_Commands *commands, TestRecord record,
                     I_Test_Case_Required *operatorInterface, const QStringList &defaultPictures);

    // The start common to all: stage 0, verdict buttons off until the last stage, the
    // pictures taken again from the record's step pictures. Call after the kind's start.
    void StartStages();
    virtual int StageCount() const = 0;
    // The work of one SPACE press at this stage.
    virtual void ShowStage(int stage) = 0;
    const QPixmap &StagePicture(int index) const { return m_pictures[index]; }
    void EnableVerdictButtons(bool enabled);

private:
    QStringList m_defaultPictures;
    QVector<ResourcePicture> m_pictures;
    int m_stage = 0;
};

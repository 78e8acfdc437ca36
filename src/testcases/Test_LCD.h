#pragma once

#include "testcases/Test_SpaceStages.h"

// The R model's display: each SPACE press has the mower draw the next test pattern
// (black box, white box, chess boards, lines, then a clear screen), shows its picture
// and two instruction lines; then the operator judges with P or F.
class Test_LCD : public Test_SpaceStages
{
public:
    Test_LCD(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;

protected:
    int StageCount() const override;
    void ShowStage(int stage) override;
};

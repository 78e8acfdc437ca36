#pragma once

#include "testcases/Test_SpaceStages.h"

// The two status LEDs: each SPACE press sets the next pattern on the mower (red,
// green, both, off) and shows its picture; then the operator judges with P or F.
class Test_LEDs : public Test_SpaceStages
{
public:
    Test_LEDs(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StopActuators() override;

protected:
    int StageCount() const override;
    void ShowStage(int stage) override;
};

#pragma once

#include "config/ResourcePicture.h"
#include "testcases/Test_Automatic.h"

#include <QPixmap>

// The R model's bumper: after SPACE the operator bumps the shell at the front, the
// rear, the left and the right, letting go in between, while the page shows where to
// bump next. Four bump-and-release pairs pass; only the time limit fails. The mower
// reports one bumper flag, so any bump counts for any side.
class Test_Tactile_Sensor : public Test_Automatic
{
public:
    Test_Tactile_Sensor(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;

private:
    I_Test_Case_Required *m_tactileOperator;
    int m_step = 0;
    // Front, rear, left, right.
    ResourcePicture m_picture[4];
};

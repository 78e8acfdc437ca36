#pragma once

#include "config/ResourcePicture.h"
#include "testcases/Test_Automatic.h"
#include "testcases/ReadOut_Pair.h"

#include <QPixmap>

// The lift sensors of the first and the second family: after SPACE the operator lifts
// the front of the mower and puts it down again, and the test follows the two lift
// flags through down, lifted and down; both must agree in each position. The page
// shows the lift-detection readings beside them and a picture of the next action.
class Test_Liftup : public Test_Automatic
{
public:
    Test_Liftup(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;

    // "Left:" and "Right:" with the lift-detection readings.
    const ReadOut_Pair &ReadOuts() const { return m_readOuts; }

private:
    void TranslateLabels();

    I_Test_Case_Required *m_liftOperator;
    int m_step = 0;
    ReadOut_Pair m_readOuts{6};
    ResourcePicture m_downPicture;
    ResourcePicture m_liftedPicture;
    const int m_flagDown = 0;
    const int m_flagLifted = 1;
};

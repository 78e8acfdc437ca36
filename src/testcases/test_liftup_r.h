#pragma once

#include "testcases/Test_Automatic.h"
#include "testcases/ReadOut_Pair.h"

// The R model's lift sensors: the test reads at once, without SPACE, and follows the
// two lift flags through down, lifted and down again, showing the flags themselves.
class test_liftup_r : public Test_Automatic
{
public:
    test_liftup_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;

    // "Left" and "Right" with the two lift flags.
    const ReadOut_Pair &ReadOuts() const { return m_readOuts; }

private:
    I_Test_Case_Required *m_liftOperator;
    int m_step = 0;
    ReadOut_Pair m_readOuts{6};
};

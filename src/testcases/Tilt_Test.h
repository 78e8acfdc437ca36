#pragma once

#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Automatic.h"

// What tells the two tilt tests apart.
struct Tilt_Traits
{
    // The R test writes the untranslated "PASS"; the other the translated "Pass".
    bool capitalVerdicts;
    // The first-family test gives the main window's busy flag back when it decides
    // and when it finishes.
    bool clearsBusy;
};

// The operator lifts the mower on four sides in turn, setting it flat in between. The
// sensor reports one tilted-or-level flag, so the test cannot tell which side was
// lifted: it counts four changes from level to tilted, polling once per tick.
class Tilt_Test : public Test_Automatic
{
public:
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;

protected:
    Tilt_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
              E_TestObjectID id, const Tilt_Traits &traits);

private:
    const Tilt_Traits &m_traits;
    int m_step = 0;
    bool m_sideSeen[4] = {};
};

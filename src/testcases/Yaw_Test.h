#pragma once

#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Automatic.h"
#include "testcases/ReadOut_Pair.h"

// What tells the two yaw tests apart besides where they read the heading.
struct Yaw_Traits
{
    // The first-family test translates "Heading" and "Delta" at every start and
    // holds the main window's busy flag from the first SPACE until it finishes.
    bool translatedLabels;
    bool holdsBusy;
    // The R test logs the headings it takes and the delta, each as a bare number.
    bool logsHeadings;
    // The R model's report line has always carried a space before its closing slash;
    // readers of stored reports may rely on it.
    bool spaceBeforeSlash;
};

// The yaw tests: the operator presses SPACE, turns the mower by half a turn on the
// ground and presses SPACE again; the test takes the change of the reported heading
// in whole degrees and passes when it lies in the record's window (p0 to p1, both
// inclusive). The page shows the current heading and the delta on every tick.
class Yaw_Test : public Test_Automatic
{
public:
    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;

    // "Heading" and "Delta".
    const ReadOut_Pair &ReadOuts() const { return m_readOuts; }

protected:
    Yaw_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
             E_TestObjectID id, const Yaw_Traits &traits, int &startHeading);

    // One request for this tick's heading, in whole degrees.
    virtual int ReadHeading() = 0;

    // A heading in degrees as the test takes it: truncated toward zero and reduced by
    // 360 keeping its sign, so -359 to 359. A value that is no number reads as 0.
    static int WholeDegrees(double degrees);
    // The value headings have always been converted with; readings near a whole
    // degree truncate by it.
    static constexpr double kPi = 3.141592653;

private:
    void SetLabels();

    const Yaw_Traits &m_traits;
    I_Test_Case_Required *m_yawOperator;
    int m_step = 1;
    int m_delta = 0;
    // The heading at the first SPACE, kept once per test class.
    int &m_startHeading;
    ReadOut_Pair m_readOuts{7};
};

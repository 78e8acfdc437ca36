#pragma once

#include "testcases/Test_Automatic.h"

#include <QElapsedTimer>

// The mower's two perimeter coils against the docking station's signal: with the
// mower in the dock the signal is switched off and both coils must report 2, then
// on and both must report 0, each read p0 ms after the switch. A mower found outside
// the dock is asked for twice and fails the third time.
class Test_Perimeter_Wire : public Test_Automatic
{
public:
    Test_Perimeter_Wire(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void StopActuators() override;

private:
    enum Step { WaitForSpace, DockCheck, SignalOff, SignalOn, Decide };
    void CheckDock();
    // Reads both coils once the settling time is over; false while it still runs.
    bool ReadCoilsAfterSettling(quint8 &left, quint8 &right, bool &read);
    void WarnBox(int titleId, int textId);

    int m_step = WaitForSpace;
    QElapsedTimer m_settling;
    int m_notDocked = 0;
    bool m_wirePassed = false;
};

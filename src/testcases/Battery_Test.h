#pragma once

#include "testcases/E_TestObjectID.h"
#include "testcases/Test_Automatic.h"
#include "testcases/Test_Readout.h"

#include <QElapsedTimer>

#include <QList>

// What the two battery tests share: the step machine's position, the window
// stopwatch, the three values of the report line and the line itself, the start, and
// the read-outs of a window's averages.
class Battery_Test : public Test_Automatic
{
public:
    void BuildPage() override;
    // The attribute "ChargeCurrrent" is spelt as the reports have always carried it.
    void WriteReportLine(ServiceReport *report) override;

protected:
    Battery_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                 E_TestObjectID id);

    // The test's read-outs in their cells of the page grid.
    virtual void PlaceReadouts() = 0;
    // Every read-out of the page: a page built or started again shows nothing measured
    // by an earlier run.
    virtual QList<Test_Readout *> Readouts() = 0;
    // The start of both tests: step 0, the kind's start, two blank result lines (so the
    // verdicts stand level with the step texts they judge), the keys and read-outs
    // cleared, nothing measured yet, and the first two step texts.
    void StartBatteryTest();
    static void ShowAverages(Test_Readout &currentField, int current, Test_Readout &voltageField, int voltage);

    I_Test_Case_Required *m_batteryOperator;
    int m_step = 0;
    QElapsedTimer m_windowTimer;
    int m_batteryVoltage = 0;
    int m_chargeCurrent = 0;
    int m_dischargeCurrent = 0;
};

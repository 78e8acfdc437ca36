#pragma once

#include "testcases/Battery_Window.h"
#include "testcases/Test_Automatic.h"
#include "testcases/Test_Readout.h"

#include <QElapsedTimer>

// The battery check of the R model: dock check, a charge window with charging
// switched on, a discharge window with it off, three readings each taken in one tick,
// then the battery temperature from its own request.
class test_battery_r : public Test_Automatic
{
public:
    test_battery_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void BuildPage() override;
    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void WriteReportLine(ServiceReport *report) override;
    void AbandonTest() override;

private:
    enum Step { WAIT_SPACE = 0, CHECK_DOCK = 1, CHARGE_WINDOW = 2, DISCHARGE_WINDOW = 3, TEMPERATURE = 4 };
    static constexpr int kSamples = 3;

    void PlaceReadouts();
    void CheckDock();
    // Three readings in a row into the window; false when one of them failed.
    bool TakeSamples();
    // A window's three readings, averages and judgement once its settle time is over.
    void StepWindow(bool charging);
    void CheckTemperature();
    void SwitchCharging(bool on);
    void Decide(bool passed);

    I_Test_Case_Required *m_batteryOperator;
    int m_step = WAIT_SPACE;
    QElapsedTimer m_windowTimer;
    Test_Readout m_currentField;
    Test_Readout m_voltageField;
    int m_batteryVoltage = 0;
    int m_chargeCurrent = 0;
    int m_dischargeCurrent = 0;
    Battery_Window m_samples;
    // Charging switched on by this test and not yet off again.
    bool m_chargingOn = false;
};

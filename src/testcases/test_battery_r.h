#pragma once

#include "testcases/Battery_Test.h"
#include "testcases/Battery_Window.h"

// The battery check of the R model: dock check, a charge window with charging
// switched on, a discharge window with it off, three readings each taken in one tick,
// then the battery temperature from its own request.
class test_battery_r : public Battery_Test
{
public:
    test_battery_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void AbandonTest() override;

private:
    enum Step { WAIT_SPACE = 0, CHECK_DOCK = 1, CHARGE_WINDOW = 2, DISCHARGE_WINDOW = 3, TEMPERATURE = 4 };
    static constexpr int kSamples = 3;

    void PlaceReadouts() override;
    QList<Test_Readout *> Readouts() override;
    void CheckDock();
    // Three readings in a row into the window; false when one of them failed.
    bool TakeSamples();
    // A window's three readings, averages and judgement once its settle time is over.
    void StepWindow(bool charging);
    void CheckTemperature();
    void SwitchCharging(bool on);
    void Decide(bool passed);

    Test_Readout m_currentField;
    Test_Readout m_voltageField;
    Battery_Window m_samples;
    // Charging switched on by this test and not yet off again.
    bool m_chargingOn = false;
};

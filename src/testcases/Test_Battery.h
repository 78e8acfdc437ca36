#pragma once

#include "testcases/Battery_Test.h"
#include "testcases/Battery_Window.h"

// The battery check of a docked mower of the S, M and second-family models: dock
// check, a discharge window with charging switched off, a charge window with it on,
// then the battery temperature. Charging is left switched off at every way out.
class Test_Battery : public Battery_Test
{
public:
    Test_Battery(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

    void StartTest() override;
    void StepTest() override;
    E_Test_Result FinishTest() override;
    void AbandonTest() override;

private:
    enum Step { WAIT_SPACE = 0, CHECK_DOCK = 1, CHARGE_WINDOW = 2, DISCHARGE_WINDOW = 3, TEMPERATURE = 4, VERDICT = 5 };

    void PlaceReadouts() override;
    QList<Test_Readout *> Readouts() override;
    void TranslateLabels();
    void CheckDock();
    // One tick of a window: a reading, or the judgement once ten are in.
    void StepWindow(bool charging);
    void FailWindow(bool charging);
    void CheckTemperature();
    void Verdict();

    Test_Readout m_chargeCurrentField;
    Test_Readout m_chargeVoltageField;
    Test_Readout m_dischargeCurrentField;
    Test_Readout m_dischargeVoltageField;
    Test_Readout m_temperatureField;
    Battery_Window m_chargeSamples;
    Battery_Window m_dischargeSamples;
    // From the SPACE press until the finish the charging switch and the busy flag are
    // the test's; leaving the test gives them back.
    bool m_holdsMower = false;
};

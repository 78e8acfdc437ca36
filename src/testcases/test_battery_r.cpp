/*
 * Tests battery charging as a state machine that moves on through StepTest: wait for SPACE,
 * confirm the dock, measure while charging, measure while discharging, then check the temperature.
 * m_step holds the current stage, and a stage that is not finished is simply entered again on the
 * next call. Charging is switched through SwitchCharging alone, whose flag tells FinishTest and
 * AbandonTest whether there is something to undo.
 */
#include "testcases/test_battery_r.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/Test_Message_Boxes.h"

#include <QDebug>
#include <QGridLayout>
#include <QTextEdit>

namespace {

// Lives outside the object and so outlasts a run; the SPACE that starts the dock check sets it
// back to 0.
int g_dockAttempts = 0;

// The counter is raised before it is compared, so counts 1 and 2 query the dock and count 3 ends
// the test.
constexpr int kDockAttempts = 3;

} // namespace

test_battery_r::test_battery_r(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Battery_Test(form, commands, operatorInterface, TESTID_BATTERY_R)
{
    m_currentField.SetLabel(QStringLiteral("Current"));
    m_voltageField.SetLabel(QStringLiteral("Voltage"));
    PlaceReadouts();
}

void test_battery_r::PlaceReadouts()
{
    QWidget *page = GetPage();
    m_currentField.Place(page, m_pageGrid, 6, 4, 5, QStringLiteral("current"));
    m_voltageField.Place(page, m_pageGrid, 6, 6, 7, QStringLiteral("voltage"));
}

QList<Test_Readout *> test_battery_r::Readouts()
{
    return {&m_currentField, &m_voltageField};
}

void test_battery_r::StartTest()
{
    qDebug() << "Starting: battery charging test.";
    StartBatteryTest();
}

void test_battery_r::StepTest()
{
    switch (m_step) {
    case WAIT_SPACE:
        if (m_batteryOperator->TakeSpacePressed()) {
            m_step = CHECK_DOCK;
            g_dockAttempts = 0;
        }
        break;
    case CHECK_DOCK:
        CheckDock();
        break;
    case CHARGE_WINDOW:
        StepWindow(true);
        break;
    case DISCHARGE_WINDOW:
        StepWindow(false);
        break;
    case TEMPERATURE:
        CheckTemperature();
        break;
    default:
        m_hourGlassActive = false;
        break;
    }
    Test_Automatic::StepTest();
}

// The keyboard is released while a message box may be open and grabbed again at the end, so a new
// branch must not return early. An undocked mower leaves m_step unchanged, which repeats the check
// on the next step.
void test_battery_r::CheckDock()
{
    m_batteryOperator->ReleaseKeyboard();
    // The third attempt fails without looking again.
    if (++g_dockAttempts >= kDockAttempts) {
        Test_Message_Boxes::Warning(QStringLiteral("Mower still not docked."),
                                    QStringLiteral("Failing test - press OK to continue.?"));
        SlotSetTestFailed();
    } else {
        quint8 dock[2] = {0, 0};
        if (!m_commands->GetDockStatus(dock)) {
            Test_Message_Boxes::Warning(QStringLiteral("Comms error"),
                                        QStringLiteral("Failed to read mower's dock status.?"));
            SlotSetTestFailed();
        } else if (dock[0] == 0) {
            Test_Message_Boxes::Warning(QStringLiteral("Mower not docked."),
                                        QStringLiteral("Put mower in dock and then press OK.?"));
        } else {
            AppendStep(2);
            m_step = CHARGE_WINDOW;
            // Charging goes on before the timer starts, so the settle time is counted from the
            // switch.
            SwitchCharging(true);
            m_windowTimer.start();
            qDebug() << "Charging enabled.";
            m_hourGlassActive = true;
        }
    }
    m_batteryOperator->GrabKeyboard();
}

// A sample is kept only after its read succeeded. The first failed read gives up the whole set, so
// averages are taken from kSamples readings or not at all, and Clear keeps those of the previous
// window out.
bool test_battery_r::TakeSamples()
{
    m_samples.Clear();
    for (int i = 0; i < kSamples; ++i) {
        if (!m_commands->GetBatteryStatus(*m_samples.NextSample()))
            return false;
        m_samples.Keep();
    }
    return true;
}

// Serves both windows; the flag selects the current to show, the limits to apply and the step that
// follows. Sampling and verdict happen within one call once the settle time is over.
void test_battery_r::StepWindow(bool charging)
{
    // The wait must be exceeded, not just reached: with a limit of 5000, an elapsed value of 5000
    // still waits and 5001 measures.
    if (m_windowTimer.elapsed() <= m_params[0])
        return;
    if (!TakeSamples()) {
        if (!charging)
            m_resultsPane->append(QStringLiteral("FAIL"));
        Decide(false);
    } else {
        const Battery_Window::Averages a = m_samples.Average();
        m_batteryVoltage = a.voltage;
        if (charging)
            m_chargeCurrent = a.charge;
        else
            m_dischargeCurrent = a.discharge;
        Battery_Window::LogAverages(a);
        ShowAverages(m_currentField, charging ? a.charge : a.discharge, m_voltageField, a.voltage);
        const bool passed = charging ? Battery_Window::ChargePasses(m_params, a)
                                     : Battery_Window::DischargePasses(m_params, a);
        if (passed) {
            m_step = charging ? DISCHARGE_WINDOW : TEMPERATURE;
            m_windowTimer.start();  // the discharge window's settle time
            AppendStep(charging ? 3 : 4);
            m_resultsPane->append(QStringLiteral("PASS"));
        } else {
            m_resultsPane->append(QStringLiteral("FAIL"));
            Decide(false);
        }
    }
    // The charge window always ends with charging switched off.
    if (charging)
        SwitchCharging(false);
}

void test_battery_r::CheckTemperature()
{
    BatteryStatus battery;
    if (!m_commands->GetBatteryTemperature(battery)) {
        Decide(false);
        return;
    }
    const int t = battery.temperature;
    qDebug().noquote().nospace() << "Battery temperature = " << t << " deg C";
    // Both limits are inclusive: with 5 and 40, readings of 5 and 40 pass while 4 and 41 fail.
    if (m_params[9] <= t && t <= m_params[10]) {
        m_resultsPane->append(QStringLiteral("PASS"));
        Decide(true);
    } else {
        m_resultsPane->append(QStringLiteral("FAIL"));
        Decide(false);
        SwitchCharging(false);
    }
}

// The flag records the last request sent, not an answer from the mower. A direct SetCharging call
// elsewhere in this class would leave the flag stale and mislead the clean-up.
void test_battery_r::SwitchCharging(bool on)
{
    m_commands->SetCharging(on ? 1 : 0);
    m_chargingOn = on;
}

// Leaves m_step as it is; only the result and the hourglass change here.
void test_battery_r::Decide(bool passed)
{
    if (passed)
        SlotSetTestPassed();
    else
        SlotSetTestFailed();
    m_hourGlassActive = false;
}

// The charge window always ends with charging switched off; a time-out inside it is
// one more way it ends, so the mower is not left charging by a test that ran out of
// time. Nothing is sent when the test did not leave charging on.
E_Test_Result test_battery_r::FinishTest()
{
    if (m_chargingOn)
        SwitchCharging(false);
    return Test_Automatic::FinishTest();
}

void test_battery_r::AbandonTest()
{
    // Without a connection no request is sent, and the flag keeps its value.
    if (m_chargingOn && m_batteryOperator->IsMowerConnected())
        SwitchCharging(false);
    m_hourGlassActive = false;
    // A run still waiting for SPACE has set nothing going and is left as it is. A later stage is
    // moved past TEMPERATURE, where StepTest takes its default branch and sends no more battery
    // requests, and is recorded as failed.
    if (m_state == TEST_RUNNING && m_step != WAIT_SPACE) {
        m_step = TEMPERATURE + 1;
        SlotSetTestFailed();
    }
}

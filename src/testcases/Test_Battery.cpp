/*
 * Runs the battery check as a step machine that handles one step per tick once SPACE is pressed. A
 * failed step clears g_passed, and the verdict step turns that flag into the test's result. The
 * discharge window runs before the charge window, although its step number is higher, so steps
 * must not be compared by number to tell progress. Both windows share one timer and one routine,
 * each with its own samples.
 */
#include "testcases/Test_Battery.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/Test_Message_Boxes.h"

#include <QDebug>
#include <QGridLayout>
#include <QTextEdit>

namespace {

// Shared by every object of the class, as the step machine expects.
bool g_passed = false;
// Kept across ticks because CheckDock handles a single dock reading per call; the SPACE press sets
// it back to 0.
int g_dockAttempts = 0;

// The first two undocked readings warn and leave the step unchanged, so the next tick asks again;
// the third fails the test.
constexpr int kDockAttempts = 3;

} // namespace

Test_Battery::Test_Battery(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Battery_Test(form, commands, operatorInterface, TESTID_BATTERY)
{
    TranslateLabels();
    // The fields belong to this class and do not exist yet while the base constructor runs, so
    // they are placed here.
    PlaceReadouts();
}

void Test_Battery::TranslateLabels()
{
    m_chargeCurrentField.SetLabel(translate(QStringLiteral("Charge Current:")));
    m_chargeVoltageField.SetLabel(translate(QStringLiteral("Charge Voltage:")));
    m_dischargeCurrentField.SetLabel(translate(QStringLiteral("Discharge Current:")));
    m_dischargeVoltageField.SetLabel(translate(QStringLiteral("Discharge Voltage:")));
    m_temperatureField.SetLabel(translate(QStringLiteral("Battery Temperature:")));
}

void Test_Battery::PlaceReadouts()
{
    QWidget *page = GetPage();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    m_chargeCurrentField.Place(page, m_pageGrid, 6, 4, 5, QStringLiteral("chargeCurrent"), right);
    m_chargeVoltageField.Place(page, m_pageGrid, 6, 6, 7, QStringLiteral("chargeVoltage"), right);
    m_dischargeCurrentField.Place(page, m_pageGrid, 7, 4, 5, QStringLiteral("dischargeCurrent"), right);
    m_dischargeVoltageField.Place(page, m_pageGrid, 7, 6, 7, QStringLiteral("dischargeVoltage"), right);
    m_temperatureField.Place(page, m_pageGrid, 8, 6, 7, QStringLiteral("batteryTemperature"), right);
}

QList<Test_Readout *> Test_Battery::Readouts()
{
    return {&m_chargeCurrentField, &m_chargeVoltageField, &m_dischargeCurrentField, &m_dischargeVoltageField,
            &m_temperatureField};
}

void Test_Battery::StartTest()
{
    qDebug() << "Starting: battery test.";
    TranslateLabels();
    // Readings a left run took must not count in this one.
    m_chargeSamples.Clear();
    m_dischargeSamples.Clear();
    StartBatteryTest();
}

void Test_Battery::StepTest()
{
    switch (m_step) {
    case WAIT_SPACE:
        if (m_batteryOperator->TakeSpacePressed()) {
            m_batteryOperator->SetBusy();
            m_holdsMower = true;
            g_dockAttempts = 0;
            // The run starts as passed and later steps only ever clear the flag, so one failure is
            // enough to decide the verdict.
            g_passed = true;
            m_step = CHECK_DOCK;
        }
        break;
    case CHECK_DOCK:
        CheckDock();
        break;
    case DISCHARGE_WINDOW:
        StepWindow(false);
        break;
    case CHARGE_WINDOW:
        StepWindow(true);
        break;
    case TEMPERATURE:
        CheckTemperature();
        break;
    case VERDICT:
        Verdict();
        break;
    default:
        // AbandonTest leads here by setting the step past VERDICT.
        m_hourGlassActive = false;
        break;
    }
    Test_Automatic::StepTest();
}

void Test_Battery::CheckDock()
{
    qDebug() << "Checking mower is docked.";
    // The grab is lifted before a message box can open and taken back on the last line. Each
    // branch must therefore run through to the end; an early return would leave the keyboard
    // released.
    m_batteryOperator->ReleaseKeyboard();
    quint8 dock[2] = {0, 0};
    // An unanswered request fails at once, without the retries an undocked mower gets.
    if (!m_commands->GetDockStatus(dock)) {
        Test_Message_Boxes::Warning(getString(STRINGID_COMMS_ERROR_TITLE),
                                    getString(STRINGID_COMMS_ERROR_DOCKSTATUS_CONTENT1));
        g_passed = false;
        m_step = VERDICT;
    } else if (dock[0] != 0) {
        g_dockAttempts = 0;
        AppendStep(2);
        m_step = DISCHARGE_WINDOW;
        // Charging goes off before the timer starts, so the settling time counts from the switch.
        m_commands->SetCharging(0);
        qDebug() << "Charging disabled.";
        m_windowTimer.start();
        m_hourGlassActive = true;
    } else if (++g_dockAttempts < kDockAttempts) {
        Test_Message_Boxes::Warning(getString(STRINGID_MOWER_NOTDOCKED_TITLE),
                                    getString(STRINGID_MOWER_NOTDOCKED_CONTENT));
    } else {
        Test_Message_Boxes::Warning(getString(STRINGID_MOWER_STILLNOTDOCKED_TITLE),
                                    getString(STRINGID_MOWER_STILLNOTDOCKED_CONTENT));
        g_passed = false;
        m_step = VERDICT;
    }
    m_batteryOperator->GrabKeyboard();
}

// Nothing is read until the settling time has passed. Then each tick adds one sample, and the tick
// after the window fills judges the averages: with ten samples, the eleventh tick past settling
// gives the result.
void Test_Battery::StepWindow(bool charging)
{
    Battery_Window &window = charging ? m_chargeSamples : m_dischargeSamples;
    const qint32 settleMs = charging ? m_params[0] : m_params[11];
    if (m_windowTimer.elapsed() <= settleMs && !window.IsFull())
        return;

    if (!window.IsFull()) {
        // The mower must stay docked for the whole window; a dock status that cannot be
        // read counts as undocked.
        quint8 dock[2] = {0, 0};
        const bool docked = m_commands->GetDockStatus(dock) && dock[0] != 0;
        BatteryStatus *sample = window.NextSample();
        // The battery is not asked once the dock check has failed, and a single bad reading fails
        // the whole window with no retry.
        if (!docked || !m_commands->GetBatteryStatus(*sample)) {
            FailWindow(charging);
            return;
        }
        if (charging)
            qDebug().noquote().nospace() << "ChargeCurrent=" << sample->chargeCurrent;
        else
            qDebug().noquote().nospace() << "DischargeCurrent=" << sample->dischargeCurrent;
        // Reached only after both requests succeeded, so a failed reading is never kept.
        window.Keep();
        return;
    }

    const Battery_Window::Averages a = window.Average();
    // Both windows write this value, so after a full run it holds the average voltage of the
    // charge window.
    m_batteryVoltage = a.voltage;
    Battery_Window::LogAverages(a);
    if (charging) {
        m_chargeCurrent = a.charge;
        ShowAverages(m_chargeCurrentField, a.charge, m_chargeVoltageField, a.voltage);
        if (!Battery_Window::ChargePasses(m_params, a)) {
            FailWindow(true);
            return;
        }
        qDebug() << "Battery charging test Succeeded.";
        AppendResultText("", "Pass");
        AppendStep(4);
        m_step = TEMPERATURE;
    } else {
        m_dischargeCurrent = a.discharge;
        ShowAverages(m_dischargeCurrentField, a.discharge, m_dischargeVoltageField, a.voltage);
        if (!Battery_Window::DischargePasses(m_params, a)) {
            FailWindow(false);
            return;
        }
        qDebug() << "Battery discharging test Succeeded.";
        AppendResultText("", "Pass");
        AppendStep(3);
        // The switch and the timer restart belong together: the charge window has to settle from
        // this moment, not from the start of the discharge window.
        m_commands->SetCharging(1);
        m_windowTimer.start();
        m_step = CHARGE_WINDOW;
    }
}

void Test_Battery::FailWindow(bool charging)
{
    qDebug() << (charging ? "Battery charging test failed." : "Battery discharging test failed.");
    AppendResultText("", "Fail");
    g_passed = false;
    // Going straight to the verdict skips the remaining measurements; charging, if it was on, is
    // switched off there.
    m_step = VERDICT;
}

void Test_Battery::CheckTemperature()
{
    // The charge window leaves charging on, so it is switched off before the temperature is read.
    m_commands->SetCharging(0);
    qDebug() << "Testing battery temperature.";
    BatteryStatus battery;
    if (m_commands->GetBatteryStatus(battery)) {
        const int t = battery.temperature;
        qDebug().noquote().nospace() << "Battery temperature = " << t << " deg C";
        m_temperatureField.Show(QStringLiteral("%1 \u00BAC").arg(t));
        // Both limits are inclusive: with limits of 5 and 40, readings of 5 and 40 pass while 4
        // and 41 fail.
        if (m_params[9] <= t && t <= m_params[10]) {
            AppendResultText("", "Pass");
        } else {
            AppendResultText("", "Fail");
            g_passed = false;
        }
    } else {
        // A temperature that cannot be read counts the same as one out of range.
        AppendResultText("", "Fail");
        g_passed = false;
    }
    m_step = VERDICT;
}

void Test_Battery::Verdict()
{
    if (g_passed)
        SlotSetTestPassed();
    else
        SlotSetTestFailed();
    // Repeated here because a failed charge window arrives without passing through
    // CheckTemperature.
    m_commands->SetCharging(0);
    m_chargeSamples.Clear();
    m_dischargeSamples.Clear();
    m_batteryOperator->ClearBusy();
    m_hourGlassActive = false;
}

E_Test_Result Test_Battery::FinishTest()
{
    m_chargeSamples.Clear();
    m_dischargeSamples.Clear();
    m_commands->SetCharging(0);
    m_batteryOperator->ClearBusy();
    // With the claim given up, a later AbandonTest returns at once and sends nothing more.
    m_holdsMower = false;
    return Test_Automatic::FinishTest();
}

void Test_Battery::AbandonTest()
{
    // Before the SPACE press the test has changed neither charging nor the busy flag, so there is
    // nothing to give back.
    if (!m_holdsMower)
        return;
    m_holdsMower = false;
    // Left with charging switched on in the charge window the mower would go on
    // charging after the session; with the link gone there is nobody to tell.
    if (m_batteryOperator->IsMowerConnected())
        m_commands->SetCharging(0);
    m_batteryOperator->ClearBusy();
    m_hourGlassActive = false;
    m_chargeSamples.Clear();
    m_dischargeSamples.Clear();
    if (m_state == TEST_RUNNING) {
        // Moves past the last real step, so a further tick measures nothing and cannot judge the
        // run again.
        m_step = VERDICT + 1;
        SlotSetTestFailed();
    }
}

/*
 * Prepares and reports a battery test, leaving the measuring steps to the derived class. Building
 * the page and starting the test both reach the derived class's fields through Readouts, and the
 * three values zeroed at the start are the ones WriteReportLine prints.
 */
#include "testcases/Battery_Test.h"

#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/test_cases.h"

#include <QTextEdit>

Battery_Test::Battery_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                           E_TestObjectID id)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(id), operatorInterface)
    , m_batteryOperator(operatorInterface)
{
}

void Battery_Test::BuildPage()
{
    Test_Automatic::BuildPage();
    // Calls a pure virtual method, so BuildPage must not be run from this class's constructor,
    // where the derived override is not yet in force.
    PlaceReadouts();
    for (Test_Readout *field : Readouts())
        field->Clear();
}

void Battery_Test::StartBatteryTest()
{
    m_step = 0;
    Test_Automatic::StartTest();
    m_resultsPane->setPlainText(QStringLiteral(" \n "));
    m_batteryOperator->ClearKeys();
    for (Test_Readout *field : Readouts())
        field->Clear();
    // A report line written after the start but before a measurement carries 0, not the values of
    // an earlier run.
    m_batteryVoltage = m_chargeCurrent = m_dischargeCurrent = 0;
    m_stepsPane->clear();
    AppendSteps(0, 1);
}

void Battery_Test::ShowAverages(Test_Readout &currentField, int current, Test_Readout &voltageField, int voltage)
{
    currentField.Show(QStringLiteral("%1 mA").arg(current));
    voltageField.Show(QStringLiteral("%1 mV").arg(voltage));
}

void Battery_Test::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    report->WriteLine(ReportLine({{QStringLiteral("BatteryVoltage"), QString::number(m_batteryVoltage)},
                                  {QStringLiteral("ChargeCurrrent"), QString::number(m_chargeCurrent)},
                                  {QStringLiteral("DischargeCurrent"), QString::number(m_dischargeCurrent)}}));
}

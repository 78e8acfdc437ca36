/*
 * Checks a mower's connectivity in steps, at most one per StepTest call: after SPACE it reads the
 * identity, then the eSIM, then judges the signal strength. A failure at any step goes straight to
 * Decided, where later calls do no more work of their own. The reply fetched for the eSIM step is
 * kept in m_connectivity, and both the signal check and the report line read it from there.
 */
#include "testcases/Test_Connect.h"

#include "comms/ALM_Commands.h"
#include "comms/IdentityInfo.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kEsimLength = 20;

} // namespace

// The window is copied from the default record's parameters now, because ApplyRecord overwrites
// m_params later.
Test_Connect::Test_Connect(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_CONNECT), operatorInterface)
    , m_builtInLowest(m_params[0])
    , m_builtInHighest(m_params[1])
{
}

void Test_Connect::StartTest()
{
    qDebug() << "Starting: connect test.";
    Test_Automatic::StartTest();
    m_step = WaitForSpace;
    // Cleared so that a run failing before the module has answered does not report the values of
    // the run before.
    m_connectivity = ConnectivityInfo();
    m_stepsPane->clear();
    AppendSteps(0, 2);
}

// The identity reply has two layouts; the connectivity flag sits elsewhere in the R
// model's, so each model's own layout is read.
bool Test_Connect::ReadIdentityConnected()
{
    IdentityInfo identity;
    const bool read = SelectedType() == ALM_OSTREL_R ? m_commands->GetIdentityR(identity)
                                                     : m_commands->GetIdentity(identity);
    // A failed read counts as not connected, and the flag is then not looked at.
    return read && identity.connected;
}

void Test_Connect::StepTest()
{
    switch (m_step) {
    case WaitForSpace:
        if (!m_operator->TakeSpacePressed())
            break;
        // FinishTest takes this back, whichever way the test ends.
        m_operator->SetBusy();
        AppendStep(3);
        if (ReadIdentityConnected()) {
            m_step = CheckEsim;
            AppendResultText("\n\n\n", "Pass");
            AppendStep(4);
        } else {
            SlotSetTestFailed();
            m_step = Decided;
            AppendResultText("\n\n\n", "Fail");
            qDebug() << "Failed to get connected info.";
        }
        break;
    case CheckEsim: {
        // A failed read ends the test without adding a word to the results pane.
        if (!m_commands->GetConnectivityInfo(m_connectivity)) {
            SlotSetTestFailed();
            m_step = Decided;
            break;
        }
        const char *esim = m_connectivity.esimId;
        // Compares with the zero byte, not the character '0', and a single other byte among the 20
        // is enough to pass.
        if (std::all_of(esim, esim + kEsimLength, [](char c) { return c == 0; })) {
            SlotSetTestFailed();
            m_step = Decided;
            AppendResultText("", "Fail");
            qDebug() << "eSIM all zeros.";
            break;
        }
        m_step = CheckSignal;
        AppendResultText("", "Pass");
        AppendStep(5);
        break;
    }
    case CheckSignal:
        CheckSignalStrength();
        m_step = Decided;
        break;
    case Decided:
        break;
    }
    // Runs on every tick, also while waiting for SPACE and after the verdict.
    Test_Automatic::StepTest();
}

void Test_Connect::CheckSignalStrength()
{
    // The empty record of a model without a connect record holds no window (0 to 0,
    // which no real module reports): the built-in window stands in for it.
    const qint32 lowest = HasOwnRecord() ? m_params[0] : m_builtInLowest;
    const qint32 highest = HasOwnRecord() ? m_params[1] : m_builtInHighest;
    const qint32 strength = m_connectivity.signalStrength;
    // Both limits belong to the window: for 5 to 20, the values 5 and 20 pass and 21 fails.
    if (strength < lowest || strength > highest) {
        SlotSetTestFailed();
        AppendResultText("", "Fail");
        qDebug() << "Signal strength error.";
    } else {
        SlotSetTestPassed();
        AppendResultText("", "Pass");
    }
}

E_Test_Result Test_Connect::FinishTest()
{
    // Also reached when the time ran out before SPACE was pressed and SetBusy was never called.
    m_operator->ClearBusy();
    return Test_Automatic::FinishTest();
}

void Test_Connect::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    const char *esim = m_connectivity.esimId;
    // The identity ends at the first zero byte or, if there is none, after all 20 characters, so
    // the array needs no terminator.
    const int length = int(std::find(esim, esim + kEsimLength, '\0') - esim);
    report->WriteLine(ReportLine({{QStringLiteral("ESIM"), QString::fromLatin1(esim, length)},
                                  {QStringLiteral("SignalStrength"), QString::number(m_connectivity.signalStrength)}}));
}

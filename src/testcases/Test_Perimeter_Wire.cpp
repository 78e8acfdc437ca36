/*
 * Checks the perimeter coils in a sequence of steps, with StepTest doing one step per tick. After
 * SPACE, CheckDock makes sure the mower is docked and switches the signal off; the coils are then
 * read once with the signal off and once with it on, each after a settling time. Every outcome
 * leads to Decide, which turns m_wirePassed into the verdict. Ticks during settling return early
 * from the step, so the test never blocks except in its message boxes.
 */
#include "testcases/Test_Perimeter_Wire.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QMessageBox>
#include <QTextEdit>

namespace {

// Counts the checks that found no dock: the first and second ask again, the third gives up.
constexpr int kNotDockedLimit = 3;
// The coil values compared below: 2 on both sides is expected with the signal off, 0 with it on.
constexpr quint8 kCoilNoSignal = 2;
constexpr quint8 kCoilSignal = 0;

} // namespace

Test_Perimeter_Wire::Test_Perimeter_Wire(Ui::MainWindow *form, ALM_Commands *commands,
                                         I_Test_Case_Required *operatorInterface)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(TESTID_PERIMETER_WIRE), operatorInterface)
{
}

void Test_Perimeter_Wire::StartTest()
{
    qDebug() << "Starting: perimeter wire test.";
    m_step = WaitForSpace;
    Test_Automatic::StartTest();
    // Keeps the verdict lines level with the step texts they judge.
    m_resultsPane->setPlainText(QStringLiteral(" \n "));
    m_operator->ClearKeys();
    m_stepsPane->clear();
    AppendSteps(0, 1);
}

void Test_Perimeter_Wire::WarnBox(int titleId, int textId)
{
    QMessageBox::warning(nullptr, getString(titleId), getString(textId), QMessageBox::Ok);
}

void Test_Perimeter_Wire::CheckDock()
{
    // The boxes need the keys.
    m_operator->ReleaseKeyboard();
    quint8 dock[2] = {0, 0};
    // A failed query goes straight to Decide. As m_wirePassed is still false there, the test
    // fails.
    if (!m_commands->GetDockStatus(dock)) {
        WarnBox(STRINGID_COMMS_ERROR_TITLE, STRINGID_COMMS_ERROR_DOCKSTATUS_CONTENT1);
        m_step = Decide;
    } else if (dock[0] != 0) {
        m_notDocked = 0;
        m_commands->SetCharging(0);
        m_commands->SetPerimeterSignal(0);
        m_hourGlassActive = true;
        AppendStep(2);
        m_step = SignalOff;
        // Started after the switching commands, so that the settling time counts from the change
        // of the signal.
        m_settling.start();
    } else if (++m_notDocked >= kNotDockedLimit) {
        WarnBox(STRINGID_MOWER_STILLNOTDOCKED_TITLE, STRINGID_MOWER_STILLNOTDOCKED_CONTENT);
        m_step = Decide;
    } else {
        // Asked again on the tick after the box is closed.
        WarnBox(STRINGID_MOWER_NOTDOCKED_TITLE, STRINGID_MOWER_NOTDOCKED_CONTENT);
    }
    // Reached from each branch above, so the keyboard is back whatever box was shown.
    m_operator->GrabKeyboard();
}

bool Test_Perimeter_Wire::ReadCoilsAfterSettling(quint8 &left, quint8 &right, bool &read)
{
    // The limit itself still counts as settling: with 500 in m_params[0], a tick at 500 ms waits
    // and one at 501 ms reads.
    if (m_settling.elapsed() <= m_params[0])
        return false;
    // The return value says that a read was tried; whether it was answered goes into read. Callers
    // must look at both before they use the coil values.
    read = m_commands->GetPerimeterCoilState(left, right);
    qDebug().noquote() << QStringLiteral("(Test_Perimeter_Wire) Coil states: left %1, right %2%3")
                              .arg(left)
                              .arg(right)
                              .arg(read ? QString() : QStringLiteral(" (no reply)"));
    return true;
}

void Test_Perimeter_Wire::StepTest()
{
    // Fresh on each tick, so no reading from an earlier step can carry over.
    quint8 left = kCoilNoSignal;
    quint8 right = kCoilNoSignal;
    bool read = false;
    switch (m_step) {
    case WaitForSpace:
        if (m_operator->TakeSpacePressed()) {
            m_notDocked = 0;
            // Reset for each run; otherwise a pass from a run before could survive into Decide
            // after a failed dock check.
            m_wirePassed = false;
            m_step = DockCheck;
            m_operator->SetBusy();
        }
        break;
    case DockCheck:
        CheckDock();
        break;
    case SignalOff:
        if (!ReadCoilsAfterSettling(left, right, read))
            break;
        // A read that fails leaves both coils at 2, which is what a good mower
        // reports here: only an answered read counts.
        if (read && left == kCoilNoSignal && right == kCoilNoSignal) {
            AppendResultText("", "Pass");
            // The signal goes on only after the first half has passed. A failure there skips the
            // second half.
            m_commands->SetPerimeterSignal(1);
            AppendStep(3);
            m_step = SignalOn;
            m_settling.start();
        } else {
            AppendResultText("", "Fail");
            m_step = Decide;
        }
        break;
    case SignalOn:
        if (!ReadCoilsAfterSettling(left, right, read))
            break;
        if (read && left == kCoilSignal && right == kCoilSignal) {
            // The one place that sets the flag, so a pass needs both halves.
            m_wirePassed = true;
            AppendResultText("", "Pass");
        } else {
            AppendResultText("", "Fail");
        }
        m_step = Decide;
        break;
    case Decide:
        // Switched off before the verdict, on the passing and failing paths alike.
        m_commands->SetPerimeterSignal(0);
        if (m_wirePassed)
            SlotSetTestPassed();
        else
            SlotSetTestFailed();
        m_operator->ClearBusy();
        m_hourGlassActive = false;
        break;
    }
    Test_Automatic::StepTest();
}

E_Test_Result Test_Perimeter_Wire::FinishTest()
{
    // A run that ends before Decide, such as one cut short while the signal is on, is cleaned up
    // here.
    StopActuators();
    m_operator->ClearBusy();
    return Test_Automatic::FinishTest();
}

void Test_Perimeter_Wire::StopActuators()
{
    if (m_commands)
        m_commands->SetPerimeterSignal(0);
}

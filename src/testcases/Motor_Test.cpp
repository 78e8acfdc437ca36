/*
 * Gives motor tests their common start, tick end and ways out, with the derived class supplying
 * the stop request through SendStop. Every stop passes through m_motor, which remembers across
 * runs whether the motor may still turn and decides whether the request can be sent. The busy flag
 * is tracked separately, so it is cleared only by a test that set it.
 */
#include "testcases/Motor_Test.h"

#include "main/I_Test_Case_Required.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

Motor_Test::Motor_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                       int recordId, Space_After_Run_Debounce &debounce, const char *className, const char *motorName,
                       int stoppedStep)
    : Test_Interactive(form, commands, test_cases::DefaultRecord(recordId), operatorInterface)
    , m_motorOperator(operatorInterface)
    , m_debounce(debounce)
    , m_motor(className, motorName, operatorInterface)
    , m_className(QString::fromLatin1(className))
    , m_motorName(QString::fromLatin1(motorName))
    , m_stoppedStep(stoppedStep)
{
}

void Motor_Test::StopMotor()
{
    m_motor.Stop([this] { return SendStop(); });
}

void Motor_Test::StartMotorTest()
{
    Test_Interactive::StartTest();
    m_motorOperator->ClearKeys();
    // Reset forgets only a release waiting to be dropped; a debounce count left from an earlier
    // run still applies.
    m_debounce.Reset();
    m_step = 0;
    m_noisy = false;
    m_motor.StopIfRunning([this] { return SendStop(); });
    m_stepsPane->clear();
}

void Motor_Test::EndTick()
{
    m_debounce.Tick();
    Test_Interactive::StepTest();
    // The state is checked after the base tick because that call may be what completes the test.
    if (m_state == TEST_COMPLETE && m_motor.MayBeRunning())
        StopMotor();
}

bool Motor_Test::LinkLost()
{
    if (m_motorOperator->IsMowerConnected())
        return false;
    qDebug().noquote() << QStringLiteral("(%1) The link to the mower is gone while the %2 turns.")
                              .arg(m_className, m_motorName);
    return true;
}

void Motor_Test::TakeNoiseAnswer(bool answeredNo)
{
    // The answer arrives inverted: "no" means no noise, which is a pass.
    m_noisy = !answeredNo;
    if (answeredNo)
        SlotSetTestPassed();
    else
        SlotSetTestFailed();
}

void Motor_Test::HoldWindow()
{
    m_motorOperator->SetBusy();
    m_holdingWindow = true;
}

void Motor_Test::ReleaseWindow()
{
    if (!m_holdingWindow)
        return;
    m_motorOperator->ClearBusy();
    m_holdingWindow = false;
}

E_Test_Result Motor_Test::FinishTest()
{
    // Sent even when the motor is believed to be stopped, unlike the conditional stop in
    // AbandonTest.
    StopMotor();
    ReleaseWindow();
    return Test_Interactive::FinishTest();
}

void Motor_Test::AbandonTest()
{
    m_motor.StopIfRunning([this] { return SendStop(); });
    ReleaseWindow();
    // Step 0 has no run to fail, and a run at the stopped step has already ended. With a stopped
    // step of 3, only steps 1 and 2 are failed here.
    if (m_state == TEST_RUNNING && m_step != 0 && m_step < m_stoppedStep) {
        m_step = m_stoppedStep;
        SlotSetTestFailed();
    }
}

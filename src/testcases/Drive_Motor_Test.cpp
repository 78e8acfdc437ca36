/*
 * Drives one wheel forwards and then in reverse, judges the time and current of each run, and asks
 * about noise at the end. StepTest is a state machine over m_step: a start press leads from a
 * waiting step into a run, EndRun moves on after a pass, and a failure leads to STOPPED. While a
 * run lasts, StepRun calls Sample, and RunPasses later judges the average left in
 * m_averageCurrent. The wheel's commands, log texts and question texts come from m_wheel.
 */
#include "testcases/Drive_Motor_Test.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/Test_Message_Boxes.h"

#include <QDebug>
#include <QGridLayout>
#include <QTextEdit>

namespace {

// Line breaks that put each verdict level with the step text it judges.
const char kForwardVerdict[] = "\n\n\n\n\n";
// Counted from the line below the forward verdict, which is already in the pane when a reverse run
// ends. With one line per text, texts 0 to 5 need five breaks to reach line six, and texts 6 to 9
// need three more to reach line ten.
const char kReverseVerdict[] = "\n\n\n";

} // namespace

// The wheel is kept by reference, so it must outlive the test.
Drive_Motor_Test::Drive_Motor_Test(Ui::MainWindow *form, ALM_Commands *commands,
                                   I_Test_Case_Required *operatorInterface, int recordId, const Drive_Wheel &wheel,
                                   Space_After_Run_Debounce &debounce)
    : Motor_Test(form, commands, operatorInterface, recordId, debounce, wheel.className, wheel.MotorName(), STOPPED)
    , m_wheel(wheel)
{
    m_currentField.SetLabel(translate(QStringLiteral("Motor Current")));
    PlaceReadout();
}

void Drive_Motor_Test::PlaceReadout()
{
    m_currentField.Place(GetPage(), m_pageGrid, 6, 4, 5, QStringLiteral("motorCurrent"));
}

void Drive_Motor_Test::BuildPage()
{
    Motor_Test::BuildPage();
    PlaceReadout();
    // The current of an earlier run is not this run's.
    m_currentField.Clear();
}

void Drive_Motor_Test::StartTest()
{
    qDebug() << m_wheel.startLog;
    m_currentField.SetLabel(translate(QStringLiteral("Motor Current")));
    StartMotorTest();
    // With m_sampleCount at 0 the old entries of m_ring no longer count and need not be erased.
    m_ringIndex = m_averageCurrent = m_sampleCount = 0;
    m_currentField.Clear();
    AppendSteps(0, 5);
}

bool Drive_Motor_Test::SendStop()
{
    return m_wheel.Stop(m_commands);
}

void Drive_Motor_Test::StepTest()
{
    switch (m_step) {
    case WAIT_FORWARD:
        if (m_debounce.TakeStartPress(m_motorOperator))
            StartRun(true);
        break;
    case FORWARD:
        StepRun(true);
        break;
    case WAIT_REVERSE:
        if (m_debounce.TakeStartPress(m_motorOperator))
            StartRun(false);
        break;
    case REVERSE:
        StepRun(false);
        break;
    case NOISE_QUESTION:
        AskNoise();
        break;
    case STOPPED:
        StopWheel(true);
        ReleaseWindow();
        break;
    default:
        break;
    }
    EndTick();
}

void Drive_Motor_Test::StartRun(bool forward)
{
    m_debounce.Arm();
    const char *log = forward ? m_wheel.forwardLog : m_wheel.backwardLog;
    if (log)
        qDebug() << log;
    // Taken once for both runs: the reverse run does not ask for it again, and the STOPPED step
    // releases it.
    if (forward)
        HoldWindow();
    MotorStarted();
    m_wheel.Drive(m_commands, static_cast<quint16>(m_params[0]), forward);
    m_windowTimer.start();
    if (forward) {
        m_step = FORWARD;
        m_ringIndex = m_averageCurrent = m_sampleCount = 0;
    } else {
        // The average carries on from the forward run.
        m_step = REVERSE;
    }
}

void Drive_Motor_Test::StepRun(bool forward)
{
    if (LinkLost()) {
        FailRun(forward ? kForwardVerdict : kReverseVerdict);
        StopWheel(forward);
        return;
    }
    // Letting go of SPACE ends the run at once, however soon after its start.
    if (m_motorOperator->TakeSpaceReleased() || m_windowTimer.elapsed() > m_params[1]) {
        // No reading is taken on this tick, so the verdict rests on earlier samples; a forward run
        // ended before its first sample has an average of 0.
        EndRun(forward);
        return;
    }
    if (IsMowerLifted()) {
        // The stop comes first, so that the wheel is not left turning while the box waits for an
        // answer.
        StopWheel(true);
        m_motorOperator->ReleaseKeyboard();
        Test_Message_Boxes::Warning(getString(STRINGID_REPORT_ERROR_TITLE),
                                    getString(STRINGID_TC_LIFTUP_WHILE_MOTOR_RUN_MESSAGE));
        m_motorOperator->GrabKeyboard();
        SlotSetTestFailed();
        m_step = STOPPED;
        return;
    }
    Sample();
}

void Drive_Motor_Test::EndRun(bool forward)
{
    m_debounce.Arm();
    const qint64 elapsed = m_windowTimer.elapsed();
    qDebug().noquote().nospace() << m_wheel.runLog << (forward ? " forwards" : " reverse")
                                 << " elapsed time = " << elapsed;
    const bool passed = RunPasses(elapsed);
    if (forward && passed) {
        m_step = WAIT_REVERSE;
        AppendSteps(6, 9);
        AppendResultText(kForwardVerdict, "Pass");
    } else if (passed) {
        AppendResultText(kReverseVerdict, "Pass");
        m_step = NOISE_QUESTION;
        AppendStep(10);
    } else {
        FailRun(forward ? kForwardVerdict : kReverseVerdict);
    }
    StopWheel(forward);
}

void Drive_Motor_Test::FailRun(const char *prefix)
{
    SlotSetTestFailed();
    m_step = STOPPED;
    AppendResultText(prefix, "Fail");
}

// With limits of 3000 to 6000 ms and 100 to 800 mA, 4500 ms at 350 mA passes and 2999 ms fails. A
// run ended by its time limit has lasted longer than m_params[1], so it can pass only if
// m_params[3] is greater than that.
bool Drive_Motor_Test::RunPasses(qint64 elapsedMs) const
{
    return m_params[2] <= elapsedMs && elapsedMs <= m_params[3] && m_params[4] <= m_averageCurrent
        && m_averageCurrent <= m_params[5];
}

bool Drive_Motor_Test::IsMowerLifted()
{
    quint8 left = 0;
    quint8 right = 0;
    // A failed read counts as not lifted, so the run goes on.
    return m_commands->GetLiftSensors(left, right) && (left == 1 || right == 1);
}

void Drive_Motor_Test::Sample()
{
    quint16 leftCurrent = 0;
    qint16 leftValue = 0;
    quint8 leftFlag = 0;
    qint16 rightCurrent = 0;
    qint16 rightValue = 0;
    quint8 rightFlag = 0;
    // A failed read leaves every value 0, and counts as a current of 0.
    m_commands->GetDriveMotorStatus(leftCurrent, leftValue, leftFlag, rightCurrent, rightValue, rightFlag);
    const int sample = m_wheel.Current(leftCurrent, rightCurrent);
    // The eleventh sample overwrites the first. After ten forward samples, four reverse ones give
    // an average over six forward and four reverse values.
    m_ring[m_ringIndex] = sample;
    m_ringIndex = (m_ringIndex + 1) % kRingSize;
    if (m_sampleCount < kRingSize)
        ++m_sampleCount;
    int sum = 0;
    for (int i = 0; i < m_sampleCount; ++i)
        sum += m_ring[i];
    // At least one sample has been counted by now, so the divisor is not 0. Samples of 100, 200
    // and 300 give 200.
    m_averageCurrent = sum / m_sampleCount;
    qDebug().noquote().nospace() << m_wheel.currentLog << sample << " Average current " << m_averageCurrent;
    m_currentField.Show(QStringLiteral("%1 mA").arg(m_averageCurrent));
}

void Drive_Motor_Test::AskNoise()
{
    m_motorOperator->ReleaseKeyboard();
    // The answer No means a quiet motor and so a pass; STOPPED follows either answer.
    const bool quiet = Test_Message_Boxes::AnsweredNo(getString(m_wheel.noiseTitleId), getString(m_wheel.noiseTextId));
    TakeNoiseAnswer(quiet);
    AppendResultText("", quiet ? "Pass" : "Fail");
    m_motorOperator->GrabKeyboard();
    m_step = STOPPED;
}

void Drive_Motor_Test::StopWheel(bool forward)
{
    // The stop is a drive command with speed 0 in the given direction, whereas SendStop uses the
    // wheel's own Stop.
    m_motor.Stop([this, forward] { return m_wheel.Drive(m_commands, 0, forward); });
}

void Drive_Motor_Test::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    report->WriteLine(BlankBeforeEnd(
        ReportLine({{QStringLiteral("MotorCurrent_mA"), QString::number(m_averageCurrent)},
                    {QStringLiteral("MotorNoisy"), m_noisy ? QStringLiteral("TRUE") : QStringLiteral("FALSE")}})));
}

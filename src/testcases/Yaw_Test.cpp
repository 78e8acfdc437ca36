/*
 * Measures how far the heading changes between two space presses and passes if the change lies
 * within p0 and p1. The derived class supplies ReadHeading and the storage for the start heading.
 * StepTest reads the heading on every tick, runs the step machine, refreshes the read-outs and
 * calls the base step last. The delta it leaves behind is what WriteReportLine reports.
 */
#include "testcases/Yaw_Test.h"

#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "testcases/test_cases.h"

#include <QDebug>
#include <QTextEdit>

#include <cmath>
#include <cstdlib>

// The traits and the start heading are kept by reference, so both must outlive this object. The
// body resets the caller's variable to 0.
Yaw_Test::Yaw_Test(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                   E_TestObjectID id, const Yaw_Traits &traits, int &startHeading)
    : Test_Automatic(form, commands, test_cases::DefaultRecord(id), operatorInterface)
    , m_traits(traits)
    , m_yawOperator(operatorInterface)
    , m_startHeading(startHeading)
{
    m_startHeading = 0;
    SetLabels();
    m_readOuts.Place(m_page, m_pageGrid);
}

void Yaw_Test::SetLabels()
{
    if (m_traits.translatedLabels)
        m_readOuts.SetLabels(getString(STRINGID_TC_YAW_HEADING), getString(STRINGID_TC_YAW_DELTA));
    else
        m_readOuts.SetLabels(QStringLiteral("Heading"), QStringLiteral("Delta"));
}

int Yaw_Test::WholeDegrees(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    // fmod keeps the sign of the dividend, as the integer remainder does, and a
    // reading far outside one turn cannot overflow the integer.
    return static_cast<int>(std::fmod(std::trunc(degrees), 360.0));
}

void Yaw_Test::BuildPage()
{
    // The state is taken before the base rebuilds the page. A rebuild during a run keeps the
    // values on show, and otherwise the read-outs are cleared.
    const bool running = m_state == TEST_RUNNING;
    Test_Automatic::BuildPage();
    m_readOuts.Place(m_page, m_pageGrid);
    if (!running)
        m_readOuts.Clear();
}

void Yaw_Test::StartTest()
{
    qDebug() << "Starting: yaw sensor test.";
    // Translated labels are fetched again at each start, so they follow the language in force
    // then.
    if (m_traits.translatedLabels)
        SetLabels();
    Test_Automatic::StartTest();
    m_step = 0;
    m_yawOperator->ClearKeys();
    m_delta = 0;
    m_stepsPane->clear();
    AppendSteps(0, 2);
}

void Yaw_Test::StepTest()
{
    const int heading = ReadHeading();
    switch (m_step) {
    case 0:
        if (m_yawOperator->TakeSpacePressed()) {
            m_startHeading = heading;
            AppendSteps(3, 4);
            m_step = 1;
            if (m_traits.holdsBusy)
                m_yawOperator->SetBusy();
            if (m_traits.logsHeadings)
                qDebug() << heading;
        }
        break;
    case 1:
        // The second press only moves the step on; the verdict uses the heading read on the next
        // tick.
        if (m_yawOperator->TakeSpacePressed())
            m_step = 2;
        break;
    case 2:
        // A start at 10 and an end at 100 give 90, and turning from 100 to 10 gives 90 as well, so
        // the direction does not matter. Both limits are inclusive.
        m_delta = std::abs(heading - m_startHeading);
        if (m_delta < m_params[0] || m_delta > m_params[1])
            SlotSetTestFailed();
        else
            SlotSetTestPassed();
        // No case matches 4, so later ticks go on refreshing the heading while the delta stays as
        // judged.
        m_step = 4;
        if (m_traits.logsHeadings) {
            qDebug() << heading;
            qDebug() << m_delta;
        }
        break;
    default:
        break;
    }
    m_readOuts.Show(QStringLiteral("%1").arg(heading), QStringLiteral("%1").arg(m_delta));
    // Last, so that a decision taken in the tick in which the time runs out gives way
    // to the time-out.
    Test_Automatic::StepTest();
}

E_Test_Result Yaw_Test::FinishTest()
{
    if (m_traits.holdsBusy)
        m_yawOperator->ClearBusy();
    return Test_Automatic::FinishTest();
}

void Yaw_Test::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    // A run that ends before the second press has been judged reports the 0 set by StartTest.
    const QString line = ReportLine({{QStringLiteral("YawDelta"), QString::number(m_delta)}});
    report->WriteLine(m_traits.spaceBeforeSlash ? BlankBeforeEnd(line) : line);
}

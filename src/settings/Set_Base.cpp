/*
 * Fills in what the setting pages share on top of the common operation page: the frame, the steps
 * pane and the result. Building the page or clearing its result sets the outcome back to None, and
 * ShowResult changes picture and outcome together, so the two agree. A refused request goes
 * through the same path as a failed one.
 */
#include "settings/Set_Base.h"

#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>

Set_Base::Set_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                   I_Test_Case_Required *operatorInterface)
    : Operation_Record_Page(form, commands, record, operatorInterface)
{
}

Set_Base::~Set_Base() = default;

void Set_Base::BuildPage(ServiceReport *report)
{
    layOutFrame(report, m_title, STRINGID_SETTINGSEQUENCE, 20, 80);
    m_outcome = Outcome::None;
    m_stepsPane->clear();
}

void Set_Base::WriteReportLine()
{
    writeReportElement(QStringLiteral("Setting"), m_reportName);
}

void Set_Base::ClearResult()
{
    ensurePage();
    m_resultLabel->setPixmap(QPixmap());
    m_outcome = Outcome::None;
}

void Set_Base::ShowResult(bool passed)
{
    if (passed)
        ShowPass();
    else
        ShowFail();
    m_outcome = passed ? Outcome::Pass : Outcome::Fail;
}

void Set_Base::appendSteps(int count)
{
    for (int i = 0; i < count && i < m_steps.size(); ++i)
        m_stepsPane->append(m_steps.at(i));
}

void Set_Base::showRequestFailure(const QString &statusText, const QString &boxTitle)
{
    showStatus(statusText);
    ShowResult(false);
    showWarningBox(boxTitle, statusText + QStringLiteral("\n")
                                 + translate(QStringLiteral("The mower refused the request or did not answer.")));
}

void Set_Base::uncheck(QRadioButton *first, QRadioButton *second)
{
    for (QRadioButton *radio : {first, second}) {
        // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted for
        // the change and restored afterwards.
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
}

#include "settings/Set_Base.h"

#include "operations/OperationPageFrame.h"

#include <QLabel>
#include <QTextEdit>

Set_Base::Set_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                   I_Test_Case_Required *operatorInterface)
    : Operation_Record_Page(form, commands, record, operatorInterface)
{
}

Set_Base::~Set_Base() = default;

void Set_Base::ApplyRecord(const OperationRecord *record)
{
    takeOverRecord(record);
}

void Set_Base::BuildPage(ServiceReport *report)
{
    m_report = report;
    ensurePage();
    OperationPageFrame frame = pageFrame();
    frame.gapColumnWidth = 20;
    frame.resultsWidth = 80;
    layOutOperationPage(frame, m_title, getString(STRINGID_SETTINGSEQUENCE), getString(STRINGID_RESULTS));
    m_stepsPane->clear();
}

void Set_Base::ShowTitle()
{
    showStatus(m_title);
}

void Set_Base::Step() {}

void Set_Base::Finish() {}

void Set_Base::WriteReportLine()
{
    writeReportElement(QStringLiteral("Setting"), m_reportName);
}

void Set_Base::ClearResult()
{
    m_resultLabel->setPixmap(QPixmap());
}

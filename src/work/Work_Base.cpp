/*
 * Gives the repair-work operations their shared page handling: BuildPage() lays out the frame, and
 * the other methods fill or empty its panes and write the report element.
 */
#include "work/Work_Base.h"

#include <QLabel>
#include <QTextEdit>

Work_Base::Work_Base(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                     OperationRecord record, I_Test_Case_Required *operatorInterface)
    : Operation_Record_Page(form, commands, record, operatorInterface),
      m_backEnd(backEnd)
{
}

Work_Base::~Work_Base() = default;

void Work_Base::BuildPage(ServiceReport *report)
{
    layOutFrame(report, m_title, STRINGID_WORKSEQUENCE, 30, 100, true);
    ShowTitle();
}

void Work_Base::WriteReportLine()
{
    writeReportElement(QStringLiteral("Work"), m_reportName);
}

void Work_Base::ClearResult()
{
    // An empty pixmap removes the Pass/Fail picture.
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
}

void Work_Base::AppendResult(const char *prefix, const char *word)
{
    // Only the word is translated; the prefix goes in unchanged, so its line breaks survive.
    m_resultsPane->append(QString::fromUtf8(prefix) + translate(QString::fromUtf8(word)));
}

void Work_Base::appendStep(int index)
{
    ensurePage();
    m_stepsPane->append(m_steps.value(index));
}

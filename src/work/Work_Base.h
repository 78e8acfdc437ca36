#pragma once

#include "operations/Operation_Record_Page.h"
#include "operations/variants/OperationRecord.h"

class INST_Server;

// Base of the repair-work operations: the same page as the settings (title, "Work
// Sequence" pane, results pane, picture, icons, Pass/Fail picture), taken over from an
// OperationRecord, plus the back-end client that the comms-module exchange needs. Only
// the per-model variant classes implement SelectVariant.
class Work_Base : public Operation_Record_Page
{
    Q_OBJECT

public:
    Work_Base(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd, OperationRecord record,
              I_Test_Case_Required *operatorInterface);
    ~Work_Base() override;

    void BuildPage(ServiceReport *report) override;
    void WriteReportLine() override;
    void ClearResult() override;

    // One paragraph of the results pane: `prefix` (empty or line breaks that put the
    // word level with its step) followed by the translated word.
    void AppendResult(const char *prefix, const char *word);

protected:
    // At the start of every operation's Step: the page is there (made again if its tab
    // widget went), and an operation without the main window's keys cannot run.
    bool readyToStep()
    {
        ensurePage();
        return m_operator != nullptr;
    }
    // Appends step text `index` to the steps pane. A record that holds fewer steps
    // (the empty default holds one) gives an empty line, which keeps the results pane
    // level with the steps.
    void appendStep(int index);

    INST_Server *m_backEnd;
};

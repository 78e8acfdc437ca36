#pragma once

#include "main/MowerInfo.h"
#include "operations/Operation_Record_Page.h"
#include "operations/variants/OperationRecord.h"

// Base of the mower-setting operations: the shared operation page, taken over from an
// OperationRecord. Only the per-model variant classes implement SelectVariant, so only
// they are ever made.
class Set_Base : public Operation_Record_Page
{
    Q_OBJECT

public:
    Set_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
             I_Test_Case_Required *operatorInterface);
    ~Set_Base() override;

    virtual void BuildPage(ServiceReport *report);
    virtual void SelectVariant(const MowerInfo &mower) = 0;
    virtual void ApplyRecord(const OperationRecord *record);
    virtual void ShowTitle();
    virtual void Step();
    virtual void Finish();
    virtual void WriteReportLine();
    virtual void ClearResult();
};

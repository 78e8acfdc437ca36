#pragma once

#include "main/MowerInfo.h"
#include "operations/Operation_Page_Base.h"
#include "operations/variants/OperationRecord.h"

#include <QString>
#include <QStringList>

// The operation page of the families described by an OperationRecord (settings and
// repair work): the record's texts and pictures, the English title kept as the
// operation's name in the service report, and the operations both families offer
// their tab controllers. Only the per-model variant classes implement SelectVariant.
class Operation_Record_Page : public Operation_Page_Base
{
    Q_OBJECT

public:
    ~Operation_Record_Page() override;

    // The family lays its page out and keeps the report.
    virtual void BuildPage(ServiceReport *report) = 0;
    virtual void SelectVariant(const MowerInfo &mower) = 0;
    virtual void ApplyRecord(const OperationRecord *record);
    virtual void ShowTitle();
    virtual void Step();
    virtual void Finish();
    // The operation's line in the family's report element.
    virtual void WriteReportLine() = 0;
    virtual void ClearResult() = 0;

    QString title() const { return m_title; }
    QString reportName() const { return m_reportName; }
    QStringList steps() const { return m_steps; }
    QLabel *resultLabel() const { return m_resultLabel; }

protected:
    Operation_Record_Page(Ui::MainWindow *form, ALM_Commands *commands, const OperationRecord &record,
                          I_Test_Case_Required *operatorInterface);

    // Takes a catalogue-overlaid record over: its pictures, and its title and steps in
    // the current language. Nothing for a null record.
    void takeOverRecord(const OperationRecord *record);

    QString m_title;
    QString m_picturePath;
    QStringList m_steps;
    QString m_iconPaths[3];
    QStringList m_stepPictures;
    QString m_reportName;
};

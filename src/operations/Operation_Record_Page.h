#pragma once

#include "operations/Operation_Page_Base.h"
#include "operations/variants/OperationRecord.h"

#include <QString>
#include <QStringList>

// The operation page of the families described by an OperationRecord (settings and
// repair work): the record's texts and pictures, and the English title kept as the
// operation's name in the service report.
class Operation_Record_Page : public Operation_Page_Base
{
    Q_OBJECT

public:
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

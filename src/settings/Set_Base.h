#pragma once

#include "operations/Operation_Record_Page.h"
#include "operations/variants/OperationRecord.h"

class QRadioButton;

// Base of the mower-setting operations: the shared operation page, taken over from an
// OperationRecord. Only the per-model variant classes implement SelectVariant, so only
// they are ever made.
class Set_Base : public Operation_Record_Page
{
    Q_OBJECT

public:
    // What the page's result picture says.
    enum class Outcome { None, Pass, Fail };

    Set_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
             I_Test_Case_Required *operatorInterface);
    ~Set_Base() override;

    void BuildPage(ServiceReport *report) override;
    void WriteReportLine() override;
    void ClearResult() override;

    Outcome outcome() const { return m_outcome; }

protected:
    // The Pass or Fail picture; the settings show their result only through these.
    void ShowResult(bool passed);
    // The record's steps first to last (within `count`) in the steps pane, leaving
    // out those a shorter record does not have.
    void appendSteps(int count);
    // Step picture n of the record taken over; empty past the end.
    QString stepPictureOf(int index) const { return m_stepPictures.value(index); }

    // A request the mower refused or never answered: the failure text in the status
    // line, the Fail picture, and a box saying so (the status line only lasts until
    // the next tick writes the title again).
    void showRequestFailure(const QString &statusText, const QString &boxTitle);

    // Radio buttons that share the page are exclusive, so one checked cannot simply be
    // unchecked.
    static void uncheck(QRadioButton *first, QRadioButton *second);

private:
    Outcome m_outcome = Outcome::None;
};

#pragma once

#include "languages/languages.h"
#include "main/MowerInfo.h"
#include "operations/variants/OperationRecord.h"

#include <QFont>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>

class ALM_Commands;
class INST_Server;
class I_Test_Case_Required;
class QGridLayout;
class QLabel;
class QTextEdit;
class QWidget;
class ServiceReport;
namespace Ui {
class MainWindow;
}

// Base of the repair-work operations: the same page frame as the settings (title,
// "Work Sequence" pane, results pane, picture, icons, Pass/Fail picture), taken over
// from an OperationRecord, plus the back-end client that the comms-module exchange
// needs. Only the per-model variant classes implement SelectVariant.
class Work_Base : public QObject, public languages
{
    Q_OBJECT

public:
    Work_Base(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd, OperationRecord record,
              I_Test_Case_Required *operatorInterface);
    ~Work_Base() override;

    virtual void BuildPage(ServiceReport *report);
    virtual void SelectVariant(const MowerInfo &mower) = 0;
    virtual void ApplyRecord(const OperationRecord *record);
    virtual void ShowTitle();
    virtual void Step();
    virtual void Finish();
    virtual void WriteReportLine();
    virtual void ClearResult();

    void SetMainPicture(QPixmap picture);
    void ShowPass();
    void ShowFail();
    // One paragraph of the results pane: `prefix` (empty or line breaks that put the
    // word level with its step) followed by the translated word.
    void AppendResult(const char *prefix, const char *word);

    QWidget *page() const { return m_page; }
    QString title() const { return m_title; }
    QString reportName() const { return m_reportName; }
    QStringList steps() const { return m_steps; }
    ServiceReport *report() const { return m_report; }
    QLabel *resultLabel() const { return m_resultLabel; }
    QTextEdit *stepsPane() const { return m_stepsPane; }
    QTextEdit *resultsPane() const { return m_resultsPane; }
    const QPixmap &passPicture() const { return m_passPicture; }
    const QPixmap &failPicture() const { return m_failPicture; }

protected:
    Ui::MainWindow *m_form;
    ALM_Commands *m_commands;
    INST_Server *m_backEnd;
    QString m_title;
    QString m_picturePath;
    QStringList m_steps;
    QString m_iconPaths[3];
    QStringList m_stepPictures;
    QWidget *m_page;
    I_Test_Case_Required *m_operator;
    QGridLayout *m_grid;
    QGridLayout *m_iconGrid;
    QString m_reportName;
    QLabel *m_titleLabel;
    QLabel *m_pictureLabel;
    QLabel *m_stepsHeading;
    QTextEdit *m_stepsPane;
    QLabel *m_resultsHeading;
    QTextEdit *m_resultsPane;
    QPixmap m_picture;
    QPixmap m_icons[3];
    QLabel *m_iconLabels[3];
    QLabel *m_resultLabel;
    QFont m_largeFont;
    QFont m_smallFont;
    QPixmap m_passPicture;
    QPixmap m_failPicture;
    ServiceReport *m_report = nullptr;

private:
    void loadPictures();
};

#pragma once

#include "config/ResourcePicture.h"
#include "languages/languages.h"
#include "main/MowerInfo.h"
#include "testcases/variants/TestRecord.h"

#include <QFont>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtGlobal>

#include <functional>

class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QWidget;
class ServiceReport;
namespace Ui {
class MainWindow;
}

enum E_Test_State : qint32 {
    TEST_IDLE = 0,
    TEST_RUNNING = 1,
    TEST_COMPLETE = 2,
};

enum E_Test_Result : qint32 {
    RESULT_FAIL = 0,
    RESULT_PASS = 1,
    RESULT_UNDECIDED = 2,
    // The test gives no verdict at all (the connect prompt): no dialog, no Results row.
    RESULT_NONE = 3,
};

// Base of every test case. It owns the test's page, the texts, pictures, allotted
// time and parameters taken from a TestRecord, the one-second clock, and the
// state/result pair that the suites read on every tick. It decides nothing about
// the mower: the concrete tests do, on top of one of the three kinds.
class Test_Case_Base : public QObject, public languages
{
    Q_OBJECT

public:
    // How a finished test shows its verdict. The default runs the modal
    // Dialog_TestResult; tests of the engine replace it so that no five-second
    // dialog blocks them.
    using ResultPresenter = std::function<void(E_Test_Result result, QPixmap *picture)>;

    Test_Case_Base(Ui::MainWindow *form, TestRecord record);
    ~Test_Case_Base() override;

    virtual void BuildPage();
    virtual void SelectVariant(const MowerInfo &mower) = 0;
    virtual void ApplyRecord(const TestRecord *record);
    virtual void StartTest();
    virtual void StepTest();
    virtual E_Test_Result FinishTest();
    virtual void WriteReportLine(ServiceReport *report);
    // The tool leaves this test before it has been finished: End, Disconnect, another
    // page, the window closing, the tabs built again. A test that set something going
    // on the mower (a motor, the charging switch) puts it back here while the link is
    // up and ends a run in progress; the base switches off what StopActuators names.
    virtual void AbandonTest();
    // Switches off what the test has switched on at the mower (buzzer, LEDs, the
    // station's signal), at the test's own finish and when it is abandoned. A test that
    // switches nothing on does nothing.
    virtual void StopActuators();

    void ShowMainPicture(QPixmap picture);
    void PauseTest();
    void ResumeTest();
    void SetNoResult();
    void AppendResultText(const char *prefix, const char *word);

    E_Test_State GetState() const { return m_state; }
    E_Test_Result GetResult() const { return m_result; }
    // A page that its tab widget destroyed (the window went away while the test
    // object lives on in the registry) is made again.
    QWidget *GetPage();
    QString GetTitle() const { return m_title; }
    QString GetUntranslatedTitle() const { return m_untranslatedTitle; }
    quint32 GetAllottedTime() const { return m_allottedTime; }
    quint32 GetElapsedSeconds() const { return m_elapsedSeconds; }
    QStringList GetSteps() const { return m_steps; }
    bool IsClockRunning() const { return m_timer.isActive(); }
    // False when the last SelectVariant found none of the test's records for the
    // model, so the test holds the empty default record.
    bool HasOwnRecord() const { return m_ownRecord; }

    // Replaces how verdicts are shown and how long events are pumped after the
    // dialog (500 ms in the program). A null presenter restores the dialog.
    static void SetResultPresentation(ResultPresenter presenter, int pumpMilliseconds);
    // The hour-glass cadence is shared by all tests; exposed for its tests.
    static int HourGlassPictureIndex();
    static void ResetHourGlass();

    // Widgets of the page, for the concrete tests and for tests of the engine.
    QPushButton *PassButton() const { return m_passButton; }
    QPushButton *FailButton() const { return m_failButton; }
    QLabel *ResultIcon() const { return m_resultIcon; }
    QLabel *HourGlassLabel() const { return m_hourGlassLabel; }
    QLabel *TimeRemainingLabel() const { return m_timeRemainingValue; }
    QLabel *MainPictureLabel() const { return m_mainPictureLabel; }
    QProgressBar *ProgressBar() const { return m_progressBar; }
    QTextEdit *StepsPane() const { return m_stepsPane; }
    QTextEdit *ResultsPane() const { return m_resultsPane; }
    const QPixmap &PassPicture() const { return m_passPicture; }
    const QPixmap &FailPicture() const { return m_failPicture; }
    const QPixmap &HourGlassPicture(int index) const { return m_hourGlass[index % 5]; }

public slots:
    void IncrementElapsedTime();
    void SlotSetTestPassed();
    void SlotSetTestFailed();

protected:
    // Appends step text n of the record to the steps pane; a record with fewer
    // texts (the empty default holds one) lists nothing for the missing ones.
    void AppendStep(int index);
    void AppendSteps(int first, int last);
    // Step picture n of the record, or `otherwise` where the record has none (the
    // empty default record holds one empty path).
    ResourcePicture StepPicture(int index, const ResourcePicture &otherwise) const;
    // The test's report line: its untranslated name, the measured values a test
    // reports (in order, between the name and the result) and "PASS" or "FAIL".
    QString ReportLine(const QList<QPair<QString, QString>> &measured = {}) const;
    // The line ending in " />", as some tests' lines have always ended.
    static QString BlankBeforeEnd(QString line);
    void StartClockIfTimed();
    // What the last SelectVariant chose: for which model type, and whether one of the
    // test's own records serves it (false: the empty default record).
    void NoteSelection(E_ALM_Type type, bool ownRecord);
    E_ALM_Type SelectedType() const { return m_selectedType; }

    Ui::MainWindow *m_form;
    E_Test_State m_state = TEST_IDLE;
    E_Test_Result m_result = RESULT_FAIL;
    quint32 m_elapsedSeconds = 0;
    QPointer<QWidget> m_page;
    QString m_title;
    QString m_mainPicturePath;
    quint32 m_allottedTime = 0;
    QStringList m_steps;
    QString m_thumbnailPath[3];
    qint32 m_params[12] = {};
    QStringList m_stepPictures;
    QString m_untranslatedTitle;

    QGridLayout *m_pageGrid = nullptr;
    QGridLayout *m_thumbnailGrid = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_sequenceHeader = nullptr;
    QLabel *m_resultsHeader = nullptr;
    QLabel *m_progressHeader = nullptr;
    QLabel *m_timeRemainingValue = nullptr;
    QLabel *m_timeRemainingHeader = nullptr;
    QTextEdit *m_stepsPane = nullptr;
    QTextEdit *m_resultsPane = nullptr;
    QPushButton *m_passButton = nullptr;
    QPushButton *m_failButton = nullptr;
    QLabel *m_resultIcon = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QLabel *m_hourGlassLabel = nullptr;
    ResourcePicture m_hourGlass[5];
    ResourcePicture m_mainPicture;
    QLabel *m_mainPictureLabel = nullptr;
    QFont m_largeFont;
    QFont m_smallFont;
    QPalette m_passPalette;
    QPalette m_failPalette;
    ResourcePicture m_thumbnail[3];
    QLabel *m_thumbnailLabel[3] = {};
    ResourcePicture m_passPicture;
    ResourcePicture m_failPicture;
    QTimer m_timer{this};
    // Set by a concrete test while it waits on the mower.
    bool m_hourGlassActive = false;
    E_ALM_Type m_selectedType = ALM_NONE;
    bool m_ownRecord = true;

private:
    void CreatePage();
    void LoadRecordPictures();
    void ShowRemaining(const QString &text);
};

#pragma once

#include "languages/languages.h"
#include "main/MowerInfo.h"
#include "operations/variants/UpdateRecord.h"

#include <QFont>
#include <QObject>
#include <QPalette>
#include <QPixmap>
#include <QTimer>

class ALM_Commands;
class I_Test_Case_Required;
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

// Base of the firmware-update operations: the page frame of the other operation
// families plus a progress bar and an hour-glass animated by its own 700 ms timer.
// Only the per-model variant classes implement SelectVariant.
class Update_Base : public QObject, public languages
{
    Q_OBJECT

public:
    static constexpr int kHourGlassIntervalMs = 700;

    Update_Base(Ui::MainWindow *form, ALM_Commands *commands, UpdateRecord record,
                I_Test_Case_Required *operatorInterface);
    ~Update_Base() override;

    virtual void BuildPage(ServiceReport *report);
    virtual void SelectVariant(const int *type) = 0;
    virtual void ApplyRecord(const UpdateRecord *record);
    virtual void ShowTitle();
    virtual void Step();
    virtual void Finish();
    virtual void WriteReportLine();

    void SetHourGlass(bool on);
    void ShowPass();
    void ShowFail();

    QWidget *page() const { return m_page; }
    const UpdateRecord &record() const { return m_record; }
    QString title() const { return m_record.title; }
    ServiceReport *report() const { return m_report; }
    QLabel *hourGlassLabel() const { return m_hourGlassLabel; }
    QLabel *resultIcon() const { return m_resultIcon; }
    QProgressBar *progressBar() const { return m_progressBar; }
    bool hourGlassOn() const { return m_hourGlass; }
    // The frame shown last (1 to 5), 0 before the first; for tests.
    static int lastHourGlassFrame() { return s_lastFrame; }

public slots:
    void HourGlassTimer();

protected:
    Ui::MainWindow *m_form;
    ALM_Commands *m_commands;
    QWidget *m_page;
    I_Test_Case_Required *m_operator;
    UpdateRecord m_record;
    QGridLayout *m_grid;
    QGridLayout *m_iconGrid;
    QLabel *m_titleLabel;
    QLabel *m_pictureLabel;
    QLabel *m_stepsHeading;
    QTextEdit *m_stepsPane;
    QLabel *m_resultsHeading;
    QTextEdit *m_resultsPane;
    QPixmap m_picture;
    QLabel *m_progressHeading;
    QPushButton *m_passButton;
    QPushButton *m_failButton;
    QProgressBar *m_progressBar;
    QPixmap m_icons[3];
    QLabel *m_iconLabels[3];
    QLabel *m_resultIcon;
    QLabel *m_hourGlassLabel;
    QPixmap m_passPicture;
    QPixmap m_failPicture;
    QPixmap m_hourGlassFrames[5];
    QFont m_largeFont;
    QFont m_smallFont;
    QPalette m_passPalette;
    QPalette m_failPalette;
    ServiceReport *m_report = nullptr;
    bool m_hourGlass = false;
    QTimer m_hourGlassTimer;

private:
    void loadPictures();
    // One cycle for all update objects, so a later hour-glass goes on where the last stopped.
    static int s_frameIndex;
    static int s_lastFrame;
};

#pragma once

#include "config/ResourcePicture.h"
#include "main/MowerInfo.h"
#include "operations/Operation_Page_Base.h"
#include "operations/variants/UpdateRecord.h"

#include <QPalette>
#include <QPixmap>
#include <QTimer>

#include <functional>

class QLineEdit;
class QProgressBar;
class QPushButton;

// Base of the firmware-update operations: the page frame of the other operation
// families plus a progress bar and an hour-glass animated by its own 700 ms timer.
// Only the per-model variant classes implement SelectVariant.
class Update_Base : public Operation_Page_Base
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

    // The SWUpdate lines both updates write: a failure, a failure with its reason, and
    // the outcome of the version check (mower version, "PASS" or "FAIL", binary path).
    static QString swUpdateFailLine();
    static QString swUpdateFailLine(const QString &reason);
    static QString swUpdateVersionLine(const QString &version, const char *result, const QString &binary);

    const UpdateRecord &record() const { return m_record; }
    QString title() const { return m_record.title; }
    QLabel *hourGlassLabel() const { return m_hourGlassLabel; }
    QLabel *resultIcon() const { return m_resultLabel; }
    QProgressBar *progressBar() const { return m_progressBar; }
    QPushButton *authenticateButton() const { return m_authenticateButton; }
    QLineEdit *updateFileField() const { return m_updateFileField; }
    bool hourGlassOn() const { return m_hourGlass; }
    // True while the image goes to the mower block by block.
    bool WritingBlocks() const { return m_writingBlocks; }
    // The frame shown last (1 to 5), 0 before the first; for tests.
    static int lastHourGlassFrame() { return s_lastFrame; }

public slots:
    void HourGlassTimer();

protected:
    void StopWaiting() override { SetHourGlass(false); }
    // Writes the line when a report is open.
    void reportLine(const QString &line);

    // What both updates put on their page: the update file label and field (cells 6,4 and
    // 6,5) and the Authenticate button, which BuildPage places; made with every page.
    void addUpdateFileWidgets(const QString &labelText, std::function<void()> onAuthenticate);
    // The page of a new run: Authenticate disabled with its text, no result picture,
    // empty panes and update file, progress 0.
    void clearRunPage(const QString &authenticateText);
    void setProgress(int value);
    void appendStep(int index);
    void appendStepsText(const QString &text);

    bool m_writingBlocks = false;
    QLabel *m_updateFileLabel = nullptr;
    QLineEdit *m_updateFileField = nullptr;
    QPushButton *m_authenticateButton = nullptr;

    UpdateRecord m_record;
    QLabel *m_progressHeading;
    QPushButton *m_passButton;
    QPushButton *m_failButton;
    QProgressBar *m_progressBar;
    QLabel *m_hourGlassLabel;
    ResourcePicture m_hourGlassFrames[5];
    QPalette m_passPalette;
    QPalette m_failPalette;
    bool m_hourGlass = false;
    QTimer m_hourGlassTimer;

private:
    // One cycle for all update objects, so a later hour-glass goes on where the last stopped.
    static int s_frameIndex;
    static int s_lastFrame;
};

#pragma once

#include "main/MowerInfo.h"
#include "update/UpdateProcedure.h"
#include "update/UpdateTimings.h"
#include "update/Update_Base.h"

#include <QMessageBox>
#include <QString>

// The firmware update of the R model. The road of the main-unit update with the R
// model's own status codes, its confirmation on the mower's own keys after the first
// block and English texts throughout.
class Update_ALM_OstrelR : public Update_Base
{
    Q_OBJECT

public:
    enum State {
        STATE_CONFIRM = 0,
        STATE_DOCK_CHECK = 1,
        STATE_GET_CONFIG = 2,
        STATE_SEARCH_CONFIG = 3,
        STATE_GET_IMAGE = 4,
        STATE_START = 5,
        STATE_WAIT_READY = 6,
        STATE_TRANSFER = 7,
        STATE_ACTIVATE = 8,
        STATE_WAIT_UPDATE = 9,
        STATE_WAIT_AUTHENTICATE = 10,
        STATE_WAIT_LINK = 11,
        STATE_SETTLE = 12,
        STATE_CHECK_VERSION = 13,
        STATE_UNUSED = 14,
        STATE_FAILURE = 15,
        STATE_WAIT_RERUN = 16,
        STATE_SUCCESS = 17,
    };

    Update_ALM_OstrelR(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Update_ALM_OstrelR() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;

    void SetAlmInfo(MowerInfo mower);
    bool ParseUpdateConfig();
    bool PollUpdateStatus(bool &finished, bool &ok);
    bool TransferImage(bool &opened);

    // Tests shorten the waits.
    void SetTimings(const UpdateTimings &timings) { m_procedure.setTimings(timings); }

    int state() const { return m_state; }
    QString binaryPath() const { return m_procedure.binaryPath(); }
    QString expectedVersion() const { return m_procedure.expectedVersion(); }
    QString mowerVersion() const { return m_procedure.mowerVersion(); }
    // Where the image is kept: below Temp, under the Binary text.
    QString localImagePath() const { return m_procedure.localImagePath(); }

signals:
    void SigReconnectAndAuthenticate();
    void SigDisconnect();
    void SigFlashCommsIndicator();
    // Not in the main-unit road alone: the R model restarts after the activation too,
    // and the window must not take that for a lost mower.
    void SigExpectingMowerToDisconnect();

public slots:
    void handleButton_Authenticate();
    void handleReconectNotification();

private:
    void runState();
    void confirm();
    void checkDock();
    void getConfig();
    void searchConfig();
    void getImage();
    void startUpdate();
    void waitReady();
    void transfer();
    void activate();
    void waitForUpdate();
    void waitForAuthenticate();
    void waitForLink();
    void settle();
    void checkVersion();
    void fail();
    void waitForRerun();
    void stayDone();

    // A modal box without parent: Warning with OK unless told otherwise.
    int box(const QString &title, const QString &text, QMessageBox::Icon icon = QMessageBox::Warning,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok);
    void verdict(const char *text);
    void statusFailure(quint8 status, int lastWithText);
    void pollFailure();
    // The status request; a failed one fails the run.
    bool readStatusOrFail(quint8 &status);
    void failTransfer();
    bool confirmOnMower();

    int m_state = STATE_CONFIRM;
    UpdateProcedure m_procedure;

    // One set for all R-model update objects.
    static int s_keyDebounce;
    static int s_dockAttempts;
    static qint64 s_lastPollMark;
};

#pragma once

#include "main/MowerInfo.h"
#include "update/UpdateProcedure.h"
#include "update/UpdateTimings.h"
#include "update/Update_Base.h"

#include <QString>

// The firmware update of the mower's main unit, for every model but the R model: dock
// check, the configuration file and the image from the SFTP server, the image to the
// mower in blocks, the mower's own update, the reconnection the technician starts with
// Authenticate and the version check. One state per tick of the main window.
class Update_ALM : public Update_Base
{
    Q_OBJECT

public:
    enum State {
        STATE_WAIT_SPACE = 0,
        STATE_CONFIRM = 1,
        STATE_DOCK_CHECK = 2,
        STATE_GET_CONFIG = 3,
        STATE_SEARCH_CONFIG = 4,
        STATE_GET_IMAGE = 5,
        STATE_START = 6,
        STATE_WAIT_READY = 7,
        STATE_TRANSFER = 8,
        STATE_ACTIVATE = 9,
        STATE_WAIT_UPDATE = 10,
        STATE_WAIT_AUTHENTICATE = 11,
        STATE_WAIT_LINK = 12,
        STATE_SETTLE = 13,
        STATE_CHECK_VERSION = 14,
        STATE_UNUSED = 15,
        STATE_FAILURE = 16,
        STATE_WAIT_RERUN = 17,
        STATE_SUCCESS = 18,
    };

    Update_ALM(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Update_ALM() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;

    void SetAlmInfo(MowerInfo mower);
    bool ParseUpdateConfig();
    bool PollUpdateStatus(bool &finished, bool &ok);
    bool TransferImage(bool &opened);
    // `prefix` (empty or line breaks that put the word level with its step) and the
    // translated word as one paragraph of the results pane.
    void AppendResult(const char *prefix, const char *word);

    // Tests shorten the waits.
    void SetTimings(const UpdateTimings &timings) { m_procedure.setTimings(timings); }

    int state() const { return m_state; }
    QString binaryPath() const { return m_procedure.binaryPath(); }
    QString expectedVersion() const { return m_procedure.expectedVersion(); }
    QString mowerVersion() const { return m_procedure.mowerVersion(); }

signals:
    void SigExpectingMowerToDisconnect();
    void SigReconnectAndAuthenticate();
    void SigDisconnect();
    void SigFlashCommsIndicator();

public slots:
    void handleButton_Authenticate();
    void handleReconectNotification();

private:
    void runState();
    void waitForSpace();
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
    void succeed();

    // A modal Warning box without parent; the button the technician pressed.
    int box(int titleId, int textId, bool yesNo = false);
    void statusFailure(quint8 status);
    void pollFailure();
    // The status request; a failed one fails the run.
    bool readStatusOrFail(quint8 &status);
    void imageFailure();

    int m_state = STATE_WAIT_SPACE;
    UpdateProcedure m_procedure;

    // One set for all main-unit update objects.
    static int s_keyDebounce;
    static int s_dockAttempts;
    static qint64 s_lastPollMark;
};

#pragma once

#include "languages/E_STRINGID.h"
#include "main/MowerInfo.h"
#include "update/UpdateProcedure.h"
#include "update/UpdateTimings.h"
#include "update/Update_Base.h"

#include <QString>
#include <QtGlobal>

// The road both firmware updates take, one state per tick of the main window: dock
// check, the configuration file and the image from the SFTP server, the image to the
// mower in blocks, the mower's own update, the reconnection the technician starts with
// Authenticate and the version check. The two updates differ in how they start (the
// R model asks in its first state), in how a run ends well, in the dialect the mower and
// the file speak, in their texts and in where their verdicts stand. The rest is written
// here once: each update gives its Road (and its UpdateProcedure dialect) as data and
// writes only its own start, end, verdicts and image transfer.
class Update_Firmware : public Update_Base
{
    Q_OBJECT

public:
    // The states of the road in the main unit's numbering. The R model asks for the
    // confirmation in its first state, so its numbers are one less from Confirm on.
    enum Role {
        WaitSpace,
        Confirm,
        DockCheck,
        GetConfig,
        SearchConfig,
        GetImage,
        Start,
        WaitReady,
        Transfer,
        Activate,
        WaitUpdate,
        WaitAuthenticate,
        WaitLink,
        Settle,
        CheckVersion,
        Unused,
        Failure,
        WaitRerun,
        Success,
    };

    // A text of the page or of a box: from the catalogue in the current language, or an
    // English literal that is never translated.
    struct Text {
        E_STRINGID id = STRINGID_EMPTY;
        const char *english = "";

        static Text catalogue(E_STRINGID id) { return {id, ""}; }
        static Text literal(const char *english) { return {STRINGID_EMPTY, english}; }
        bool fromCatalogue() const { return id != STRINGID_EMPTY; }
        QString text() const;
    };

    // What tells one update's road from the other's.
    struct Road {
        Role first = WaitSpace;          // the state numbered 0
        bool holdsBusy = false;          // the window's busy flag from the confirmation to the wait for the update
        bool confirmsOnMower = false;    // the technician confirms on the mower after the first block,
                                         // which is when the transfer is started (else when the mower is ready)
        bool abandonsOnFailure = false;  // a failed transfer stops the mower's (step 3), a failure its update (step 0)
        bool logsDebounce = false;       // "keyDebounce--" when the debounce count goes down
        bool logsRerunWait = false;      // a line on every tick of the wait for a rerun
        bool rerunListsAllSteps = false; // a rerun shows every step again, not the first two

        Text updateFileLabel, authenticate;
        Text confirmTitle, confirmText;
        Text errorTitle, notDocked, dockExpired, configFailed, imageNoSession, imageFailed;
        Text noUpdate, rerunPrompt, complete, failed;
        // By the status's text index (UpdateProcedure::failureIndex).
        Text statusTexts[6];
        // Reasons in the SWUpdate report lines, as written.
        const char *dockExpiredReason = "";
        const char *configFailedReason = "";
        const char *imageFailedReason = "";
    };

    // One set for all objects of an update class.
    struct Counters {
        int keyDebounce = 0;
        int dockAttempts = 0;
        qint64 lastPollMark = 0;
    };

    ~Update_Firmware() override;

    void BuildPage(ServiceReport *report) override;
    void Step() override;

    void SetAlmInfo(MowerInfo mower);
    bool ParseUpdateConfig();
    bool PollUpdateStatus(bool &finished, bool &ok);
    virtual bool TransferImage(bool &opened) = 0;

    // Tests shorten the waits.
    void SetTimings(const UpdateTimings &timings) { m_procedure.setTimings(timings); }

    int state() const { return m_state; }
    QString binaryPath() const { return m_procedure.binaryPath(); }
    QString expectedVersion() const { return m_procedure.expectedVersion(); }
    QString mowerVersion() const { return m_procedure.mowerVersion(); }
    // Where the image is kept.
    QString localImagePath() const { return m_procedure.localImagePath(); }

signals:
    // The mower is about to restart with the new image: its silence is expected.
    void SigExpectingMowerToDisconnect();
    // The main window connects and authenticates again (the Authenticate button).
    void SigReconnectAndAuthenticate();
    // The main window closes the link while the mower restarts.
    void SigDisconnect();
    // At every status poll while the mower updates (and, on the R model, every block).
    void SigFlashCommsIndicator();

public slots:
    void handleButton_Authenticate();
    void handleReconectNotification();

protected:
    static constexpr int kDebounceTicks = 3;

    // Where a verdict stands in the results pane, level with the step it judges.
    enum class VerdictPlace {
        Level,       // beside the step shown last
        FirstOfRun,  // the first of a run, two lines down (a run starts with two steps shown)
        BeforeGap,   // the end of the update, which judges two steps at once
        AfterGap,    // the first verdicts after it
    };

    Update_Firmware(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface,
                    const Road &road, const UpdateProcedure::Dialect &dialect, const UpdateTimings &timings,
                    Counters &counters);

    const Road &road() const { return m_road; }
    void enter(Role role) { m_state = role - m_road.first; }

    // The states each update has in its own way.
    virtual void waitForSpace() {}
    virtual void confirm() = 0;
    virtual void succeed() = 0;
    virtual void verdict(bool passed, VerdictPlace place) = 0;

    // SPACE to start a run, taken only when no press was accepted in the ticks before;
    // the mower's version goes to the log.
    bool startPressed();
    // The technician's Yes to the update, in a box of the road's language.
    bool askToUpdate();

    UpdateProcedure m_procedure;
    Counters &m_counters;

private:
    Role role() const { return static_cast<Role>(m_state + m_road.first); }
    void runState();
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

    // An error box of the road's.
    void warn(const Text &text);
    void statusFailure(quint8 status);
    // The status request; a failed one fails the run.
    bool readStatusOrFail(quint8 &status);
    void pollFailure();
    void clearBusy();

    Road m_road;
    int m_state = 0;
};

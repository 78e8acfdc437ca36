#pragma once

#include "settings/Set_Base.h"

// Base of the two settings that make the mower restart (connect mode, flash reset).
// Once the mower has taken the change they run one sequence: tell the technician the
// mower reboots, drop the link, wait for the "Authenticate" press, have the main window
// connect and authenticate again, and judge by whether the link is back.
//
// Where the sequence stands is kept here, not read back from the button's text: after
// a change of language the button's words no longer match the new language's, and a
// press on "Set" must never be taken for "Authenticate" or the other way round.
class Set_Reboot_Base : public Set_Base
{
    Q_OBJECT

public:
    enum SequenceStep {
        STEP_IDLE = 0,
        STEP_CONFIRM = 1,            // ask, then send the change
        STEP_REBOOT = 2,             // the mower restarts
        STEP_AWAIT_AUTHENTICATE = 3, // link dropped; the technician presses "Authenticate"
        STEP_RECONNECTING = 4,       // the main window connects and authenticates again
        STEP_RECONNECTED = 5,
        STEP_FINISH = 6,             // Pass when the link came back, else Fail
    };

    ~Set_Reboot_Base() override;

    // One step of the sequence per tick of the settings state.
    void Step() override;

signals:
    void SigReconnectAndAuthenticate();
    void SigDisconnect();

protected:
    Set_Reboot_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                    I_Test_Case_Required *operatorInterface);

    // The operation's one button: while the sequence waits for the technician it is
    // "Authenticate", otherwise it starts a change (logged as `startLog`).
    void buttonPressed(const char *startLog);
    // From the confirmed change until the sequence ends the button reads "Authenticate".
    bool awaitingAuthenticate() const { return m_awaitingAuthenticate; }
    int sequenceStep() const { return m_step; }

    // STEP_CONFIRM: confirmChange, then the request and changeSent.
    virtual void confirmAndChange() = 0;
    // STEP_REBOOT: make the mower restart if the change does not, then announceReboot.
    virtual void reboot() = 0;
    // STEP_FINISH: the page ready for the next change.
    virtual void restorePage() = 0;
    // Entering STEP_AWAIT_AUTHENTICATE: the button must be usable now.
    virtual void offerAuthenticate() {}

    // Asks the technician. On Yes the button reads "Authenticate" from now on and the
    // report records the attempt, whatever the mower answers; on No nothing happened.
    bool confirmChange(const QString &title, const QString &question);
    // The change request's outcome; a refusal ends the sequence with Fail.
    void changeSent(bool accepted, const QString &statusText, const QString &boxTitle);
    // The reboot box, the status line, then the link is dropped.
    void announceReboot();
    // Ends the sequence with Fail at the next tick, after telling why.
    void failSequence(const QString &statusText, const QString &boxTitle);

private:
    void checkReconnected();

    int m_step = STEP_IDLE;
    bool m_awaitingAuthenticate = false;
    bool m_reconnected = false;
};

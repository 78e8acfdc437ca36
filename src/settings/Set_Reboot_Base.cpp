/*
 * Runs the restart sequence as a state machine: m_step holds the position and a call of Step acts
 * on it once. A full run goes from STEP_CONFIRM up to STEP_FINISH and back to STEP_IDLE, while a
 * refused request jumps straight to STEP_FINISH. Derived classes supply the request and the
 * restart, and move the sequence on through confirmChange, changeSent and announceReboot.
 * m_reconnected becomes true only in checkReconnected, so any other way to STEP_FINISH shows Fail.
 */
#include "settings/Set_Reboot_Base.h"

#include "main/I_Test_Case_Required.h"

#include <QDebug>

Set_Reboot_Base::Set_Reboot_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                                 I_Test_Case_Required *operatorInterface)
    : Set_Base(form, commands, std::move(record), operatorInterface)
{
}

Set_Reboot_Base::~Set_Reboot_Base() = default;

void Set_Reboot_Base::buttonPressed(const char *startLog)
{
    if (m_awaitingAuthenticate) {
        qDebug() << "ConnectingAndAuthenticating";
        // Set before the signal, so a slot that runs directly already finds the sequence
        // reconnecting.
        m_step = STEP_RECONNECTING;
        emit SigReconnectAndAuthenticate();
        return;
    }
    ClearResult();
    qDebug() << startLog;
    m_step = STEP_CONFIRM;
}

void Set_Reboot_Base::Step()
{
    switch (m_step) {
    case STEP_CONFIRM:
        confirmAndChange();
        break;
    case STEP_REBOOT:
        reboot();
        break;
    case STEP_RECONNECTING:
        checkReconnected();
        break;
    case STEP_RECONNECTED:
        qDebug() << "isConnected";
        m_step = STEP_FINISH;
        break;
    case STEP_FINISH:
        // restorePage still sees awaitingAuthenticate() as true, because the flags are cleared
        // after it. Clearing them makes the next press start a new change and keeps this run's
        // result out of the next one.
        ShowResult(m_reconnected);
        restorePage();
        m_reconnected = false;
        m_awaitingAuthenticate = false;
        m_step = STEP_IDLE;
        break;
    // STEP_IDLE and STEP_AWAIT_AUTHENTICATE end up here: ticks change nothing until buttonPressed
    // moves the step.
    default:
        break;
    }
}

void Set_Reboot_Base::checkReconnected()
{
    qDebug() << "ConnectingAndAuthenticating";
    // Looked at once, without a retry: success goes from step 4 over 5 to 6, failure from 4
    // directly to 6. A missing m_operator counts as not connected.
    if (m_operator && m_operator->IsMowerConnected()) {
        m_reconnected = true;
        m_step = STEP_RECONNECTED;
        return;
    }
    // The main window steps the settings again only once the link is back or its
    // attempt to connect has ended without it: waiting on would never end.
    qDebug().noquote() << QStringLiteral("(%1) The mower did not reconnect.").arg(QLatin1String(metaObject()->className()));
    const QString text = translate(QStringLiteral("The mower did not reconnect after the reboot."));
    showStatus(text);
    showWarningBox(getString(STRINGID_MOWER_REBOOT_TITLE),
                   text + QStringLiteral("\n") + translate(QStringLiteral("Check the cable and the mower, then connect again.")));
    m_step = STEP_FINISH;
}

bool Set_Reboot_Base::confirmChange(const QString &title, const QString &question)
{
    if (!askYesNo(title, question)) {
        // Left at STEP_CONFIRM, the next tick would ask the same question again.
        m_step = STEP_IDLE;
        return false;
    }
    m_awaitingAuthenticate = true;
    WriteReportLine();
    return true;
}

void Set_Reboot_Base::changeSent(bool accepted, const QString &statusText, const QString &boxTitle)
{
    if (accepted) {
        showStatus(statusText);
        m_step = STEP_REBOOT;
    } else {
        failSequence(statusText, boxTitle);
    }
}

void Set_Reboot_Base::announceReboot()
{
    qDebug() << "Mower is rebooting";
    showWarningBox(getString(STRINGID_MOWER_REBOOT_TITLE), getString(STRINGID_MOWER_REBOOT_CONTENT));
    showStatus(getString(STRINGID_MW_STATUS_MOWER_REBOOT));
    offerAuthenticate();
    // The button and the step are ready before the link is dropped, so a slot called directly by
    // SigDisconnect finds the sequence already waiting for the technician.
    m_step = STEP_AWAIT_AUTHENTICATE;
    emit SigDisconnect();
}

void Set_Reboot_Base::failSequence(const QString &statusText, const QString &boxTitle)
{
    showRequestFailure(statusText, boxTitle);
    m_step = STEP_FINISH;
}

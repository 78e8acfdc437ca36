/*
 * Step() carries a firmware update forward by one state per tick: runState() picks the method for
 * the current role, which does its work and calls enter() to set the state of the next tick.
 * m_procedure fetches, reads status, compares versions and keeps the waits, while m_road holds the
 * texts and the choices that differ between updates. Failed steps mostly meet in fail(), which
 * leads to waitForRerun() and from there back to Confirm. SetAlmInfo() must give a mower type
 * first, or a tick only logs and counts down the key debounce.
 */
#include "update/Update_Firmware.h"

#include "comms/ALM_Commands.h"
#include "config/log_text.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/UpdateRecords.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Undocked checks that end in a warning before the next one fails the run.
constexpr int kDockWarnings = 3;

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

QString Update_Firmware::Text::text() const
{
    // The language is looked up at each call, so a text kept in the road follows a later change of
    // language.
    return fromCatalogue() ? languages::getString(id) : QString::fromUtf8(english);
}

// m_procedure is initialised before m_counters and m_road, in the order of declaration, so it
// takes the parameters and not those members. The road is copied, but the counters are held by
// reference and must outlive this object.
Update_Firmware::Update_Firmware(Ui::MainWindow *form, ALM_Commands *commands,
                                 I_Test_Case_Required *operatorInterface, const Road &road,
                                 const UpdateProcedure::Dialect &dialect, const UpdateTimings &timings,
                                 Counters &counters)
    : Update_Base(form, commands, updateConstructorRecord(), operatorInterface),
      m_procedure(commands, dialect, timings, counters.lastPollMark),
      m_counters(counters),
      m_road(road)
{
    addUpdateFileWidgets(m_road.updateFileLabel.text(), [this] { handleButton_Authenticate(); });
}

Update_Firmware::~Update_Firmware() = default;

void Update_Firmware::BuildPage(ServiceReport *report)
{
    Update_Base::BuildPage(report);
    // 0 is the road's own first state, since enter() and role() shift by m_road.first. With first
    // = Confirm (1), a stored 0 is Confirm and DockCheck (2) is stored as 1.
    m_state = 0;
    // Set again because the label was filled in the language of the time it was made.
    m_updateFileLabel->setText(m_road.updateFileLabel.text());
    m_procedure.clearVersions();
    clearRunPage(m_road.authenticate.text());
    appendStep(0);
    appendStep(1);
}

void Update_Firmware::SetAlmInfo(MowerInfo mower)
{
    m_procedure.setMower(mower);
}

void Update_Firmware::Step()
{
    // The states use m_commands and m_operator without checking them, so this is the place that
    // keeps null pointers out.
    if (m_procedure.mower().type == ALM_NONE)
        qDebug() << "ERROR - ALM type and revision not set.";
    else if (!m_commands || !m_operator)
        qDebug() << m_procedure.dialect().logName << "No mower link or operator to update with.";
    else
        runState();
    // Counted after the state has run, and also when none could run. A failure that sets 3 leaves
    // its own tick with 2, so presses seen in the next two ticks are dropped and the third can
    // accept one.
    if (m_counters.keyDebounce > 0) {
        --m_counters.keyDebounce;
        if (m_road.logsDebounce)
            qDebug() << "keyDebounce--";
    }
}

void Update_Firmware::runState()
{
    // The states write straight to the page's widgets, so the page has to exist before one is
    // chosen.
    ensurePage();
    switch (role()) {
    case WaitSpace: waitForSpace(); break;
    case Confirm: confirm(); break;
    case DockCheck: checkDock(); break;
    case GetConfig: getConfig(); break;
    case SearchConfig: searchConfig(); break;
    case GetImage: getImage(); break;
    case Start: startUpdate(); break;
    case WaitReady: waitReady(); break;
    case Transfer: transfer(); break;
    case Activate: activate(); break;
    case WaitUpdate: waitForUpdate(); break;
    case WaitAuthenticate: waitForAuthenticate(); break;
    case WaitLink: waitForLink(); break;
    case Settle: settle(); break;
    case CheckVersion: checkVersion(); break;
    case Failure: fail(); break;
    case WaitRerun: waitForRerun(); break;
    case Success: succeed(); break;
    case Unused: break;
    }
}

// ---- The states ---------------------------------------------------------------------

bool Update_Firmware::startPressed()
{
    SetHourGlass(false);
    // The press is taken before the debounce is looked at, so one that comes too early is used up
    // here and does not start a run later.
    if (!m_operator->TakeSpacePressed() || m_counters.keyDebounce != 0)
        return false;
    m_counters.dockAttempts = 0;
    log(QStringLiteral("Mower version = ") + escapeForLog(m_procedure.mower().revision));
    return true;
}

bool Update_Firmware::askToUpdate()
{
    // The keyboard is given up while the box is open, so that the answer can be typed there, and
    // taken back afterwards for SPACE.
    m_operator->ReleaseKeyboard();
    // Yes and No speak the question's language.
    const bool yes =
        askYesNo(m_road.confirmTitle.text(), m_road.confirmText.text(), m_road.confirmText.fromCatalogue());
    m_operator->GrabKeyboard();
    return yes;
}

// Stays in DockCheck until the mower is docked or the warnings are used up, checking again on the
// next tick. Undocked checks that find 0, 1 or 2 attempts warn and count; the fourth finds 3 and
// fails the run.
void Update_Firmware::checkDock()
{
    if (m_procedure.isDocked()) {
        appendStep(2);
        enter(GetConfig);
        setProgress(5);
        m_counters.dockAttempts = 0;
        return;
    }
    m_operator->ReleaseKeyboard();
    if (m_counters.dockAttempts == kDockWarnings) {
        enter(Failure);
        warn(m_road.dockExpired);
        m_operator->GrabKeyboard();
        reportLine(swUpdateFailLine(QString::fromUtf8(m_road.dockExpiredReason)));
        return;
    }
    warn(m_road.notDocked);
    ++m_counters.dockAttempts;
    m_operator->GrabKeyboard();
}

// Without a session only the verdict is given here; a failed fetch also gets a box and a report
// line with its reason. Both enter Failure, where fail() adds the general failure line on the next
// tick.
void Update_Firmware::getConfig()
{
    SetHourGlass(true);
    switch (m_procedure.fetchConfig()) {
    case UpdateProcedure::Fetch::NoSession:
        enter(Failure);
        verdict(false, VerdictPlace::FirstOfRun);
        break;
    case UpdateProcedure::Fetch::Done:
        appendStep(3);
        enter(SearchConfig);
        verdict(true, VerdictPlace::FirstOfRun);
        setProgress(10);
        break;
    case UpdateProcedure::Fetch::Failed:
        warn(m_road.configFailed);
        enter(Failure);
        verdict(false, VerdictPlace::FirstOfRun);
        ShowFail();
        reportLine(swUpdateFailLine(QString::fromUtf8(m_road.configFailedReason)));
        break;
    }
}

void Update_Firmware::searchConfig()
{
    if (ParseUpdateConfig()) {
        enter(GetImage);
        appendStep(4);
        verdict(true, VerdictPlace::Level);
        setProgress(15);
    } else {
        // The verdict is left to fail(), which gives it on the next tick.
        enter(Failure);
        appendStepsText(m_road.noUpdate.text());
    }
}

void Update_Firmware::getImage()
{
    log(QStringLiteral("Obtaining binary from server."));
    // Shown before the fetch, so the field names the file even when the download fails.
    m_updateFileField->setText(QFileInfo(m_procedure.localImagePath()).fileName());
    const UpdateProcedure::Fetch fetched = m_procedure.fetchImage();
    if (fetched == UpdateProcedure::Fetch::Done) {
        enter(Start);
        appendStep(5);
        verdict(true, VerdictPlace::Level);
        setProgress(20);
        return;
    }
    warn(fetched == UpdateProcedure::Fetch::NoSession ? m_road.imageNoSession : m_road.imageFailed);
    enter(Failure);
    verdict(false, VerdictPlace::Level);
    ShowFail();
    reportLine(swUpdateFailLine(QString::fromUtf8(m_road.imageFailedReason)));
}

void Update_Firmware::startUpdate()
{
    log(QStringLiteral("Initiating ALM update."));
    if (m_road.holdsBusy)
        m_operator->SetBusy();
    m_commands->ControlFirmwareUpdate(1);
    // Restarted once the start command is out, so that the wait in waitReady() does not include
    // the steps before it.
    m_procedure.restartTimer();
    enter(WaitReady);
    setProgress(25);
}

void Update_Firmware::waitReady()
{
    log(QStringLiteral("Waiting to start update."));
    // No status is asked for until the wait is over. After that a single reading decides: a mower
    // that is still not ready fails the run and is not asked again.
    if (!m_procedure.readinessWaitOver())
        return;
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    if (m_procedure.isReadyForBlocks(status)) {
        enter(Transfer);
        // Where the technician confirms on the mower, command 2 must not go out yet; it is left to
        // the block transfer.
        if (!m_road.confirmsOnMower)
            m_commands->ControlFirmwareUpdate(2);
        appendStep(6);
        verdict(true, VerdictPlace::Level);
        return;
    }
    statusFailure(status);
}

void Update_Firmware::transfer()
{
    log(QStringLiteral("Transferring image to ALM."));
    // While blocks are written neither End nor the window's close may cut the link; a
    // road that does not hold the busy flag throughout holds it for the transfer.
    const bool busyForBlocks = !m_road.holdsBusy;
    if (busyForBlocks)
        m_operator->SetBusy();
    bool opened = false;
    // The whole image is sent within this one call, and so within one tick. The flag covers the
    // call alone and is down again before the result is handled.
    m_writingBlocks = true;
    const bool sent = TransferImage(opened);
    m_writingBlocks = false;
    if (busyForBlocks)
        m_operator->ClearBusy();
    if (sent) {
        enter(Activate);
        return;
    }
    // The mower leaves its transfer before the failure state abandons the update.
    if (m_road.abandonsOnFailure)
        m_commands->ControlFirmwareUpdate(3);
    verdict(false, VerdictPlace::Level);
    log(QStringLiteral("Failed to transfer image to ALM."));
    ShowFail();
    reportLine(swUpdateFailLine());
    enter(Failure);
}

void Update_Firmware::activate()
{
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    if (m_procedure.isReady(status)) {
        // Sent only after a fresh status shows the mower ready, so a mower that reports a fault
        // after the blocks is not told to go on.
        m_commands->ControlFirmwareUpdate(3);
        appendStep(7);
        verdict(true, VerdictPlace::Level);
        enter(WaitUpdate);
        m_procedure.startPolling();
        emit SigExpectingMowerToDisconnect();
        // The update limit runs from here through both WaitUpdate and WaitAuthenticate, as neither
        // of them restarts the timer.
        m_procedure.restartTimer();
        return;
    }
    statusFailure(status);
}

// Polls when one is due and leaves the state on an end or on silence. While the mower answers that
// it is updating, finished stays false and neither branch is taken.
void Update_Firmware::waitForUpdate()
{
    clearBusy();
    if (m_procedure.pollDue()) {
        bool finished = true;
        bool ok = false;
        const bool answered = PollUpdateStatus(finished, ok);
        if (!answered || (finished && ok)) {
            // No answer: the mower has stopped talking while it restarts with the new image.
            setProgress(95);
            enter(WaitAuthenticate);
            appendStep(8);
            appendStep(9);
            verdict(true, VerdictPlace::BeforeGap);
            if (answered)
                log(QStringLiteral("Mower SW updated."));
            m_authenticateButton->setEnabled(true);
            // Emitted after WaitAuthenticate is entered and the button enabled, so directly
            // connected slots find the page ready for the technician.
            emit SigDisconnect();
        } else if (finished) {
            // The mower answered, but neither as updating nor as finished. The verdict and the
            // report line come from fail().
            enter(Failure);
        }
    }
    // Checked on each tick of this state, whether or not a poll was due.
    if (m_procedure.pastUpdateLimit()) {
        enter(Failure);
        log(QStringLiteral("Mower SW update timeout."));
    }
}

// Only watches the time; the way on is handleButton_Authenticate(), which sets WaitLink from
// outside the tick. When the limit passes first, the run goes straight to WaitRerun, so fail()
// does not run and its report line and debounce are not applied.
void Update_Firmware::waitForAuthenticate()
{
    setProgress(96);
    if (!m_procedure.pastUpdateLimit())
        return;
    enter(WaitRerun);
    clearBusy();
    appendStepsText(m_road.rerunPrompt.text());
    verdict(false, VerdictPlace::AfterGap);
    log(QStringLiteral("Mower SW update timeout."));
    ShowFail();
}

// Has no time limit of its own: the state lasts until the main window reports a connection.
void Update_Firmware::waitForLink()
{
    if (!m_operator->IsMowerConnected())
        return;
    setProgress(97);
    m_authenticateButton->setEnabled(false);
    appendStep(10);
    verdict(true, VerdictPlace::AfterGap);
    enter(Settle);
    // settle() counts its pause from the moment the link was seen.
    m_procedure.restartTimer();
}

void Update_Firmware::settle()
{
    if (!m_procedure.settled())
        return;
    setProgress(98);
    appendStep(11);
    verdict(true, VerdictPlace::Level);
    enter(CheckVersion);
}

void Update_Firmware::checkVersion()
{
    // Success is the assumption, which a mismatch replaces below before the next tick reads the
    // state.
    enter(Success);
    if (m_procedure.versionsAgree()) {
        log(QStringLiteral("Firmware update success!"));
        setProgress(100);
        appendStepsText(m_road.complete.text());
        verdict(true, VerdictPlace::Level);
        ShowPass();
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "PASS", m_procedure.binaryPath()));
    } else {
        enter(Failure);
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "FAIL", m_procedure.binaryPath()));
    }
}

// Lasts one tick. Some callers have already shown the failure and written a line with the reason;
// others, such as searchConfig(), only enter Failure and rely on this method for the picture, the
// verdict and the report.
void Update_Firmware::fail()
{
    if (m_road.abandonsOnFailure)
        m_commands->ControlFirmwareUpdate(0);
    log(QStringLiteral("Firmware update fail!"));
    ShowFail();
    reportLine(swUpdateFailLine());
    appendStepsText(m_road.failed.text());
    // Keeps a press made around the failure from starting a rerun at once.
    m_counters.keyDebounce = kDebounceTicks;
    verdict(false, VerdictPlace::Level);
    clearBusy();
    enter(WaitRerun);
}

void Update_Firmware::waitForRerun()
{
    if (m_road.logsRerunWait)
        log(QStringLiteral("Re-run firmware update. Waiting for user space press."));
    // As in startPressed(), an early press is taken and dropped.
    if (!m_operator->TakeSpacePressed() || m_counters.keyDebounce != 0)
        return;
    clearRunPage(m_road.authenticate.text());
    const int shown = m_road.rerunListsAllSteps ? m_record.steps.size() : 2;
    for (int i = 0; i < shown; ++i)
        appendStep(i);
    m_counters.dockAttempts = 0;
    // This press also serves as the start press, so the rerun skips WaitSpace.
    enter(Confirm);
}

// ---- Operations ---------------------------------------------------------------------

bool Update_Firmware::ParseUpdateConfig()
{
    return m_procedure.findDelivery();
}

// Updating gives finished false and ok true, Finished gives both true, and any other result gives
// finished true and ok false. The return value tells only whether the mower answered.
bool Update_Firmware::PollUpdateStatus(bool &finished, bool &ok)
{
    const UpdateProcedure::PollResult poll = m_procedure.poll();
    finished = poll.kind != UpdateProcedure::Poll::Updating;
    ok = poll.kind == UpdateProcedure::Poll::Updating || poll.kind == UpdateProcedure::Poll::Finished;
    if (poll.kind == UpdateProcedure::Poll::Updating)
        setProgress(poll.progress / 4 + 70);
    else if (poll.kind == UpdateProcedure::Poll::Finished && m_procedure.isReady(poll.status))
        verdict(true, VerdictPlace::Level);
    emit SigFlashCommsIndicator();
    return poll.kind != UpdateProcedure::Poll::NoAnswer;
}

void Update_Firmware::handleButton_Authenticate()
{
    emit SigReconnectAndAuthenticate();
    // Set after the signal, so WaitLink stands even if a directly connected slot changed the
    // state.
    enter(WaitLink);
}

void Update_Firmware::handleReconectNotification()
{
    // Skips WaitLink and Settle, so a run that is still in WaitLink goes to the version check
    // without showing steps 10 and 11.
    enter(CheckVersion);
}

// ---- Helpers ------------------------------------------------------------------------

void Update_Firmware::warn(const Text &text)
{
    showWarningBox(m_road.errorTitle.text(), text.text());
}

void Update_Firmware::statusFailure(quint8 status)
{
    // A negative index means that the status has no text of its own; otherwise it must lie within
    // the six entries of statusTexts.
    const int failure = m_procedure.failureIndex(status);
    if (failure >= 0)
        appendStepsText(m_road.statusTexts[failure].text());
    log(QStringLiteral("Fail to update ALM, status = %1").arg(status));
    verdict(false, VerdictPlace::Level);
    enter(Failure);
}

// On false the run is already in Failure, so the caller has to return without entering another
// state or using status.
bool Update_Firmware::readStatusOrFail(quint8 &status)
{
    quint8 progress = 0;
    if (m_procedure.readStatus(status, progress))
        return true;
    pollFailure();
    return false;
}

void Update_Firmware::pollFailure()
{
    enter(Failure);
    verdict(false, VerdictPlace::Level);
    log(QStringLiteral("Failed to get SW update status."));
    ShowFail();
    reportLine(swUpdateFailLine());
}

// A road that does not hold the flag throughout has already cleared it in transfer().
void Update_Firmware::clearBusy()
{
    if (m_road.holdsBusy)
        m_operator->ClearBusy();
}

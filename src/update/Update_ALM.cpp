#include "update/Update_ALM.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/UpdateRecords.h"
#include "update/UpdateImage.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>

int Update_ALM::s_keyDebounce = 0;
int Update_ALM::s_dockAttempts = 0;
qint64 Update_ALM::s_lastPollMark = 0;

namespace {

constexpr int kDebounceTicks = 3;
constexpr int kDockWarnings = 3;

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

Update_ALM::Update_ALM(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Update_Base(form, commands, updateConstructorRecord(), operatorInterface),
      m_procedure(commands, UpdateProcedure::mainUnit(), UpdateTimings::mainUnit(), s_lastPollMark)
{
    addUpdateFileWidgets(getString(STRINGID_UC_UPDATE_UPDATEFILE_LABEL), [this] { handleButton_Authenticate(); });
}

Update_ALM::~Update_ALM() = default;

void Update_ALM::BuildPage(ServiceReport *report)
{
    Update_Base::BuildPage(report);
    m_state = STATE_WAIT_SPACE;
    m_updateFileLabel->setText(getString(STRINGID_UC_UPDATE_UPDATEFILE_LABEL));
    m_procedure.clearVersions();
    clearRunPage(getString(STRINGID_AUTHENTICATE));
    appendStep(0);
    appendStep(1);
}

void Update_ALM::SetAlmInfo(MowerInfo mower)
{
    m_procedure.setMower(mower);
}

void Update_ALM::Step()
{
    if (m_procedure.mower().type == ALM_NONE)
        qDebug() << "ERROR - ALM type and revision not set.";
    else if (!m_commands || !m_operator)
        qDebug() << "(Update_ALM) No mower link or operator to update with.";
    else
        runState();
    if (s_keyDebounce > 0)
        --s_keyDebounce;
}

void Update_ALM::runState()
{
    using Handler = void (Update_ALM::*)();
    // By state; 15 is not used.
    static const Handler handlers[] = {
        &Update_ALM::waitForSpace,   &Update_ALM::confirm,         &Update_ALM::checkDock,
        &Update_ALM::getConfig,      &Update_ALM::searchConfig,    &Update_ALM::getImage,
        &Update_ALM::startUpdate,    &Update_ALM::waitReady,       &Update_ALM::transfer,
        &Update_ALM::activate,       &Update_ALM::waitForUpdate,   &Update_ALM::waitForAuthenticate,
        &Update_ALM::waitForLink,    &Update_ALM::settle,          &Update_ALM::checkVersion,
        nullptr,                     &Update_ALM::fail,            &Update_ALM::waitForRerun,
        &Update_ALM::succeed,
    };
    ensurePage();
    if (m_state >= 0 && m_state < int(sizeof handlers / sizeof handlers[0]) && handlers[m_state])
        (this->*handlers[m_state])();
}

// ---- The states ---------------------------------------------------------------------

void Update_ALM::waitForSpace()
{
    SetHourGlass(false);
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    s_dockAttempts = 0;
    log(QStringLiteral("Mower version = ") + m_procedure.mower().revision);
    m_state = STATE_CONFIRM;
    s_keyDebounce = kDebounceTicks;
}

void Update_ALM::confirm()
{
    m_operator->ReleaseKeyboard();
    if (box(STRINGID_UC_UPDATE_UPDATEMOWER_TITLE, STRINGID_UC_UPDATE_UPDATEMOWER_CONTENT, true) == QMessageBox::Yes) {
        m_state = STATE_DOCK_CHECK;
        m_procedure.clearDelivery();
        m_operator->SetBusy();
    } else {
        m_state = STATE_WAIT_SPACE;
        m_operator->ClearBusy();
    }
    m_operator->GrabKeyboard();
}

void Update_ALM::checkDock()
{
    if (m_procedure.isDocked()) {
        appendStep(2);
        m_state = STATE_GET_CONFIG;
        setProgress(5);
        s_dockAttempts = 0;
        return;
    }
    m_operator->ReleaseKeyboard();
    if (s_dockAttempts == kDockWarnings) {
        m_state = STATE_FAILURE;
        box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_CHECKDOCKEXPIRED);
        m_operator->GrabKeyboard();
        reportLine(swUpdateFailLine(QStringLiteral("Number of attempts to check if mower is docked expired!")));
        return;
    }
    box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_NOTDOCKED);
    ++s_dockAttempts;
    m_operator->GrabKeyboard();
}

void Update_ALM::getConfig()
{
    SetHourGlass(true);
    switch (m_procedure.fetchConfig(true)) {
    case UpdateProcedure::Fetch::NoSession:
        m_state = STATE_FAILURE;
        AppendResult("\n\n", "Fail");
        break;
    case UpdateProcedure::Fetch::Done:
        appendStep(3);
        m_state = STATE_SEARCH_CONFIG;
        AppendResult("\n\n", "Pass");
        setProgress(10);
        break;
    case UpdateProcedure::Fetch::Failed:
        box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEFILEFAIL);
        m_state = STATE_FAILURE;
        AppendResult("\n\n", "Fail");
        ShowFail();
        reportLine(swUpdateFailLine(QStringLiteral("Failed to get update data file from server!")));
        break;
    }
}

void Update_ALM::searchConfig()
{
    if (ParseUpdateConfig()) {
        m_state = STATE_GET_IMAGE;
        appendStep(4);
        AppendResult("", "Pass");
        setProgress(15);
    } else {
        m_state = STATE_FAILURE;
        appendStepsText(getString(STRINGID_UC_UPDATE_STEP_NOUPDATEAVAILABLE));
    }
}

void Update_ALM::getImage()
{
    log(QStringLiteral("Obtaining binary from server."));
    m_updateFileField->setText(QFileInfo(m_procedure.localImagePath()).fileName());
    if (m_procedure.fetchImage(false) != UpdateProcedure::Fetch::Done) {
        imageFailure();
        return;
    }
    m_state = STATE_START;
    appendStep(5);
    AppendResult("", "Pass");
    setProgress(20);
}

void Update_ALM::startUpdate()
{
    log(QStringLiteral("Initiating ALM update."));
    m_operator->SetBusy();
    m_commands->ControlFirmwareUpdate(1);
    m_procedure.restartTimer();
    m_state = STATE_WAIT_READY;
    setProgress(25);
}

void Update_ALM::waitReady()
{
    log(QStringLiteral("Waiting to start update."));
    if (!m_procedure.readinessWaitOver())
        return;
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    if (m_procedure.isReady(status)) {
        m_state = STATE_TRANSFER;
        m_commands->ControlFirmwareUpdate(2);
        appendStep(6);
        AppendResult("", "Pass");
        return;
    }
    statusFailure(status);
}

void Update_ALM::transfer()
{
    log(QStringLiteral("Transferring image to ALM."));
    bool opened = false;
    m_writingBlocks = true;
    const bool sent = TransferImage(opened);
    m_writingBlocks = false;
    if (sent) {
        m_state = STATE_ACTIVATE;
        return;
    }
    AppendResult("", "Fail");
    log(QStringLiteral("Failed to transfer image to ALM."));
    ShowFail();
    reportLine(swUpdateFailLine());
    m_state = STATE_FAILURE;
}

void Update_ALM::activate()
{
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    if (m_procedure.isReady(status)) {
        m_commands->ControlFirmwareUpdate(3);
        appendStep(7);
        AppendResult("", "Pass");
        m_state = STATE_WAIT_UPDATE;
        m_procedure.startPolling();
        emit SigExpectingMowerToDisconnect();
        m_procedure.restartTimer();
        return;
    }
    statusFailure(status);
}

void Update_ALM::waitForUpdate()
{
    m_operator->ClearBusy();
    if (m_procedure.pollDue()) {
        bool finished = true;
        bool ok = false;
        const bool answered = PollUpdateStatus(finished, ok);
        if (!answered || (finished && ok)) {
            // No answer: the mower has stopped talking while it restarts with the new image.
            setProgress(95);
            m_state = STATE_WAIT_AUTHENTICATE;
            appendStep(8);
            appendStep(9);
            AppendResult("", "Pass");
            if (answered)
                log(QStringLiteral("Mower SW updated."));
            m_authenticateButton->setEnabled(true);
            emit SigDisconnect();
        } else if (finished) {
            m_state = STATE_FAILURE;
        }
    }
    if (m_procedure.pastUpdateLimit()) {
        m_state = STATE_FAILURE;
        log(QStringLiteral("Mower SW update timeout."));
    }
}

void Update_ALM::waitForAuthenticate()
{
    setProgress(96);
    if (!m_procedure.pastUpdateLimit())
        return;
    m_state = STATE_WAIT_RERUN;
    m_operator->ClearBusy();
    appendStepsText(getString(STRINGID_UC_UPDATE_STEPDONE));
    AppendResult("\n", "Fail");
    log(QStringLiteral("Mower SW update timeout."));
    ShowFail();
}

void Update_ALM::waitForLink()
{
    if (!m_operator->IsMowerConnected())
        return;
    setProgress(97);
    m_authenticateButton->setEnabled(false);
    appendStep(10);
    AppendResult("\n", "Pass");
    m_state = STATE_SETTLE;
    m_procedure.restartTimer();
}

void Update_ALM::settle()
{
    if (!m_procedure.settled())
        return;
    setProgress(98);
    appendStep(11);
    AppendResult("", "Pass");
    m_state = STATE_CHECK_VERSION;
}

void Update_ALM::checkVersion()
{
    m_state = STATE_SUCCESS;
    if (m_procedure.versionsAgree()) {
        log(QStringLiteral("Firmware update success!"));
        setProgress(100);
        appendStepsText(getString(STRINGID_UC_UPDATE_STEPUPDATECOMPLETE));
        AppendResult("", "Pass");
        ShowPass();
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "PASS", m_procedure.binaryPath()));
    } else {
        m_state = STATE_FAILURE;
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "FAIL", m_procedure.binaryPath()));
    }
}

void Update_ALM::fail()
{
    log(QStringLiteral("Firmware update fail!"));
    ShowFail();
    reportLine(swUpdateFailLine());
    appendStepsText(getString(STRINGID_UC_UPDATE_STEPUPDATEFAIL));
    s_keyDebounce = kDebounceTicks;
    AppendResult("", "Fail");
    m_operator->ClearBusy();
    m_state = STATE_WAIT_RERUN;
}

void Update_ALM::waitForRerun()
{
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    clearRunPage(getString(STRINGID_AUTHENTICATE));
    appendStep(0);
    appendStep(1);
    s_dockAttempts = 0;
    m_state = STATE_CONFIRM;
}

void Update_ALM::succeed()
{
    m_operator->ClearBusy();
    SetHourGlass(false);
    setProgress(100);
    appendStepsText(getString(STRINGID_UC_UPDATE_STEPDONE));
    m_state = STATE_WAIT_RERUN;
    s_keyDebounce = kDebounceTicks;
}

// ---- Operations ---------------------------------------------------------------------

bool Update_ALM::ParseUpdateConfig()
{
    return m_procedure.findDelivery();
}

bool Update_ALM::PollUpdateStatus(bool &finished, bool &ok)
{
    const UpdateProcedure::PollResult poll = m_procedure.poll();
    finished = poll.kind != UpdateProcedure::Poll::Updating;
    ok = poll.kind == UpdateProcedure::Poll::Updating || poll.kind == UpdateProcedure::Poll::Finished;
    if (poll.kind == UpdateProcedure::Poll::Updating)
        setProgress(poll.progress / 4 + 70);
    else if (poll.kind == UpdateProcedure::Poll::Finished && m_procedure.isReady(poll.status))
        AppendResult("", "Pass");
    emit SigFlashCommsIndicator();
    return poll.kind != UpdateProcedure::Poll::NoAnswer;
}

bool Update_ALM::TransferImage(bool &opened)
{
    return UpdateImage::send(
        *m_commands, m_procedure.localImagePath(), nullptr,
        [this](qint64 sent, qint64 size) { setProgress(UpdateImage::transferProgress(sent, size)); }, opened);
}

void Update_ALM::AppendResult(const char *prefix, const char *word)
{
    m_resultsPane->append(QString::fromUtf8(prefix) + translate(QString::fromUtf8(word)));
}

void Update_ALM::handleButton_Authenticate()
{
    emit SigReconnectAndAuthenticate();
    m_state = STATE_WAIT_LINK;
}

void Update_ALM::handleReconectNotification()
{
    m_state = STATE_CHECK_VERSION;
}

// ---- Helpers ------------------------------------------------------------------------

int Update_ALM::box(int titleId, int textId, bool yesNo)
{
    QMessageBox message(QMessageBox::Warning, getString(titleId), getString(textId),
                        yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    message.setTextFormat(Qt::PlainText);
    if (yesNo) {
        message.button(QMessageBox::Yes)->setText(getString(STRINGID_YES));
        message.button(QMessageBox::No)->setText(getString(STRINGID_NO));
    }
    return message.exec();
}

void Update_ALM::statusFailure(quint8 status)
{
    static const int texts[] = {STRINGID_UC_UPDATE_STEP_NOTRIGGER,    STRINGID_UC_UPDATE_STEP_NOTDOCKED,
                                STRINGID_UC_UPDATE_STEP_BATCHARGING,  STRINGID_UC_UPDATE_STEP_FILEFORMAT,
                                STRINGID_UC_UPDATE_STEP_FILECHECKSUM, STRINGID_UC_UPDATE_STEP_CRYPTOSIG};
    const int failure = m_procedure.failureIndex(status);
    if (failure >= 0)
        appendStepsText(getString(texts[failure]));
    log(QStringLiteral("Fail to update ALM, status = %1").arg(status));
    AppendResult("", "Fail");
    m_state = STATE_FAILURE;
}

bool Update_ALM::readStatusOrFail(quint8 &status)
{
    quint8 progress = 0;
    if (m_procedure.readStatus(status, progress))
        return true;
    pollFailure();
    return false;
}

void Update_ALM::pollFailure()
{
    m_state = STATE_FAILURE;
    AppendResult("", "Fail");
    log(QStringLiteral("Failed to get SW update status."));
    ShowFail();
    reportLine(swUpdateFailLine());
}

void Update_ALM::imageFailure()
{
    box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL);
    m_state = STATE_FAILURE;
    AppendResult("", "Fail");
    ShowFail();
    reportLine(swUpdateFailLine(QStringLiteral("Failed to get update binary file from server!")));
}

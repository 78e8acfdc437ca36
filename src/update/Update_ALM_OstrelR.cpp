#include "update/Update_ALM_OstrelR.h"

#include "comms/ALM_Commands.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/UpdateRecords.h"
#include "update/UpdateImage.h"

#include <QDebug>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>

int Update_ALM_OstrelR::s_keyDebounce = 0;
int Update_ALM_OstrelR::s_dockAttempts = 0;
qint64 Update_ALM_OstrelR::s_lastPollMark = 0;

namespace {

constexpr int kDebounceTicks = 3;
constexpr int kDockWarnings = 3;
constexpr quint8 kStatusChecksum = 4;
constexpr quint8 kStatusHeaderRefused = 3;

const QString kErrorTitle = QStringLiteral("ERROR");
const QString kConfirmTitle = QStringLiteral("Mower firmware update");

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

Update_ALM_OstrelR::Update_ALM_OstrelR(Ui::MainWindow *form, ALM_Commands *commands,
                                       I_Test_Case_Required *operatorInterface)
    : Update_Base(form, commands, updateConstructorRecord(), operatorInterface),
      m_procedure(commands, UpdateProcedure::rModel(), UpdateTimings::rModel(), s_lastPollMark)
{
    addUpdateFileWidgets(QStringLiteral("Update file"), [this] { handleButton_Authenticate(); });
}

Update_ALM_OstrelR::~Update_ALM_OstrelR() = default;

void Update_ALM_OstrelR::BuildPage(ServiceReport *report)
{
    Update_Base::BuildPage(report);
    m_state = STATE_CONFIRM;
    m_procedure.clearVersions();
    clearRunPage(QStringLiteral("Authenticate"));
    appendStep(0);
    appendStep(1);
}

void Update_ALM_OstrelR::SetAlmInfo(MowerInfo mower)
{
    m_procedure.setMower(mower);
}

void Update_ALM_OstrelR::Step()
{
    if (m_procedure.mower().type == ALM_NONE)
        qDebug() << "ERROR - ALM type and revision not set.";
    else if (!m_commands || !m_operator)
        qDebug() << "(Update_ALM_OstrelR) No mower link or operator to update with.";
    else
        runState();
    if (s_keyDebounce > 0) {
        --s_keyDebounce;
        qDebug() << "keyDebounce--";
    }
}

void Update_ALM_OstrelR::runState()
{
    using U = Update_ALM_OstrelR;
    using Handler = void (U::*)();
    // By state; 14 is not used.
    static const Handler handlers[] = {
        &U::confirm,     &U::checkDock,           &U::getConfig,   &U::searchConfig, &U::getImage,
        &U::startUpdate, &U::waitReady,           &U::transfer,    &U::activate,     &U::waitForUpdate,
        &U::waitForAuthenticate, &U::waitForLink, &U::settle,      &U::checkVersion, nullptr,
        &U::fail,        &U::waitForRerun,        &U::stayDone,
    };
    ensurePage();
    if (m_state >= 0 && m_state < int(sizeof handlers / sizeof handlers[0]) && handlers[m_state])
        (this->*handlers[m_state])();
}

// ---- The states ---------------------------------------------------------------------

void Update_ALM_OstrelR::confirm()
{
    SetHourGlass(false);
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    s_dockAttempts = 0;
    log(QStringLiteral("Mower version = ") + m_procedure.mower().revision);
    m_operator->ReleaseKeyboard();
    if (box(QStringLiteral("Update Firmware"), QStringLiteral("Do you really want to update the mower?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        s_keyDebounce = kDebounceTicks;
        m_state = STATE_DOCK_CHECK;
        m_procedure.clearDelivery();
    }
    m_operator->GrabKeyboard();
}

void Update_ALM_OstrelR::checkDock()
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
        box(kErrorTitle, QStringLiteral("Number of attempts to check if mower is docked expired!"));
        m_operator->GrabKeyboard();
        reportLine(swUpdateFailLine(QStringLiteral("Number of attempts to check if mower is docked expired.")));
        return;
    }
    box(kErrorTitle, QStringLiteral("Mower not docked.\nPut mower in dock and then press OK."));
    ++s_dockAttempts;
    m_operator->GrabKeyboard();
}

void Update_ALM_OstrelR::getConfig()
{
    SetHourGlass(true);
    switch (m_procedure.fetchConfig(false)) {
    case UpdateProcedure::Fetch::NoSession:
        m_state = STATE_FAILURE;
        m_resultsPane->setText(QStringLiteral("\n\nFAIL"));
        break;
    case UpdateProcedure::Fetch::Done:
        appendStep(3);
        m_state = STATE_SEARCH_CONFIG;
        m_resultsPane->setText(QStringLiteral("\n\nPASS"));
        setProgress(10);
        break;
    case UpdateProcedure::Fetch::Failed:
        box(kErrorTitle, QStringLiteral("Failed to get update data file from server!"));
        m_state = STATE_FAILURE;
        m_resultsPane->setText(QStringLiteral("\n\nFAIL"));
        ShowFail();
        reportLine(swUpdateFailLine(QStringLiteral("Failed to get update config file from server.")));
        break;
    }
}

void Update_ALM_OstrelR::searchConfig()
{
    if (ParseUpdateConfig()) {
        m_state = STATE_GET_IMAGE;
        appendStep(4);
        verdict("PASS");
        setProgress(15);
    } else {
        m_state = STATE_FAILURE;
        appendStepsText(QStringLiteral("<< No SW update available. >>"));
    }
}

void Update_ALM_OstrelR::getImage()
{
    log(QStringLiteral("Obtaining binary from server."));
    m_updateFileField->setText(QFileInfo(localImagePath()).fileName());
    switch (m_procedure.fetchImage(true)) {
    case UpdateProcedure::Fetch::Done:
        m_state = STATE_START;
        appendStep(5);
        verdict("PASS");
        setProgress(20);
        return;
    case UpdateProcedure::Fetch::NoSession:
        box(kErrorTitle, QStringLiteral("Connection to the server failed: the binary was not fetched."));
        break;
    case UpdateProcedure::Fetch::Failed:
        box(kErrorTitle, QStringLiteral("Failed to get binary from server?"));
        break;
    }
    m_state = STATE_FAILURE;
    verdict("FAIL");
    ShowFail();
    reportLine(swUpdateFailLine(QStringLiteral("Failed to get binary from server.")));
}

void Update_ALM_OstrelR::startUpdate()
{
    log(QStringLiteral("Initiating ALM update."));
    m_commands->ControlFirmwareUpdate(1);
    m_procedure.restartTimer();
    m_state = STATE_WAIT_READY;
    setProgress(25);
}

void Update_ALM_OstrelR::waitReady()
{
    log(QStringLiteral("Waiting to start update."));
    if (!m_procedure.readinessWaitOver())
        return;
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    // A checksum status before any block counts as ready.
    if (status == kStatusChecksum || m_procedure.isReady(status)) {
        m_state = STATE_TRANSFER;
        appendStep(6);
        verdict("PASS");
        return;
    }
    statusFailure(status, kStatusHeaderRefused);
}

void Update_ALM_OstrelR::transfer()
{
    log(QStringLiteral("Transferring image to ALM."));
    // While blocks are written neither End nor the window's close may cut the link.
    m_operator->SetBusy();
    bool opened = false;
    m_writingBlocks = true;
    const bool sent = TransferImage(opened);
    m_writingBlocks = false;
    m_operator->ClearBusy();
    if (sent) {
        m_state = STATE_ACTIVATE;
        return;
    }
    failTransfer();
}

void Update_ALM_OstrelR::activate()
{
    quint8 status = 0;
    if (!readStatusOrFail(status))
        return;
    if (m_procedure.isReady(status)) {
        m_commands->ControlFirmwareUpdate(3);
        appendStep(7);
        verdict("PASS");
        m_state = STATE_WAIT_UPDATE;
        m_procedure.startPolling();
        emit SigExpectingMowerToDisconnect();
        m_procedure.restartTimer();
        return;
    }
    statusFailure(status, kStatusChecksum);
}

void Update_ALM_OstrelR::waitForUpdate()
{
    if (m_procedure.pollDue()) {
        bool finished = true;
        bool ok = false;
        const bool answered = PollUpdateStatus(finished, ok);
        if (!answered || (finished && ok)) {
            setProgress(95);
            m_state = STATE_WAIT_AUTHENTICATE;
            appendStep(8);
            appendStep(9);
            verdict("PASS\n");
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

void Update_ALM_OstrelR::waitForAuthenticate()
{
    setProgress(96);
    if (!m_procedure.pastUpdateLimit())
        return;
    m_state = STATE_WAIT_RERUN;
    appendStepsText(QStringLiteral("Press SPACE to rerun."));
    verdict("FAIL");
    log(QStringLiteral("Mower SW update timeout."));
    ShowFail();
}

void Update_ALM_OstrelR::waitForLink()
{
    if (!m_operator->IsMowerConnected())
        return;
    setProgress(97);
    m_authenticateButton->setEnabled(false);
    appendStep(10);
    verdict("PASS");
    m_state = STATE_SETTLE;
    m_procedure.restartTimer();
}

void Update_ALM_OstrelR::settle()
{
    if (!m_procedure.settled())
        return;
    setProgress(98);
    appendStep(11);
    verdict("PASS");
    m_state = STATE_CHECK_VERSION;
}

void Update_ALM_OstrelR::checkVersion()
{
    m_state = STATE_SUCCESS;
    if (m_procedure.versionsAgree()) {
        log(QStringLiteral("Firmware update success!"));
        setProgress(100);
        appendStepsText(QStringLiteral("Update complete!"));
        verdict("PASS");
        ShowPass();
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "PASS", m_procedure.binaryPath()));
    } else {
        m_state = STATE_FAILURE;
        reportLine(swUpdateVersionLine(m_procedure.mowerVersion(), "FAIL", m_procedure.binaryPath()));
    }
}

void Update_ALM_OstrelR::fail()
{
    m_commands->ControlFirmwareUpdate(0);
    log(QStringLiteral("Firmware update fail!"));
    ShowFail();
    reportLine(swUpdateFailLine());
    appendStepsText(QStringLiteral("Update failure.\nPress SPACE to retry."));
    s_keyDebounce = kDebounceTicks;
    verdict("FAIL");
    m_state = STATE_WAIT_RERUN;
}

void Update_ALM_OstrelR::waitForRerun()
{
    log(QStringLiteral("Re-run firmware update. Waiting for user space press."));
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    clearRunPage(QStringLiteral("Authenticate"));
    for (int i = 0; i < m_record.steps.size(); ++i)
        appendStep(i);
    m_state = STATE_CONFIRM;
}

void Update_ALM_OstrelR::stayDone()
{
    SetHourGlass(false);
    setProgress(100);
}

// ---- Operations ---------------------------------------------------------------------

bool Update_ALM_OstrelR::ParseUpdateConfig()
{
    return m_procedure.findDelivery();
}

bool Update_ALM_OstrelR::PollUpdateStatus(bool &finished, bool &ok)
{
    const UpdateProcedure::PollResult poll = m_procedure.poll();
    finished = poll.kind != UpdateProcedure::Poll::Updating;
    ok = poll.kind == UpdateProcedure::Poll::Updating || poll.kind == UpdateProcedure::Poll::Finished;
    if (poll.kind == UpdateProcedure::Poll::Updating)
        setProgress(poll.progress / 4 + 70);
    else if (poll.kind == UpdateProcedure::Poll::Finished && m_procedure.isReady(poll.status))
        verdict("PASS");
    emit SigFlashCommsIndicator();
    return poll.kind != UpdateProcedure::Poll::NoAnswer;
}

bool Update_ALM_OstrelR::TransferImage(bool &opened)
{
    auto beforeBlock = [this](qint64 sent) {
        // The mower has read the header from the first block and asks on its display.
        return sent != UpdateImage::kBlockBytes || confirmOnMower();
    };
    auto afterBlock = [this](qint64 sent, qint64 size) {
        setProgress(UpdateImage::transferProgress(sent, size));
        emit SigFlashCommsIndicator();
    };
    return UpdateImage::send(*m_commands, localImagePath(), beforeBlock, afterBlock, opened);
}

bool Update_ALM_OstrelR::confirmOnMower()
{
    QThread::msleep(static_cast<unsigned long>(m_procedure.confirmationPauseMs()));
    quint8 status = 0;
    quint8 progress = 0;
    // A failed request leaves the status 0 and does not stop the transfer.
    m_procedure.readStatus(status, progress);
    if (status == kStatusHeaderRefused) {
        log(QStringLiteral("Failed to read Header from binary!"));
        return false;
    }
    m_operator->ReleaseKeyboard();
    box(kConfirmTitle, QStringLiteral("Press Yes/No in the mower's HMI."), QMessageBox::Information);
    const int answer = box(kConfirmTitle,
                           QStringLiteral("Proceed with the Update?\n(Answer with the same option as in the mower!)"),
                           QMessageBox::Question, QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        log(QStringLiteral("User Canceled Update!"));
        m_operator->GrabKeyboard();
        return false;
    }
    m_operator->GrabKeyboard();
    m_commands->ControlFirmwareUpdate(2);
    QThread::msleep(static_cast<unsigned long>(m_procedure.confirmationPauseMs()));
    return true;
}

void Update_ALM_OstrelR::handleButton_Authenticate()
{
    emit SigReconnectAndAuthenticate();
    m_state = STATE_WAIT_LINK;
}

void Update_ALM_OstrelR::handleReconectNotification()
{
    m_state = STATE_CHECK_VERSION;
}

// ---- Helpers ------------------------------------------------------------------------

int Update_ALM_OstrelR::box(const QString &title, const QString &text, QMessageBox::Icon icon,
                            QMessageBox::StandardButtons buttons)
{
    QMessageBox message(icon, title, text, buttons);
    message.setTextFormat(Qt::PlainText);
    return message.exec();
}

void Update_ALM_OstrelR::verdict(const char *text)
{
    m_resultsPane->append(QString::fromLatin1(text));
}

void Update_ALM_OstrelR::statusFailure(quint8 status, int lastWithText)
{
    static const char *const texts[] = {"<<No trigger.>>", "<<Not docked.>>", "<<Battery charging.>>",
                                        "<<File format.>>", "<<File checksum.>>"};
    if (status <= lastWithText)
        appendStepsText(QString::fromLatin1(texts[status]));
    log(QStringLiteral("Fail to update ALM, status = %1").arg(status));
    verdict("FAIL");
    m_state = STATE_FAILURE;
}

bool Update_ALM_OstrelR::readStatusOrFail(quint8 &status)
{
    quint8 progress = 0;
    if (m_procedure.readStatus(status, progress))
        return true;
    pollFailure();
    return false;
}

void Update_ALM_OstrelR::pollFailure()
{
    m_state = STATE_FAILURE;
    verdict("FAIL");
    log(QStringLiteral("Failed to get SW update status."));
    ShowFail();
    reportLine(swUpdateFailLine());
}

void Update_ALM_OstrelR::failTransfer()
{
    // The mower leaves its transfer before the failure state abandons the update.
    m_commands->ControlFirmwareUpdate(3);
    m_state = STATE_FAILURE;
    verdict("FAIL");
    log(QStringLiteral("Failed to transfer image to ALM."));
    ShowFail();
    reportLine(swUpdateFailLine());
}

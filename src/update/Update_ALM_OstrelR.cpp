#include "update/Update_ALM_OstrelR.h"

#include "comms/ALM_Commands.h"
#include "config/fileManager.h"
#include "config/xml_config.h"
#include "main/I_Test_Case_Required.h"
#include "operations/variants/UpdateRecords.h"
#include "update/UpdateConfigFile.h"
#include "update/UpdateImage.h"

#include <QDebug>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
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
constexpr quint8 kStatusReady = 5;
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
    : Update_Base(form, commands, updateConstructorRecord(), operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        m_updateFileLabel = new QLabel(QStringLiteral("Update file"), page);
        m_updateFileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(m_updateFileLabel, 6, 4);
        m_updateFileField = new QLineEdit(page);
        m_grid->addWidget(m_updateFileField, 6, 5, 1, 2);
        m_authenticateButton = new QPushButton(page);
        connect(m_authenticateButton, &QPushButton::released, this, &Update_ALM_OstrelR::handleButton_Authenticate);
    });
}

Update_ALM_OstrelR::~Update_ALM_OstrelR() = default;

void Update_ALM_OstrelR::BuildPage(ServiceReport *report)
{
    Update_Base::BuildPage(report);
    m_state = STATE_CONFIRM;
    m_authenticateButton->setText(QStringLiteral("Authenticate"));
    m_grid->addWidget(m_authenticateButton, 7, 5);
    m_authenticateButton->setEnabled(false);
    m_expectedVersion.clear();
    m_mowerVersion.clear();
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
    m_updateFileField->clear();
    setProgress(0);
    appendStep(0);
    appendStep(1);
}

void Update_ALM_OstrelR::SetAlmInfo(MowerInfo mower)
{
    m_mower = mower;
}

QString Update_ALM_OstrelR::localImagePath() const
{
    return UpdateImage::releasePath(m_binaryPath);
}

void Update_ALM_OstrelR::Step()
{
    if (m_mower.type == ALM_NONE)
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
    ensurePage();
    switch (m_state) {
    case STATE_CONFIRM:
        confirm();
        break;
    case STATE_DOCK_CHECK:
        checkDock();
        break;
    case STATE_GET_CONFIG:
        getConfig();
        break;
    case STATE_SEARCH_CONFIG:
        searchConfig();
        break;
    case STATE_GET_IMAGE:
        getImage();
        break;
    case STATE_START:
        startUpdate();
        break;
    case STATE_WAIT_READY:
        waitReady();
        break;
    case STATE_TRANSFER:
        transfer();
        break;
    case STATE_ACTIVATE:
        activate();
        break;
    case STATE_WAIT_UPDATE:
        waitForUpdate();
        break;
    case STATE_WAIT_AUTHENTICATE:
        waitForAuthenticate();
        break;
    case STATE_WAIT_LINK:
        waitForLink();
        break;
    case STATE_SETTLE:
        settle();
        break;
    case STATE_CHECK_VERSION:
        checkVersion();
        break;
    case STATE_FAILURE:
        fail();
        break;
    case STATE_WAIT_RERUN:
        waitForRerun();
        break;
    case STATE_SUCCESS:
        stayDone();
        break;
    default:
        break;
    }
}

// ---- The states ---------------------------------------------------------------------

void Update_ALM_OstrelR::confirm()
{
    SetHourGlass(false);
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    s_dockAttempts = 0;
    log(QStringLiteral("Mower version = ") + m_mower.revision);
    m_operator->ReleaseKeyboard();
    if (box(QStringLiteral("Update Firmware"), QStringLiteral("Do you really want to update the mower?"),
            QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes) {
        s_keyDebounce = kDebounceTicks;
        m_state = STATE_DOCK_CHECK;
        m_expectedVersion.clear();
        m_binaryPath.clear();
    }
    m_operator->GrabKeyboard();
}

void Update_ALM_OstrelR::checkDock()
{
    quint8 dock[2] = {0, 0};
    const bool docked = m_commands->GetDockStatus(dock) && dock[0] == 1;
    if (docked) {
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
    fileManager::removeFirmwareUpdateConfigFile();
    const xml_config *config = xml_config::getInstance();
    m_sftp.SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
                     config->getPassword());
    if (!m_sftp.Connect()) {
        m_state = STATE_FAILURE;
        m_resultsPane->setText(QStringLiteral("\n\nFAIL"));
        return;
    }
    const QString fileName = config->getFirmwareUpdateConfigFile();
    const QString localPath = fileManager::getFirmwareUpdateConfigFilePath();
    log(QStringLiteral("Atempting to download %1 to %2").arg(fileName, localPath));
    const QString remotePath = QStringLiteral("%1/%2").arg(config->getSWUpdateFolderOnServer(), fileName);
    if (m_sftp.Download(remotePath, localPath)) {
        appendStep(3);
        m_state = STATE_SEARCH_CONFIG;
        m_resultsPane->setText(QStringLiteral("\n\nPASS"));
        setProgress(10);
    } else {
        box(kErrorTitle, QStringLiteral("Failed to get update data file from server!"));
        m_state = STATE_FAILURE;
        m_resultsPane->setText(QStringLiteral("\n\nFAIL"));
        ShowFail();
        reportLine(swUpdateFailLine(QStringLiteral("Failed to get update config file from server.")));
    }
    m_sftp.Disconnect();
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
    if (!m_sftp.Connect()) {
        box(kErrorTitle, QStringLiteral("Connection to the server failed: the binary was not fetched."));
    } else {
        const QString remotePath =
            UpdateImage::remotePath(xml_config::getInstance()->getSWUpdateFolderOnServer(), m_binaryPath);
        fileManager::createReleaseFolders();
        const QString localPath = localImagePath();
        m_updateFileField->setText(QFileInfo(localPath).fileName());
        const bool fetched = UpdateImage::download(m_sftp, remotePath, localPath);
        m_sftp.Disconnect();
        if (fetched) {
            m_state = STATE_START;
            appendStep(5);
            verdict("PASS");
            setProgress(20);
            return;
        }
        box(kErrorTitle, QStringLiteral("Failed to get binary from server?"));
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
    m_stateTimer.restart();
    m_state = STATE_WAIT_READY;
    setProgress(25);
}

void Update_ALM_OstrelR::waitReady()
{
    log(QStringLiteral("Waiting to start update."));
    if (m_stateTimer.elapsed() <= m_timings.readinessWaitMs)
        return;
    quint8 status = 0;
    quint8 progress = 0;
    if (!m_commands->GetUpdateStatus(status, progress)) {
        pollFailure();
        return;
    }
    // A checksum status before any block counts as ready.
    if (status == kStatusChecksum || status == kStatusReady) {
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
    const bool sent = TransferImage(opened);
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
    quint8 progress = 0;
    if (!m_commands->GetUpdateStatus(status, progress)) {
        pollFailure();
        return;
    }
    if (status == kStatusReady) {
        m_commands->ControlFirmwareUpdate(3);
        appendStep(7);
        verdict("PASS");
        m_state = STATE_WAIT_UPDATE;
        m_pollMarkPending = true;
        emit SigExpectingMowerToDisconnect();
        m_stateTimer.restart();
        return;
    }
    statusFailure(status, kStatusChecksum);
}

void Update_ALM_OstrelR::waitForUpdate()
{
    const qint64 elapsed = m_stateTimer.elapsed();
    if (m_pollMarkPending) {
        s_lastPollMark = elapsed;
        m_pollMarkPending = false;
    }
    if (elapsed - s_lastPollMark >= m_timings.pollIntervalMs) {
        s_lastPollMark = elapsed;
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
    if (m_stateTimer.elapsed() >= m_timings.updateLimitMs) {
        m_state = STATE_FAILURE;
        log(QStringLiteral("Mower SW update timeout."));
    }
}

void Update_ALM_OstrelR::waitForAuthenticate()
{
    setProgress(96);
    if (m_stateTimer.elapsed() < m_timings.updateLimitMs)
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
    m_stateTimer.restart();
}

void Update_ALM_OstrelR::settle()
{
    if (m_stateTimer.elapsed() <= m_timings.settleMs)
        return;
    setProgress(98);
    appendStep(11);
    verdict("PASS");
    m_state = STATE_CHECK_VERSION;
}

void Update_ALM_OstrelR::checkVersion()
{
    m_state = STATE_SUCCESS;
    m_mowerVersion = QStringLiteral("%1").arg(m_commands->Revision());
    if (UpdateImage::versionsAgree(m_mowerVersion, m_expectedVersion)) {
        log(QStringLiteral("Firmware update success!"));
        setProgress(100);
        appendStepsText(QStringLiteral("Update complete!"));
        verdict("PASS");
        ShowPass();
        reportLine(swUpdateVersionLine(m_mowerVersion, "PASS", m_binaryPath));
    } else {
        m_state = STATE_FAILURE;
        reportLine(swUpdateVersionLine(m_mowerVersion, "FAIL", m_binaryPath));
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
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
    m_updateFileField->clear();
    setProgress(0);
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
    m_binaryPath.clear();
    UpdateDelivery delivery;
    const UpdateConfigFile::Outcome outcome =
        UpdateConfigFile::search(fileManager::getFirmwareUpdateConfigFilePath(), m_mower.revision,
                                 QStringLiteral("ReleaseVersion"), true, m_timings.searchLimitMs, &delivery);
    m_expectedVersion = delivery.expectedVersion;
    if (outcome != UpdateConfigFile::Outcome::Found)
        return false;
    // The Binary text doubles as the local path below Temp: only the layouts that stay
    // there are taken.
    if (UpdateImage::releasePath(delivery.binary).isEmpty()) {
        log(QStringLiteral("(Update_ALM_OstrelR) Refused update binary path: ")
            + UpdateImage::printable(delivery.binary));
        return false;
    }
    m_binaryPath = delivery.binary;
    return true;
}

bool Update_ALM_OstrelR::PollUpdateStatus(bool &finished, bool &ok)
{
    finished = true;
    ok = false;
    quint8 status = 0;
    quint8 progress = 0;
    const bool answered = m_commands->GetUpdateStatus(status, progress);
    if (answered) {
        switch (status) {
        case 0:
            log(QStringLiteral("SW Update failure - No SW update trigger."));
            break;
        case 1:
            log(QStringLiteral("SW Update failure - mower not docked."));
            break;
        case 2:
            log(QStringLiteral("SW Update failure - battery charging."));
            break;
        case 3:
            log(QStringLiteral("SW Update failure - incompatible SW update file."));
            break;
        case 4:
            log(QStringLiteral("SW Update failure - file checksum failure."));
            break;
        case kStatusReady:
            ok = true;
            if (progress < 100) {
                finished = false;
                setProgress(progress / 4 + 70);
            } else {
                verdict("PASS");
            }
            break;
        default:
            // Beyond the codes it knows the mower has finished.
            ok = true;
            break;
        }
    }
    emit SigFlashCommsIndicator();
    return answered;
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
    QThread::msleep(static_cast<unsigned long>(m_timings.confirmationPauseMs));
    quint8 status = 0;
    quint8 progress = 0;
    // A failed request leaves the status 0 and does not stop the transfer.
    m_commands->GetUpdateStatus(status, progress);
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
    QThread::msleep(static_cast<unsigned long>(m_timings.confirmationPauseMs));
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

void Update_ALM_OstrelR::appendStep(int index)
{
    m_stepsPane->append(m_record.stepText(index));
}

void Update_ALM_OstrelR::appendStepsText(const QString &text)
{
    m_stepsPane->append(text);
}

void Update_ALM_OstrelR::setProgress(int value)
{
    m_progressBar->setValue(value);
    // The transfer holds the tick; the bar is drawn now, without running the event loop.
    m_progressBar->repaint();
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

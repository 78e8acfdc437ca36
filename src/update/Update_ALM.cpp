#include "update/Update_ALM.h"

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
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>

int Update_ALM::s_keyDebounce = 0;
int Update_ALM::s_dockAttempts = 0;
qint64 Update_ALM::s_lastPollMark = 0;

namespace {

constexpr int kDebounceTicks = 3;
constexpr int kDockWarnings = 3;
constexpr quint8 kStatusReady = 16;

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

Update_ALM::Update_ALM(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface)
    : Update_Base(form, commands, updateConstructorRecord(), operatorInterface)
{
    addPageWidgets([this](QWidget *page) {
        m_updateFileLabel = new QLabel(getString(STRINGID_UC_UPDATE_UPDATEFILE_LABEL), page);
        m_updateFileLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->addWidget(m_updateFileLabel, 6, 4);
        m_updateFileField = new QLineEdit(page);
        m_grid->addWidget(m_updateFileField, 6, 5, 1, 2);
        m_authenticateButton = new QPushButton(page);
        connect(m_authenticateButton, &QPushButton::released, this, &Update_ALM::handleButton_Authenticate);
    });
}

Update_ALM::~Update_ALM() = default;

void Update_ALM::BuildPage(ServiceReport *report)
{
    Update_Base::BuildPage(report);
    m_state = STATE_WAIT_SPACE;
    m_updateFileLabel->setText(getString(STRINGID_UC_UPDATE_UPDATEFILE_LABEL));
    m_authenticateButton->setText(getString(STRINGID_AUTHENTICATE));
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

void Update_ALM::SetAlmInfo(MowerInfo mower)
{
    m_mower = mower;
}

void Update_ALM::Step()
{
    if (m_mower.type == ALM_NONE)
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
    ensurePage();
    switch (m_state) {
    case STATE_WAIT_SPACE:
        waitForSpace();
        break;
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
        succeed();
        break;
    default:
        break;
    }
}

// ---- The states ---------------------------------------------------------------------

void Update_ALM::waitForSpace()
{
    SetHourGlass(false);
    if (!m_operator->TakeSpacePressed() || s_keyDebounce != 0)
        return;
    s_dockAttempts = 0;
    log(QStringLiteral("Mower version = ") + m_mower.revision);
    m_state = STATE_CONFIRM;
    s_keyDebounce = kDebounceTicks;
}

void Update_ALM::confirm()
{
    m_operator->ReleaseKeyboard();
    if (box(STRINGID_UC_UPDATE_UPDATEMOWER_TITLE, STRINGID_UC_UPDATE_UPDATEMOWER_CONTENT, true) == QMessageBox::Yes) {
        m_state = STATE_DOCK_CHECK;
        m_expectedVersion.clear();
        m_binaryPath.clear();
        m_operator->SetBusy();
    } else {
        m_state = STATE_WAIT_SPACE;
        m_operator->ClearBusy();
    }
    m_operator->GrabKeyboard();
}

void Update_ALM::checkDock()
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
    fileManager::removeFirmwareUpdateConfigFile();
    useConfiguredServer();
    const xml_config *config = xml_config::getInstance();
    const QString fileName = config->getFirmwareUpdateConfigFile();
    const QString localPath = fileManager::getFirmwareUpdateConfigFilePath();
    const QString attempt = QStringLiteral("Atempting to download %1 to %2").arg(fileName, localPath);
    log(attempt);
    if (!m_sftp.Connect()) {
        m_state = STATE_FAILURE;
        AppendResult("\n\n", "Fail");
        return;
    }
    log(attempt);
    const QString remotePath = QStringLiteral("%1/%2").arg(config->getSWUpdateFolderOnServer(), fileName);
    if (m_sftp.Download(remotePath, localPath)) {
        appendStep(3);
        m_state = STATE_SEARCH_CONFIG;
        AppendResult("\n\n", "Pass");
        setProgress(10);
    } else {
        box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEFILEFAIL);
        m_state = STATE_FAILURE;
        AppendResult("\n\n", "Fail");
        ShowFail();
        reportLine(swUpdateFailLine(QStringLiteral("Failed to get update data file from server!")));
    }
    m_sftp.Disconnect();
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
    bool fetched = false;
    if (m_sftp.Connect()) {
        const QString remotePath =
            UpdateImage::remotePath(xml_config::getInstance()->getSWUpdateFolderOnServer(), m_binaryPath);
        const QString localPath = UpdateImage::tempPath(m_binaryPath);
        m_updateFileField->setText(QFileInfo(localPath).fileName());
        fetched = UpdateImage::download(m_sftp, remotePath, localPath);
        m_sftp.Disconnect();
    }
    if (fetched) {
        m_state = STATE_START;
        appendStep(5);
        AppendResult("", "Pass");
        setProgress(20);
        return;
    }
    box(STRINGID_UC_UPDATE_ERROR_TITLE, STRINGID_UC_UPDATE_ERROR_CONTENT_GETUPDATEBINFAIL);
    m_state = STATE_FAILURE;
    AppendResult("", "Fail");
    ShowFail();
    reportLine(swUpdateFailLine(QStringLiteral("Failed to get update binary file from server!")));
}

void Update_ALM::startUpdate()
{
    log(QStringLiteral("Initiating ALM update."));
    m_operator->SetBusy();
    m_commands->ControlFirmwareUpdate(1);
    m_stateTimer.restart();
    m_state = STATE_WAIT_READY;
    setProgress(25);
}

void Update_ALM::waitReady()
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
    if (status == kStatusReady) {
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
    if (TransferImage(opened)) {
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
    quint8 progress = 0;
    if (!m_commands->GetUpdateStatus(status, progress)) {
        pollFailure();
        return;
    }
    if (status == kStatusReady) {
        m_commands->ControlFirmwareUpdate(3);
        appendStep(7);
        AppendResult("", "Pass");
        m_state = STATE_WAIT_UPDATE;
        m_pollMarkPending = true;
        emit SigExpectingMowerToDisconnect();
        m_stateTimer.restart();
        return;
    }
    statusFailure(status);
}

void Update_ALM::waitForUpdate()
{
    m_operator->ClearBusy();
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
    if (m_stateTimer.elapsed() >= m_timings.updateLimitMs) {
        m_state = STATE_FAILURE;
        log(QStringLiteral("Mower SW update timeout."));
    }
}

void Update_ALM::waitForAuthenticate()
{
    setProgress(96);
    if (m_stateTimer.elapsed() < m_timings.updateLimitMs)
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
    m_stateTimer.restart();
}

void Update_ALM::settle()
{
    if (m_stateTimer.elapsed() <= m_timings.settleMs)
        return;
    setProgress(98);
    appendStep(11);
    AppendResult("", "Pass");
    m_state = STATE_CHECK_VERSION;
}

void Update_ALM::checkVersion()
{
    m_state = STATE_SUCCESS;
    // The revision of the handshake that followed the restart.
    m_mowerVersion = QStringLiteral("%1").arg(m_commands->Revision());
    if (UpdateImage::versionsAgree(m_mowerVersion, m_expectedVersion)) {
        log(QStringLiteral("Firmware update success!"));
        setProgress(100);
        appendStepsText(getString(STRINGID_UC_UPDATE_STEPUPDATECOMPLETE));
        AppendResult("", "Pass");
        ShowPass();
        reportLine(swUpdateVersionLine(m_mowerVersion, "PASS", m_binaryPath));
    } else {
        m_state = STATE_FAILURE;
        reportLine(swUpdateVersionLine(m_mowerVersion, "FAIL", m_binaryPath));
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
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
    m_updateFileField->clear();
    setProgress(0);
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
    m_binaryPath.clear();
    UpdateDelivery delivery;
    const UpdateConfigFile::Outcome outcome =
        UpdateConfigFile::search(fileManager::getFirmwareUpdateConfigFilePath(), m_mower.revision,
                                 QStringLiteral("Description"), false, m_timings.searchLimitMs, &delivery);
    m_expectedVersion = delivery.expectedVersion;
    if (outcome != UpdateConfigFile::Outcome::Found)
        return false;
    // The path comes from the server's file: it may lead below the update folder and to
    // a file in Temp, nowhere else.
    if (UpdateImage::tempPath(delivery.binary).isEmpty()) {
        log(QStringLiteral("(Update_ALM) Refused update binary path: ") + UpdateImage::printable(delivery.binary));
        return false;
    }
    m_binaryPath = delivery.binary;
    return true;
}

bool Update_ALM::PollUpdateStatus(bool &finished, bool &ok)
{
    finished = true;
    ok = false;
    quint8 status = 0;
    quint8 progress = 0;
    const bool answered = m_commands->GetUpdateStatus(status, progress);
    if (answered) {
        switch (status) {
        case 10:
            log(QStringLiteral("SW Update failure - No SW update trigger."));
            break;
        case 11:
            log(QStringLiteral("SW Update failure - mower not docked."));
            break;
        case 12:
            log(QStringLiteral("SW Update failure - battery charging."));
            break;
        case 13:
            log(QStringLiteral("SW Update failure - incompatible SW update file."));
            break;
        case 14:
            log(QStringLiteral("SW Update failure - file checksum failure."));
            break;
        case 15:
            log(QStringLiteral("SW Update failure - crypt failure."));
            break;
        case kStatusReady:
            ok = true;
            if (progress < 100) {
                finished = false;
                setProgress(progress / 4 + 70);
            } else {
                AppendResult("", "Pass");
            }
            break;
        default:
            break;
        }
    }
    emit SigFlashCommsIndicator();
    return answered;
}

bool Update_ALM::TransferImage(bool &opened)
{
    return UpdateImage::send(
        *m_commands, UpdateImage::tempPath(m_binaryPath), nullptr,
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

void Update_ALM::appendStep(int index)
{
    m_stepsPane->append(m_record.stepText(index));
}

void Update_ALM::appendStepsText(const QString &text)
{
    m_stepsPane->append(text);
}

void Update_ALM::setProgress(int value)
{
    m_progressBar->setValue(value);
    // The transfer holds the tick; the bar is drawn now, without running the event loop.
    m_progressBar->repaint();
}

void Update_ALM::statusFailure(quint8 status)
{
    static const int texts[] = {STRINGID_UC_UPDATE_STEP_NOTRIGGER,    STRINGID_UC_UPDATE_STEP_NOTDOCKED,
                                STRINGID_UC_UPDATE_STEP_BATCHARGING,  STRINGID_UC_UPDATE_STEP_FILEFORMAT,
                                STRINGID_UC_UPDATE_STEP_FILECHECKSUM, STRINGID_UC_UPDATE_STEP_CRYPTOSIG};
    if (status >= 10 && status <= 15)
        appendStepsText(getString(texts[status - 10]));
    log(QStringLiteral("Fail to update ALM, status = %1").arg(status));
    AppendResult("", "Fail");
    m_state = STATE_FAILURE;
}

void Update_ALM::pollFailure()
{
    m_state = STATE_FAILURE;
    AppendResult("", "Fail");
    log(QStringLiteral("Failed to get SW update status."));
    ShowFail();
    reportLine(swUpdateFailLine());
}

void Update_ALM::useConfiguredServer()
{
    const xml_config *config = xml_config::getInstance();
    m_sftp.SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
                     config->getPassword());
}

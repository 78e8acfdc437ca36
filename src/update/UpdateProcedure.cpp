/*
 * Supplies the steps of a firmware update that both mower kinds share, with a Dialect holding what
 * differs between them. The steps build on each other: fetchConfig downloads the configuration,
 * findDelivery picks image and version from it, and fetchImage downloads that image. Once the
 * blocks are sent, poll reads the mower's status at the pace set by pollDue, and versionsAgree
 * checks the result. The chosen path and the versions live in members between the steps.
 */
#include "update/UpdateProcedure.h"

#include "comms/ALM_Commands.h"
#include "config/fileManager.h"
#include "config/log_text.h"
#include "config/xml_access.h"
#include "config/xml_config.h"
#include "update/UpdateConfigFile.h"
#include "update/UpdateImage.h"

#include <QDebug>

namespace {

// The failure statuses by their text index: no trigger, not docked, battery charging,
// file format, file checksum, signature.
constexpr int kChecksumIndex = 4;

void log(const QString &line)
{
    qDebug().noquote() << line;
}

}  // namespace

UpdateProcedure::Dialect UpdateProcedure::mainUnit()
{
    Dialect dialect;
    // Statuses 10 to 15 are the six failures in text order and 16 means ready, so 14 is the
    // checksum failure.
    dialect.firstFailure = 10;
    dialect.ready = 16;
    dialect.versionTag = "Description";
    dialect.logAttemptBeforeConnecting = true;
    dialect.localPath = &UpdateImage::tempPath;
    dialect.logName = "(Update_ALM)";
    return dialect;
}

UpdateProcedure::Dialect UpdateProcedure::rModel()
{
    Dialect dialect;
    // Failures start at 0 and ready is 5, which leaves room for five texts only. Status 4 is the
    // checksum failure and any status above 5 counts as finished.
    dialect.firstFailure = 0;
    dialect.ready = 5;
    dialect.laterCodesFinish = true;
    dialect.checksumReadyBeforeBlocks = true;
    dialect.versionTag = "ReleaseVersion";
    dialect.logTags = true;
    dialect.localPath = &UpdateImage::releasePath;
    dialect.releaseFolders = true;
    dialect.logName = "(Update_ALM_OstrelR)";
    return dialect;
}

// lastPollMark is held by reference and written by pollDue, so the caller's variable must outlive
// this object.
UpdateProcedure::UpdateProcedure(ALM_Commands *commands, const Dialect &dialect, const UpdateTimings &timings,
                                 qint64 &lastPollMark)
    : m_commands(commands), m_dialect(dialect), m_timings(timings), m_lastPollMark(lastPollMark)
{
}

void UpdateProcedure::clearDelivery()
{
    m_expectedVersion.clear();
    m_binaryPath.clear();
}

// Keeps the binary path, while clearDelivery keeps the mower's version; both drop the expected
// version.
void UpdateProcedure::clearVersions()
{
    m_expectedVersion.clear();
    m_mowerVersion.clear();
}

bool UpdateProcedure::isDocked()
{
    quint8 dock[2] = {0, 0};
    // A failed query counts as not docked.
    return m_commands->GetDockStatus(dock) && dock[0] == 1;
}

UpdateProcedure::Fetch UpdateProcedure::fetchConfig()
{
    // Removed first, so a failed download cannot leave an older configuration for findDelivery to
    // search.
    fileManager::removeFirmwareUpdateConfigFile();
    const xml_config *config = xml_config::getInstance();
    // fetchImage connects with the server data set here, so fetchConfig must run before it.
    m_sftp.SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
                     config->getPassword());
    const QString fileName = config->getFirmwareUpdateConfigFile();
    const QString localPath = fileManager::getFirmwareUpdateConfigFilePath();
    const QString attempt = QStringLiteral("Atempting to download %1 to %2").arg(escapeForLog(fileName), escapeForLog(localPath));
    if (m_dialect.logAttemptBeforeConnecting)
        log(attempt);
    if (!m_sftp.Connect())
        return Fetch::NoSession;
    log(attempt);
    const bool fetched =
        m_sftp.Download(QStringLiteral("%1/%2").arg(config->getSWUpdateFolderOnServer(), fileName), localPath,
                        kExternalXmlMaxBytes);
    m_sftp.Disconnect();
    return fetched ? Fetch::Done : Fetch::Failed;
}

bool UpdateProcedure::findDelivery()
{
    // Cleared first and set again only on success, so no earlier image path survives a failed
    // search.
    m_binaryPath.clear();
    UpdateDelivery delivery;
    const UpdateConfigFile::Outcome outcome =
        UpdateConfigFile::search(fileManager::getFirmwareUpdateConfigFilePath(), m_mower.revision,
                                 QLatin1String(m_dialect.versionTag), m_dialect.logTags, m_timings.searchLimitMs,
                                 &delivery);
    m_expectedVersion = delivery.expectedVersion;
    if (outcome != UpdateConfigFile::Outcome::Found)
        return false;
    // The path comes from the server's file: it may lead below the update folder and to
    // a file in Temp, nowhere else.
    if (m_dialect.localPath(delivery.binary).isEmpty()) {
        log(QLatin1String(m_dialect.logName) + QStringLiteral(" Refused update binary path: ")
            + escapeForLog(delivery.binary));
        return false;
    }
    m_binaryPath = delivery.binary;
    return true;
}

UpdateProcedure::Fetch UpdateProcedure::fetchImage()
{
    if (!m_sftp.Connect())
        return Fetch::NoSession;
    const QString remotePath =
        UpdateImage::remotePath(xml_config::getInstance()->getSWUpdateFolderOnServer(), m_binaryPath);
    // The folders are made before the download, which may write into one of them.
    if (m_dialect.releaseFolders)
        fileManager::createReleaseFolders();
    const bool fetched = UpdateImage::download(m_sftp, remotePath, localImagePath());
    m_sftp.Disconnect();
    return fetched ? Fetch::Done : Fetch::Failed;
}

bool UpdateProcedure::readStatus(quint8 &status, quint8 &progress)
{
    return m_commands->GetUpdateStatus(status, progress);
}

int UpdateProcedure::failureIndex(quint8 status) const
{
    // With 10 and 16, status 12 gives index 2, while 9 and 16 give -1. The index selects a text in
    // poll, so the range must not exceed its six entries.
    if (status < m_dialect.firstFailure || status >= m_dialect.ready)
        return -1;
    return status - m_dialect.firstFailure;
}

bool UpdateProcedure::isReadyForBlocks(quint8 status) const
{
    // Before any block is sent the R model may report a checksum failure and still be ready. poll
    // treats the same status as a failure, so the two checks are not interchangeable.
    return isReady(status) || (m_dialect.checksumReadyBeforeBlocks && failureIndex(status) == kChecksumIndex);
}

UpdateProcedure::PollResult UpdateProcedure::poll()
{
    static const char *const lines[] = {
        "SW Update failure - No SW update trigger.",        "SW Update failure - mower not docked.",
        "SW Update failure - battery charging.",            "SW Update failure - incompatible SW update file.",
        "SW Update failure - file checksum failure.",       "SW Update failure - crypt failure."};
    PollResult result;
    // When the status cannot be read, kind keeps its initial value from PollResult.
    if (!readStatus(result.status, result.progress))
        return result;
    const int failure = failureIndex(result.status);
    if (failure >= 0) {
        log(QLatin1String(lines[failure]));
        result.kind = Poll::Failed;
    } else if (isReady(result.status)) {
        result.kind = result.progress < 100 ? Poll::Updating : Poll::Finished;
    } else {
        // Reached by codes outside the failure range that are not ready: 7 finishes an R model
        // update, while 9 or 17 fails on the main unit.
        result.kind = m_dialect.laterCodesFinish && result.status > m_dialect.ready ? Poll::Finished : Poll::Failed;
    }
    return result;
}

bool UpdateProcedure::pollDue()
{
    const qint64 now = elapsed();
    // The first call after the mark is requested starts the interval at the present time. With an
    // interval of 1000 ms and a first call at 5000, the next poll is due at 6000.
    if (m_pollMarkPending) {
        m_lastPollMark = now;
        m_pollMarkPending = false;
    }
    if (now - m_lastPollMark < m_timings.pollIntervalMs)
        return false;
    m_lastPollMark = now;
    return true;
}

bool UpdateProcedure::versionsAgree()
{
    // Kept in the member, so the version that was compared remains available afterwards.
    m_mowerVersion = QStringLiteral("%1").arg(m_commands->Revision());
    return UpdateImage::versionsAgree(m_mowerVersion, m_expectedVersion);
}

/*
 * Fetches one service manual over SFTP on a worker thread and swaps it in for the local copy.
 * run() has selectManual() turn the mower type into a server path and two local paths, opens the
 * session, downloads to the Temp path and then moves files in steps that can be undone. Error
 * exits go through fail(), which tidies up and reports. The caller's thread and the worker share
 * m_cancel, which run() reads only between the blocking session calls.
 */
#include "server/Manuals.h"

#include "config/fileManager.h"
#include "config/log_text.h"
#include "config/xml_config.h"
#include "main/MowerInfo.h"

#include <QDebug>
#include <QFile>

namespace {

void log(const QString &text)
{
    qDebug().noquote() << "(Manuals)" << text;
}

// "a.pdf" becomes "a.pdf.previous"; run() resolves that name in the Temp folder, so the parked
// copy never appears among the Help files.
QString previousCopyName(const QString &manual)
{
    return manual + QStringLiteral(".previous");
}

}  // namespace

Manuals::Manuals(MowerInfo *mower) : m_mower(mower) {}

Manuals::~Manuals()
{
    // a transfer that has begun runs to its end; its session calls are bounded
    m_cancel = true;
    // run() uses m_session and the path strings, so the thread must be over before these members
    // are destroyed.
    wait();
}

// Only sets the flag. run() looks at it after Connect() and after Download(), so a cancel during
// the final moves no longer stops them.
void Manuals::manualDownloadCancelRequest()
{
    m_cancel = true;
}

void Manuals::selectManual(E_ALM_Type type)
{
    xml_config *config = xml_config::getInstance();
    m_remotePath = config->getManualsFolderOnServer() + QStringLiteral("/");
    switch (type) {
    case ALM_OSTREL_S:
    case ALM_OSTREL_XK30: m_manualFileName = config->getOstrelSServiceManual(); break;
    case ALM_OSTREL_R: m_manualFileName = config->getOstrelRServiceManual(); break;
    case ALM_OSTREL_M:
    case ALM_OSTREL_SK50:
    case ALM_OSTREL_MK70: m_manualFileName = config->getOstrelMServiceManual(); break;
    case ALM_ZARBE_TKV40: m_manualFileName = config->getTKV40ServiceManual(); break;
    case ALM_ZARBE_TKV70: m_manualFileName = config->getTKV70ServiceManual(); break;
    default:
        // No manual for this type: the folder prefix goes too, all paths end up empty, and run()
        // stops at its path check.
        m_remotePath.clear();
        m_manualFileName.clear();
        break;
    }
    m_remotePath += m_manualFileName;
    // the name comes from the configuration and becomes a local path: checked, so a
    // bad name gives empty paths and a failed download instead of a file elsewhere
    m_targetPath = m_manualFileName.isEmpty() ? QString() : fileManager::getCheckedHelpFilePath(m_manualFileName);
    m_tempPath = m_manualFileName.isEmpty() ? QString() : fileManager::getCheckedTempFilePath(m_manualFileName);
}

// The caller picks the error code before the call, because m_cancel is cleared here. An empty temp
// path means that no usable name existed, so there is nothing to remove.
void Manuals::fail(int error)
{
    if (!m_tempPath.isEmpty())
        fileManager::removeTempFile(m_manualFileName);
    m_cancel = false;
    emit SigFailedDownload(error);
    m_session.Disconnect();
}

void Manuals::run()
{
    // Without a mower the type is ALM_NONE, which takes the default branch and leaves the paths
    // empty.
    selectManual(m_mower ? m_mower->type : ALM_NONE);

    xml_config *config = xml_config::getInstance();
    m_session.SetServer(config->getRemoteServer(), config->getRemoteServerSFTPPort(), config->getLogin(),
                        config->getPassword());
    const bool connected = m_session.Connect();
    if (!connected || m_cancel) {
        log(QStringLiteral("Failed to open session or operation cancelled by user."));
        fail(m_cancel ? MANUAL_ERR_CANCELLED : MANUAL_ERR_SESSION);
        return;
    }
    if (m_targetPath.isEmpty() || m_tempPath.isEmpty()) {
        log(QStringLiteral("No usable manual file name for this model."));
        fail(MANUAL_ERR_DOWNLOAD);
        return;
    }

    emit SigLoadingMessageUpdate(m_manualFileName);
    log(QStringLiteral("Trying to retrieve file from server: ") + escapeForLog(m_remotePath));
    if (!m_session.Download(m_remotePath, m_tempPath, kMaxManualBytes) || m_cancel) {
        log(QStringLiteral("Manual download fail."));
        fail(m_cancel ? MANUAL_ERR_CANCELLED : MANUAL_ERR_DOWNLOAD);
        return;
    }
    log(QStringLiteral("Manual download success."));

    // The old copy is moved aside rather than deleted, so it survives a failed move of
    // the new one.
    const QString previous = fileManager::getCheckedTempFilePath(previousCopyName(m_manualFileName));
    // Remembered now, because after the move below the Help folder no longer shows whether there
    // was a copy to restore.
    const bool hadCopy = fileManager::helpFileExists(m_manualFileName);
    if (hadCopy) {
        // A copy left over from an earlier run is cleared first, so that the move finds its
        // destination free.
        if (QFile::exists(previous) && !QFile::remove(previous)) {
            fail(MANUAL_ERR_REMOVE_OLD);
            return;
        }
        if (previous.isEmpty() || !fileManager::renameFile(m_targetPath, previous)) {
            fail(MANUAL_ERR_REMOVE_OLD);
            return;
        }
    }
    if (!fileManager::renameFile(m_tempPath, m_targetPath)) {
        if (hadCopy)
            fileManager::renameFile(previous, m_targetPath);
        fail(MANUAL_ERR_RENAME);
        return;
    }
    if (hadCopy)
        QFile::remove(previous);
    m_cancel = false;
    emit SigSuccessDownload();
    m_session.Disconnect();
}

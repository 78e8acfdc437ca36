/*
 * Turns the Binary text of a delivery into server and local paths, fetches the image and passes it
 * to the mower block by block. The two local path functions check the text first and return an
 * empty path when they refuse it, which download in turn rejects. Progress and version comparison
 * are plain calculations. The class keeps no state between calls.
 */
#include "update/UpdateImage.h"

#include "comms/ALM_Commands.h"
#include "config/fileManager.h"
#include "config/log_text.h"
#include "server/SFTP_Client.h"

#include <QDebug>
#include <QFile>
#include <QStringList>

namespace {

// Drops the first character unseen, so the text must already be known to start with "/".
// "/Releases/A/x.bin" gives "Releases", "A" and "x.bin".
QStringList segmentsOf(const QString &binary)
{
    return binary.mid(1).split(QLatin1Char('/'));
}

}  // namespace

bool UpdateImage::isBelowUpdateFolder(const QString &binary)
{
    // Without the leading "/" the text would be glued to the folder's own name
    // ("/srv/update" and "_old/x" make "/srv/update_old/x").
    if (!binary.startsWith(QLatin1Char('/')))
        return false;
    for (const QString &segment : segmentsOf(binary)) {
        if (!fileManager::isPlainFileName(segment))
            return false;
    }
    return true;
}

QString UpdateImage::remotePath(const QString &updateFolder, const QString &binary)
{
    return QStringLiteral("%1%2").arg(updateFolder, binary);
}

QString UpdateImage::tempPath(const QString &binary)
{
    if (!isBelowUpdateFolder(binary))
        return QString();
    // Folders are dropped: "/a/x.bin" and "/b/x.bin" share one local file.
    return fileManager::getCheckedTempFilePath(segmentsOf(binary).last());
}

QString UpdateImage::releasePath(const QString &binary)
{
    if (!isBelowUpdateFolder(binary))
        return QString();
    const QStringList segments = segmentsOf(binary);
    // "/x.bin" has one segment and goes to Temp. "/a/x.bin" has two and gets no path here,
    // although tempPath would accept it.
    if (segments.size() == 1)
        return fileManager::getCheckedTempFilePath(segments.at(0));
    if (segments.size() == 3 && segments.at(0) == QLatin1String("Releases"))
        return fileManager::getCheckedReleaseFilePath(segments.at(1), segments.at(2));
    return QString();
}

bool UpdateImage::download(SFTP_Client &sftp, const QString &remote, const QString &local)
{
    if (local.isEmpty())
        return false;
    // Download refuses a file stated larger than we take unread, and keeps one only when
    // it reached the disk with the stated size; an empty image is left to refuse here.
    qint64 stated = -1;
    const bool whole = sftp.Download(remote, local, kMaxImageBytes, &stated);
    if (whole && stated > 0)
        return true;
    if (whole || stated > kMaxImageBytes)
        qDebug().noquote() << QStringLiteral("(UpdateImage) Image of %1 bytes refused: the mower takes 1 to %2 bytes.")
                                  .arg(stated)
                                  .arg(kMaxImageBytes);
    // An older image under this name must not reach the mower in place of this one.
    QFile::remove(local);
    return false;
}

bool UpdateImage::send(ALM_Commands &commands, const QString &path,
                       const std::function<bool(qint64 sent)> &beforeBlock,
                       const std::function<void(qint64 sent, qint64 size)> &afterBlock, bool &opened)
{
    opened = false;
    qDebug().noquote() << QStringLiteral("Opening file ") + escapeForLog(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug() << "Failed to open binary file.";
        return false;
    }
    const qint64 size = file.size();
    bool result = true;
    qint64 sent = 0;
    while (!file.atEnd() && result) {
        if (beforeBlock && !beforeBlock(sent))
            return false;
        const QByteArray block = file.read(kBlockBytes);
        // An empty read before the end of the file means a read error; without this exit the loop
        // would never advance.
        if (block.isEmpty()) {
            qDebug() << "(UpdateImage) Failed to read the binary file.";
            result = false;
            break;
        }
        // Counts the bytes really read, so a 2500-byte image gives 1024, 2048 and 2500.
        sent += block.size();
        result = commands.WriteFirmwareBlock(block);
        if (afterBlock)
            afterBlock(sent, size);
    }
    opened = true;
    file.close();
    return result;
}

int UpdateImage::transferProgress(qint64 sent, qint64 size)
{
    // Avoids a division by zero and stays at the start of the transfer's share.
    if (size <= 0)
        return 30;
    // Multiplies before dividing to keep the fraction: 1024 of 4096 bytes gives 30 + 10 = 40.
    return static_cast<int>(30 + sent * 40 / size);
}

bool UpdateImage::versionsAgree(const QString &mowerVersion, const QString &expectedVersion)
{
    if (mowerVersion == expectedVersion)
        return true;
    // The last two characters are cut off unread: "4.10ab" agrees with "4.10", but not the other
    // way round.
    const QString shortened = mowerVersion.size() >= 2 ? mowerVersion.left(mowerVersion.size() - 2) : QString();
    return shortened == expectedVersion;
}


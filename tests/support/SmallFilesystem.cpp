/*
 * Mounts a size-limited tmpfs for the object's life and uses up its room with one filler file.
 * Both constructors end in mount(), which records success or a reason for failing. The fill
 * methods refuse to work unless mounted, so no filler is written to the ordinary folder beneath.
 */
#include "support/SmallFilesystem.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

const char kFiller[] = "filler";

}  // namespace

SmallFilesystem::SmallFilesystem(int kilobytes)
{
    if (!m_dir.isValid()) {
        m_whyNot = QStringLiteral("no temporary folder");
        return;
    }
    m_mountPoint = m_dir.path();
    mount(kilobytes);
}

SmallFilesystem::SmallFilesystem(int kilobytes, const QString &mountOn) : m_mountPoint(mountOn)
{
    mount(kilobytes);
}

void SmallFilesystem::mount(int kilobytes)
{
    if (geteuid() != 0) {
        m_whyNot = QStringLiteral("not root");
        return;
    }
    const QByteArray options = QStringLiteral("size=%1k,mode=0755").arg(kilobytes).toLatin1();
    if (::mount("tmpfs", QFile::encodeName(m_mountPoint).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_whyNot = QStringLiteral("mount of a tmpfs failed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
}

// This body runs before m_dir is destroyed, so the folder is no longer a mount point when
// QTemporaryDir removes it.
SmallFilesystem::~SmallFilesystem()
{
    // Detached, so a file a test left open cannot keep the folder from going.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_mountPoint).constData(), MNT_DETACH);
}

bool SmallFilesystem::fill()
{
    if (!m_mounted)
        return false;
    const QByteArray path = QFile::encodeName(fillerPath());
    // Appending lets a repeated fill() extend the existing filler rather than overwrite it.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0)
        return false;
    const QByteArray block(4096, 'F');
    bool full = false;
    for (;;) {
        // down to single bytes, so not even a partly used page is left
        int size = block.size();
        ssize_t n = -1;
        // Each ENOSPC halves the size, 4096, 2048 and so on to 1, then 0, which proves that not
        // one byte fits. Another error leaves size above 0 and n negative, so the result is false.
        while (size > 0 && (n = ::write(fd, block.constData(), static_cast<size_t>(size))) < 0 && errno == ENOSPC)
            size /= 2;
        if (size == 0) {
            full = true;
            break;
        }
        if (n < 0)
            break;
    }
    ::close(fd);
    return full;
}

void SmallFilesystem::release()
{
    QFile::remove(fillerPath());
}

bool SmallFilesystem::fillLeaving(int pages)
{
    if (!fill())
        return false;
    QFile filler(fillerPath());
    const qint64 size = filler.size();
    // A filler of 262144 bytes with 2 pages to free is cut to 253952. One smaller than the room
    // asked for gives false and stays whole.
    return size >= pages * 4096LL && filler.resize(size - pages * 4096LL);
}

QString SmallFilesystem::fillerPath() const
{
    return m_mountPoint + QLatin1Char('/') + QLatin1String(kFiller);
}

#include "server/SFTP_Client.h"

#include "config/fileManager.h"
#include "config/log_text.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDevice>
#include <QFileInfo>
#include <QSaveFile>
#include <QTcpSocket>
#include <QThread>

#include <libssh2.h>
#include <libssh2_sftp.h>

#include <mutex>

namespace {

constexpr int kSocketConnectTimeoutMs = 10000;
constexpr int kSessionTimeoutMs = 5000;
constexpr int kWouldBlockRetryMs = 10;
constexpr int kDownloadBlock = 30000;
constexpr int kUploadPiece = 1000;
constexpr long kUploadMode = LIBSSH2_SFTP_S_IRUSR | LIBSSH2_SFTP_S_IWUSR | LIBSSH2_SFTP_S_IRGRP
                             | LIBSSH2_SFTP_S_IROTH;  // 0644
constexpr char kShutdownText[] = "Normal Shutdown, Thank you for playing";

void log(const QString &text)
{
    qDebug().noquote() << "(SFTP_Client)" << text;
}

// libssh2_init and libssh2_exit are not safe to run while another thread uses the
// library, and the manuals thread may run a session while the GUI thread runs another,
// so the library is started once for the whole process and never ended.
int initLibrary()
{
    static std::once_flag once;
    static int result = -1;
    std::call_once(once, [] { result = libssh2_init(0); });
    return result;
}

}  // namespace

SFTP_Client::SFTP_Client() = default;

SFTP_Client::~SFTP_Client()
{
    // A caller that forgot to disconnect must not leave the session's socket open.
    if (m_connected)
        Disconnect();
}

void SFTP_Client::SetServer(QString host, QString port, QString login, QString password)
{
    m_host = host;
    m_port = port;
    m_login = login;
    m_password = password;
}

bool SFTP_Client::Connect()
{
    if (m_connected)
        Disconnect();
    m_hostKeys.reset();

    if (m_host.isEmpty() || m_port.isEmpty() || m_login.isEmpty() || m_password.isEmpty()) {
        log(QStringLiteral("Invalid login."));
        m_lastError = QStringLiteral("Invalid login.");
        return false;
    }

    const int rc = initLibrary();
    if (rc != 0) {
        log(QStringLiteral("libssh2 initialization failed %1").arg(rc));
        m_lastError = QStringLiteral("libssh2 initialization failed.");
        return false;
    }
    log(QStringLiteral("SSH2 initialized"));

    bool portOk = false;
    const quint16 port = m_port.toUShort(&portOk);
    // Unbuffered: Qt must never pull SSH bytes off the socket into its own buffer when
    // an event loop runs on this thread; libssh2 reads the descriptor itself.
    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_host, portOk ? port : 0,
                            QIODevice::ReadWrite | QIODevice::Unbuffered,
                            QAbstractSocket::AnyIPProtocol);
    if (!m_socket->waitForConnected(kSocketConnectTimeoutMs)) {
        log(QStringLiteral("TCP socket failed to connect, error: %1").arg(m_socket->error()));
        m_lastError = QStringLiteral("libssh2 failed to connect to host: %1")
                          .arg(m_socket->errorString());
        teardown(false);
        return false;
    }
    log(QStringLiteral("Socket to %1 established").arg(escapeForLog(m_host)));

    m_session = libssh2_session_init_ex(nullptr, nullptr, nullptr, nullptr);
    if (!m_session) {
        log(QStringLiteral("libssh2_session_init failure."));
        m_lastError = QStringLiteral("libssh2 failed to initialize session: %1")
                          .arg(m_socket->errorString());
        teardown(false);
        return false;
    }
    log(QStringLiteral("SSH2 session initialized."));
    libssh2_session_set_timeout(m_session, kSessionTimeoutMs);
    m_hostKeys.preferRecordedKinds(m_session, m_host, m_port.toInt());

    const int hs = libssh2_session_handshake(m_session, m_socket->socketDescriptor());
    if (hs != 0) {
        log(QStringLiteral("libssh2 session handshake failure: %1").arg(hs));
        m_lastError = QStringLiteral("libssh2 session handshake failure: %1")
                          .arg(m_socket->errorString());
        teardown(false);
        return false;
    }
    log(QStringLiteral("SSH2 handshaking success."));

    // The password goes only to a server whose key we know.
    if (!m_hostKeys.check(m_session, m_host, m_port.toInt(), m_lastError)) {
        teardown(true);
        return false;
    }

    const QByteArray login = m_login.toUtf8();
    const QByteArray password = m_password.toUtf8();
    if (libssh2_userauth_password_ex(m_session, login.constData(),
                                     static_cast<unsigned int>(login.size()), password.constData(),
                                     static_cast<unsigned int>(password.size()), nullptr)
        != 0) {
        log(QStringLiteral("SSH2 authentication failure."));
        m_lastError = QStringLiteral("SSH2 authentication failure.");
        teardown(true);
        return false;
    }
    log(QStringLiteral("SSH2 authentication success."));

    m_sftp = libssh2_sftp_init(m_session);
    if (!m_sftp) {
        log(QStringLiteral("Unable to init SFTP session"));
        m_lastError = QStringLiteral("Unable to init SFTP session");
        teardown(true);
        return false;
    }
    log(QStringLiteral("SFTP session initialized"));
    libssh2_session_set_blocking(m_session, 1);
    m_connected = true;
    return true;
}

bool SFTP_Client::trustLastHostKey()
{
    return initLibrary() == 0 && m_hostKeys.trustLast();
}

void SFTP_Client::teardown(bool handshakeDone)
{
    // Disconnect and every failed step of Connect end here, in reverse order of set-up;
    // only a session that was connected logs its end.
    const bool wasConnected = m_connected;
    if (m_sftp) {
        libssh2_sftp_shutdown(m_sftp);
        m_sftp = nullptr;
        if (wasConnected)
            log(QStringLiteral("SFTP session shutdown."));
    }
    if (m_session) {
        if (handshakeDone)
            libssh2_session_disconnect_ex(m_session, SSH_DISCONNECT_BY_APPLICATION, kShutdownText, "");
        libssh2_session_free(m_session);
        m_session = nullptr;
    }
    if (m_socket) {
        // libssh2 writes the descriptor itself, so the socket holds nothing to flush
        m_socket->abort();
        m_socket.reset();
    }
    m_connected = false;
    if (wasConnected)
        log(QStringLiteral("SSH2 session disconnected."));
}

_LIBSSH2_SFTP_HANDLE *SFTP_Client::openRemote(const QByteArray &path, unsigned long flags, long mode)
{
    // the server may ask to try again; a blocking session makes that rare, and the
    // session time-out bounds it
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        LIBSSH2_SFTP_HANDLE *handle = libssh2_sftp_open_ex(
            m_sftp, path.constData(), static_cast<unsigned int>(path.size()), flags, mode,
            LIBSSH2_SFTP_OPENFILE);
        if (handle || libssh2_session_last_errno(m_session) != LIBSSH2_ERROR_EAGAIN
            || waited.elapsed() > kSessionTimeoutMs)
            return handle;
        QThread::msleep(kWouldBlockRetryMs);
    }
}

bool SFTP_Client::statRemote(const QByteArray &path, qint64 &size, bool &plainFile)
{
    LIBSSH2_SFTP_ATTRIBUTES attributes {};
    if (libssh2_sftp_stat_ex(m_sftp, path.constData(), static_cast<unsigned int>(path.size()), LIBSSH2_SFTP_STAT,
                             &attributes)
            != 0
        || !(attributes.flags & LIBSSH2_SFTP_ATTR_SIZE)
        || attributes.filesize > static_cast<libssh2_uint64_t>(std::numeric_limits<qint64>::max()))
        return false;
    size = static_cast<qint64>(attributes.filesize);
    plainFile = !(attributes.flags & LIBSSH2_SFTP_ATTR_PERMISSIONS) || LIBSSH2_SFTP_S_ISREG(attributes.permissions);
    return true;
}

bool SFTP_Client::Download(QString remotePath, QString localPath, qint64 maxBytes, qint64 *statedBytes)
{
    if (statedBytes)
        *statedBytes = -1;
    if (!m_connected || !m_sftp) {
        log(QStringLiteral("Download without an open session."));
        return false;
    }
    const QByteArray remote = remotePath.toUtf8();
    // The size stated now is what the local file must come to. A FIFO or a device would
    // hold the server's reader, or never end, so only plain files are fetched.
    qint64 stated = -1;
    bool plainFile = false;
    if (!statRemote(remote, stated, plainFile)) {
        log(QStringLiteral("Failed to open file on remote SFTP server."));
        return false;
    }
    if (statedBytes)
        *statedBytes = stated;
    if (!plainFile || stated > maxBytes) {
        log(plainFile ? QStringLiteral("Remote file of %1 bytes refused: at most %2 bytes are taken.")
                            .arg(stated)
                            .arg(maxBytes)
                      : QStringLiteral("Remote path is not a plain file."));
        log(QStringLiteral("File get fail!"));
        return false;
    }
    LIBSSH2_SFTP_HANDLE *handle = openRemote(remote, LIBSSH2_FXF_READ, 0);
    if (!handle) {
        log(QStringLiteral("Failed to open file on remote SFTP server."));
        return false;
    }

    log(QStringLiteral("saveAs = %1").arg(escapeForLog(localPath)));
    // The local file only appears, or changes, once the whole remote file was read.
    QSaveFile local(localPath);
    if (!local.open(QIODevice::WriteOnly)) {
        log(QStringLiteral("Failed to create local file."));
        libssh2_sftp_close_handle(handle);
        return false;
    }
    QByteArray block(kDownloadBlock, Qt::Uninitialized);
    qint64 received = 0;
    bool whole = false;
    for (;;) {
        const ssize_t n = libssh2_sftp_read(handle, block.data(), static_cast<size_t>(block.size()));
        if (n == LIBSSH2_ERROR_EAGAIN)
            continue;
        if (n == 0) {
            whole = received == stated;
            if (!whole)
                log(QStringLiteral("Remote file ended after %1 of its %2 bytes.").arg(received).arg(stated));
            break;
        }
        if (n < 0)
            break;
        received += n;
        if (received > stated) {
            log(QStringLiteral("Remote file grew past its stated %1 bytes.").arg(stated));
            break;
        }
        if (local.write(block.constData(), n) != n) {
            log(QStringLiteral("Failed to write local file."));
            break;
        }
    }
    libssh2_sftp_close_handle(handle);
    // QSaveFile::commit loses the error of the flush it makes when closing, so a disk
    // that fills in the last buffer would still give a committed, cut file: flush first,
    // and trust only the size the file has on disk afterwards.
    bool result = whole && local.flush() && local.error() == QFileDevice::NoError;
    if (!result)
        local.cancelWriting();
    else if (!local.commit())
        result = false;
    else if (QFileInfo(localPath).size() != stated) {
        log(QStringLiteral("Local file holds %1 of %2 bytes.").arg(QFileInfo(localPath).size()).arg(stated));
        QFile::remove(localPath);
        result = false;
    }
    log(result ? QStringLiteral("File get success!") : QStringLiteral("File get fail!"));
    return result;
}

bool SFTP_Client::Upload(QString remoteFolder, QIODevice *localFile)
{
    auto *file = qobject_cast<QFileDevice *>(localFile);
    if (!m_connected || !m_sftp || !file) {
        log(QStringLiteral("Upload without an open session or local file."));
        return false;
    }
    const QString name = QFileInfo(file->fileName()).fileName();
    log(QStringLiteral("SFTP Uploading: %1 To folder: %2 On: %3")
            .arg(escapeForLog(name), escapeForLog(remoteFolder), escapeForLog(m_host)));
    if (!fileManager::isPlainFileName(name)) {
        log(QStringLiteral("Refusing to upload a file named %1").arg(escapeForLog(name)));
        return false;
    }
    const QByteArray remote = QStringLiteral("%1/%2").arg(remoteFolder, name).toUtf8();
    // The bytes go to a hidden name first and take the file's own name only once all
    // of them are there: whoever collects reports on the server never sees a part of one
    // under a report's name.
    const QByteArray partial = QStringLiteral("%1/.%2.part").arg(remoteFolder, name).toUtf8();

    // Opened before the remote file, so a local file we cannot read leaves nothing behind.
    const bool openedHere = !file->isOpen();
    if (openedHere && !file->open(QIODevice::ReadOnly)) {
        log(QStringLiteral("Failed to read local file."));
        return false;
    }
    if (!file->isReadable()) {
        log(QStringLiteral("Failed to read local file."));
        return false;
    }
    file->seek(0);

    LIBSSH2_SFTP_HANDLE *handle =
        openRemote(partial, LIBSSH2_FXF_WRITE | LIBSSH2_FXF_CREAT | LIBSSH2_FXF_TRUNC, kUploadMode);
    if (!handle) {
        log(QStringLiteral("Failed to open file on remote SFTP server."));
        if (openedHere)
            file->close();
        return false;
    }

    bool result = true;
    QByteArray piece(kUploadPiece, Qt::Uninitialized);
    while (result) {
        const qint64 n = file->read(piece.data(), piece.size());
        if (n == 0)
            break;
        if (n < 0) {
            log(QStringLiteral("Failed to read local file."));
            result = false;
            break;
        }
        const char *p = piece.constData();
        qint64 left = n;
        while (left > 0) {
            const ssize_t w = libssh2_sftp_write(handle, p, static_cast<size_t>(left));
            if (w == LIBSSH2_ERROR_EAGAIN)
                continue;
            if (w < 0) {
                result = false;
                break;
            }
            p += w;
            left -= w;
        }
    }
    if (libssh2_sftp_close_handle(handle) != 0)
        result = false;
    if (result && !renameRemote(partial, remote)) {
        log(QStringLiteral("Failed to rename the uploaded file on remote SFTP server."));
        result = false;
    }
    if (!result)
        libssh2_sftp_unlink_ex(m_sftp, partial.constData(), static_cast<unsigned int>(partial.size()));
    log(result ? QStringLiteral("File to server success!") : QStringLiteral("File to server fail!"));
    if (openedHere)
        file->close();
    return result;
}

bool SFTP_Client::renameRemote(const QByteArray &from, const QByteArray &to)
{
    const auto rename = [&] {
        return libssh2_sftp_rename_ex(m_sftp, from.constData(), static_cast<unsigned int>(from.size()),
                                      to.constData(), static_cast<unsigned int>(to.size()),
                                      LIBSSH2_SFTP_RENAME_OVERWRITE | LIBSSH2_SFTP_RENAME_ATOMIC
                                          | LIBSSH2_SFTP_RENAME_NATIVE)
               == 0;
    };
    if (rename())
        return true;
    // Servers of SFTP version 3 never rename over an existing file, whatever the flags
    // say; an upload of a name already there replaces it.
    LIBSSH2_SFTP_ATTRIBUTES attributes {};
    if (libssh2_sftp_stat_ex(m_sftp, to.constData(), static_cast<unsigned int>(to.size()), LIBSSH2_SFTP_LSTAT,
                             &attributes)
        != 0)
        return false;
    return libssh2_sftp_unlink_ex(m_sftp, to.constData(), static_cast<unsigned int>(to.size())) == 0 && rename();
}

void SFTP_Client::Disconnect()
{
    if (m_connected)
        teardown(true);
}

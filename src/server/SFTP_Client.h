#pragma once

#include "server/SFTP_Host_Key_Check.h"

#include <QByteArray>
#include <QString>

#include <limits>
#include <memory>

class QIODevice;
class QTcpSocket;

struct _LIBSSH2_SESSION;
struct _LIBSSH2_SFTP;
struct _LIBSSH2_SFTP_HANDLE;

// One blocking SFTP session over SSH with password authentication. Every call blocks
// the calling thread; an object is used by one thread at a time, and the TCP socket is
// made by Connect on the thread that calls it, so the socket always belongs to the
// thread that drives the session.
//
// The server's host key is checked before the password is sent (SFTP_Host_Key_Check):
// a key that is not on record fails Connect with a last error naming the key's
// fingerprint; the network test can then show lastHostKeyFingerprint() to the
// technician and, on their word, call trustLastHostKey() and connect again.
class SFTP_Client
{
public:
    using HostKeyStatus = SFTP_Host_Key_Check::Status;

    SFTP_Client();
    ~SFTP_Client();
    SFTP_Client(const SFTP_Client &) = delete;
    SFTP_Client &operator=(const SFTP_Client &) = delete;

    void SetServer(QString host, QString port, QString login, QString password);
    bool Connect();
    // Copies a plain file of the server into localPath. It counts only when the local
    // file ends up with exactly the size the server stated for it before the transfer;
    // a file stated larger than maxBytes is refused unread, and one that yields more
    // bytes than stated is broken off. Nothing appears or changes under localPath unless
    // the whole file arrived. statedBytes, when given, receives the size the server
    // stated, -1 when it stated none, so a caller can tell a refusal for size apart.
    bool Download(QString remotePath, QString localPath,
                  qint64 maxBytes = std::numeric_limits<qint64>::max(), qint64 *statedBytes = nullptr);
    // Copies the local file to "<remoteFolder>/<its file name>", replacing a file of that
    // name. The bytes go to ".<name>.part" in the folder, which is renamed once all of
    // them are there and removed when the upload fails, so a partial file never shows
    // under the final name.
    bool Upload(QString remoteFolder, QIODevice *localFile);
    void Disconnect();

    bool isConnected() const { return m_connected; }

    // Host key of the last handshake, whether or not it was trusted.
    HostKeyStatus lastHostKeyStatus() const { return m_hostKeys.status(); }
    QString lastHostKeyFingerprint() const { return m_hostKeys.fingerprint(); }  // "SHA256:..."
    // Adds the key of the last handshake to known_hosts for "[host]:port" of that
    // handshake, replacing every other key on record for that host. False without a
    // key or when the file cannot be written.
    bool trustLastHostKey();

    // The known_hosts file and the pinned fingerprints of every client of the process.
    static QString knownHostsFile() { return SFTP_Host_Key_Check::knownHostsFile(); }
    static void setKnownHostsFile(const QString &path) { SFTP_Host_Key_Check::setKnownHostsFile(path); }
    static QString pinnedHostKeys() { return SFTP_Host_Key_Check::pinnedHostKeys(); }
    static void setPinnedHostKeys(const QString &fingerprints) { SFTP_Host_Key_Check::setPinnedHostKeys(fingerprints); }
    static QString fingerprintOf(const QByteArray &sha256) { return SFTP_Host_Key_Check::fingerprintOf(sha256); }

    QString m_lastError;  // text of the last connection failure, shown by the network test

private:
    void teardown(bool handshakeDone);
    bool statRemote(const QByteArray &path, qint64 &size, bool &plainFile);
    _LIBSSH2_SFTP_HANDLE *openRemote(const QByteArray &path, unsigned long flags, long mode);
    bool renameRemote(const QByteArray &from, const QByteArray &to);

    QString m_host;
    QString m_port;
    QString m_login;
    QString m_password;
    bool m_connected = false;
    std::unique_ptr<QTcpSocket> m_socket;
    _LIBSSH2_SESSION *m_session = nullptr;
    _LIBSSH2_SFTP *m_sftp = nullptr;
    SFTP_Host_Key_Check m_hostKeys;
};

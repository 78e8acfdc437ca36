#pragma once

#include <QByteArray>
#include <QString>

struct _LIBSSH2_SESSION;

// The check of an SSH server's host key, made before the password is sent: the key must
// be listed for "[host]:port" in the known_hosts file of the data folder (OpenSSH format)
// or be one of the deployment's pinned SHA-256 fingerprints. A key that differs from
// every key on record for the host, whatever its type, is a changed key; a host without
// any entry is unknown. The key of the last check is kept, so that the technician can
// be shown its fingerprint and, on their word, have it recorded.
//
// The session is the caller's: every call that takes one only reads from it or sets its
// host-key preference, and the libssh2 library must be started before any call.
class SFTP_Host_Key_Check
{
public:
    enum class Status {
        NotChecked,   // no handshake reached yet
        Trusted,      // listed in known_hosts or pinned
        Unknown,      // no entry for this host
        Changed,      // known_hosts holds a different key for this host
        Failure       // the key could not be read or the file could not be checked
    };

    // Forgets the key of the last check.
    void reset();
    // Before the handshake: a server may hold keys of several kinds and offers the one
    // the client prefers, so the kinds on record for the host are asked for first.
    void preferRecordedKinds(_LIBSSH2_SESSION *session, const QString &host, int port);
    // After the handshake: true when the key the server offered is trusted. Otherwise
    // error receives the reason, naming the key's fingerprint.
    bool check(_LIBSSH2_SESSION *session, const QString &host, int port, QString &error);
    // Adds the key of the last check to known_hosts for "[host]:port" of that check,
    // replacing every other key on record for that host. False without a key or when
    // the file cannot be written.
    bool trustLast();

    Status status() const { return m_status; }
    QString fingerprint() const { return m_fingerprint; }  // "SHA256:..."

    // known_hosts file used by every client of the process: "known_hosts" in the data
    // folder unless set otherwise (tests, or a deployment that keeps it elsewhere).
    static QString knownHostsFile();
    static void setKnownHostsFile(const QString &path);

    // Fingerprints trusted without known_hosts, comma-separated, with or without
    // "SHA256:" and padding: the deployment's SFTP_PINNED_HOST_KEYS unless set otherwise.
    static QString pinnedHostKeys();
    static void setPinnedHostKeys(const QString &fingerprints);

    // SHA-256 fingerprint, Base64 without padding as OpenSSH prints it after "SHA256:".
    static QString fingerprintOf(const QByteArray &sha256);

private:
    Status m_status = Status::NotChecked;
    QString m_fingerprint;
    QByteArray m_key;
    int m_keyType = 0;
    QString m_checkedHost;  // host name the key was offered for
    int m_checkedPort = 0;
    QString m_recordName;   // "[host]:port", or the bare host for port 22
};

#include "server/SFTP_Host_Key_Check.h"

#include "config/log_text.h"
#include "yavo_deployment.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

#include <libssh2.h>

#include <cstdio>
#include <mutex>

namespace {

// The check is part of the SFTP client's session and logs under its name.
void log(const QString &text)
{
    qDebug().noquote() << "(SFTP_Client)" << text;
}

QString s_knownHostsOverride;
std::mutex s_knownHostsMutex;
QString s_pinnedOverride;
bool s_pinnedOverridden = false;

// The host key kinds in the order libssh2 prefers them, with the known_hosts key bits
// and the host-key algorithms of each.
struct HostKeyKind {
    int hostKeyType;
    int knownHostBits;
    const char *algorithms;
};
const HostKeyKind kHostKeyKinds[] = {
    {LIBSSH2_HOSTKEY_TYPE_ECDSA_256, LIBSSH2_KNOWNHOST_KEY_ECDSA_256, "ecdsa-sha2-nistp256"},
    {LIBSSH2_HOSTKEY_TYPE_ECDSA_384, LIBSSH2_KNOWNHOST_KEY_ECDSA_384, "ecdsa-sha2-nistp384"},
    {LIBSSH2_HOSTKEY_TYPE_ECDSA_521, LIBSSH2_KNOWNHOST_KEY_ECDSA_521, "ecdsa-sha2-nistp521"},
    {LIBSSH2_HOSTKEY_TYPE_ED25519, LIBSSH2_KNOWNHOST_KEY_ED25519, "ssh-ed25519"},
    {LIBSSH2_HOSTKEY_TYPE_RSA, LIBSSH2_KNOWNHOST_KEY_SSHRSA, "rsa-sha2-512,rsa-sha2-256,ssh-rsa"},
    {LIBSSH2_HOSTKEY_TYPE_DSS, LIBSSH2_KNOWNHOST_KEY_SSHDSS, "ssh-dss"},
};

int knownHostKeyBits(int hostKeyType)
{
    for (const HostKeyKind &kind : kHostKeyKinds) {
        if (kind.hostKeyType == hostKeyType)
            return kind.knownHostBits;
    }
    return LIBSSH2_KNOWNHOST_KEY_UNKNOWN;
}

QStringList supportedHostKeyMethods(LIBSSH2_SESSION *session)
{
    const char **methods = nullptr;
    const int count = libssh2_session_supported_algs(session, LIBSSH2_METHOD_HOSTKEY, &methods);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromLatin1(methods[i]);
    if (count > 0)
        libssh2_free(session, methods);
    return names;
}

// Checks without a key type: a host entry of any type takes part, so a key of another
// type than the one on record counts as a changed key, not as a first contact.
constexpr int kAnyKeyType = LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW;

QString normaliseFingerprint(QString fp)
{
    fp = fp.trimmed();
    if (fp.startsWith(QLatin1String("SHA256:")))
        fp = fp.mid(7);
    while (fp.endsWith(QLatin1Char('=')))
        fp.chop(1);
    return fp;
}

bool isPinned(const QString &fingerprint)
{
    const QString pinned = SFTP_Host_Key_Check::pinnedHostKeys();
    for (const QString &entry : pinned.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString fp = normaliseFingerprint(entry);
        if (!fp.isEmpty() && fp == fingerprint)
            return true;
    }
    return false;
}

// Reads the known_hosts file into `hosts`. A missing file is an empty list; a file
// that cannot be parsed is a failure, so that it is never rewritten with lines lost.
bool readKnownHosts(LIBSSH2_KNOWNHOSTS *hosts, const QString &path)
{
    if (!QFileInfo::exists(path))
        return true;
    return libssh2_knownhost_readfile(hosts, QFile::encodeName(path).constData(),
                                      LIBSSH2_KNOWNHOST_FILE_OPENSSH)
           >= 0;
}

QString knownHostName(const QString &host, int port)
{
    if (port == 22)
        return host;
    return QStringLiteral("[%1]:%2").arg(host).arg(port);
}

}  // namespace

QString SFTP_Host_Key_Check::knownHostsFile()
{
    std::lock_guard<std::mutex> lock(s_knownHostsMutex);
    if (!s_knownHostsOverride.isEmpty())
        return s_knownHostsOverride;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .filePath(QStringLiteral("known_hosts"));
}

void SFTP_Host_Key_Check::setKnownHostsFile(const QString &path)
{
    std::lock_guard<std::mutex> lock(s_knownHostsMutex);
    s_knownHostsOverride = path;
}

QString SFTP_Host_Key_Check::pinnedHostKeys()
{
    std::lock_guard<std::mutex> lock(s_knownHostsMutex);
    return s_pinnedOverridden ? s_pinnedOverride : QString::fromUtf8(deployment::SFTP_PINNED_HOST_KEYS);
}

void SFTP_Host_Key_Check::setPinnedHostKeys(const QString &fingerprints)
{
    std::lock_guard<std::mutex> lock(s_knownHostsMutex);
    s_pinnedOverride = fingerprints;
    s_pinnedOverridden = true;
}

QString SFTP_Host_Key_Check::fingerprintOf(const QByteArray &sha256)
{
    return QString::fromLatin1(sha256.toBase64(QByteArray::OmitTrailingEquals));
}

void SFTP_Host_Key_Check::reset()
{
    *this = SFTP_Host_Key_Check();
}

bool SFTP_Host_Key_Check::check(LIBSSH2_SESSION *session, const QString &host, int port, QString &error)
{
    size_t keyLength = 0;
    int keyType = 0;
    const char *key = libssh2_session_hostkey(session, &keyLength, &keyType);
    const char *hash = libssh2_hostkey_hash(session, LIBSSH2_HOSTKEY_HASH_SHA256);
    if (!key || keyLength == 0 || !hash) {
        m_status = Status::Failure;
        log(QStringLiteral("Server sent no readable host key."));
        error = QStringLiteral("The server's host key could not be read.");
        return false;
    }
    m_key = QByteArray(key, static_cast<int>(keyLength));
    m_keyType = keyType;
    m_checkedHost = host;
    m_checkedPort = port;
    m_recordName = knownHostName(host, port);
    const QString fp = fingerprintOf(QByteArray(hash, 32));
    m_fingerprint = QStringLiteral("SHA256:") + fp;

    if (isPinned(fp)) {
        m_status = Status::Trusted;
        log(QStringLiteral("Host key %1 is pinned.").arg(m_fingerprint));
        return true;
    }

    const QString path = knownHostsFile();
    LIBSSH2_KNOWNHOSTS *hosts = libssh2_knownhost_init(session);
    if (!hosts || !readKnownHosts(hosts, path)) {
        if (hosts)
            libssh2_knownhost_free(hosts);
        m_status = Status::Failure;
        log(QStringLiteral("Cannot read known hosts file %1").arg(escapeForLog(path)));
        error = QStringLiteral("Cannot read the known hosts file %1; host key %2 of %3 "
                               "cannot be checked.")
                    .arg(path, m_fingerprint, m_recordName);
        return false;
    }
    struct libssh2_knownhost *found = nullptr;
    const int result =
        libssh2_knownhost_checkp(hosts, host.toUtf8().constData(), port, key, keyLength, kAnyKeyType, &found);
    libssh2_knownhost_free(hosts);

    switch (result) {
    case LIBSSH2_KNOWNHOST_CHECK_MATCH:
        m_status = Status::Trusted;
        log(QStringLiteral("Host key %1 is known.").arg(m_fingerprint));
        return true;
    case LIBSSH2_KNOWNHOST_CHECK_MISMATCH:
        m_status = Status::Changed;
        error = QStringLiteral("The host key of %1 has CHANGED: the server offered %2, "
                               "which is not the key on record. Connection refused.")
                    .arg(m_recordName, m_fingerprint);
        break;
    case LIBSSH2_KNOWNHOST_CHECK_NOTFOUND:
        m_status = Status::Unknown;
        error = QStringLiteral("The host key of %1 is not known: %2. Connection refused.")
                    .arg(m_recordName, m_fingerprint);
        break;
    default:
        m_status = Status::Failure;
        error = QStringLiteral("The host key %2 of %1 could not be checked.").arg(m_recordName, m_fingerprint);
        break;
    }
    log(escapeForLog(error));
    return false;
}

void SFTP_Host_Key_Check::preferRecordedKinds(LIBSSH2_SESSION *session, const QString &host, int port)
{
    // Asking first for the kinds on record for this host makes a server with several
    // keys show the key we know, so that only a server whose key really changed is
    // refused.
    LIBSSH2_KNOWNHOSTS *hosts = libssh2_knownhost_init(session);
    if (!hosts)
        return;
    QStringList recorded;
    QStringList others;
    if (readKnownHosts(hosts, knownHostsFile())) {
        const QByteArray name = host.toUtf8();
        const char probe[] = "no key";  // differs from every key: an entry of the kind gives a mismatch
        for (const HostKeyKind &kind : kHostKeyKinds) {
            struct libssh2_knownhost *found = nullptr;
            const int result = libssh2_knownhost_checkp(hosts, name.constData(), port, probe, sizeof probe - 1,
                                                        kAnyKeyType | kind.knownHostBits, &found);
            (result == LIBSSH2_KNOWNHOST_CHECK_MISMATCH ? recorded : others) << QLatin1String(kind.algorithms);
        }
    }
    libssh2_knownhost_free(hosts);
    if (recorded.isEmpty())
        return;
    // libssh2 copes badly with names it does not know (it drops them with an overlapping
    // copy), and which RSA signatures it offers depends on its version: only methods it
    // lists are asked for, in our order.
    const QStringList supported = supportedHostKeyMethods(session);
    QStringList wanted;
    for (const QString &kinds : recorded + others) {
        for (const QString &method : kinds.split(QLatin1Char(','))) {
            if (supported.contains(method))
                wanted << method;
        }
    }
    if (wanted.isEmpty())
        return;
    const QByteArray preference = wanted.join(QLatin1Char(',')).toLatin1();
    if (libssh2_session_method_pref(session, LIBSSH2_METHOD_HOSTKEY, preference.constData()) != 0)
        log(QStringLiteral("Host key kinds on record could not be preferred."));
}

bool SFTP_Host_Key_Check::trustLast()
{
    if (m_key.isEmpty() || m_recordName.isEmpty())
        return false;
    const QString path = knownHostsFile();
    // The known-hosts functions need a session; this one never touches the network.
    LIBSSH2_SESSION *session = libssh2_session_init_ex(nullptr, nullptr, nullptr, nullptr);
    if (!session)
        return false;
    bool ok = false;
    LIBSSH2_KNOWNHOSTS *hosts = libssh2_knownhost_init(session);
    if (hosts && readKnownHosts(hosts, path)) {
        const int typeMask = LIBSSH2_KNOWNHOST_TYPE_PLAIN | LIBSSH2_KNOWNHOST_KEYENC_RAW | knownHostKeyBits(m_keyType);
        const QByteArray host = m_checkedHost.toUtf8();
        // the new key replaces every key on record for the host, of whatever type
        for (int guard = 0; guard < 64; ++guard) {
            struct libssh2_knownhost *found = nullptr;
            const int result = libssh2_knownhost_checkp(hosts, host.constData(), m_checkedPort, m_key.constData(),
                                                        static_cast<size_t>(m_key.size()), kAnyKeyType, &found);
            if (result != LIBSSH2_KNOWNHOST_CHECK_MISMATCH || !found)
                break;
            libssh2_knownhost_del(hosts, found);
        }
        const QByteArray name = m_recordName.toUtf8();
        if (libssh2_knownhost_addc(hosts, name.constData(), nullptr, m_key.constData(),
                                   static_cast<size_t>(m_key.size()), nullptr, 0, typeMask, nullptr)
            == 0) {
            QDir().mkpath(QFileInfo(path).absolutePath());
            const QString temp = path + QStringLiteral(".new");
            ok = libssh2_knownhost_writefile(hosts, QFile::encodeName(temp).constData(),
                                             LIBSSH2_KNOWNHOST_FILE_OPENSSH)
                     == 0
                 && std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) == 0;
            if (!ok)
                QFile::remove(temp);
        }
    }
    if (hosts)
        libssh2_knownhost_free(hosts);
    libssh2_session_free(session);
    log(ok ? QStringLiteral("Host key %1 of %2 is now trusted.").arg(m_fingerprint, escapeForLog(m_recordName))
           : QStringLiteral("Could not record host key %1 in %2").arg(m_fingerprint, path));
    if (ok)
        m_status = Status::Trusted;
    return ok;
}

#pragma once

// Where the real test peers of tests/servers/servers.sh listen, and the checks that
// skip a test when a peer is missing (or fail it under CI, where every peer must run).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QUuid>
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "config/xml_config.h"
#include "server/SFTP_Client.h"
#include "yavo_test_settings.h"

// readable QString values in gtest messages
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

// a stable, readable ctest name for a case instead of its bytes
inline std::string caseLabel(const std::string &text)
{
    std::string out;
    for (unsigned char c : text)
        out += std::isalnum(c) ? static_cast<char>(c) : '_';
    return out.empty() ? std::string("empty") : out;
}

namespace peers {

inline QString env(const char *name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

inline bool underCi()
{
    return qgetenv("CI") == "true";
}

inline QString sftpPort() { return env("YAVO_TEST_SFTP_PORT"); }
// A second sshd of the same account with an ECDSA and an ed25519 host key.
inline QString multiKeySftpPort() { return env("YAVO_TEST_SFTP_MULTIKEY_PORT"); }
// "type base64" of a public key in the servers' key folder (see servers.sh), or empty.
inline QByteArray publicKey(const QString &name)
{
    QFile f(QDir(env("YAVO_TEST_SFTP_KEYS")).filePath(name + QStringLiteral(".pub")));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    const QList<QByteArray> fields = f.readAll().trimmed().split(' ');
    return fields.size() >= 2 ? fields.at(0) + ' ' + fields.at(1) : QByteArray();
}
inline QString sftpHome() { return env("YAVO_TEST_SFTP_HOME"); }
inline QString httpsPort() { return env("YAVO_TEST_HTTPS_PORT"); }
inline QString caFile() { return env("YAVO_TEST_CA_FILE"); }
inline QString sftpLogin() { return QString::fromUtf8(test_settings::kSftpLogin); }
inline QString sftpPassword() { return QString::fromUtf8(test_settings::kSftpPassword); }

// A name no other test (of this run or of a parallel one) uses.
inline QString uniqueName(const QString &stem, const QString &suffix = QStringLiteral(".bin"))
{
    return stem + QLatin1Char('_') + QUuid::createUuid().toString(QUuid::Id128).left(12) + suffix;
}

// Copies the server's known_hosts line into the known_hosts file the client reads.
inline bool trustTestServerKey()
{
    const QString src = env("YAVO_TEST_SFTP_KNOWN_HOSTS");
    const QString dst = SFTP_Client::knownHostsFile();
    QDir().mkpath(QFileInfo(dst).absolutePath());
    QFile::remove(dst);
    return !src.isEmpty() && QFile::copy(src, dst);
}

inline void useTestServer(SFTP_Client &c, const QString &password = sftpPassword())
{
    c.SetServer(QStringLiteral("127.0.0.1"), sftpPort(), sftpLogin(), password);
}

// The configuration's SFTP values (server, port, login, password) for the test server,
// as the report upload and the manuals download read them.
inline void useTestServerInConfig()
{
    xml_config *c = xml_config::getInstance();
    c->setRemoteServer(QStringLiteral("127.0.0.1"));
    c->setRemoteServerSFTPPort(sftpPort());
    c->setLogin(sftpLogin());
    c->setPassword(sftpPassword());
}

}  // namespace peers

// Skips the test when the SFTP server is not running; under CI=true the server must run.
#define REQUIRE_SFTP_SERVER()                                                                  \
    do {                                                                                       \
        if (peers::sftpPort().isEmpty() || !test_settings::kHaveDevSecrets) {                  \
            if (peers::underCi())                                                              \
                FAIL() << "CI=true but no SFTP test server (tests/servers/servers.sh as root)"; \
            GTEST_SKIP() << "SFTP test server not running (start tests/servers/servers.sh as root)"; \
        }                                                                                      \
    } while (0)

#define REQUIRE_HTTPS_SERVER()                                                                 \
    do {                                                                                       \
        if (peers::httpsPort().isEmpty() || peers::caFile().isEmpty()) {                       \
            if (peers::underCi())                                                              \
                FAIL() << "CI=true but no HTTPS test server (tests/servers/servers.sh)";       \
            GTEST_SKIP() << "HTTPS test server not running (start tests/servers/servers.sh)";  \
        }                                                                                      \
    } while (0)

// Skips the test when the second sshd or the servers' key folder is missing; under CI=true
// they must be there.
#define REQUIRE_MULTIKEY_SFTP_SERVER()                                                         \
    do {                                                                                       \
        REQUIRE_SFTP_SERVER();                                                                 \
        if (peers::multiKeySftpPort().isEmpty() || peers::publicKey(QStringLiteral("unused.rsa")).isEmpty()) { \
            if (peers::underCi())                                                              \
                FAIL() << "CI=true but the second test sshd or its key folder is missing (tests/servers/servers.sh)"; \
            GTEST_SKIP() << "the second test sshd is not running (tests/servers/servers.sh)";  \
        }                                                                                      \
    } while (0)

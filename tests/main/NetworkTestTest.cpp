#include "WindowTestSupport.h"

#include "config/xml_config.h"
#include "server/log_capture.h"
#include "server/test_peers.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The SFTP network test against the test sshd, whose key is not yet known: the
// technician sees the key's SHA-256 fingerprint, trusts it, and the key is stored, so
// the next test connects without asking. The password never reaches a box or a log.
TEST(NetworkTestSftp, UnknownHostKeyShowsTheFingerprintAndIsStoredWhenTrusted)
{
    REQUIRE_SFTP_SERVER();
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    config->setRemoteServer(QStringLiteral("127.0.0.1"));
    config->setRemoteServerSFTPPort(peers::sftpPort());
    config->setLogin(peers::sftpLogin());
    config->setPassword(peers::sftpPassword());
    QFile::remove(SFTP_Client::knownHostsFile());

    SessionAnswers answers;
    auto answerer = answers.start();
    LogCapture log;
    w->on_NetworkTestSFTP();
    const QString fingerprint = peers::env("YAVO_TEST_SFTP_FINGERPRINT");
    ASSERT_FALSE(fingerprint.isEmpty());
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("SHA256:") + fingerprint)) << answers.boxTexts.join('|').toStdString();
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("Connection to SFTP server OK.")));
    QFile knownHosts(SFTP_Client::knownHostsFile());
    ASSERT_TRUE(knownHosts.open(QIODevice::ReadOnly));
    EXPECT_TRUE(knownHosts.readAll().contains(QStringLiteral("[127.0.0.1]:%1").arg(peers::sftpPort()).toUtf8()));

    answers.boxTexts.clear();
    w->on_NetworkTestSFTP();
    EXPECT_FALSE(answers.sawBoxContaining(QStringLiteral("SHA256:"))) << "a stored key was asked about again";
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("Connection to SFTP server OK.")));
    EXPECT_TRUE(log.lineHoldingAny({peers::sftpPassword()}).isEmpty());
    for (const QString &text : answers.boxTexts)
        EXPECT_FALSE(text.contains(peers::sftpPassword()));
}

TEST(NetworkTestSftp, UntrustedKeyOrBadLoginFailsWithTheClientsError)
{
    REQUIRE_SFTP_SERVER();
    auto w = makeQuietWindow();
    xml_config *config = xml_config::getInstance();
    config->setRemoteServer(QStringLiteral("127.0.0.1"));
    config->setRemoteServerSFTPPort(peers::sftpPort());
    config->setLogin(peers::sftpLogin());
    config->setPassword(QString());
    QFile::remove(SFTP_Client::knownHostsFile());

    SessionAnswers answers;
    // Refuse the key: nothing is stored and the test fails.
    ModalAnswerer refuse([&answers](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (box && box->text().contains(QLatin1String("SHA256:"))) {
            answers.boxTexts << box->text();
            return ModalAnswerer::clickRole(modal, QDialogButtonBox::NoRole);
        }
        return answers.answer(modal);
    });
    w->on_NetworkTestSFTP();
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("Connection to SFTP server FAIL!\n<")));
    EXPECT_FALSE(QFile::exists(SFTP_Client::knownHostsFile()) && QFile(SFTP_Client::knownHostsFile()).size() > 0);
}

// A key of another type on record for the server (RSA, where the server offers
// ed25519) was offered as a first contact and left the old entry beside the new one. It
// is a changed key: the question says so, and trusting the new key replaces the old.
TEST(NetworkTestSftp, KeyOfAnotherTypeThanTheOneOnRecordIsAChangedKey)
{
    REQUIRE_MULTIKEY_SFTP_SERVER();
    const QByteArray rsa = peers::publicKey(QStringLiteral("unused.rsa"));
    auto w = makeQuietWindow();
    peers::useTestServerInConfig();
    const QByteArray host = "[127.0.0.1]:" + peers::sftpPort().toLatin1();
    {
        QFile knownHosts(SFTP_Client::knownHostsFile());
        ASSERT_TRUE(knownHosts.open(QIODevice::WriteOnly | QIODevice::Truncate));
        knownHosts.write(host + ' ' + rsa + '\n');
    }

    SessionAnswers answers;
    auto answerer = answers.start();
    w->on_NetworkTestSFTP();
    const QString fingerprint = QStringLiteral("SHA256:") + peers::env("YAVO_TEST_SFTP_FINGERPRINT");
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("host key has CHANGED"))) << answers.boxTexts.join('|').toStdString();
    EXPECT_FALSE(answers.sawBoxContaining(QStringLiteral("is not known")));
    EXPECT_TRUE(answers.sawBoxContaining(fingerprint));
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("Connection to SFTP server OK.")));
    QFile knownHosts(SFTP_Client::knownHostsFile());
    ASSERT_TRUE(knownHosts.open(QIODevice::ReadOnly));
    const QByteArray after = knownHosts.readAll();
    EXPECT_EQ(after.count(host + ' '), 1) << after.constData();
    EXPECT_TRUE(after.contains(host + " ssh-ed25519 ")) << after.constData();
    EXPECT_FALSE(after.contains(rsa.split(' ').at(1))) << "the old key stayed on record";
}

}  // namespace

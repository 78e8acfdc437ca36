#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "https_peer.h"
#include "server/tls_trust.h"
#include "test_peers.h"

namespace {

constexpr int kRequestWaitMs = 20000;

// One GET with the process's default TLS configuration, as the back-end client makes it.
QNetworkReply::NetworkError getWithDefaults()
{
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(peers::httpsBase() + QStringLiteral("/_control/log"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRequestWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    const QNetworkReply::NetworkError error = reply->isFinished() ? reply->error() : QNetworkReply::TimeoutError;
    delete reply;
    return error;
}

class TlsTrust : public ::testing::Test
{
protected:
    void SetUp() override { m_saved = QSslConfiguration::defaultConfiguration(); }
    void TearDown() override
    {
        QSslConfiguration::setDefaultConfiguration(m_saved);
        qunsetenv("SSL_CERT_FILE");
    }
    QSslConfiguration m_saved;
};

}  // namespace

// The CA that SSL_CERT_FILE names (a private back end's) is trusted as OpenSSL programs
// trust it, and the system's CAs stay trusted beside it.
TEST_F(TlsTrust, CertificatesOfSslCertFileAreTrustedBesideTheSystemsOnes)
{
    REQUIRE_HTTPS_SERVER();
    qunsetenv("SSL_CERT_FILE");
    EXPECT_EQ(trustCertificatesOfSslCertFile(), 0);
    EXPECT_NE(getWithDefaults(), QNetworkReply::NoError) << "the test server's CA is trusted without being named";

    qputenv("SSL_CERT_FILE", peers::caFile().toLocal8Bit());
    EXPECT_EQ(trustCertificatesOfSslCertFile(), 1);
    EXPECT_EQ(getWithDefaults(), QNetworkReply::NoError);
    const QList<QSslCertificate> trusted = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QSslCertificate &system : QSslConfiguration::systemCaCertificates())
        EXPECT_TRUE(trusted.contains(system)) << "a system CA is no longer trusted";
}

TEST_F(TlsTrust, FileWithoutCertificatesChangesNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("none.pem"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a certificate\n");
    file.close();
    const QList<QSslCertificate> before = QSslConfiguration::defaultConfiguration().caCertificates();
    for (const QString &name : {path, dir.filePath(QStringLiteral("missing.pem"))}) {
        qputenv("SSL_CERT_FILE", name.toLocal8Bit());
        EXPECT_EQ(trustCertificatesOfSslCertFile(), 0);
        EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);
    }
}

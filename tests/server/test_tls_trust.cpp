/*
 * These tests check how the certificate file named by SSL_CERT_FILE enters the TLS trust of the
 * process, and when the program reads it. The first two set the variable, call
 * trustCertificatesOfSslCertFile and look at the default QSslConfiguration, which the whole
 * process shares, so the fixture saves it before each test and puts it back afterwards. The last
 * test starts the real program as a child and judges the order of its work from the lines it logs.
 */
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

#include "https_peer.h"
#include "server/tls_trust.h"
#include "test_peers.h"
#include "yavo_test_settings.h"

namespace {

constexpr int kRequestWaitMs = 20000;
constexpr int kProgramWaitMs = 30000;

// One GET with the process's default TLS configuration, as the back-end client makes it.
QNetworkReply::NetworkError getWithDefaults()
{
    // A new manager for each call means a new connection and handshake, so a second call cannot
    // reuse what an earlier one set up under other trust settings.
    QNetworkAccessManager nam;
    QNetworkReply *reply = nam.get(QNetworkRequest(QUrl(peers::httpsBase() + QStringLiteral("/_control/log"))));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kRequestWaitMs, &loop, &QEventLoop::quit);
    loop.exec();
    // The loop ends on the reply or on the timer; a reply still open after 20000 ms counts as
    // TimeoutError, so silence is never taken for success.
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
    // Each system CA is looked up singly, so the added certificate and the order of the list do
    // not matter.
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
    // Two cases: a readable file with no certificate in it, and a path that was never created.
    // Both are compared with the one list taken before the loop.
    for (const QString &name : {path, dir.filePath(QStringLiteral("missing.pem"))}) {
        qputenv("SSL_CERT_FILE", name.toLocal8Bit());
        EXPECT_EQ(trustCertificatesOfSslCertFile(), 0);
        EXPECT_EQ(QSslConfiguration::defaultConfiguration().caCertificates(), before);
    }
}

// Reading the file means reading the whole system store too, which cost more than the
// rest of the start: the program asks for the model (or, in the customer edition,
// starts its sign-in) before it reads any certificate.
TEST(TlsTrustAtStart, NoCertificateIsReadBeforeTheWindowAsksForTheModel)
{
    const QString program = QString::fromUtf8(test_settings::kBinaryDir) + QStringLiteral("/src/yavo");
    if (!QFileInfo(program).isExecutable())
        GTEST_SKIP() << "the program is not built: " << program.toStdString();
    // the system's bundle: a file that holds certificates, whatever the test servers do
    const QString bundle = QStringLiteral("/etc/ssl/certs/ca-certificates.crt");
    if (!QFileInfo::exists(bundle))
        GTEST_SKIP() << "no system certificate bundle";
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("SSL_CERT_FILE"), bundle);
    for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
        env.insert(QString::fromLatin1(name), home.filePath(QString::fromLatin1(name)));
    process.setProcessEnvironment(env);
    // canReadLine, readLine and waitForReadyRead all work on the current read channel, so this
    // choice decides which output is searched.
    process.setReadChannel(QProcess::StandardError);
    process.start(program, QStringList());
    ASSERT_TRUE(process.waitForStarted(kProgramWaitMs));

    const QStringList markers{QStringLiteral("(MainWindow) Asking for the model."),
                              QStringLiteral("Testing HTTPS newtork connection to back-end server.")};
    QStringList before;
    bool reached = false;
    QElapsedTimer clock;
    clock.start();
    while (!reached && clock.elapsed() < kProgramWaitMs) {
        // Reading stops at the first marker, so certificate lines logged after it never reach the
        // list checked below.
        while (!reached && process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            reached = std::any_of(markers.begin(), markers.end(), [&](const QString &m) { return line.contains(m); });
            if (!reached)
                before << line;
        }
        // A false wait may only mean a quiet second, so the loop gives up early only if the
        // process has also ended.
        if (!reached && !process.waitForReadyRead(1000) && process.state() == QProcess::NotRunning)
            break;
    }
    process.kill();
    process.waitForFinished();
    // Without this check, a program that died before logging anything would pass, as the loop
    // below would find no line to reject.
    ASSERT_TRUE(reached) << "the program never asked for the model";
    for (const QString &line : before)
        EXPECT_FALSE(line.contains(QLatin1String("(tls_trust)"))) << line.toStdString();
}

#include "server/tls_trust.h"

#include "config/log_text.h"

#include <QDebug>
#include <QSet>
#include <QSslCertificate>
#include <QSslConfiguration>

#include <mutex>

int trustCertificatesOfSslCertFile()
{
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (file.isEmpty())
        return 0;
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(file, QSsl::Pem);
    if (certificates.isEmpty()) {
        qDebug().noquote() << QStringLiteral("(tls_trust) SSL_CERT_FILE %1 holds no certificate.").arg(escapeForLog(file));
        return 0;
    }
    // A list set by hand ends Qt's loading of the system's certificates on demand, so
    // they go into the list too. The file is read at the first connection, so what the
    // list holds by then stays in it.
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    QList<QSslCertificate> trusted = defaults.caCertificates();
    QSet<QSslCertificate> known(trusted.begin(), trusted.end());
    for (const QSslCertificate &certificate : QSslConfiguration::systemCaCertificates() + certificates) {
        if (!known.contains(certificate)) {
            known.insert(certificate);
            trusted.append(certificate);
        }
    }
    defaults.setCaCertificates(trusted);
    QSslConfiguration::setDefaultConfiguration(defaults);
    qDebug().noquote() << QStringLiteral("(tls_trust) Trusting %1 certificate(s) of %2.").arg(certificates.size()).arg(escapeForLog(file));
    return certificates.size();
}

void trustSslCertFileOnce()
{
    static std::mutex guard;
    static bool read = false;
    static QString readFile;
    const std::lock_guard<std::mutex> lock(guard);
    const QString file = qEnvironmentVariable("SSL_CERT_FILE");
    if (read && file == readFile)
        return;
    trustCertificatesOfSslCertFile();
    read = true;
    readFile = file;
}

#include "server/tls_trust.h"

#include "config/log_text.h"

#include <QDebug>
#include <QSslCertificate>
#include <QSslConfiguration>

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
    // they go into the list too.
    QSslConfiguration defaults = QSslConfiguration::defaultConfiguration();
    defaults.setCaCertificates(QSslConfiguration::systemCaCertificates() + certificates);
    QSslConfiguration::setDefaultConfiguration(defaults);
    qDebug().noquote() << QStringLiteral("(tls_trust) Trusting %1 certificate(s) of %2.").arg(certificates.size()).arg(escapeForLog(file));
    return certificates.size();
}

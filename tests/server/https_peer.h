#pragma once

// The local HTTPS server of tests/servers/https_server.py as the tests see it: its
// throw-away CA, its scripted replies and request log, and a stand-in for the system
// browser that follows the sign-in page to the local reply port.

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpServer>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "test_peers.h"

namespace peers {

constexpr int kControlTimeoutMs = 5000;

inline QString httpsBase()
{
    return QStringLiteral("https://127.0.0.1:%1").arg(httpsPort());
}

// Adds the throw-away CA to the process's default TLS configuration, which every
// network manager of the program uses.
inline bool trustTestCa()
{
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(caFile());
    if (certs.isEmpty())
        return false;
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificates(certs);
    QSslConfiguration::setDefaultConfiguration(c);
    return true;
}

// Blocking request to the server's control routes; the CA is trusted only here, in a
// configuration of its own, so tests of the untrusted case stay untrusted.
inline QByteArray control(const QString &path, const QByteArray &postBody = QByteArray())
{
    QNetworkAccessManager nam;
    QNetworkRequest req(QUrl(httpsBase() + path));
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificates(QSslCertificate::fromPath(caFile()));
    req.setSslConfiguration(c);
    req.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply *r = postBody.isNull() ? nam.get(req) : nam.post(req, postBody);
    QEventLoop loop;
    QObject::connect(r, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(kControlTimeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = r->isFinished() ? r->readAll() : QByteArray();
    delete r;
    return body;
}

// Every later request with this method and path gets this reply. With `apply` the
// server first handles the request as usual (a SIM record changes) and only then sends
// the scripted reply, after the delay. `headers` go out with it (a redirect's Location).
inline void script(const QString &method, const QString &path, int status, const QByteArray &body,
                   int delayMs = 0, bool apply = false, const QJsonObject &headers = QJsonObject())
{
    QJsonObject s{{QStringLiteral("method"), method},
                  {QStringLiteral("path"), path},
                  {QStringLiteral("status"), status},
                  {QStringLiteral("body"), QString::fromUtf8(body)},
                  {QStringLiteral("delay_ms"), delayMs},
                  {QStringLiteral("apply"), apply},
                  {QStringLiteral("headers"), headers}};
    control(QStringLiteral("/_control/script"), QJsonDocument(s).toJson());
}

// The ICCID the server keeps for a mower's serial number, read past the client under
// test; a null text when it keeps none.
inline QString iccidRecord(const QString &serial)
{
    const QJsonObject o = QJsonDocument::fromJson(
                              control(QStringLiteral("/_control/iccid?serial=")
                                      + QString::fromLatin1(QUrl::toPercentEncoding(serial))))
                              .object();
    const QJsonValue v = o.value(QStringLiteral("iccid"));
    return v.isString() ? v.toString() : QString();
}

// Sets the record of a serial number (a null text removes it).
inline void setIccidRecord(const QString &serial, const QString &iccid)
{
    const QJsonObject o{{QStringLiteral("serial"), serial},
                        {QStringLiteral("iccid"), iccid.isNull() ? QJsonValue() : QJsonValue(iccid)}};
    control(QStringLiteral("/_control/iccid"), QJsonDocument(o).toJson());
}

// Every request the server saw whose path contains `part`, oldest first.
inline QList<QJsonObject> requestsTo(const QString &part)
{
    QList<QJsonObject> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(control(QStringLiteral("/_control/log"))).array()) {
        const QJsonObject o = v.toObject();
        if (o.value(QStringLiteral("path")).toString().contains(part))
            out << o;
    }
    return out;
}

inline int freePort()
{
    QTcpServer s;
    s.listen(QHostAddress::LocalHost, 0);
    return s.serverPort();
}

// Stands in for the system browser: QDesktopServices hands it the sign-in address; it
// loads the page (trusting the test CA, as the technician's browser trusts the real
// provider) and follows the redirect to the local reply port.
class TestBrowser : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;
    QUrl callback;
    int callbackStatus = 0;

public slots:
    void openUrl(const QUrl &url)
    {
        opened << url;
        QNetworkRequest req(url);
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.addCaCertificates(QSslCertificate::fromPath(caFile()));
        req.setSslConfiguration(c);
        QNetworkReply *page = m_nam.get(req);
        connect(page, &QNetworkReply::finished, this, [this, page] {
            page->deleteLater();
            const QUrl next = page->header(QNetworkRequest::LocationHeader).toUrl();
            if (!next.isValid())
                return;
            callback = next;
            QNetworkReply *answer = m_nam.get(QNetworkRequest(next));
            connect(answer, &QNetworkReply::finished, this, [this, answer] {
                callbackStatus = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                answer->deleteLater();
            });
        });
    }

private:
    QNetworkAccessManager m_nam;
};

inline QString queryValue(const QString &query, const QString &name)
{
    return QUrlQuery(query).queryItemValue(name, QUrl::FullyDecoded);
}

}  // namespace peers

/*
 * Runs the browser sign-in and turns its asynchronous outcome into two flags that the owning
 * thread polls. Setup() checks the addresses, configures the flow and opens the local reply port;
 * it has to succeed before Grant() can start anything. Status changes and errors of the flow
 * become sig_authenticated or sig_authentication_fail, and the slots connected to these set the
 * flags. The tokens take a separate path, from the reply handler into OnTokensReceived().
 */
#include "server/Net_Auth.h"

#include "config/log_text.h"
#include "server/tls_trust.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QHostAddress>
#include <QOAuthHttpServerReplyHandler>
#include <QUrl>

namespace {

bool isHttps(const QString &url)
{
    const QUrl u(url);
    return u.isValid() && u.scheme() == QLatin1String("https") && !u.host().isEmpty();
}

}  // namespace

Net_Auth::Net_Auth(QObject *parent) : QObject(parent)
{
    // The object listens to its own signals, so emitting one is what changes m_authenticated and
    // m_failed; code that reports an outcome need not touch the flags.
    connect(this, &Net_Auth::sig_authenticated, this, &Net_Auth::OnAuthenticated);
    connect(this, &Net_Auth::sig_authentication_fail, this, &Net_Auth::OnAuthenticationFail);
}

Net_Auth::~Net_Auth()
{
    // the flow holds a raw pointer to the handler; detach before the handler goes
    m_flow.setReplyHandler(nullptr);
}

// False before the first successful Setup() and also when the reply port could not be opened.
bool Net_Auth::isListening() const
{
    return m_replyHandler && m_replyHandler->isListening();
}

void Net_Auth::Setup(QString authServerUrl, QString accessTokenUrl, int replyPort,
                     QString clientId, QString clientSecret, QString redirectUrl)
{
    qDebug().noquote() << "(Net_Auth) Auth server: " + escapeForLog(authServerUrl);
    qDebug().noquote() << "(Net_Auth) Access token server: " + escapeForLog(accessTokenUrl);
    qDebug().noquote() << "(Net Auth) Reply port:" + QString::number(replyPort);
    qDebug().noquote() << "(Net Auth) Redirect URL:" + escapeForLog(redirectUrl);

    // the code and the client secret travel to these two addresses
    m_setupOk = isHttps(authServerUrl) && isHttps(accessTokenUrl) && replyPort > 0
                && replyPort <= 65535;
    // The port range also keeps the later cast to quint16 exact, where 65536 would turn into 0.
    // Returning here leaves the flow and an earlier handler as they were, and Grant() refuses
    // because m_setupOk is false.
    if (!m_setupOk) {
        qDebug().noquote() << "(Net_Auth) Sign-in refused: the identity provider must be "
                              "reached over HTTPS and the reply port must be valid.";
        return;
    }

    m_flow.setAuthorizationUrl(QUrl(authServerUrl));
    m_flow.setClientIdentifier(clientId);
    m_flow.setClientIdentifierSharedKey(clientSecret);
    m_flow.setAccessTokenUrl(QUrl(accessTokenUrl));
    m_flow.setScope(QStringLiteral("openid email"));

    // On a repeated Setup() the old handler must go before the new one is built, since it may
    // still hold the same port.
    if (m_replyHandler) {
        m_flow.setReplyHandler(nullptr);
        delete m_replyHandler;
    }
    // the answer carries the authorisation code: listen on the local host only
    m_replyHandler = new QOAuthHttpServerReplyHandler(QHostAddress(QHostAddress::LocalHost),
                                                      static_cast<quint16>(replyPort), this);
    // Not fatal here: the setup goes on, and isListening() lets the owner find out.
    if (!m_replyHandler->isListening())
        qDebug().noquote() << "(Net_Auth) Reply port" << replyPort << "cannot be opened.";
    m_flow.setReplyHandler(m_replyHandler);

    // The flow outlives a repeated Setup(), so a second plain connection would report each status
    // twice. The handler is new each time, and the old one's connections went with it.
    connect(&m_flow, &QAbstractOAuth::statusChanged, this, &Net_Auth::OnStatusChanged,
            Qt::UniqueConnection);
    connect(m_replyHandler, &QAbstractOAuthReplyHandler::tokensReceived, this,
            &Net_Auth::OnTokensReceived);
    connect(m_replyHandler, &QAbstractOAuthReplyHandler::replyDataReceived, this,
            &Net_Auth::ResponseHandler);
    // A refusal in the callback (error=access_denied) leaves the status untouched, so
    // the flow's error signal counts as a failed grant as well.
    connect(&m_flow, &QAbstractOAuth2::error, this, [this] { emit sig_authentication_fail(); },
            Qt::UniqueConnection);

    m_redirectUrl = redirectUrl;
    m_flow.setModifyParametersFunction(
        [this](QAbstractOAuth::Stage stage, QVariantMap *parameters) {
            ModifyParameters(stage, parameters);
        });

    // The browser is a GUI-thread service, and this object lives on the back-end thread.
    connect(&m_flow, &QAbstractOAuth::authorizeWithBrowser, this,
            [](const QUrl &url) {
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [url] { QDesktopServices::openUrl(url); },
                    Qt::QueuedConnection);
            },
            Qt::UniqueConnection);
}

// OAuth2 expects the token request to repeat the redirect address of the authorisation request, so
// both stages get the same value. insert() replaces what the flow had put there; with an empty
// m_redirectUrl the flow's own value stays.
void Net_Auth::ModifyParameters(QAbstractOAuth::Stage stage, QVariantMap *parameters) const
{
    if (!parameters || m_redirectUrl.isEmpty())
        return;
    if (stage == QAbstractOAuth::Stage::RequestingAuthorization
        || stage == QAbstractOAuth::Stage::RequestingAccessToken)
        parameters->insert(QStringLiteral("redirect_uri"), m_redirectUrl);
}

void Net_Auth::Grant()
{
    m_authenticated = false;
    m_failed = false;
    // The flags are cleared before this emit because OnAuthenticationFail() sets m_failed in
    // response; clearing them afterwards would hide the refusal from the polling thread.
    if (!m_setupOk) {
        emit sig_authentication_fail();
        return;
    }
    // the token request that follows the browser's answer is a TLS connection
    trustSslCertFileOnce();
    m_flow.grant();
    // the grant only starts here; its outcome arrives later through the signals
    m_authenticated = false;
    m_failed = false;
}

void Net_Auth::OnStatusChanged(QAbstractOAuth::Status status)
{
    switch (status) {
    case QAbstractOAuth::Status::Granted:
        emit sig_authenticated();
        break;
    case QAbstractOAuth::Status::NotAuthenticated:
        emit sig_authentication_fail();
        break;
    // Intermediate steps: neither flag changes, so the owner keeps waiting.
    case QAbstractOAuth::Status::TemporaryCredentialsReceived:
    case QAbstractOAuth::Status::RefreshingToken:
        break;
    }
}

// A key missing from the response gives an empty token or an expiry of 0, not an error. The expiry
// is a lifetime in seconds, for example 3600, counted from the response and not a point in time.
void Net_Auth::OnTokensReceived(const QVariantMap &tokens)
{
    m_idToken = tokens.value(QStringLiteral("id_token")).toByteArray();
    m_expiry = tokens.value(QStringLiteral("expires_in")).toUInt();
    m_refreshToken = tokens.value(QStringLiteral("refresh_token")).toString();
    m_flow.setRefreshToken(m_refreshToken);
}

void Net_Auth::OnAuthenticated()
{
    qDebug().noquote() << "(Net_Auth) Authentication success.";
    m_authenticated = true;
}

// Also withdraws an earlier success, so a flow that loses its grant later no longer counts as
// signed in.
void Net_Auth::OnAuthenticationFail()
{
    qDebug().noquote() << "(Net_Auth) Authentication failure.";
    m_authenticated = false;
    m_failed = true;
}

// The data can contain tokens, so only its size is logged.
void Net_Auth::ResponseHandler(QByteArray data)
{
    qDebug().noquote() << "(Net_Auth) response data:" << data.size();
}

#pragma once

#include <QAbstractOAuth>
#include <QByteArray>
#include <QOAuth2AuthorizationCodeFlow>
#include <QObject>
#include <QString>
#include <QVariantMap>

class QOAuthHttpServerReplyHandler;

// OAuth2 authorisation-code sign-in at the identity provider. The provider's page opens
// in the system browser; its answer comes back to a small HTTP server on the local
// host only, and the ID token of the token response becomes the back-end's bearer
// token. Lives on the INST_Server thread, which polls isAuthenticated().
//
// The identity provider is reached over HTTPS only; the client secret and the tokens
// are never logged.
class Net_Auth : public QObject
{
    Q_OBJECT

public:
    explicit Net_Auth(QObject *parent = nullptr);
    ~Net_Auth() override;

    void Setup(QString authServerUrl, QString accessTokenUrl, int replyPort, QString clientId,
               QString clientSecret, QString redirectUrl);
    void Grant();
    QByteArray IdToken() const { return m_idToken; }

    bool isAuthenticated() const { return m_authenticated; }
    bool hasFailed() const { return m_failed; }
    unsigned int expiry() const { return m_expiry; }
    bool isListening() const;

signals:
    void sig_authenticated();
    void sig_authentication_fail();

public slots:
    void OnStatusChanged(QAbstractOAuth::Status status);
    void OnTokensReceived(const QVariantMap &tokens);
    void OnAuthenticated();
    void OnAuthenticationFail();
    void ResponseHandler(QByteArray data);

private:
    void ModifyParameters(QAbstractOAuth::Stage stage, QVariantMap *parameters) const;

    QOAuth2AuthorizationCodeFlow m_flow;
    bool m_authenticated = false;
    bool m_failed = false;
    QByteArray m_idToken;
    QString m_refreshToken;
    unsigned int m_expiry = 0;

    QString m_redirectUrl;
    bool m_setupOk = false;
    QOAuthHttpServerReplyHandler *m_replyHandler = nullptr;
};

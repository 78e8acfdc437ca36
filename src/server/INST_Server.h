#pragma once

#include "server/E_INST_Server_State.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QNetworkRequest>
#include <QSslError>
#include <QString>
#include <QThread>

#include <atomic>

class Net_Auth;
class QNetworkAccessManager;
class QNetworkProxy;
class QNetworkReply;

// HTTPS client of the back-end that keeps the mower SIM records. A thread with a 10 ms
// loop over E_INST_Server_State: it signs the technician in (Net_Auth) or takes the
// configured Basic credential, sets up the proxy, optionally tests the connection and
// then sends the requests that callers on the GUI thread prepare.
//
// Every request carries a sequence number; a reply whose request is no longer awaited
// (it timed out) is dropped, so it is never taken for the next request's reply. The
// stop request is a flag of its own that no state change can overwrite, and the
// destructor returns within kStopWaitMs. Only HTTPS addresses are used, TLS errors are
// never ignored, redirects are never followed (only a 2xx status is an answer), and
// tokens, passwords and reply bodies are never logged.
class INST_Server : public QThread
{
    Q_OBJECT

public:
    enum class IccidResult { Value, NoRecord, Failure };

    static constexpr int kStopWaitMs = 5000;
    static constexpr int kLoopSleepMs = 10;

    INST_Server();
    ~INST_Server() override;

    void SignIn();
    void CommenceConnection(bool connectRequested);
    void Disconnect();
    void Stop();
    bool IsBusy() const;

    // True for a value and for "no record" (HTTP 404, iccid empty); ReadIccid tells the
    // two apart from each other and from a failure.
    bool Get_the_ICCID_of_a_Mower(QString serial, QString &iccid);
    IccidResult ReadIccid(const QString &serial, QString &iccid);
    bool Terminate_and_Update_the_ICCID_of_a_mower(QString serial, QString iccidOld,
                                                   QString iccidNew);
    bool RevokeExistingUsersAuthentication();

    E_INST_Server_State state() const { return static_cast<E_INST_Server_State>(m_state.load()); }
    bool isConnected() const { return m_connected.load(); }

    // Credential of a back-end without the sign-in (UseAuthServer false): the token
    // becomes "Basic " and the Base64 form of "user:password". Kept in memory only.
    // The constructor takes the deployment's enciphered credential when it has one.
    void setBasicCredential(const QString &user, const QString &password);

    // Time-outs of the token, of the connection test or log-in, and of the ICCID calls.
    void setTimeouts(int tokenMs, int connectMs, int requestMs);

    // A serial number that may stand in "/alms/%1/sim": 1 to 32 letters, digits, "-"
    // or "_".
    static bool isValidSerial(const QString &serial);
    // The replace body: {"iccid_new": ..., "iccid_old": ...} in indented form.
    static QByteArray replaceBody(const QString &iccidOld, const QString &iccidNew);
    // An ICCID as log lines show it: enough to tell records apart, never the whole
    // identifier ("(none)" for an empty one).
    static QString maskedIccid(const QString &iccid);

public slots:
    void Finished(QNetworkReply *reply);
    void SSL_Errors(QNetworkReply *reply, const QList<QSslError> &errors);

protected:
    void run() override;

private:
    enum Pending : int { PENDING_NONE = 0, PENDING_GET = 1, PENDING_POST = 2, PENDING_DELETE = 3 };

    bool advance(int from, int to);
    bool setStateUnlessExiting(int to);
    void handleState();
    void configureProxy();
    void send(int method, const QNetworkRequest &request, const QByteArray &body, int seq);
    bool prepareAlmsRequest(const QString &serial);
    bool waitForReply(int seq, int timeoutMs);
    bool replyIsAnswer() const;
    QString root() const;

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkProxy *m_proxy = nullptr;
    QNetworkRequest m_request;
    Net_Auth *m_auth = nullptr;
    std::atomic<int> m_state{SERVER_IDLE};
    QByteArray m_token;
    std::atomic<bool> m_replyReceived{false};
    std::atomic<int> m_replyError{0};
    std::atomic<int> m_replyStatus{0};
    QByteArray m_replyBody;
    std::atomic<int> m_pending{PENDING_NONE};
    std::atomic<bool> m_connectRequested{false};
    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_hold{false};
    QByteArray m_requestBody;

    std::atomic<bool> m_stop{false};
    std::atomic<int> m_nextSeq{1};
    std::atomic<int> m_pendingSeq{0};   // sequence number of the pending request
    std::atomic<int> m_awaitedSeq{0};   // the request whose reply counts; 0 none
    std::atomic<int> m_receivedSeq{0};  // the request whose reply was stored last
    QElapsedTimer m_timer;
    // Finished replies, deleted by the loop: this thread runs no event loop of its own,
    // so deleteLater would keep them until the manager goes.
    QList<QNetworkReply *> m_doneReplies;
    QByteArray m_basicCredential;
    std::atomic<int> m_tokenTimeoutMs{60000};
    std::atomic<int> m_connectTimeoutMs{60000};
    std::atomic<int> m_requestTimeoutMs{30000};
};

/*
 * Runs the back-end connection on its own thread as a state machine and lets other threads make
 * blocking requests through it. run() owns the network objects and calls handleState() once per
 * pass, which signs in, connects, and in SERVER_READY sends what a caller has queued. A caller
 * fills m_request, takes a sequence number, sets m_pending last and waits in waitForReply();
 * Finished() stores the reply and publishes that number. Callers steer the thread only through
 * atomics, and a state they set wins over the loop's own step. Requests are therefore accepted
 * only in SERVER_READY with nothing pending.
 */
#include "server/INST_Server.h"

#include "config/decryptConfigValue.h"
#include "config/log_text.h"
#include "config/xml_config.h"
#include "server/Net_Auth.h"
#include "server/tls_trust.h"
#include "yavo_deployment.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

namespace {

// the fixed mower record that the connection test reads
constexpr char kConnectionTestSerial[] = "912600325";
// Upper limit for one round of event handling in waitForReply(), so a stop or a timeout is noticed
// soon after it happens.
constexpr int kCallerSliceMs = 50;

void log(const QString &text)
{
    qDebug().noquote() << text;
}

// A redirect, "not modified" or any status but 2xx is no answer of the back-end.
bool isSuccessStatus(int httpStatus)
{
    return httpStatus >= 200 && httpStatus <= 299;
}

#if defined(YAVO_EDITION_KAVRO)
constexpr bool kMakerEdition = true;
#else
constexpr bool kMakerEdition = false;
#endif

}  // namespace

// Keeps full card numbers out of the log: "12345678" becomes "...5678". A number of four
// characters or fewer appears whole after the dots.
QString INST_Server::maskedIccid(const QString &iccid)
{
    if (iccid.isEmpty())
        return QStringLiteral("(none)");
    return QStringLiteral("...") + iccid.right(4);
}

// The credential is set only if both parts decipher to something; otherwise m_basicCredential is
// left as it was.
INST_Server::INST_Server() : QThread(nullptr)
{
    // The Basic credential of a back-end without the sign-in is a deployment setting,
    // kept enciphered like the other built-in secrets and deciphered only here.
    const QString user = decryptConfigValue(QString::fromLatin1(deployment::BACKEND_BASIC_USER_ENC));
    const QString password = decryptConfigValue(QString::fromLatin1(deployment::BACKEND_BASIC_PASSWORD_ENC));
    if (!user.isEmpty() && !password.isEmpty())
        setBasicCredential(user, password);
}

INST_Server::~INST_Server()
{
    // Stop() has to come before the wait, since the loop ends only on its flag or state. The
    // thread must be gone before the members it uses are destroyed.
    Stop();
    if (isRunning() && !wait(kStopWaitMs)) {
        // the loop returns within a few slices; this only guards against a hung platform call
        qWarning() << "(INST_Server) thread did not stop in time; terminating it.";
        terminate();
        wait();
    }
}

// Moves on only if the state is still the one the loop acted on. If Stop() stores SERVER_EXIT (9)
// while the loop handles SERVER_CONNECT (3), the exchange expects 3, finds 9 and changes nothing.
bool INST_Server::advance(int from, int to)
{
    // a state set meanwhile by a caller (Stop, Disconnect, SignIn) wins over the loop's
    return m_state.compare_exchange_strong(from, to);
}

bool INST_Server::setStateUnlessExiting(int to)
{
    // A failed exchange reloads current, so each round checks again for SERVER_EXIT before it
    // writes. A stop that arrives in between is never overwritten.
    int current = m_state.load();
    while (current != SERVER_EXIT) {
        if (m_state.compare_exchange_weak(current, to))
            return true;
    }
    return false;
}

void INST_Server::SignIn()
{
    // Starts only from failure or idle. The first exchange, when it fails, overwrites expected
    // with the actual state, so it is set again before the second. The hold makes the loop rest in
    // SERVER_SIGNED_IN until CommenceConnection() releases it.
    int expected = SERVER_FAILURE;
    if (m_state.compare_exchange_strong(expected, SERVER_INIT)
        || (expected = SERVER_IDLE, m_state.compare_exchange_strong(expected, SERVER_INIT)))
        m_hold = true;
}

void INST_Server::CommenceConnection(bool connectRequested)
{
    // Both flags are stored before the state changes, so the loop finds them set when it acts on
    // the new state. If a sign-in is still running, no exchange succeeds, but the cleared hold
    // lets the loop go on to connect by itself.
    m_connectRequested = connectRequested;
    m_hold = false;
    int expected = SERVER_FAILURE;
    if (m_state.compare_exchange_strong(expected, SERVER_INIT)
        || (expected = SERVER_IDLE, m_state.compare_exchange_strong(expected, SERVER_INIT))) {
        log(QStringLiteral("(INST_Server) Commencing connection."));
        return;
    }
    // The sign-in is already done and was only being held, so the loop goes straight on to
    // connecting without asking for a new token.
    expected = SERVER_SIGNED_IN;
    m_state.compare_exchange_strong(expected, SERVER_CONNECT);
}

void INST_Server::Disconnect()
{
    log(QStringLiteral("(INST_Server) Disconnecting."));
    // Only asks for it: the loop does the clean-up in its next pass and then goes idle.
    setStateUnlessExiting(SERVER_DISCONNECT);
}

void INST_Server::Stop()
{
    // The flag also ends a caller's wait in waitForReply(), not just the loop. Nothing here clears
    // it, so the loop does not run again after a stop.
    m_stop = true;
    m_state = SERVER_EXIT;
}

bool INST_Server::IsBusy() const
{
    // SERVER_FAILURE counts as at rest although the loop soon moves on through SERVER_DISCONNECT
    // to idle, so a poller can see busy again for a moment. SERVER_EXIT counts as busy.
    const int s = m_state.load();
    return !(s == SERVER_READY || s == SERVER_FAILURE || s == SERVER_IDLE);
}

void INST_Server::setBasicCredential(const QString &user, const QString &password)
{
    m_basicCredential = "Basic " + (user + QLatin1Char(':') + password).toUtf8().toBase64();
}

void INST_Server::setTimeouts(int tokenMs, int connectMs, int requestMs)
{
    m_tokenTimeoutMs = tokenMs;
    m_connectTimeoutMs = connectMs;
    m_requestTimeoutMs = requestMs;
}

bool INST_Server::replyIsAnswer() const
{
    // Both tests are needed: a 302 arrives with NoError and fails only on its status.
    return m_replyError.load() == QNetworkReply::NoError && isSuccessStatus(m_replyStatus.load());
}

bool INST_Server::isValidSerial(const QString &serial)
{
    // Allows 1 to 32 characters, so an empty serial or one of 33 letters is refused before it can
    // become part of a URL path.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_-]{1,32}$"));
    return pattern.match(serial).hasMatch();
}

QByteArray INST_Server::replaceBody(const QString &iccidOld, const QString &iccidNew)
{
    // QJsonObject keeps its keys sorted, so iccid_new comes first in the text whatever the order
    // of these inserts.
    QJsonObject body;
    body.insert(QStringLiteral("iccid_new"), iccidNew);
    body.insert(QStringLiteral("iccid_old"), iccidOld);
    return QJsonDocument(body).toJson(QJsonDocument::Indented);
}

QString INST_Server::root() const
{
    return xml_config::getInstance()->getBackendServerHTTPSRoot();
}

// Writes to m_request only after both checks pass, so a refused serial or root leaves the earlier
// request as it was. Call it in SERVER_READY with nothing pending: the thread reads m_request
// there only once m_pending is set.
bool INST_Server::prepareAlmsRequest(const QString &serial)
{
    if (!isValidSerial(serial)) {
        log(QStringLiteral("(INST_Server) Refusing a serial number that is not plain letters and digits."));
        return false;
    }
    const QString url = root() + QStringLiteral("/alms/")
                        + QString::fromLatin1(QUrl::toPercentEncoding(serial)) + QStringLiteral("/sim");
    // Strict mode makes a malformed address invalid instead of letting QUrl repair it into
    // something else.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("https")) {
        log(QStringLiteral("(INST_Server) The back-end root is not an HTTPS address."));
        return false;
    }
    m_request.setUrl(parsed);
    // The maker edition needs no header here, because m_request still carries the Authorization
    // value set in SERVER_CONNECT.
    if (!kMakerEdition) {
        log(QStringLiteral("(INST_Server) URL = ") + escapeForLog(url));
        m_request.setRawHeader("Authorization", "Bearer " + m_token);
    }
    return true;
}

// Polls until Finished() publishes this number. The caller's own events are handled meanwhile, so
// its handlers can run inside this call. False means stopped or timed out; true only means that a
// reply came, which may still be an error.
bool INST_Server::waitForReply(int seq, int timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (m_receivedSeq.load() != seq) {
        if (m_stop || waited.elapsed() >= timeoutMs) {
            // from now on its reply, should it still come, is dropped by Finished
            int awaited = seq;
            // Gives up the number only if it is still the awaited one, so a later request keeps
            // its own.
            m_awaitedSeq.compare_exchange_strong(awaited, 0);
            // Takes the request back if the thread has not picked it up yet; one already sent is
            // not aborted.
            if (m_pendingSeq.load() == seq) {
                int p = m_pending.load();
                if (p != PENDING_NONE)
                    m_pending.compare_exchange_strong(p, PENDING_NONE);
            }
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, kCallerSliceMs);
        QThread::msleep(2);
    }
    return true;
}

// Tells three outcomes apart: a value, a 404 for a mower without a record, and everything else as
// failure. iccid is filled only for a value and is empty otherwise.
INST_Server::IccidResult INST_Server::ReadIccid(const QString &serial, QString &iccid)
{
    log(QStringLiteral("(INST_Server) Get_the_ICCID_of_a_Mower()"));
    iccid.clear();
    if (m_state.load() != SERVER_READY || m_pending.load() != PENDING_NONE)
        return IccidResult::Failure;
    if (!prepareAlmsRequest(serial))
        return IccidResult::Failure;
    m_replyReceived = false;
    const int seq = m_nextSeq++;
    // Must be set before the request goes out, or Finished() would drop the reply. With number 7,
    // the awaited and pending numbers are both 7, and the wait ends when m_receivedSeq becomes 7.
    m_awaitedSeq = seq;
    m_pendingSeq = seq;
    m_pending = PENDING_GET;  // last: the thread sends once it sees it
    if (!waitForReply(seq, m_requestTimeoutMs))
        return IccidResult::Failure;

    log(QStringLiteral("(INST_Server) Got Response!"));
    // Tested before replyIsAnswer(), which would turn a 404 into a plain failure.
    if (m_replyError.load() == QNetworkReply::ContentNotFoundError)
        return IccidResult::NoRecord;
    if (!replyIsAnswer())
        return IccidResult::Failure;
    // The body can be read here because Finished() stores it before m_receivedSeq, the value that
    // ended the wait.
    const QJsonDocument doc = QJsonDocument::fromJson(m_replyBody);
    if (!doc.isObject()) {
        log(QStringLiteral("(INST_Server) Reply is not a JSON object."));
        return IccidResult::Failure;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        log(QStringLiteral("    Key = ") + escapeForLog(it.key()));
    const QJsonValue value = object.value(QStringLiteral("iccid"));
    if (!value.isString()) {
        log(QStringLiteral("(INST_Server) Reply holds no ICCID."));
        return IccidResult::Failure;
    }
    iccid = value.toString();
    log(QStringLiteral("    ICCID = ") + escapeForLog(maskedIccid(iccid)));
    return IccidResult::Value;
}

bool INST_Server::Get_the_ICCID_of_a_Mower(QString serial, QString &iccid)
{
    // A mower without a record also gives true, with iccid left empty, so callers must check the
    // string as well.
    return ReadIccid(serial, iccid) != IccidResult::Failure;
}

// Uses the same hand-over as ReadIccid(), but judges the reply by its status alone. False after a
// timeout does not prove that nothing changed: the POST may have reached the back-end, and only
// its late reply is dropped.
bool INST_Server::Terminate_and_Update_the_ICCID_of_a_mower(QString serial, QString iccidOld,
                                                           QString iccidNew)
{
    log(QStringLiteral("(INST_Server): Terminate_and_Update_the_ICCID_of_a_mower()"));
    if (m_state.load() != SERVER_READY || m_pending.load() != PENDING_NONE)
        return false;
    if (!prepareAlmsRequest(serial))
        return false;
    m_request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    m_requestBody = replaceBody(iccidOld, iccidNew);
    log(QStringLiteral("(INST_Server) body = %1 bytes").arg(m_requestBody.size()));
    m_replyReceived = false;
    const int seq = m_nextSeq++;
    m_awaitedSeq = seq;
    m_pendingSeq = seq;
    m_pending = PENDING_POST;
    if (!waitForReply(seq, m_requestTimeoutMs))
        return false;
    return replyIsAnswer();
}

// Ends the session either way. Nobody waits for the reply, so true means the sign-out was queued,
// not that the back-end accepted it; outside the maker edition no request is made at all.
bool INST_Server::RevokeExistingUsersAuthentication()
{
    if (m_state.load() != SERVER_READY || m_pending.load() != PENDING_NONE) {
        setStateUnlessExiting(SERVER_DISCONNECT);
        return false;
    }
    if (kMakerEdition) {
        log(QStringLiteral("(INST_Server): RevokeExistingUsersAuthentication()"));
        m_request.setUrl(QUrl(root() + QStringLiteral("/authenticate")));
        m_replyReceived = false;
        const int seq = m_nextSeq++;
        // m_awaitedSeq is left alone on purpose, so Finished() only logs this reply and drops it.
        m_pendingSeq = seq;
        // Queued before the state changes: whichever state the loop meets next, SERVER_READY or
        // SERVER_DISCONNECT, it sends the request.
        m_pending = PENDING_DELETE;
    }
    setStateUnlessExiting(SERVER_DISCONNECT);
    return true;
}

void INST_Server::Finished(QNetworkReply *reply)
{
    const int seq = reply->property("yavoSeq").toInt();
    const int error = reply->error();
    const QByteArray body = reply->readAll();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply must not be deleted inside its own finished signal. On this thread it is parked, and
    // run() deletes it after processEvents() has returned.
    if (QThread::currentThread() == this)
        m_doneReplies << reply;
    else
        reply->deleteLater();

    // the body may hold tokens or personal data: its size is enough for the log
    log(QStringLiteral("(INST_Server) Reply: %1 bytes, HTTP %2").arg(body.size()).arg(status));
    if (error != QNetworkReply::NoError) {
        log(QStringLiteral("(INST_Server) Reply error (%1) %2")
                .arg(error)
                .arg(QString::fromLatin1(
                    QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error))));
    } else if (!isSuccessStatus(status)) {
        // Qt reports a redirect or "not modified" without an error; it is still no answer
        log(QStringLiteral("(INST_Server) Reply error: HTTP %1 is no answer.").arg(status));
    }
    // Number 0 means the reply carries none. If request 7 timed out and 8 is now awaited, a late
    // reply 7 stops here and cannot pass for the answer to 8.
    if (seq == 0 || seq != m_awaitedSeq.load()) {
        log(QStringLiteral("(INST_Server) Reply to a request no longer awaited dropped."));
        return;
    }
    m_replyError = error;
    m_replyStatus = status;
    m_replyBody = body;
    m_replyReceived = true;
    // Stored last: it tells the waiting side that the error, status and body above are complete.
    m_receivedSeq = seq;
}

void INST_Server::SSL_Errors(QNetworkReply *, const QList<QSslError> &)
{
    // never ignored: the request ends with an SSL error
    log(QStringLiteral("(INST_Server) SSL_Errors."));
}

void INST_Server::send(int method, const QNetworkRequest &request, const QByteArray &body, int seq)
{
    if (request.url().scheme() != QLatin1String("https")) {
        log(QStringLiteral("(INST_Server) Refusing a request that is not HTTPS."));
        // Answers a refused request in place of the network, so the waiting side fails at once and
        // not after its full timeout.
        if (seq == m_awaitedSeq.load()) {
            m_replyError = QNetworkReply::ProtocolUnknownError;
            m_replyStatus = 0;
            m_replyBody.clear();
            m_replyReceived = true;
            m_receivedSeq = seq;
        }
        return;
    }
    // Works on a copy, so the redirect setting does not alter the shared m_request.
    QNetworkRequest sent = request;
    sent.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    trustSslCertFileOnce();
    QNetworkReply *reply = nullptr;
    switch (method) {
    case PENDING_GET: reply = m_manager->get(sent); break;
    case PENDING_POST: reply = m_manager->post(sent, body); break;
    case PENDING_DELETE: reply = m_manager->deleteResource(sent); break;
    default: return;
    }
    // The finished signal comes later from the event loop, so the number is in place before
    // Finished() reads it.
    reply->setProperty("yavoSeq", seq);
}

void INST_Server::configureProxy()
{
    xml_config *config = xml_config::getInstance();
    if (config->getUseProxy()) {
        log(QStringLiteral("(INST_Server) Configuring proxy : URL=") + escapeForLog(config->getProxyServerURL())
            + QStringLiteral(" Port=") + escapeForLog(config->getProxyServerPort()) + QStringLiteral(" Username=")
            + escapeForLog(config->getProxyServerUsername()));
        m_proxy->setType(QNetworkProxy::HttpProxy);
        m_proxy->setHostName(config->getProxyServerURL());
        // Text that is not a number gives port 0.
        m_proxy->setPort(static_cast<quint16>(config->getProxyServerPort().toUInt()));
        m_proxy->setUser(config->getProxyServerUsername());
        m_proxy->setPassword(config->getProxyServerPassword());
    } else {
        log(QStringLiteral("(INST_Server) no proxy server configured."));
        *m_proxy = QNetworkProxy(QNetworkProxy::DefaultProxy);
    }
    m_manager->setProxy(*m_proxy);
}

// Does one short step per pass and never blocks. With a sign-in server the states run 0, 1, 2, 3,
// 4, 5; without one, 0 goes straight to 3, and with no connection test 3 goes straight to 5.
void INST_Server::handleState()
{
    xml_config *config = xml_config::getInstance();
    const int s = m_state.load();
    switch (s) {
    case SERVER_INIT:
        m_connected = false;
        m_replyReceived = false;
        if (config->getUseAuthServer()) {
            // A helper left over from an earlier attempt that failed must go before a new one
            // starts.
            delete m_auth;
            m_auth = new Net_Auth(nullptr);
            m_auth->Setup(config->getAuthServerURL(), config->getAccessTokenURL(),
                          config->getAuthRespPort().toInt(), decryptConfigValue(config->getClientId()),
                          decryptConfigValue(config->getClientSecret()), config->getRedirectURL());
            m_auth->Grant();
            log(QStringLiteral("(INST_Server) obtaining access token."));
            m_timer.restart();
            advance(SERVER_INIT, SERVER_WAIT_TOKEN);
        } else {
            m_token = m_basicCredential;
            advance(SERVER_INIT, SERVER_CONNECT);
        }
        break;

    case SERVER_WAIT_TOKEN:
        if (m_auth && m_auth->isAuthenticated()) {
            m_token = m_auth->IdToken();
            log(QStringLiteral("(INST_Server) starting token refreshing at %1 s interval.")
                    .arg(m_auth->expiry()));
            m_timer.restart();
            advance(SERVER_WAIT_TOKEN, SERVER_SIGNED_IN);
        } else if (m_timer.elapsed() >= m_tokenTimeoutMs) {
            log(QStringLiteral("(INST_Server) no response from authorization server."));
            advance(SERVER_WAIT_TOKEN, SERVER_FAILURE);
        }
        break;

    case SERVER_SIGNED_IN:
        m_connected = true;
        // While held, the loop returns here each pass and the token stays ready for
        // CommenceConnection().
        if (!m_hold)
            advance(SERVER_SIGNED_IN, SERVER_CONNECT);
        break;

    case SERVER_CONNECT: {
        // The token was copied into m_token at sign-in, so the helper is no longer needed.
        delete m_auth;
        m_auth = nullptr;
        configureProxy();
        // The maker edition has to open its session here; the other asks the back-end only when
        // the caller wanted a test, and otherwise becomes ready without any traffic.
        const bool test = kMakerEdition || m_connectRequested;
        if (!test) {
            m_replyReceived = true;
            m_pending = PENDING_NONE;
            advance(SERVER_CONNECT, SERVER_READY);
            break;
        }
        const QString url = kMakerEdition
                                ? root() + QStringLiteral("/authenticate")
                                : root() + QStringLiteral("/alms/") + QLatin1String(kConnectionTestSerial)
                                      + QStringLiteral("/sim");
        if (QUrl(url).scheme() != QLatin1String("https")) {
            log(QStringLiteral("(INST_Server) The back-end root is not an HTTPS address."));
            advance(SERVER_CONNECT, SERVER_FAILURE);
            break;
        }
        m_request.setUrl(QUrl(url));
        m_request.setRawHeader("Authorization", kMakerEdition ? m_token : "Bearer " + m_token);
        log(QStringLiteral("(INST_Server) Connecting to URL ") + escapeForLog(url));
        m_replyReceived = false;
        const int seq = m_nextSeq++;
        // Set before send(), which answers a refused request at once and compares against this
        // number.
        m_awaitedSeq = seq;
        send(kMakerEdition ? PENDING_POST : PENDING_GET, m_request, QByteArray(), seq);
        m_timer.restart();
        advance(SERVER_CONNECT, SERVER_WAIT_REPLY);
        break;
    }

    case SERVER_WAIT_REPLY: {
        const int awaited = m_awaitedSeq.load();
        if (awaited != 0 && m_receivedSeq.load() == awaited) {
            m_pending = PENDING_NONE;
            if (!replyIsAnswer()) {
                advance(SERVER_WAIT_REPLY, SERVER_FAILURE);
                break;
            }
            if (kMakerEdition) {
                const QJsonObject o = QJsonDocument::fromJson(m_replyBody).object();
                log(QStringLiteral("(INST_Server) connected, context Id = ")
                    + escapeForLog(o.value(QStringLiteral("contextId")).toString()));
            }
            advance(SERVER_WAIT_REPLY, SERVER_READY);
        } else if (m_timer.elapsed() >= m_connectTimeoutMs) {
            log(QStringLiteral("(INST_Server) connect timeout."));
            int expected = awaited;
            m_awaitedSeq.compare_exchange_strong(expected, 0);
            advance(SERVER_WAIT_REPLY, SERVER_FAILURE);
        }
        break;
    }

    case SERVER_READY: {
        int p = m_pending.load();
        if (p != PENDING_NONE) {
            const QNetworkRequest request = m_request;
            const QByteArray body = m_requestBody;
            send(p, request, body, m_pendingSeq.load());
            // Clearing it lets the next caller in. The exchange leaves the value alone if the
            // caller has withdrawn the request meanwhile.
            m_pending.compare_exchange_strong(p, PENDING_NONE);
        }
        break;
    }

    case SERVER_FAILURE:
        log(QStringLiteral("(INST_Server) Connection failure"));
        // There is no retry: the loop runs through SERVER_DISCONNECT to idle and stays there until
        // SignIn() or CommenceConnection() is called.
        advance(SERVER_FAILURE, SERVER_DISCONNECT);
        break;

    case SERVER_DISCONNECT: {
        int p = m_pending.load();
        // Only a sign-out still goes out here; a queued read or replacement is not sent, and its
        // caller runs into the timeout.
        if (p == PENDING_DELETE) {
            send(PENDING_DELETE, m_request, QByteArray(), m_pendingSeq.load());
            m_pending.compare_exchange_strong(p, PENDING_NONE);
        }
        m_connected = false;
        // cleared once on the way to idle, so a connection asked for while idle is kept
        m_connectRequested = false;
        advance(SERVER_DISCONNECT, SERVER_IDLE);
        break;
    }

    case SERVER_IDLE:
    case SERVER_EXIT:
    default:
        break;
    }
}

void INST_Server::run()
{
    // Created here and not in the constructor, because a QObject belongs to the thread that makes
    // it, and this one must work on the loop's thread.
    m_manager = new QNetworkAccessManager();
    // A redirect is the back-end's reply, never a request to send the token elsewhere.
    m_manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_proxy = new QNetworkProxy();
    // Direct: the replies live on this thread and are read here; callers see the
    // outcome through the atomics.
    connect(m_manager, &QNetworkAccessManager::finished, this, &INST_Server::Finished,
            Qt::DirectConnection);
    connect(m_manager, &QNetworkAccessManager::sslErrors, this, &INST_Server::SSL_Errors,
            Qt::DirectConnection);

    while (!m_stop && m_state.load() != SERVER_EXIT) {
        QThread::msleep(kLoopSleepMs);
        QCoreApplication::processEvents(QEventLoop::AllEvents, kLoopSleepMs);
        qDeleteAll(m_doneReplies);
        m_doneReplies.clear();
        // A stop may arrive while events are handled; leaving now avoids starting another step.
        if (m_stop)
            break;
        handleState();
    }

    // Cut the signals first: deleting the manager also ends replies still open, and none of them
    // may reach Finished() during the teardown.
    disconnect(m_manager, nullptr, this, nullptr);
    qDeleteAll(m_doneReplies);
    m_doneReplies.clear();
    delete m_auth;
    m_auth = nullptr;
    delete m_manager;
    m_manager = nullptr;
    delete m_proxy;
    m_proxy = nullptr;
}

/*
 * Runs INST_Server and Net_Auth against an HTTPS test peer and checks returned results, client
 * states, the requests the peer recorded and the captured log. Most tests take the same path:
 * trust the peer's CA, fill the shared xml_config, start the client thread, ask for a sign-in or
 * connection, then poll until the state settles. Replies are scripted by method and path and read
 * back by path, so fresh serials, users or roots keep one test's traffic apart from another's. The
 * URL handler and the TLS defaults belong to the whole process, so the fixture sets them up and
 * puts them back around each test. Cases that hold for one edition of the build skip themselves in
 * the other.
 */
#include "server/INST_Server.h"
#include "server/Net_Auth.h"
#include "https_peer.h"
#include "log_capture.h"

#include "config/xml_config.h"
#include "yavo_build_settings.h"
#include "yavo_deployment.h"
#include "yavo_test_settings.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Serves twice: as the client's own sign-in limit through setTimeouts, and as the limit of the
// test's polling for the result.
constexpr int kSignInWaitMs = 15000;
constexpr int kReadyWaitMs = 10000;
// Must stay well below the 1500 ms reply delay scripted in LateReplyIsNeverTakenForTheNextRequest,
// or the slow request would succeed instead of timing out.
constexpr int kShortRequestMs = 400;

// Both the configured root and the paths that tests script or look up are built from this one
// prefix, so they agree in either edition.
QString apiRoot()
{
    return QString::fromLatin1(build_settings::kIsPelix ? "/yavo/api/v1" : "/bizapi/api/v1");
}

// A serial number of this test alone, so parallel tests never share a record.
QString freshSerial()
{
    // The upper bound is exclusive, so the number has nine digits: results run from T100000000 to
    // T999999998. Ten letters and digits pass isValidSerial and need no escaping in a URL path.
    // Uniqueness rests on chance, not on a register of used serials.
    return QStringLiteral("T%1").arg(QRandomGenerator::global()->bounded(100000000, 999999999));
}

// Writes the connection settings into the configuration that all tests of the process share. Call
// it before the client is asked to sign in or connect; a test that needs a different address
// overrides that single value afterwards, since a later call here would undo the override.
void configureBackend(bool useAuthServer, int replyPort, const QString &redirect)
{
    xml_config *c = xml_config::getInstance();
    const QString base = peers::httpsBase();
    c->setBackendServerHTTPSRoot(base + apiRoot());
    c->setUseAuthServer(useAuthServer);
    c->setAuthServerURL(base + QStringLiteral("/oidc/endpoint/default/authorize"));
    c->setAccessTokenURL(base + QStringLiteral("/oidc/endpoint/default/token"));
    c->setAuthRespPort(QString::number(replyPort));
    c->setClientId(QString::fromLatin1(deployment::PELIX_CLIENT_ID_ENC));
    c->setClientSecret(QString::fromLatin1(deployment::PELIX_CLIENT_SECRET_ENC));
    c->setRedirectURL(redirect);
    // Undoes what ProxyPasswordIsNotLogged leaves switched on in the shared configuration; without
    // it, later tests in the same process would go through a proxy port that belongs to no proxy.
    c->setUseProxy(false);
}

class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_HTTPS_SERVER();
        // Kept so that TearDown can restore it. UntrustedCertificateFails relies on this: a CA
        // that an earlier test added to the defaults must not still be trusted there.
        m_tlsDefaults = QSslConfiguration::defaultConfiguration();
        m_replyPort = peers::freePort();
        m_redirect = QStringLiteral("http://127.0.0.1:%1/redirect_uri").arg(m_replyPort);
        // Qt finds the slot by this name at run time, so renaming it in the browser class still
        // compiles but leaves the sign-in page unopened.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_browser, "openUrl");
        m_server = std::make_unique<INST_Server>();
        // The limits are, in order, for the sign-in, for the connection and for a single request,
        // all in milliseconds.
        m_server->setTimeouts(kSignInWaitMs, kReadyWaitMs, 5000);
        // Known values let the tests compute the exact authorization header and search the log for
        // the password. MakerLogInUsesTheDeploymentsCredential needs a client without this call
        // and builds its own.
        m_server->setBasicCredential(QStringLiteral("dev.technician"), QStringLiteral("basic-pw-77"));
    }
    void TearDown() override
    {
        // The client goes first, so its thread has ended before the browser handler is removed and
        // the TLS defaults change under it.
        m_server.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QSslConfiguration::setDefaultConfiguration(m_tlsDefaults);
    }

    // qWaitFor runs the event loop between checks. That matters because the sign-in page is opened
    // by a call queued to this thread; a plain sleep would hold it back and the sign-in would
    // never get further.
    bool waitUntil(const std::function<bool()> &done, int ms) { return QTest::qWaitFor(done, ms); }
    // Not busy does not mean connected: a failed attempt ends here too, so callers check the state
    // as well.
    bool waitNotBusy() { return waitUntil([this] { return !m_server->IsBusy(); }, kReadyWaitMs); }

    // Signs in through the browser stand-in and connects; true in SERVER_READY.
    bool signInAndConnect()
    {
        // Has to come before the client's first request, as the peer's certificate is refused
        // otherwise.
        if (!peers::trustTestCa())
            return false;
        // Reads m_redirect at this moment, so a test that wants another redirect address changes
        // the member before calling signInAndConnect().
        configureBackend(true, m_replyPort, m_redirect);
        m_server->start();
        m_server->SignIn();
        // isConnected() reports the completed sign-in, not a usable back end: it turns true while
        // the state is still SERVER_SIGNED_IN.
        if (!waitUntil([this] { return m_server->isConnected(); }, kSignInWaitMs))
            return false;
        if (m_server->state() != SERVER_SIGNED_IN)  // held until the connection is asked for
            return false;
        // The argument asks for the connection test, which the customer edition would otherwise
        // skip; the maker edition logs in either way.
        m_server->CommenceConnection(true);
        return waitNotBusy() && m_server->state() == SERVER_READY;
    }

    QSslConfiguration m_tlsDefaults;
    // Catches lines of the whole process, the client's thread included. It is declared before
    // m_server and so outlives it even if TearDown did not reset the client.
    LogCapture m_log;
    peers::TestBrowser m_browser;
    std::unique_ptr<INST_Server> m_server;
    int m_replyPort = 0;
    QString m_redirect;
};

// The serial becomes a segment of the request path, so the check has to refuse whatever could
// change that path.
TEST(InstServerUnit, SerialCheckAndReplaceBody)
{
    EXPECT_TRUE(INST_Server::isValidSerial(QStringLiteral("912600325")));
    EXPECT_TRUE(INST_Server::isValidSerial(QStringLiteral("AB-12_x")));
    // Covers the empty text, a climb out of the folder, a space, an extra segment, a query, a
    // percent escape and a letter outside ASCII (the two UTF-8 bytes of one umlaut).
    for (const char *bad : {"", "../912600325", "91 26", "9126/sim", "9?x=1", "91%2F", "\xc3\xa4"})
        EXPECT_FALSE(INST_Server::isValidSerial(QString::fromUtf8(bad))) << bad;
    // Thirty-three valid characters are refused for their length alone.
    EXPECT_FALSE(INST_Server::isValidSerial(QString(33, QLatin1Char('1'))));

    // The first argument is the old ICCID and the second the new one, yet "iccid_new" comes first
    // in the text, because QJsonObject keeps its keys sorted. The comparison also pins the
    // indentation and the final line break.
    const QByteArray body = INST_Server::replaceBody(QStringLiteral("A"), QStringLiteral("B"));
    EXPECT_EQ(body, QByteArray("{\n    \"iccid_new\": \"B\",\n    \"iccid_old\": \"A\"\n}\n"));
}

TEST(InstServerUnit, StartsIdleAndRefusesCallsOutsideReady)
{
    INST_Server server;
    EXPECT_EQ(server.state(), SERVER_IDLE);
    EXPECT_FALSE(server.IsBusy());
    EXPECT_FALSE(server.isConnected());
    // Filled beforehand to show that a failed read clears the output; a caller that ignores the
    // result must not find the previous mower's number in it.
    QString iccid = QStringLiteral("stale");
    EXPECT_EQ(server.ReadIccid(QStringLiteral("912600325"), iccid), INST_Server::IccidResult::Failure);
    EXPECT_TRUE(iccid.isEmpty());
    EXPECT_FALSE(server.Terminate_and_Update_the_ICCID_of_a_mower(QStringLiteral("912600325"),
                                                                   QStringLiteral("1"), QStringLiteral("2")));
    // outside SERVER_READY the revoke still ends the session
    EXPECT_FALSE(server.RevokeExistingUsersAuthentication());
    // The thread was never started, so nothing carries the request out and the state stays at
    // SERVER_DISCONNECT, which counts as busy.
    EXPECT_EQ(server.state(), SERVER_DISCONNECT);
    EXPECT_TRUE(server.IsBusy());
}

// The destructor gives the thread kStopWaitMs to end and only then terminates it, with
// this warning: a destructor that logged it did not end the thread through the stop.
const QString kTerminatedLine = QStringLiteral("(INST_Server) thread did not stop in time; terminating it.");

// The log is declared outside the inner block so that it still records while the client's
// destructor runs, and the last check comes after that block for the same reason.
TEST(InstServerUnit, StopCannotBeLostAndDestructorIsBounded)
{
    LogCapture log;
    {
        INST_Server server;
        server.start();
        // Comes right after start(), possibly before the thread has run any of its loop, so the
        // stop has to survive the thread's own beginning.
        server.Stop();
        server.Disconnect();          // a later state request must not undo the stop
        server.SignIn();
        server.CommenceConnection(true);
        // SERVER_EXIT is final: none of the three requests above may replace it, or the loop would
        // go on and the wait below would time out.
        EXPECT_EQ(server.state(), SERVER_EXIT);
        EXPECT_TRUE(server.wait(INST_Server::kStopWaitMs));
    }
    EXPECT_FALSE(log.contains(kTerminatedLine));
}

TEST_F(BackendTest, FullSignInGivesTheIdTokenAsBearer)
{
    ASSERT_TRUE(signInAndConnect()) << "state " << m_server->state();
    // Exactly one page: a repeated grant would open a second one and confuse the user with two
    // sign-ins.
    ASSERT_EQ(m_browser.opened.size(), 1);
    EXPECT_EQ(m_browser.callbackStatus, 200);

    // the provider saw the configured redirect address in both requests
    const QUrl signInPage = m_browser.opened.first();
    EXPECT_EQ(peers::queryValue(signInPage.query(), QStringLiteral("redirect_uri")), m_redirect);
    EXPECT_EQ(peers::queryValue(signInPage.query(), QStringLiteral("scope")), QStringLiteral("openid email"));
    // The code ties this sign-in to its token request and to its tokens, and is what the checks
    // below filter by.
    const QString code = peers::queryValue(m_browser.callback.query(), QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty());
    bool tokenRequestSeen = false;
    // The peer's record can hold token requests of other sign-ins, so those with another code are
    // passed over instead of failing the test.
    for (const QJsonObject &r : peers::requestsTo(QStringLiteral("/oidc/endpoint/default/token"))) {
        const QString body = r.value(QStringLiteral("body")).toString();
        if (peers::queryValue(body, QStringLiteral("code")) != code)
            continue;
        tokenRequestSeen = true;
        EXPECT_EQ(peers::queryValue(body, QStringLiteral("redirect_uri")), m_redirect);
    }
    // Without this flag the loop would pass silently when no token request matched.
    EXPECT_TRUE(tokenRequestSeen);

    // The peer derives the tokens from the code, so the expected value can be computed: code "abc"
    // gives the ID token "idtok-abc".
    const QByteArray idToken = "idtok-" + code.toLatin1();
    // The editions use the token differently. The customer edition sends it with "Bearer " in
    // front on the connection test's ICCID read; the maker edition sends it bare to /authenticate.
    if (build_settings::kIsPelix) {
        bool seen = false;
        // Other tests read this same serial, so one matching request among them is enough.
        for (const QJsonObject &r : peers::requestsTo(apiRoot() + QStringLiteral("/alms/912600325/sim")))
            seen |= r.value(QStringLiteral("authorization")).toString() == QString::fromLatin1("Bearer " + idToken);
        EXPECT_TRUE(seen) << "connection test without the ID token as bearer";
    } else {
        bool seen = false;
        for (const QJsonObject &r : peers::requestsTo(apiRoot() + QStringLiteral("/authenticate")))
            seen |= r.value(QStringLiteral("authorization")).toString() == QString::fromLatin1(idToken);
        EXPECT_TRUE(seen) << "log-in without the ID token";
    }
    EXPECT_TRUE(m_log.contains(QStringLiteral("(Net_Auth) Authentication success.")));
}

TEST_F(BackendTest, EmptyRedirectUrlUsesTheLocalReplyAddress)
{
    // Cleared before signInAndConnect() hands it to the configuration; the client then has to make
    // up a redirect address from the reply port.
    m_redirect.clear();
    ASSERT_TRUE(signInAndConnect());
    ASSERT_EQ(m_browser.opened.size(), 1);
    const QUrl redirect(peers::queryValue(m_browser.opened.first().query(), QStringLiteral("redirect_uri")));
    // The address must name the loopback host and the port the reply handler listens on, or the
    // browser's callback would not come back to this client.
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(redirect.port(), m_replyPort);
}

// The three outcomes of the ICCID read, the replace, and the end of the session.
TEST_F(BackendTest, IccidReadTellsValueNoRecordAndFailureApart)
{
    ASSERT_TRUE(signInAndConnect());
    const QString serial = freshSerial();
    const QString path = apiRoot() + QStringLiteral("/alms/") + serial + QStringLiteral("/sim");
    QString iccid;

    // Nothing was registered for a fresh serial, so the answer is NoRecord with an empty number,
    // which differs from a request that went wrong.
    EXPECT_EQ(m_server->ReadIccid(serial, iccid), INST_Server::IccidResult::NoRecord);
    EXPECT_TRUE(iccid.isEmpty());
    // This call folds Value and NoRecord into true; callers that must tell them apart use
    // ReadIccid.
    EXPECT_TRUE(m_server->Get_the_ICCID_of_a_Mower(serial, iccid));  // no record is no failure

    // An empty old ICCID means there is nothing to terminate, so the call registers a first number
    // for the serial.
    ASSERT_TRUE(m_server->Terminate_and_Update_the_ICCID_of_a_mower(serial, QString(),
                                                                     QStringLiteral("8949000000000000111")));
    EXPECT_EQ(m_server->ReadIccid(serial, iccid), INST_Server::IccidResult::Value);
    EXPECT_EQ(iccid, QStringLiteral("8949000000000000111"));

    struct Case {
        int status;
        QByteArray body;
    };
    // Four ways to get no usable answer: a server error, a body that is not JSON, valid JSON
    // without an ICCID member, and a refused credential. The third must not pass for NoRecord,
    // which would suggest that the mower has no SIM.
    for (const Case &c : {Case{500, "{\"error\":\"boom\"}"}, Case{200, "not json"}, Case{200, "{\"serial\":\"x\"}"},
                          Case{401, "{}"}}) {
        // The scripted reply has to serve both calls below, and it hides the number registered
        // above: if it were not used, the read would return Value.
        peers::script(QStringLiteral("GET"), path, c.status, c.body);
        EXPECT_EQ(m_server->ReadIccid(serial, iccid), INST_Server::IccidResult::Failure)
            << c.status << " " << c.body.constData();
        EXPECT_FALSE(m_server->Get_the_ICCID_of_a_Mower(serial, iccid));
    }

    // the POST carried the body and the bearer
    const QList<QJsonObject> posts = peers::requestsTo(path);
    bool postSeen = false;
    for (const QJsonObject &r : posts) {
        if (r.value(QStringLiteral("method")).toString() != QLatin1String("POST"))
            continue;
        postSeen = true;
        EXPECT_EQ(r.value(QStringLiteral("content_type")).toString(), QStringLiteral("application/json"));
        const QJsonObject body = QJsonDocument::fromJson(r.value(QStringLiteral("body")).toString().toUtf8()).object();
        EXPECT_EQ(body.value(QStringLiteral("iccid_new")).toString(), QStringLiteral("8949000000000000111"));
        EXPECT_TRUE(r.value(QStringLiteral("authorization"))
                        .toString()
                        .startsWith(build_settings::kIsPelix ? QStringLiteral("Bearer idtok-") : QStringLiteral("idtok-")));
    }
    // Guards the loop above, whose checks would never run if no POST had been recorded.
    EXPECT_TRUE(postSeen);

    // The back-end terminates only the SIM it has on record; its refusal is a failure.
    EXPECT_FALSE(m_server->Terminate_and_Update_the_ICCID_of_a_mower(serial, QStringLiteral("8949000000000000999"),
                                                                      QStringLiteral("8949000000000000222")));
    EXPECT_EQ(peers::iccidRecord(serial), QStringLiteral("8949000000000000111"));

    // a serial that is not plain text never reaches the server
    const QString marker = freshSerial();
    // The fresh marker makes the check exact: if the serial were sent in whatever form, a recorded
    // path would contain it.
    EXPECT_EQ(m_server->ReadIccid(QStringLiteral("../../") + marker + QStringLiteral("?x="), iccid),
              INST_Server::IccidResult::Failure);
    EXPECT_TRUE(peers::requestsTo(marker).isEmpty());

    // In SERVER_READY the revoke succeeds, and the end of the session follows on the client's
    // thread, hence the wait before the state is checked.
    EXPECT_TRUE(m_server->RevokeExistingUsersAuthentication());
    EXPECT_TRUE(waitNotBusy());
    EXPECT_EQ(m_server->state(), SERVER_IDLE);
    EXPECT_FALSE(m_server->isConnected());
}

// A redirect or "not modified" is no answer of the back-end: the ICCID read took the
// redirect's body for the registered ICCID, and a redirected replace counted as done.
// Neither is followed either, so the token never goes where a Location points.
TEST_F(BackendTest, OnlyASuccessStatusIsAnAnswer)
{
    ASSERT_TRUE(peers::trustTestCa());
    // Without the auth server the client uses the Basic credential set by the fixture, so no
    // browser round trip is needed.
    configureBackend(false, m_replyPort, m_redirect);
    m_server->start();
    m_server->CommenceConnection(false);
    ASSERT_TRUE(waitNotBusy());
    ASSERT_EQ(m_server->state(), SERVER_READY);

    struct Case {
        int status;
        bool answer;
    };
    // 200 and 201 are the counter-check: the same bodies count as answers there, so a failure in
    // the other rows comes from the status alone.
    const Case cases[] = {{300, false}, {301, false}, {302, false}, {303, false}, {304, false},
                          {307, false}, {308, false}, {200, true},  {201, true}};
    for (const Case &c : cases) {
        // A serial for each status keeps the scripts and the request counts of the rows apart.
        const QString serial = freshSerial();
        const QString path = apiRoot() + QStringLiteral("/alms/") + serial + QStringLiteral("/sim");
        // Its own path under the same peer, so a followed redirect would show up as a recorded
        // request.
        const QString elsewhere = apiRoot() + QStringLiteral("/alms/") + serial + QStringLiteral("-moved/sim");
        const QJsonObject location{{QStringLiteral("Location"), peers::httpsBase() + elsewhere}};
        // The body holds a well-formed ICCID even for the redirects: a client that skipped the
        // status check would report 8949000000000000777 as registered.
        peers::script(QStringLiteral("GET"), path, c.status, "{\"iccid\":\"8949000000000000777\"}", 0, false, location);
        peers::script(QStringLiteral("POST"), path, c.status, "{}", 0, false, location);
        // QStringList::count compares whole lines, so for 302 it counts exactly "(INST_Server)
        // Reply error: HTTP 302 is no answer.". Taking the number beforehand lets the check below
        // look at the increase only.
        const int noAnswerLines = m_log.lines().count(QStringLiteral("(INST_Server) Reply error: HTTP %1 is no answer.").arg(c.status));

        QString iccid;
        const INST_Server::IccidResult read = m_server->ReadIccid(serial, iccid);
        const bool replaced = m_server->Terminate_and_Update_the_ICCID_of_a_mower(
            serial, QString(), QStringLiteral("8949000000000000888"));

        if (c.answer) {
            EXPECT_EQ(read, INST_Server::IccidResult::Value) << c.status;
            EXPECT_EQ(iccid, QStringLiteral("8949000000000000777")) << c.status;
            EXPECT_TRUE(replaced) << c.status;
        } else {
            EXPECT_EQ(read, INST_Server::IccidResult::Failure) << c.status;
            EXPECT_TRUE(iccid.isEmpty()) << c.status << ": took " << iccid.toStdString();
            EXPECT_FALSE(replaced) << c.status;
            // Two new lines, one from the read and one from the replace.
            EXPECT_EQ(m_log.lines().count(QStringLiteral("(INST_Server) Reply error: HTTP %1 is no answer.").arg(c.status))
                          - noAnswerLines,
                      2)
                << c.status;
        }
        // One GET and one POST: neither call may repeat itself after a failure.
        EXPECT_EQ(peers::requestsTo(path).size(), 2) << c.status;
        EXPECT_TRUE(peers::requestsTo(elsewhere).isEmpty()) << c.status << ": the redirect was followed";
        // A failed request must not end the session.
        EXPECT_EQ(m_server->state(), SERVER_READY) << c.status;
    }
}

TEST_F(BackendTest, LateReplyIsNeverTakenForTheNextRequest)
{
    ASSERT_TRUE(signInAndConnect());
    const QString slow = freshSerial();
    const QString fast = freshSerial();
    // Timeline: the slow read gives up after about 400 ms and the fast one starts then. The slow
    // reply arrives at about 1500 ms, while the fast reply is due at about 1900 ms, so the wrong
    // number comes in during the second wait.
    peers::script(QStringLiteral("GET"), apiRoot() + QStringLiteral("/alms/") + slow + QStringLiteral("/sim"), 200,
                  "{\"iccid\":\"1111111111111111111\"}", 1500);
    peers::script(QStringLiteral("GET"), apiRoot() + QStringLiteral("/alms/") + fast + QStringLiteral("/sim"), 200,
                  "{\"iccid\":\"2222222222222222222\"}", 1500);
    // Shortens the request limit alone; the connection is already up and the other two limits stay
    // as they were.
    m_server->setTimeouts(kSignInWaitMs, kReadyWaitMs, kShortRequestMs);
    QString iccid;
    EXPECT_EQ(m_server->ReadIccid(slow, iccid), INST_Server::IccidResult::Failure);
    // the slow reply arrives while this one waits; it must not be taken for it
    m_server->setTimeouts(kSignInWaitMs, kReadyWaitMs, 5000);
    // The limit is back at 5000 ms, above the 1500 ms delay, so this read can only fail by taking
    // the wrong reply.
    EXPECT_EQ(m_server->ReadIccid(fast, iccid), INST_Server::IccidResult::Value);
    EXPECT_EQ(iccid, QStringLiteral("2222222222222222222"));
    // Shows that the late reply did arrive and was dropped; without it the test could pass with no
    // late reply at all.
    EXPECT_TRUE(m_log.contains(QStringLiteral("no longer awaited")));
}

TEST_F(BackendTest, NoLogLineHoldsASecretOrToken)
{
    ASSERT_TRUE(signInAndConnect());
    QString iccid;
    m_server->ReadIccid(QStringLiteral("912600325"), iccid);
    // lineHoldingAny skips empty texts, so the number must really have been read, or its place in
    // the list below would check nothing.
    EXPECT_EQ(iccid, QStringLiteral("89490200001234567890"));
    const QString code = peers::queryValue(m_browser.callback.query(), QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty());
    // The three token texts are computed from the code in the way the peer forms them; the ICCID
    // counts as confidential too.
    const QStringList secrets{QString::fromLatin1(test_settings::kClientSecret),
                              QStringLiteral("idtok-") + code,
                              QStringLiteral("acc-") + code,
                              QStringLiteral("ref-") + code,
                              QStringLiteral("basic-pw-77"),
                              QString::fromLatin1(test_settings::kSftpPassword),
                              iccid};
    EXPECT_EQ(m_log.lineHoldingAny(secrets), QString());
    // An empty log would satisfy the check above, so this proves that lines were being captured.
    EXPECT_FALSE(m_log.lines().isEmpty());
}

TEST_F(BackendTest, UntrustedCertificateFails)
{
    // no trustTestCa(): the throw-away CA is unknown to this process
    configureBackend(false, m_replyPort, m_redirect);
    m_server->start();
    // The connection test is asked for because the customer edition would otherwise send nothing
    // and never meet the certificate.
    m_server->CommenceConnection(true);
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
    // The specific line shows that the connection failed over the certificate and not for another
    // reason.
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) SSL_Errors.")));
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) Connection failure")));
}

// A private back end's CA named by SSL_CERT_FILE is read when the first connection is
// made (the program no longer reads it before its window), and that connection trusts it.
TEST_F(BackendTest, FirstConnectionTrustsTheCertificatesOfSslCertFile)
{
    const QByteArray saved = qgetenv("SSL_CERT_FILE");
    // Set before the thread starts and without trustTestCa(), so the trust can come from this file
    // alone.
    qputenv("SSL_CERT_FILE", peers::caFile().toLocal8Bit());
    configureBackend(false, m_replyPort, m_redirect);
    m_server->start();
    m_server->CommenceConnection(true);
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_READY; }, kReadyWaitMs));
    EXPECT_TRUE(m_log.contains(QStringLiteral("(tls_trust) Trusting 1 certificate(s)")));
    EXPECT_FALSE(m_log.contains(QStringLiteral("(INST_Server) SSL_Errors.")));
    // A null value means the variable was not set, while an empty one means it was set to nothing;
    // each is restored as it was.
    if (saved.isNull())
        qunsetenv("SSL_CERT_FILE");
    else
        qputenv("SSL_CERT_FILE", saved);
}

TEST_F(BackendTest, PlainHttpRootIsRefused)
{
    // The CA is trusted so that the refusal can come from the scheme alone and not from the
    // certificate.
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    // Overrides the root after configureBackend: host, port and path stay the same and just the
    // scheme changes to http.
    xml_config::getInstance()->setBackendServerHTTPSRoot(
        QStringLiteral("http://127.0.0.1:%1").arg(peers::httpsPort()) + apiRoot());
    m_server->start();
    m_server->CommenceConnection(true);
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
    EXPECT_TRUE(m_log.contains(QStringLiteral("not an HTTPS address")));
}

TEST_F(BackendTest, SignInWithPlainHttpProviderFails)
{
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(true, m_replyPort, m_redirect);
    // Just the sign-in page's address is plain http; the token address stays https, which shows
    // that the first one is checked by itself.
    xml_config::getInstance()->setAuthServerURL(
        QStringLiteral("http://127.0.0.1:%1/oidc/endpoint/default/authorize").arg(peers::httpsPort()));
    // Bounds the client's wait for a token to 1000 ms, well inside the 10000 ms the test polls for
    // the idle state.
    m_server->setTimeouts(1000, kReadyWaitMs, 5000);
    m_server->start();
    m_server->SignIn();
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
    EXPECT_FALSE(m_server->isConnected());
    // The refusal has to come before the page is opened, so nothing of the sign-in request leaves
    // the process.
    EXPECT_TRUE(m_browser.opened.isEmpty());
    EXPECT_TRUE(m_log.contains(QStringLiteral("(Net_Auth) Authentication failure.")));
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) no response from authorization server.")));
}

TEST_F(BackendTest, RefusedTokenRequestEndsInFailure)
{
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(true, m_replyPort, m_redirect);
    // The sign-in page stays valid and just the token step goes to a path that yields no token, so
    // the failure falls after the browser's part.
    xml_config::getInstance()->setAccessTokenURL(peers::httpsBase() + QStringLiteral("/oidc/endpoint/default/no-token"));
    m_server->setTimeouts(3000, kReadyWaitMs, 5000);
    m_server->start();
    m_server->SignIn();
    // the browser round trip happens, but no token ever comes
    EXPECT_TRUE(waitUntil([this] { return m_browser.callbackStatus != 0; }, kSignInWaitMs));
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kSignInWaitMs));
    EXPECT_FALSE(m_server->isConnected());
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) no response from authorization server.")));
    EXPECT_FALSE(m_log.contains(QStringLiteral("(Net_Auth) Authentication success.")));
}

TEST_F(BackendTest, ProxyPasswordIsNotLogged)
{
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    xml_config *c = xml_config::getInstance();
    // Must follow configureBackend, which switches the proxy off.
    c->setUseProxy(true);
    c->setProxyServerURL(QStringLiteral("127.0.0.1"));
    // No proxy was started on this port; the test needs the configuration to be logged, not a
    // connection to succeed.
    c->setProxyServerPort(QString::number(peers::freePort()));
    c->setProxyServerUsername(QStringLiteral("proxyuser"));
    c->setProxyServerPassword(QStringLiteral("proxy-pw-913"));
    m_server->start();
    m_server->CommenceConnection(!build_settings::kIsPelix);  // the customer edition sends nothing
    // Waits for the attempt to end but leaves its outcome open, since the two editions end
    // differently here.
    EXPECT_TRUE(waitNotBusy());
    // The harmless parts of the proxy setting must appear; otherwise the password's absence below
    // would prove nothing.
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) Configuring proxy : URL=127.0.0.1 Port=")));
    EXPECT_TRUE(m_log.contains(QStringLiteral("Username=proxyuser")));
    EXPECT_EQ(m_log.lineHoldingAny({QStringLiteral("proxy-pw-913")}), QString());
}

TEST_F(BackendTest, ConnectionRequestedWhileSignedInIsHonoured)
{
    if (!build_settings::kIsPelix)
        GTEST_SKIP() << "the customer edition's connection test";
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    m_server->start();
    // without the connection test the customer edition is ready at once
    m_server->CommenceConnection(false);
    ASSERT_TRUE(waitNotBusy());
    EXPECT_EQ(m_server->state(), SERVER_READY);
    m_server->SignIn();  // refused in SERVER_READY
    // Gives the client's thread time to act on the request; checking at once could miss a wrong
    // change of state.
    QTest::qWait(50);
    EXPECT_EQ(m_server->state(), SERVER_READY);
    EXPECT_TRUE(m_browser.opened.isEmpty());
    // the Basic credential goes out with the customer edition's "Bearer " in front
    const QString serial = freshSerial();
    peers::script(QStringLiteral("GET"), apiRoot() + QStringLiteral("/alms/") + serial + QStringLiteral("/sim"), 200,
                  "{\"iccid\":\"8949000000000000222\"}");
    QString iccid;
    EXPECT_EQ(m_server->ReadIccid(serial, iccid), INST_Server::IccidResult::Value);
    const QList<QJsonObject> reads = peers::requestsTo(serial);
    // Looking up by the fresh serial leaves exactly the one read made above.
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads.first().value(QStringLiteral("authorization")).toString(),
              QStringLiteral("Bearer Basic ") + QString::fromLatin1(QByteArray("dev.technician:basic-pw-77").toBase64()));
}

TEST_F(BackendTest, MakerLogInAndRevoke)
{
    if (build_settings::kIsPelix)
        GTEST_SKIP() << "the maker edition's log-in";
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    // a user of this test alone tells its requests from those of parallel tests
    const QString user = QStringLiteral("tech-") + freshSerial();
    // Set before start(), so the very first log-in already carries the user that the counter below
    // looks for.
    m_server->setBasicCredential(user, QStringLiteral("basic-pw-77"));
    const QString basic = QStringLiteral("Basic ") + (user + QStringLiteral(":basic-pw-77")).toUtf8().toBase64();
    // Counts the /authenticate requests with this test's header and the given method; each true
    // comparison adds 1.
    const auto mine = [&basic](const QString &method) {
        int n = 0;
        for (const QJsonObject &r : peers::requestsTo(apiRoot() + QStringLiteral("/authenticate")))
            n += r.value(QStringLiteral("authorization")).toString() == basic
                 && r.value(QStringLiteral("method")).toString() == method;
        return n;
    };
    m_server->start();
    // The false has no effect on this edition, which logs in regardless; the count of one POST
    // below confirms it.
    m_server->CommenceConnection(false);
    ASSERT_TRUE(waitNotBusy());
    ASSERT_EQ(m_server->state(), SERVER_READY);
    EXPECT_EQ(mine(QStringLiteral("POST")), 1);
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) connected, context Id = ctx-")));

    const QString serial = freshSerial();
    QString iccid;
    EXPECT_EQ(m_server->ReadIccid(serial, iccid), INST_Server::IccidResult::NoRecord);
    const QList<QJsonObject> reads = peers::requestsTo(serial);
    ASSERT_EQ(reads.size(), 1);
    EXPECT_EQ(reads.first().value(QStringLiteral("authorization")).toString(), basic);  // left on the request

    EXPECT_TRUE(m_server->RevokeExistingUsersAuthentication());
    ASSERT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
    // Polled separately because the DELETE may reach the peer's record at another moment than the
    // state reaches idle.
    EXPECT_TRUE(waitUntil([&] { return mine(QStringLiteral("DELETE")) == 1; }, kReadyWaitMs));
}

// Without a credential set by hand the client logs in with the deployment's own,
// which the build keeps enciphered.
TEST_F(BackendTest, MakerLogInUsesTheDeploymentsCredential)
{
    if (build_settings::kIsPelix)
        GTEST_SKIP() << "the maker edition's log-in";
    if (!test_settings::kHaveDevSecrets)
        GTEST_SKIP() << "the deployment's plain credential is not known to the tests";
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    // Replaces the fixture's client, whose credential was set by hand. The time limits belonged to
    // the old client and have to be set again.
    m_server = std::make_unique<INST_Server>();
    m_server->setTimeouts(kSignInWaitMs, kReadyWaitMs, 5000);
    // The expected header is built from the plain credential, so it matches just when the client
    // deciphered its own copy correctly.
    const QString basic = QStringLiteral("Basic ")
                          + QString::fromLatin1((QString::fromUtf8(test_settings::kBackendBasicUser) + QStringLiteral(":")
                                                 + QString::fromUtf8(test_settings::kBackendBasicPassword))
                                                    .toUtf8()
                                                    .toBase64());
    const auto sent = [&basic] {
        int n = 0;
        for (const QJsonObject &r : peers::requestsTo(apiRoot() + QStringLiteral("/authenticate")))
            n += r.value(QStringLiteral("authorization")).toString() == basic;
        return n;
    };
    // The deployment's credential is not unique to this test, so the requests already recorded are
    // subtracted instead of expecting a total of one.
    const int before = sent();
    m_server->start();
    m_server->CommenceConnection(false);
    ASSERT_TRUE(waitNotBusy());
    EXPECT_EQ(m_server->state(), SERVER_READY);
    EXPECT_EQ(sent(), before + 1);
    EXPECT_FALSE(m_log.contains(QString::fromUtf8(test_settings::kBackendBasicPassword)));
}

// A back-end root of this test alone: the server answers every root, and scripted
// replies and logged requests under it belong to no other test.
QString ownRoot()
{
    // Gives a path such as /own-T123456789 followed by the edition's API prefix, so the client's
    // routes are appended as under the normal root.
    return peers::httpsBase() + QStringLiteral("/own-") + freshSerial() + apiRoot();
}

// The connection test (customer edition) or log-in (maker edition) decides between
// SERVER_READY and failure. The cases run one after the other on one client, and the
// silent reply of the first arrives while the second waits, so a late reply taken for
// the next request's would turn that failure into success.
TEST_F(BackendTest, ConnectionReplyDecidesReadyOrFailure)
{
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    const QString user = QStringLiteral("tech-") + freshSerial();
    m_server->setBasicCredential(user, QStringLiteral("basic-pw-77"));
    const QString basic = QStringLiteral("Basic ") + (user + QStringLiteral(":basic-pw-77")).toUtf8().toBase64();
    const bool pelix = build_settings::kIsPelix;
    const QString method = pelix ? QStringLiteral("GET") : QStringLiteral("POST");
    const QString route = pelix ? QStringLiteral("/alms/912600325/sim") : QStringLiteral("/authenticate");
    // A body that would count as success in this edition. It goes out with every case, so the
    // failing ones fail by status or time and not by content.
    const QByteArray okBody = pelix ? QByteArray("{\"iccid\":\"8949000000000000333\"}")
                                    : QByteArray("{\"contextId\":\"ctx-own\"}");
    struct Case {
        const char *what;
        int status;
        int delayMs;
        // Given to the client as its connection limit; with delayMs above it the client gives up
        // before the reply arrives.
        int connectTimeoutMs;
        E_INST_Server_State end;
        const char *logged;
    };
    // Order matters. The first client wait ends at about 500 ms and its reply, a 200, is due at
    // 1500 ms; the second request starts at about 500 ms and its own reply is due at about 2000
    // ms, so the stale success falls into that wait. "accepted" comes last because a client in
    // SERVER_READY would not begin another connection.
    const Case cases[] = {
        {"silent server", 200, 1500, 500, SERVER_IDLE, "(INST_Server) connect timeout."},
        {"server error while the late reply comes", 500, 1500, 5000, SERVER_IDLE, "(INST_Server) Reply error (401) InternalServerError"},
        {"refused credential", 401, 0, 5000, SERVER_IDLE, "(INST_Server) Reply error (204) AuthenticationRequiredError"},
        {"redirect", 302, 0, 5000, SERVER_IDLE, "(INST_Server) Reply error: HTTP 302 is no answer."},
        {"accepted", 200, 0, 5000, SERVER_READY, pelix ? "(INST_Server) Connecting to URL " : "connected, context Id = ctx-own"},
    };
    m_server->start();
    for (const Case &c : cases) {
        // A new root for each case while the client keeps running: the address is taken from the
        // configuration at each connection, and each case sees its own requests alone.
        const QString root = ownRoot();
        xml_config::getInstance()->setBackendServerHTTPSRoot(root);
        const QString path = QUrl(root).path() + route;
        peers::script(method, path, c.status, okBody, c.delayMs);
        m_server->setTimeouts(kSignInWaitMs, c.connectTimeoutMs, 5000);
        // The log grows over all cases, so the check below compares the increase, not the total.
        const int failuresBefore = m_log.lines().count(QStringLiteral("(INST_Server) Connection failure"));
        m_server->CommenceConnection(true);
        ASSERT_TRUE(waitUntil([&] { return !m_server->IsBusy(); }, kReadyWaitMs)) << c.what;
        // Not busy also holds in an unexpected end state, so the state itself is waited for and
        // compared.
        EXPECT_TRUE(waitUntil([&] { return m_server->state() == c.end; }, kReadyWaitMs))
            << c.what << ": state " << m_server->state();
        EXPECT_TRUE(m_log.contains(QString::fromLatin1(c.logged))) << c.what;
        EXPECT_EQ(m_log.lines().count(QStringLiteral("(INST_Server) Connection failure")) - failuresBefore,
                  c.end == SERVER_READY ? 0 : 1)
            << c.what;
        const QList<QJsonObject> sent = peers::requestsTo(path);
        // One request for each case: no second try after a failure, and none to another place
        // after the redirect.
        ASSERT_EQ(sent.size(), 1) << c.what;
        EXPECT_EQ(sent.first().value(QStringLiteral("method")).toString(), method);
        // the customer edition puts "Bearer " before the token, the maker edition sends it as it is
        EXPECT_EQ(sent.first().value(QStringLiteral("authorization")).toString(),
                  pelix ? QStringLiteral("Bearer ") + basic : basic)
            << c.what;
        EXPECT_FALSE(m_server->isConnected()) << c.what;  // no sign-in, so never connected
    }
    // The last case left the client in SERVER_READY, from where a disconnect has to lead back to
    // idle.
    m_server->Disconnect();
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
}

// The customer edition without the connection test is ready at once and sends
// nothing; asking again while ready changes no state and sends nothing either.
TEST_F(BackendTest, ReadyWithoutConnectionTestSendsNothing)
{
    if (!build_settings::kIsPelix)
        GTEST_SKIP() << "the maker edition always logs in";
    ASSERT_TRUE(peers::trustTestCa());
    configureBackend(false, m_replyPort, m_redirect);
    // Nothing else uses this root, so even one request recorded under it must have come from this
    // client.
    const QString root = ownRoot();
    xml_config::getInstance()->setBackendServerHTTPSRoot(root);
    m_server->start();
    m_server->CommenceConnection(false);
    ASSERT_TRUE(waitNotBusy());
    EXPECT_EQ(m_server->state(), SERVER_READY);
    m_server->CommenceConnection(true);  // in SERVER_READY only the flags change
    m_server->SignIn();                  // refused in SERVER_READY
    // Time for the thread to carry out a request it should have ignored; the checks below would
    // otherwise run too early to see it.
    QTest::qWait(200);
    EXPECT_EQ(m_server->state(), SERVER_READY);
    EXPECT_TRUE(peers::requestsTo(QUrl(root).path()).isEmpty());
    EXPECT_FALSE(m_log.contains(QStringLiteral("(INST_Server) Connecting to URL ")));
    EXPECT_TRUE(m_browser.opened.isEmpty());

    m_server->Disconnect();
    EXPECT_TRUE(waitUntil([this] { return m_server->state() == SERVER_IDLE; }, kReadyWaitMs));
    EXPECT_FALSE(m_server->IsBusy());
    EXPECT_TRUE(m_log.contains(QStringLiteral("(INST_Server) Disconnecting.")));
}

// The sign-in page is never opened for real here: the browser stand-in only counts.
class CountingBrowser : public QObject
{
    Q_OBJECT
public:
    // Needs no lock, because the slot runs on the GUI thread, which is also the one that reads it.
    int opened = 0;
public slots:
    // Called by name through QDesktopServices, so it has to stay a slot with this name and a QUrl
    // parameter.
    void openUrl(const QUrl &) { ++opened; }
};

TEST(NetAuth, EveryGrantClearsBothFlagsBeforeItsResult)
{
    CountingBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    Net_Auth auth;
    // The arguments are the sign-in address, the token address, the reply port, the client's id
    // and secret, and the redirect address, empty here. Nothing has to answer at these addresses,
    // since the results are fed in by hand below.
    auth.Setup(QStringLiteral("https://127.0.0.1:1/a"), QStringLiteral("https://127.0.0.1:1/t"),
               peers::freePort(), QStringLiteral("id"), QStringLiteral("secret"), QString());
    // Calls the status handler directly in place of a provider, which makes each outcome available
    // without a network.
    auth.OnStatusChanged(QAbstractOAuth::Status::Granted);
    ASSERT_TRUE(auth.isAuthenticated());
    // A flag left over from the previous grant would let a waiting caller take the old outcome for
    // the new one.
    auth.Grant();
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(auth.hasFailed());

    // After a grant, falling back to NotAuthenticated counts as a failed sign-in; the next grant
    // has to clear that flag as well.
    auth.OnStatusChanged(QAbstractOAuth::Status::NotAuthenticated);
    ASSERT_TRUE(auth.hasFailed());
    EXPECT_FALSE(auth.isAuthenticated());
    auth.Grant();
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_FALSE(auth.hasFailed());
    // the page opens through the desktop services, queued to the GUI thread
    EXPECT_TRUE(QTest::qWaitFor([&] { return browser.opened == 2; }, 2000));
    // The browser is a local object, so its registration is removed before it is destroyed.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(NetAuth, ReplyHandlerListensOnTheLocalHostOnly)
{
    const int port = peers::freePort();
    Net_Auth auth;
    auth.Setup(QStringLiteral("https://127.0.0.1:1/a"), QStringLiteral("https://127.0.0.1:1/t"), port,
               QStringLiteral("id"), QStringLiteral("secret"), QString());
    // Fatal on purpose: if nothing listened, the refused connections below would look like
    // success.
    ASSERT_TRUE(auth.isListening());
    // Tries each IPv4 address of the machine that other hosts could use, skipping loopback ones.
    for (const QHostAddress &a : QNetworkInterface::allAddresses()) {
        if (a.isLoopback() || a.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        QTcpSocket s;
        s.connectToHost(a, static_cast<quint16>(port));
        EXPECT_FALSE(s.waitForConnected(1000)) << a.toString().toStdString();
    }
    QTcpSocket local;
    local.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    // The counter-check that the port is open on the local host. The system completes the
    // handshake from the listening queue, so the handler needs no event loop in this thread.
    EXPECT_TRUE(local.waitForConnected(1000));
}

TEST(NetAuth, SecondGrantClearsTheFlagsAndHttpIsRefused)
{
    LogCapture log;
    Net_Auth auth;
    // The http sign-in address must make the grant fail even though the token address is https.
    auth.Setup(QStringLiteral("http://127.0.0.1:1/a"), QStringLiteral("https://127.0.0.1:1/t"),
               peers::freePort(), QStringLiteral("id"), QStringLiteral("the-secret-5"), QString());
    auth.Grant();
    // Readable straight after Grant(): the refusal is immediate and needs no event loop.
    EXPECT_TRUE(auth.hasFailed());
    EXPECT_FALSE(auth.isAuthenticated());
    EXPECT_EQ(log.lineHoldingAny({QStringLiteral("the-secret-5")}), QString());

    // Hands the tokens over as the flow would; the ID token and the lifetime become readable
    // before any status change marks the sign-in as granted.
    auth.OnTokensReceived({{QStringLiteral("id_token"), QStringLiteral("tok")},
                           {QStringLiteral("expires_in"), 3600},
                           {QStringLiteral("refresh_token"), QStringLiteral("r")}});
    EXPECT_EQ(auth.IdToken(), QByteArray("tok"));
    EXPECT_EQ(auth.expiry(), 3600u);
    auth.OnStatusChanged(QAbstractOAuth::Status::Granted);
    EXPECT_TRUE(auth.isAuthenticated());
    // Counts whole lines, so a success logged twice, once for the tokens and once for the status,
    // would show.
    EXPECT_EQ(log.lines().count(QStringLiteral("(Net_Auth) Authentication success.")), 1);
}

// The window's close destroys the client wherever its loop is: idle, or waiting for a
// token with the sign-in's reply handler open. Without a Stop first, too.
TEST(InstServerUnit, DestructorOfARunningClientIsBounded)
{
    CountingBrowser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &browser, "openUrl");
    xml_config *c = xml_config::getInstance();
    c->setUseAuthServer(true);
    c->setAuthServerURL(QStringLiteral("https://127.0.0.1:1/authorize"));
    c->setAccessTokenURL(QStringLiteral("https://127.0.0.1:1/token"));
    c->setAuthRespPort(QString::number(peers::freePort()));
    c->setRedirectURL(QString());
    c->setUseProxy(false);
    // The idle round comes first and opens no page, which is why the count of opened pages may be
    // compared with exactly 1 in the second.
    for (const bool signIn : {false, true}) {
        auto server = std::make_unique<INST_Server>();
        server->start();
        if (signIn) {
            server->SignIn();
            // The destructor must run during this very wait, so the state is confirmed before
            // going on.
            ASSERT_TRUE(QTest::qWaitFor([&] { return server->state() == SERVER_WAIT_TOKEN; }, 5000));
            // the page's opening is queued to this thread: let it reach this test's browser
            ASSERT_TRUE(QTest::qWaitFor([&] { return browser.opened == 1; }, 5000));
        } else {
            // Idle is also the state before the thread runs, so there is no change to wait for;
            // the pause lets the loop get going.
            QTest::qWait(50);
            ASSERT_EQ(server->state(), SERVER_IDLE);
        }
        // Created just before the destruction and left alive after it, so that it records what the
        // destructor logs.
        LogCapture log;
        // Destroys the running client with no Stop() before it: the destructor has to end the
        // thread by itself, also out of the wait for a token.
        server.reset();
        EXPECT_FALSE(log.contains(kTerminatedLine)) << (signIn ? "waiting for the token" : "idle");
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

}  // namespace

#include "test_inst_server.moc"

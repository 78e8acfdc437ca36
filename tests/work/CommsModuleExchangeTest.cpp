#include "WorkTestSupport.h"

#include "work/SpaceAfterPressDebounce.h"

#include "config/xml_config.h"
#include "server/INST_Server.h"
#include "server/https_peer.h"
#include "yavo_build_settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSslConfiguration>

namespace {

constexpr int kRequestMs = 8000;
constexpr int kShortRequestMs = 2000;

QString apiRoot()
{
    return QString::fromLatin1(build_settings::kIsPelix ? "/yavo/api/v1" : "/bizapi/api/v1");
}

// The exchange on the simulated mower with the local HTTPS back-end, through the main
// window's back-end client. Every test has a serial number, and so a SIM record, of its
// own; the SIMs' ICCIDs are made from it.
class CommsModuleExchange : public WorkSession
{
protected:
    void SetUp() override
    {
        REQUIRE_HTTPS_SERVER();
        m_tlsDefaults = QSslConfiguration::defaultConfiguration();
        ASSERT_TRUE(peers::trustTestCa());
        WorkSession::SetUp();
        if (HasFatalFailure())
            return;
        useBackEnd(peers::httpsBase());
        window->backEnd().setBasicCredential(QStringLiteral("dev.technician"), QStringLiteral("basic-pw-77"));
        window->backEnd().setTimeouts(kRequestMs, kRequestMs, kRequestMs);
        oldIccid = QStringLiteral("89460%1000001").arg(serial_);
        newIccid = QStringLiteral("89460%1000002").arg(serial_);
        otherIccid = QStringLiteral("89460%1000009").arg(serial_);
        recordPath = apiRoot() + QStringLiteral("/alms/") + serial_ + QStringLiteral("/sim");
        sim().updateState([this](mowersim::MowerState &s) { s.iccid = oldIccid.toLatin1(); });
    }
    void TearDown() override
    {
        WorkSession::TearDown();
        if (!m_tlsDefaults.isNull())
            QSslConfiguration::setDefaultConfiguration(m_tlsDefaults);
    }

    void useBackEnd(const QString &base)
    {
        xml_config *config = xml_config::getInstance();
        config->setBackendServerHTTPSRoot(base + apiRoot());
        config->setUseAuthServer(false);
        config->setUseProxy(false);
    }

    // SPACE, the swap, Authenticate, and the back-end steps to the end of the exchange.
    bool runExchange(const QString &swap, const std::function<void()> &afterReconnect = {})
    {
        spaceAndTick();
        if (!swapModuleAndAuthenticate(swap))
            return false;
        if (afterReconnect)
            afterReconnect();
        return runUntil([this] { return stepLines().last() == QStringLiteral("Press SPACE to restart."); },
                        kBackEndRunWaitMs);
    }
    QString swapToNew() const { return QStringLiteral("swap comms ") + newIccid; }

    // The SIM-record requests this test's mower caused at the back-end, in order.
    QList<QJsonObject> recordRequests() const { return peers::requestsTo(recordPath); }
    QStringList methods(const QList<QJsonObject> &requests) const
    {
        QStringList out;
        for (const QJsonObject &r : requests)
            out << r.value(QStringLiteral("method")).toString();
        return out;
    }
    bool sawBox(E_STRINGID text) const { return answers.sawBoxContaining(languages::getString(text)); }
    QString field(const char *name) const { return pageWidget<QLineEdit>(name)->text(); }

    QSslConfiguration m_tlsDefaults;
    QString oldIccid, newIccid, otherIccid, recordPath;
};

enum class OnRecord { OldIccid, OtherIccid, Nothing };
enum class Registration { Taken, Refused, RefusedAfterChanging, UnansweredAfterChanging, AcceptedButKept, Redirected };

struct ExchangeCase {
    const char *name;
    OnRecord before;
    Registration registration;
    bool passes;
    bool mismatchWarning;   // the record did not name the old module
    bool recordIsNewAfter;  // what the back-end keeps at the end
};

void PrintTo(const ExchangeCase &c, std::ostream *os)
{
    *os << c.name;
}

class CommsModuleExchangeCases : public CommsModuleExchange, public ::testing::WithParamInterface<ExchangeCase>
{
};

// The outcome is Pass only when the back-end took the registration and holds the new
// ICCID when asked again. A refusal or an unanswered registration used to end in Pass
// whenever the record read back held the new ICCID; it is a failure now.
TEST_P(CommsModuleExchangeCases, OutcomeFollowsWhatTheBackEndTookAndKeeps)
{
    const ExchangeCase &c = GetParam();
    const QString onRecord = c.before == OnRecord::OldIccid     ? oldIccid
                             : c.before == OnRecord::OtherIccid ? otherIccid
                                                                : QString();
    peers::setIccidRecord(serial_, onRecord);
    switch (c.registration) {
    case Registration::Taken:
        break;
    case Registration::Refused:
        peers::script(QStringLiteral("POST"), recordPath, 500, "{\"error\":\"refused\"}");
        break;
    case Registration::RefusedAfterChanging:
        peers::script(QStringLiteral("POST"), recordPath, 500, "{\"error\":\"refused\"}", 0, true);
        break;
    case Registration::UnansweredAfterChanging:
        window->backEnd().setTimeouts(kRequestMs, kRequestMs, kShortRequestMs);
        peers::script(QStringLiteral("POST"), recordPath, 200, "{}", kShortRequestMs * 3, true);
        break;
    case Registration::AcceptedButKept:
        peers::script(QStringLiteral("POST"), recordPath, 200, "{}");
        break;
    case Registration::Redirected:
        peers::script(QStringLiteral("POST"), recordPath, 307, "{}", 0, false,
                      QJsonObject{{QStringLiteral("Location"), peers::httpsBase() + recordPath + QStringLiteral("-moved")}});
        break;
    }
    LogCapture log;
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    ASSERT_TRUE(runExchange(swapToNew())) << stepLines().join('|').toStdString();
    tick(*window);

    EXPECT_EQ(peers::iccidRecord(serial_), c.recordIsNewAfter ? newIccid : onRecord);
    EXPECT_EQ(showsPass(), c.passes);
    EXPECT_EQ(showsFail(), !c.passes);
    EXPECT_EQ(sawBox(STRINGID_WC_REPLACECOMMS_ICCIDMISMATCH_CONTENT), c.mismatchWarning);
    const bool refused = c.registration == Registration::Refused || c.registration == Registration::RefusedAfterChanging
                         || c.registration == Registration::UnansweredAfterChanging
                         || c.registration == Registration::Redirected;
    EXPECT_EQ(sawBox(STRINGID_WC_REPLACECOMMS_UPDATEERROR_CONTENT), refused);
    EXPECT_EQ(sawBox(STRINGID_WC_REPLACECOMMS_NEWICCIDMISMATCH_CONTENT), !c.recordIsNewAfter);

    // Read, replace in place of the ICCID on record, read back.
    const QList<QJsonObject> requests = recordRequests();
    ASSERT_EQ(methods(requests), (QStringList{QStringLiteral("GET"), QStringLiteral("POST"), QStringLiteral("GET")}));
    const QJsonObject body =
        QJsonDocument::fromJson(requests.at(1).value(QStringLiteral("body")).toString().toUtf8()).object();
    EXPECT_EQ(body.value(QStringLiteral("iccid_old")).toString(), onRecord);
    EXPECT_EQ(body.value(QStringLiteral("iccid_new")).toString(), newIccid);

    EXPECT_EQ(field("lineEditIccid"), oldIccid);
    EXPECT_EQ(field("lineEditNewIccid"), newIccid);
    EXPECT_EQ(field("lineEditRegIccid"), c.recordIsNewAfter ? newIccid : onRecord);
    // The registration's step stands only after a registration the back-end took.
    EXPECT_EQ(distinctStepLines().contains(QStringLiteral("12. Checking IccId registration.")), !refused);
    EXPECT_EQ(distinctStepLines().size(), refused ? 13 : 14);
    EXPECT_EQ(resultLines().mid(7, 5),
              (QStringList{QStringLiteral("Pass"), QStringLiteral("Pass"), QStringLiteral("Pass"),
                           refused ? QStringLiteral("Fail") : QStringLiteral("Pass"),
                           c.recordIsNewAfter ? QStringLiteral("Pass") : QStringLiteral("Fail")}));
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")),
              QStringList{QStringLiteral("<Work Name=\"Replace comms module\"/>")});
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(window->backEnd().state(), SERVER_IDLE) << "the back-end session ends with the exchange";

    // The ICCIDs reach the log masked, as the back-end client logs them.
    EXPECT_EQ(log.lineHoldingAny({oldIccid, newIccid, otherIccid}), QString());
    EXPECT_TRUE(log.contains(QStringLiteral("IccID obtained from mower: ") + INST_Server::maskedIccid(newIccid)
                             + QStringLiteral(", IccID obtained from server: ")));
}

INSTANTIATE_TEST_SUITE_P(
    BackEnd, CommsModuleExchangeCases,
    ::testing::Values(
        ExchangeCase{"OldIccidOnRecord", OnRecord::OldIccid, Registration::Taken, true, false, true},
        ExchangeCase{"OtherIccidOnRecordOnlyWarns", OnRecord::OtherIccid, Registration::Taken, true, true, true},
        ExchangeCase{"NoRecordYet", OnRecord::Nothing, Registration::Taken, true, true, true},
        ExchangeCase{"RegistrationRefused", OnRecord::OldIccid, Registration::Refused, false, false, false},
        ExchangeCase{"RefusedAfterTheRecordChanged", OnRecord::OldIccid, Registration::RefusedAfterChanging, false,
                     false, true},
        ExchangeCase{"RegistrationUnanswered", OnRecord::OldIccid, Registration::UnansweredAfterChanging, false, false,
                     true},
        ExchangeCase{"BackEndKeepsAnotherIccid", OnRecord::OldIccid, Registration::AcceptedButKept, false, false,
                     false},
        ExchangeCase{"RegistrationRedirected", OnRecord::OldIccid, Registration::Redirected, false, false, false}),
    [](const ::testing::TestParamInfo<ExchangeCase> &info) { return std::string(info.param.name); });

// A redirect is no answer: its body was taken for the registered ICCID and the
// exchange went on to register against it.
TEST_F(CommsModuleExchange, RedirectedReadFailsAndRegistersNothing)
{
    peers::setIccidRecord(serial_, oldIccid);
    peers::script(QStringLiteral("GET"), recordPath, 302, QStringLiteral("{\"iccid\":\"%1\"}").arg(oldIccid).toLatin1(), 0,
                  false, QJsonObject{{QStringLiteral("Location"), peers::httpsBase() + recordPath + QStringLiteral("-moved")}});
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    ASSERT_TRUE(runExchange(swapToNew())) << stepLines().join('|').toStdString();
    tick(*window);
    EXPECT_TRUE(sawBox(STRINGID_WC_REPLACECOMMS_SNNOTREGISTERED_CONTENT));
    EXPECT_TRUE(showsFail());
    EXPECT_EQ(methods(recordRequests()), QStringList{QStringLiteral("GET")});
    EXPECT_EQ(peers::iccidRecord(serial_), oldIccid);
    EXPECT_TRUE(field("lineEditRegIccid").isEmpty());
    EXPECT_FALSE(window->isBusy());
}

// A back-end that cannot be reached: the exchange fails, the record is not touched and
// the operation buttons are free again.
TEST_F(CommsModuleExchange, UnreachableBackEndFailsAndFreesTheWindow)
{
    useBackEnd(QStringLiteral("https://127.0.0.1:%1").arg(peers::freePort()));
    peers::setIccidRecord(serial_, oldIccid);
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    ASSERT_TRUE(runExchange(swapToNew()));
    tick(*window);
    // Without a log-in the customer edition learns of it at its first request.
    EXPECT_TRUE(sawBox(build_settings::kIsPelix ? STRINGID_WC_REPLACECOMMS_SNNOTREGISTERED_CONTENT
                                                : STRINGID_NETWORKCOMMS_ERROR_FAILCONNECT));
    EXPECT_TRUE(showsFail());
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(peers::iccidRecord(serial_), oldIccid);
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")),
              QStringList{QStringLiteral("<Work Name=\"Replace comms module\"/>")});
}

// A serial number that cannot be read after the swap names no mower at the back-end:
// the exchange fails with its own message and sends nothing, not even under the serial
// number of the exchange before it.
TEST_F(CommsModuleExchange, UnreadSerialNumberSendsNothingToTheBackEnd)
{
    peers::setIccidRecord(serial_, oldIccid);
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    ASSERT_TRUE(runExchange(swapToNew()));
    ASSERT_TRUE(showsPass());
    ASSERT_EQ(peers::iccidRecord(serial_), newIccid);
    const int requestsBefore = recordRequests().size();

    // SPACE on the finished page starts the next exchange at once.
    const QString thirdIccid = QStringLiteral("89460%1000003").arg(serial_);
    ASSERT_TRUE(runExchange(QStringLiteral("swap comms ") + thirdIccid, [this] {
        sim().setFault(0x0D, 0x02, mowersim::FaultKind::Refusal);
    }));
    tick(*window);
    EXPECT_TRUE(sawBox(STRINGID_WC_REPLACEMAIN_READSNERROR_CONTENT));
    EXPECT_TRUE(showsFail());
    EXPECT_EQ(recordRequests().size(), requestsBefore) << "a request went out without a serial number read";
    EXPECT_EQ(peers::iccidRecord(serial_), newIccid);
    EXPECT_EQ(field("lineEditNewIccid"), thirdIccid);
    EXPECT_TRUE(field("lineEditRegIccid").isEmpty());
    EXPECT_EQ(reportLinesStarting(QStringLiteral("<Work")).size(), 2);
    EXPECT_FALSE(window->isBusy());
}

// A new module without a SIM has no ICCID: registering the empty text would wipe the
// mower's record, so the exchange stops before the back-end.
TEST_F(CommsModuleExchange, NewModuleWithoutSimRegistersNothing)
{
    peers::setIccidRecord(serial_, oldIccid);
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    ASSERT_TRUE(runExchange(QStringLiteral("swap comms none")));
    tick(*window);
    EXPECT_TRUE(sawBox(STRINGID_WC_REPLACECOMMS_READERROR_CONTENT));
    EXPECT_TRUE(showsFail());
    EXPECT_TRUE(recordRequests().isEmpty());
    EXPECT_EQ(peers::iccidRecord(serial_), oldIccid);
    EXPECT_EQ(resultLines().value(7), QStringLiteral("Fail"));
    EXPECT_FALSE(window->isBusy());
}

// The old module cannot be read: nothing is started, the link stays, and the window's
// operation buttons are usable again (the busy mark used to stay set until a later
// exchange got further).
TEST_F(CommsModuleExchange, FailedOldModuleReadKeepsTheLinkAndFreesTheWindow)
{
    ASSERT_NE(openWork(WORKID_COMMS_MODULE_EXCHANGE), nullptr);
    sim().setFault(0x07, 0x17, mowersim::FaultKind::Refusal);
    spaceAndTick();
    ASSERT_TRUE(runUntil([this] { return sawBox(STRINGID_WC_REPLACECOMMS_READERROR_CONTENT); }, kPhaseWaitMs));
    tick(*window);
    EXPECT_EQ(stepLines(), (QStringList{QStringLiteral("1. Press SPACE to start."), QStringLiteral("Press SPACE to restart.")}));
    EXPECT_EQ(resultLines(), QStringList{QStringLiteral("Fail")});
    EXPECT_TRUE(showsFail());
    EXPECT_FALSE(window->isBusy());
    EXPECT_EQ(window->mainState(), MAIN_WORK);
    EXPECT_TRUE(window->IsMowerConnected());
    EXPECT_TRUE(reportLinesStarting(QStringLiteral("<Work")).isEmpty());
    EXPECT_TRUE(authenticateButton()->isHidden());

    // The next SPACE tries again and this time drops the link for the swap.
    for (int i = 0; i < SpaceAfterPressDebounce::kTicks; ++i)
        tick(*window);
    spaceAndTick();
    ASSERT_TRUE(runUntil([this] { return window->mainState() == MAIN_DISCONNECTED; }, kLinkWaitMs));
    EXPECT_EQ(field("lineEditIccid"), oldIccid);
}

}  // namespace

#pragma once

#include "EngineTestSupport.h"

#include "comms/ALM_Commands.h"
#include "comms/Comms.h"
#include "config/fileManager.h"
#include "mower-sim/MowerSim.h"
#include "server/ServiceReport.h"
#include "support/ReportLines.h"
#include "support/RequestPayloads.h"
#include "testcases/Test_Suite_Manager.h"
#include "testcases/test_cases.h"

#include <QFile>
#include <QMap>

#include <functional>
#include <memory>

namespace engine_test {

// The command set on a real serial transport, talking to a simulated mower that
// answers without a handshake; the simulator's log shows what the suites sent.
class SimulatedMower
{
public:
    explicit SimulatedMower(int modelType)
    {
        mowersim::MowerSimConfig config;
        config.type = modelType;
        config.requireAuthentication = false;
        sim = std::make_unique<mowersim::MowerSim>(config);
        QString error;
        started = sim->start(&error);
        comms.start();
        opened = started && comms.Open(sim->devicePath());
    }

    ~SimulatedMower()
    {
        comms.Close();
        comms.Stop();
        comms.wait();
        sim->stop();
    }

    // Payload bytes of every charging request, in the order the mower got them.
    QList<int> chargingRequests() const { return request_payloads::chargingSwitches(sim->requestLog()); }
    // Requests of one kind the mower got, with their payloads, oldest first.
    QList<QByteArray> payloadsOf(uint8_t group, uint8_t command) const
    {
        return request_payloads::payloadsOf(sim->requestLog(), group, command);
    }

    std::unique_ptr<mowersim::MowerSim> sim;
    Comms comms;
    I_Comms *link = &comms;
    ALM_Commands commands{&link};
    bool started = false;
    bool opened = false;
};

// A test manager with its suites over a fresh set of test objects, an open report
// and the tick loop of the main window.
class SuiteTest : public EngineTest
{
protected:
    static constexpr int kMaxTicks = 400;

    void SetUp() override
    {
        EngineTest::SetUp();
        fileManager::init();
        ASSERT_TRUE(report.Create(QStringLiteral("912600325"), QStringLiteral("UK"), QStringLiteral("D")));
    }

    void TearDown() override
    {
        report.Close();
        QFile::remove(report.filePath());
        EngineTest::TearDown();
    }

    void makeManager(ALM_Commands *commands = nullptr)
    {
        manager = std::make_unique<Test_Suite_Manager>(&ui, commands, &op);
        manager->SetReport(&report);
    }

    // Stands a probe in for the test object of an id.
    template <class Kind>
    Probe<Kind> *standIn(E_TestObjectID id, const QString &title, qint32 seconds = 60)
    {
        auto *probe = new Probe<Kind>(&ui, &op, makeRecord(title, seconds));
        test_cases::Instance()->Insert(id, probe);
        return probe;
    }

    // Stand-ins for every test of an order that talks to the mower (all but the
    // inspections, the connect prompt and the clear-error step), so a run does not depend on which test
    // classes the program has yet.
    QMap<E_TestObjectID, Probe<Test_Automatic> *> standInMowerTests(const QVector<E_TestObjectID> &order)
    {
        QMap<E_TestObjectID, Probe<Test_Automatic> *> probes;
        for (E_TestObjectID id : order) {
            if (id == TESTID_PROMPT_CONNECT_MOWER || id == TESTID_CLEAR_ERROR_R
                || dynamic_cast<Test_Inspection *>(object(id)))
                continue;
            probes.insert(id, standIn<Test_Automatic>(id, QStringLiteral("Stand-in %1").arg(int(id))));
        }
        return probes;
    }

    Test_Case_Base *object(E_TestObjectID id) { return test_cases::Instance()->Lookup(id); }

    // The main window's Test press and its ticks.
    void pressTest()
    {
        tabs()->clear();
        manager->ShowTabs(mower);
    }
    void tick() { manager->Tick(mower); }
    // The Test press for a model and the three ticks after which its suite's first test runs.
    Test_Case_Base *startFirstTest(E_ALM_Type type)
    {
        mower.type = type;
        pressTest();
        for (int i = 0; i < 3; ++i)
            tick();
        return object(manager->SuiteFor(type)->PositionMap().first());
    }
    // Ticks until the condition holds, answering each started inspection by `decide`.
    bool tickUntil(const std::function<bool()> &done)
    {
        for (int i = 0; i < kMaxTicks; ++i) {
            if (done())
                return true;
            tick();
        }
        return done();
    }

    QStringList testLines() { return reportLines(report.filePath()); }

    static QString line(const QString &name, const char *result)
    {
        return QStringLiteral("<Test Name=\"%1\" Result=\"%2\"/>").arg(name, QString::fromLatin1(result));
    }

    ServiceReport report;
    MowerInfo mower;
    std::unique_ptr<Test_Suite_Manager> manager;
};

} // namespace engine_test

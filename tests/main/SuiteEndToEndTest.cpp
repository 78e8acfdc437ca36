// Each model's suite as a technician meets it: the real main window offscreen against
// the simulated mower of the model, the model and serial number chosen, Connect, the
// Test key, every test driven from the first tab to the Results page by keys at the
// tool and the technician's hands on the mower (SuiteDrives.cpp, one row per test),
// some failed on purpose, and the report holding one line per test in suite order.

#include "SuiteDrives.h"
#include "WindowTestSupport.h"

#include "support/MowerSimFixture.h"
#include "support/ReportLines.h"
#include "testcases/Test_Case_Base.h"
#include "testcases/test_cases.h"
#include "yavo_build_settings.h"

#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

namespace {

using namespace suite_drives;
using mowersim::MowerState;

struct SuiteCase {
    const char *name;
    int type;
    const char *modelEntry;    // the model dialog's entry
    const char *simSerial;     // what the mower reports (adopted at the serial question)
    const char *typed;         // what the technician types
    bool connectivityModule;   // the connect test runs only for a mower with one
    std::vector<E_TestObjectID> failOnPurpose;
    std::function<void(MowerState &)> mower; // the mower before the run; may be empty
};

void PrintTo(const SuiteCase &c, std::ostream *os)
{
    *os << c.name;
}

// A whole suite with the shipped values takes about two minutes on a quiet machine.
constexpr int kSuiteRunWaitMs = 420000;

QString keyName(Key key)
{
    switch (key) {
    case Key::Space: return QStringLiteral("SPACE");
    case Key::SpaceDown: return QStringLiteral("SPACE down");
    case Key::SpaceUp: return QStringLiteral("SPACE up");
    case Key::Pass: return QStringLiteral("P");
    case Key::Fail: return QStringLiteral("F");
    }
    return QString();
}

// Name and Result of every Test line of a report, in order.
QStringList reportedTests(const QString &path)
{
    static const QRegularExpression name(QStringLiteral(" Name=\"([^\"]*)\""));
    static const QRegularExpression result(QStringLiteral(" Result=\"([^\"]*)\""));
    QStringList tests;
    for (const QString &line : reportLines(path))
        tests << name.match(line).captured(1) + QStringLiteral(": ") + result.match(line).captured(1);
    return tests;
}

// A service session in the real window against the simulated mower of a suite case,
// and the drive of its tests by the table of SuiteDrives.cpp.
class SuiteRun : public MowerSimFixture
{
protected:
    virtual const SuiteCase &suiteCase() const = 0;

    mowersim::MowerSimConfig simConfig() const override
    {
        mowersim::MowerSimConfig config = MowerSimFixture::simConfig();
        config.type = suiteCase().type;
        config.serial = QString::fromLatin1(suiteCase().simSerial);
        return config;
    }

    // Model, serial number, report, Connect, and the Test key: the suite's tabs are
    // built and its sequence about to run. Check with HasFatalFailure afterwards.
    void openSessionAndPressTest()
    {
        const SuiteCase &c = suiteCase();
        sim().updateState([&c](MowerState &s) {
            s.hasConnectivityModule = c.connectivityModule;
            if (c.mower)
                c.mower(s);
        });
        qputenv("YAVO_EXTRA_SERIAL_PORTS", portName().toLocal8Bit());
        w = makeQuietWindow();
        w->connection().SetTimings(CommandTimings{2000, 5000, 50, 20});

        answerer = answerSession(w->startDialog(), answers, QString::fromLatin1(c.modelEntry),
                                 QString::fromLatin1(c.typed));

        w->setMainState(MAIN_SELECT_MODEL);
        w->mainTimer().start();
        ASSERT_TRUE(waitUntil([&] { return w->mainState() == MAIN_IDLE; }, kStateWaitMs)) << w->mainState();
        ASSERT_TRUE(w->report().isOpen());
        std::string why;
        ASSERT_TRUE(connectByKey(*w, portName(), &why)) << why;
        ASSERT_EQ(w->mower().type, c.type);
        ASSERT_EQ(w->mower().connected, c.connectivityModule);

        QTest::keyClick(w.get(), Qt::Key_T);
        ASSERT_EQ(w->mainState(), MAIN_TESTS);
        suite = w->testManager().SuiteFor(static_cast<E_ALM_Type>(c.type));
        ASSERT_NE(suite, nullptr);
        positions = suite->PositionMap();
        ASSERT_EQ(w->form()->m_ActionsTab->count(), positions.size() + 1);
        // Every test of the suite must have a row: one that has none would stall the run.
        for (E_TestObjectID id : positions)
            ASSERT_NE(driveOf(id), nullptr) << "no drive for test id " << int(id) << " in SuiteDrives.cpp";
        for (E_TestObjectID id : c.failOnPurpose)
            ASSERT_TRUE(positions.contains(id)) << "test id " << int(id) << " is not in the suite";
    }

    const TestDrive *driveOf(E_TestObjectID id) const
    {
        const std::vector<E_TestObjectID> &fails = suiteCase().failOnPurpose;
        const bool fail = std::find(fails.begin(), fails.end(), id) != fails.end();
        const QMap<E_TestObjectID, TestDrive> &table = fail ? failing() : passing();
        const auto it = table.constFind(id);
        return it == table.constEnd() ? nullptr : &it.value();
    }

    // Drives each test as it starts until `stop` holds (or the deadline passes).
    bool driveUntil(const std::function<bool()> &stop, int deadlineMs = kSuiteRunWaitMs)
    {
        return waitUntil(
            [&] {
                if (stop())
                    return true;
                const int p = suite->Position();
                if (p < 1 || p > positions.size())
                    return false;
                Test_Case_Base *test = test_cases::Instance()->Lookup(positions.at(p - 1));
                if (test->GetState() != TEST_RUNNING)
                    return false;
                if (p != current) {
                    current = p;
                    started << positions.at(p - 1);
                    begin(driver, positions.at(p - 1), driveOf(positions.at(p - 1)));
                }
                advance(*w, driver);
                return false;
            },
            deadlineMs);
    }

    // Strikes a key at the window as the keyboard would.
    void strike(MainWindow &w, Key key)
    {
        switch (key) {
        case Key::Space:
            QTest::keyPress(&w, Qt::Key_Space);
            QTest::keyRelease(&w, Qt::Key_Space);
            break;
        case Key::SpaceDown:
            QTest::keyPress(&w, Qt::Key_Space);
            break;
        case Key::SpaceUp:
            QTest::keyRelease(&w, Qt::Key_Space);
            break;
        case Key::Pass:
            QTest::keyClick(&w, Qt::Key_P);
            break;
        case Key::Fail:
            QTest::keyClick(&w, Qt::Key_F);
            break;
        }
    }

    // The keys of the running test, each once its condition holds.
    struct Driver {
        E_TestObjectID id = TESTID_REMOVE_BLADES;
        const TestDrive *drive = nullptr;
        size_t next = 0;
        int base = 0;
        QElapsedTimer since;
    };

    int requestsOf(const KeyStep &step) { return step.requests > 0 ? sim().requestCount(step.group, step.command) : 0; }

    void begin(Driver &driver, E_TestObjectID id, const TestDrive *drive)
    {
        driver = Driver();
        driver.id = id;
        driver.drive = drive;
        if (drive->mower)
            sim().updateState(drive->mower);
        if (!drive->hands.isEmpty())
            sim().runTimeline(drive->hands);
        driver.since.start();
        if (!drive->keys.isEmpty())
            driver.base = requestsOf(drive->keys.steps().front());
    }

    void advance(MainWindow &w, Driver &driver)
    {
        const std::vector<KeyStep> &steps = driver.drive->keys.steps();
        if (driver.next >= steps.size())
            return;
        const KeyStep &step = steps[driver.next];
        if (!step.isDue(driver.since.elapsed(), requestsOf(step), driver.base))
            return;
        strike(w, step.key);
        struck << QStringLiteral("%1 %2").arg(int(driver.id)).arg(keyName(step.key));
        ++driver.next;
        driver.since.restart();
        if (driver.next < steps.size())
            driver.base = requestsOf(steps[driver.next]);
    }

    std::unique_ptr<MainWindow> w;
    SessionAnswers answers;
    std::unique_ptr<ModalAnswerer> answerer;
    Test_Suite_Base *suite = nullptr;
    QVector<E_TestObjectID> positions;
    Driver driver;
    int current = 0;
    QVector<E_TestObjectID> started;
    QStringList struck;
};

class SuiteEndToEnd : public SuiteRun, public ::testing::WithParamInterface<SuiteCase>
{
protected:
    const SuiteCase &suiteCase() const override { return GetParam(); }
};

TEST_P(SuiteEndToEnd, WholeSuiteFromTheFirstTabToTheResultsWithOneReportLinePerTest)
{
    const SuiteCase &c = GetParam();
    openSessionAndPressTest();
    if (HasFatalFailure())
        return;
    const bool finished = driveUntil([this] { return w->testManager().state == TESTMGR_REDO; });
    ASSERT_TRUE(finished) << "the run stalled at position " << suite->Position() << "; keys struck: "
                          << struck.join(", ").toStdString();

    // Every test ran in the suite's order, the connect test only for a mower with a
    // module, and none that no record of its serves for the model (the R model's sound,
    // stop-button and perimeter-wire tests).
    QVector<E_TestObjectID> expectedStarts;
    QStringList expectedLines;
    QStringList expectedRows;
    for (E_TestObjectID id : positions) {
        const bool connectTest = id == TESTID_CONNECT || id == TESTID_CONNECT_R;
        if (connectTest && !c.connectivityModule)
            continue;
        Test_Case_Base *test = test_cases::Instance()->Lookup(id);
        if (!test->HasOwnRecord() && !connectTest && id != TESTID_PROMPT_CONNECT_MOWER)
            continue;
        expectedStarts << id;
        const char *verdict = driveOf(id)->verdict;
        if (verdict)
            expectedLines << test->GetUntranslatedTitle() + QStringLiteral(": ") + QString::fromLatin1(verdict);
        if (id != TESTID_PROMPT_CONNECT_MOWER)
            expectedRows << test->GetTitle() + QStringLiteral(": ") + QString::fromLatin1(verdict ? verdict : "PASS");
    }
    EXPECT_EQ(started, expectedStarts);
    EXPECT_TRUE(expectedLines.join('\n').contains(QStringLiteral(": FAIL"))) << "a failure on purpose";
    EXPECT_EQ(reportedTests(w->report().filePath()), expectedLines);

    // The Results page shows one row per test with a verdict.
    EXPECT_EQ(w->form()->m_ActionsTab->currentIndex(), positions.size());
    QStringList rows;
    for (int r = 0; r < suite->Results().RowCount(); ++r)
        rows << suite->Results().NameField(r)->text() + QStringLiteral(": ") + suite->Results().ResultField(r)->text();
    EXPECT_EQ(rows, expectedRows);

    // Nothing the tests switched on is left on.
    const MowerState s = sim().state();
    EXPECT_FALSE(s.buzzerOn);
    EXPECT_EQ(s.ledRed + s.ledGreen, 0);
    EXPECT_FALSE(s.perimeterSignalOn);
    w->mainTimer().stop();
}

const bool kPelix = build_settings::kIsPelix;

const SuiteCase kRCase{"OstrelR", ALM_OSTREL_R, "Ostrel R", "5012345678", "1111111111", true,
                       {TESTID_SELFTEST_R, TESTID_LCD}, {}};
const SuiteCase kMCase{"OstrelM", ALM_OSTREL_M, "Ostrel M", "503456789", "111111111", false,
                       {TESTID_LEDS, TESTID_PERIMETER_WIRE}, {}};

struct ClosingCase {
    const char *name;
    const SuiteCase *suite;
    E_TestObjectID id;
    Key key;                                  // what switches the output on
    std::function<bool(const MowerState &)> on;
};

void PrintTo(const ClosingCase &c, std::ostream *os)
{
    *os << c.name;
}

class ClosingDuringATest : public SuiteRun, public ::testing::WithParamInterface<ClosingCase>
{
protected:
    const SuiteCase &suiteCase() const override { return *GetParam().suite; }
};

// The technician closes the window while the buzzer sounds (SPACE held) or an LED is
// lit: the window switches it off before it ends the session.
TEST_P(ClosingDuringATest, TheWindowSwitchesTheOutputOffBeforeItCloses)
{
    const ClosingCase &c = GetParam();
    openSessionAndPressTest();
    if (HasFatalFailure())
        return;
    Test_Case_Base *test = test_cases::Instance()->Lookup(c.id);
    ASSERT_NE(test, nullptr);
    ASSERT_TRUE(driveUntil([test] { return test->GetState() == TEST_RUNNING; }))
        << "keys struck: " << struck.join(", ").toStdString();
    strike(*w, c.key);
    ASSERT_TRUE(waitUntil([&] { return c.on(sim().state()); }, kStateWaitMs));
    EXPECT_TRUE(w->isBusy()) << "End and the other operations are refused meanwhile";

    w->close();
    EXPECT_TRUE(answers.sawBoxContaining(QStringLiteral("close")));
    EXPECT_FALSE(c.on(sim().state()));
    EXPECT_EQ(test->GetState(), TEST_RUNNING) << "left without its finish";
}

INSTANTIATE_TEST_SUITE_P(
    Outputs, ClosingDuringATest,
    ::testing::Values(ClosingCase{"Buzzer", &kMCase, TESTID_SOUND, Key::SpaceDown,
                                  [](const MowerState &s) { return s.buzzerOn; }},
                      ClosingCase{"RedLed", &kMCase, TESTID_LEDS, Key::Space,
                                  [](const MowerState &s) { return s.ledRed != 0; }}),
    [](const ::testing::TestParamInfo<ClosingCase> &info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Models, SuiteEndToEnd,
    ::testing::Values(
        SuiteCase{"OstrelS", ALM_OSTREL_S, "Ostrel S", "501234567", "111111111", true,
                  {TESTID_CASE_INSPECTION, TESTID_SELFTEST}, {}},
        kMCase, kRCase,
        SuiteCase{"ZarbeTKV40", ALM_ZARBE_TKV40, kPelix ? "TKV40" : "Zarbe TKV40", "123604567",
                  kPelix ? "KURV-1111111" : "111601111", true, {TESTID_CONNECT}, {}},
        SuiteCase{"ZarbeTKV70", ALM_ZARBE_TKV70, kPelix ? "TKV70" : "Zarbe TKV70", "223604567",
                  kPelix ? "KURF-1111111" : "111601111", true,
                  {TESTID_SOUND, kPelix ? TESTID_VACUUM_PELIX : TESTID_VACUUM}, {}}),
    [](const ::testing::TestParamInfo<SuiteCase> &info) { return std::string(info.param.name); });

} // namespace

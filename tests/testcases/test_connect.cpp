// The connect test against the simulated mower: the connectivity model, the eSIM
// identity and the signal-strength window, the identity layout of each model, the
// exact results-pane words, log lines and report line.

#include "MowerBenchSupport.h"

#include <QPushButton>
#include <QTextEdit>

using namespace engine_test;
using mowersim::FaultKind;
using mowersim::MowerState;

namespace {

class ConnectTest : public MowerBench
{
protected:
    // esim must come in as the report shows it, with markup already escaped. The four-string form
    // of arg() fills the markers in one pass, so a percent sign inside a value is not taken for
    // another marker.
    static QString connectLine(const char *name, const QString &esim, int strength, const char *result)
    {
        return QStringLiteral("<Test Name=\"%1\" ESIM=\"%2\" SignalStrength=\"%3\" Result=\"%4\"/>")
            .arg(QString::fromLatin1(name), esim, QString::number(strength), QString::fromLatin1(result));
    }
};

TEST_F(ConnectTest, ChecksModelEsimAndSignalAndReportsThem)
{
    struct Row
    {
        const char *name;
        bool module;
        // The row with a zero first byte gives the length 4, because the constructor would
        // otherwise stop at the zero, and splits its literal, because \0123 would be read as the
        // octal escape \012 followed by a 3.
        QByteArray iccid;
        int strength;
        // Applied below to the identity request (0x0D, 0x02); connectivityFault goes to the
        // connectivity request (0x07, 0x17).
        FaultKind identityFault;
        FaultKind connectivityFault;
        E_Test_Result result;
        const char *pane;      // the results pane, lines joined by '|'
        const char *logLine;   // a decision logged, or nothing
        // What the report shows can differ from what the mower was set to: an iccid with a zero
        // first byte passes but is reported empty, and an unanswered request leaves an empty eSIM
        // and a strength of 0.
        QString reportedEsim;
        int reportedStrength;
    } rows[] = {
        {"good module", true, "89460123456789012345", -70, FaultKind::None, FaultKind::None, RESULT_PASS,
         "|||Pass|Pass|Pass", nullptr, "89460123456789012345", -70},
        {"lowest strength taken", true, "8946012345", -120, FaultKind::None, FaultKind::None, RESULT_PASS,
         "|||Pass|Pass|Pass", nullptr, "8946012345", -120},
        {"highest strength taken", true, "8946012345", 0, FaultKind::None, FaultKind::None, RESULT_PASS,
         "|||Pass|Pass|Pass", nullptr, "8946012345", 0},
        {"one below the window", true, "8946012345", -121, FaultKind::None, FaultKind::None, RESULT_FAIL,
         "|||Pass|Pass|Fail", "Signal strength error.", "8946012345", -121},
        {"one above the window", true, "8946012345", 1, FaultKind::None, FaultKind::None, RESULT_FAIL,
         "|||Pass|Pass|Fail", "Signal strength error.", "8946012345", 1},
        {"byte 0x80 is -128", true, "8946012345", -128, FaultKind::None, FaultKind::None, RESULT_FAIL,
         "|||Pass|Pass|Fail", "Signal strength error.", "8946012345", -128},
        {"no connectivity model", false, "8946012345", -70, FaultKind::None, FaultKind::None, RESULT_FAIL,
         "|||Fail", "Failed to get connected info.", "", 0},
        {"identity unanswered", true, "8946012345", -70, FaultKind::Silence, FaultKind::None, RESULT_FAIL,
         "|||Fail", "Failed to get connected info.", "", 0},
        {"eSIM all zeros", true, QByteArray(), -70, FaultKind::None, FaultKind::None, RESULT_FAIL,
         "|||Pass|Fail", "eSIM all zeros.", "", -70},
        {"eSIM zero first byte", true, QByteArray("\0" "123", 4), -70, FaultKind::None, FaultKind::None,
         RESULT_PASS, "|||Pass|Pass|Pass", nullptr, "", -70},
        {"connectivity unanswered", true, "8946012345", -70, FaultKind::None, FaultKind::Silence, RESULT_FAIL,
         "|||Pass", nullptr, "", 0},
        {"markup in the eSIM", true, "89<&\">12", -70, FaultKind::None, FaultKind::None, RESULT_PASS,
         "|||Pass|Pass|Pass", nullptr, "89&lt;&amp;&quot;&gt;12", -70},
    };
    // One bench serves the whole table, so the report lines gather over the rows and are compared
    // once at the end, in order and number.
    bench(ALM_OSTREL_S);
    QStringList expected;
    for (const Row &row : rows) {
        setMower([&row](MowerState &s) {
            s.hasConnectivityModule = row.module;
            s.iccid = row.iccid;
            // The state holds a signed byte; the table runs from -128 to 1, so the cast loses
            // nothing.
            s.signalStrength = static_cast<int8_t>(row.strength);
        });
        if (row.identityFault != FaultKind::None)
            sim().setFault(0x0D, 0x02, row.identityFault);
        if (row.connectivityFault != FaultKind::None)
            sim().setFault(0x07, 0x17, row.connectivityFault);
        LogLines log;
        Test_Case_Base *test = select(TESTID_CONNECT);
        EXPECT_EQ(runWithSpace(test), row.result) << row.name;
        EXPECT_EQ(test->ResultsPane()->toPlainText().replace('\n', '|'), QString::fromLatin1(row.pane)) << row.name;
        // Looks for all three decisions in each row, so a stray one is caught too: the row without
        // a module expects 1 for the connected-info line and 0 for the other two. A null logLine
        // expects 0 throughout.
        for (const char *decision : {"Signal strength error.", "Failed to get connected info.", "eSIM all zeros."})
            EXPECT_EQ(log.count(QString::fromLatin1(decision)), row.logLine && !qstrcmp(row.logLine, decision) ? 1 : 0)
                << row.name << ": " << decision;
        EXPECT_FALSE(op.busy) << row.name;
        expected << connectLine("Connect test", row.reportedEsim, row.reportedStrength,
                                row.result == RESULT_PASS ? "PASS" : "FAIL");
        // Keeps a Silence from reaching later rows, which need their requests answered.
        sim().clearFaults();
    }
    EXPECT_EQ(testLines(), expected);
}

TEST_F(ConnectTest, ListsItsStepsAsItGoesAndHoldsTheWindowBusyFromSpaceToFinish)
{
    bench(ALM_ZARBE_TKV70);
    Test_Case_Base *test = select(TESTID_CONNECT_R);
    EXPECT_EQ(test->GetAllottedTime(), 120u);
    test->StartTest();
    EXPECT_EQ(test->StepsPane()->toPlainText().split('\n'),
              QStringList({"1. Place mower in dock.", "2. Press SPACE bar.", "3. Wait for test to complete."}));
    // Idle steps: until SPACE the test must neither ask for the identity nor mark the window busy.
    for (int i = 0; i < 5; ++i)
        step(test);
    EXPECT_EQ(sim().requestCount(0x0D, 0x02), 0) << "nothing before SPACE";
    EXPECT_FALSE(op.busy);
    op.spacePressed = true;
    // This step takes up the key and sets busy; two more bring the test to TEST_COMPLETE. The
    // steps are driven by hand so that busy can be checked in between.
    step(test);
    EXPECT_TRUE(op.busy);
    step(test);
    step(test);
    ASSERT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->StepsPane()->toPlainText().split('\n').mid(3),
              QStringList({"4. Testing connect setting.", "5. Checking eSIM.", "6. Checking signal strength."}));
    // Completion alone does not release the window; FinishTest() does.
    EXPECT_TRUE(op.busy);
    EXPECT_EQ(test->FinishTest(), RESULT_PASS);
    EXPECT_FALSE(op.busy);
}

TEST_F(ConnectTest, NoSpaceWithinTheTimeReportsAnEmptyEsimAndZeroStrength)
{
    bench(ALM_OSTREL_MK70);
    // A re-run after a pass starts from a zeroed record again.
    Test_Case_Base *test = select(TESTID_CONNECT, 2);
    EXPECT_EQ(runWithSpace(test), RESULT_PASS);
    // The same test object is built and started again, now without SPACE, so it runs out of time.
    // An eSIM or strength left from the passing run would show in the last report line.
    test->BuildPage();
    test->StartTest();
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_EQ(testLines().last(), connectLine("Connect test", QString(), 0, "FAIL"));
}

// The identity reply of the R model carries the connectivity flag elsewhere: read
// with the other models' layout, an R mower without a module passes as one with it.
TEST_F(ConnectTest, ReadsTheRModelsIdentityLayoutForTheRModel)
{
    bench(ALM_OSTREL_R);
    // Both outcomes are needed: a flag read from the wrong place could happen to be set and still
    // satisfy the run with a module.
    for (bool module : {false, true}) {
        setMower([module](MowerState &s) {
            s.hasConnectivityModule = module;
            s.iccid = "89460123456789012345";
        });
        Test_Case_Base *test = select(TESTID_CONNECT_R);
        EXPECT_EQ(runWithSpace(test), module ? RESULT_PASS : RESULT_FAIL) << "module " << module;
    }
}

// The R model has no connect record: the empty default record, which gives no
// signal window, so the test's built-in window (-120 to 0) judges the strength.
TEST_F(ConnectTest, WithTheEmptyRecordTheBuiltInWindowJudgesTheSignal)
{
    bench(ALM_OSTREL_R);
    struct Row
    {
        // One value inside the window, both of its ends, and the nearest value beyond each end.
        int strength;
        E_Test_Result result;
    } rows[] = {{-70, RESULT_PASS}, {-120, RESULT_PASS}, {0, RESULT_PASS}, {-121, RESULT_FAIL}, {1, RESULT_FAIL}};
    for (const Row &row : rows) {
        setMower([&row](MowerState &s) {
            s.hasConnectivityModule = true;
            s.iccid = "89460123456789012345";
            s.signalStrength = static_cast<int8_t>(row.strength);
        });
        Test_Case_Base *test = select(TESTID_CONNECT_R);
        // The empty title and the 5 s come from the default record, so these two checks confirm
        // that it is in force before the strength is judged.
        EXPECT_TRUE(test->GetTitle().isEmpty());
        EXPECT_EQ(test->GetAllottedTime(), 5u);
        EXPECT_EQ(runWithSpace(test), row.result) << row.strength;
        // Each row adds a report line, so the newest is compared; its Name is empty, like the
        // title.
        EXPECT_EQ(testLines().last(),
                  connectLine("", QStringLiteral("89460123456789012345"), row.strength,
                              row.result == RESULT_PASS ? "PASS" : "FAIL"));
    }
}

} // namespace

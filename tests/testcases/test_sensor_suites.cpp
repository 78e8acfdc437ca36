// The sensor tests in the program: registered under their ids, placed in the suites at
// their positions, passed in a whole suite run by the technician's script on the
// simulated mower, and driven by actions typed into the simulator program itself.

#include "MowerBenchSupport.h"

#include "comms/Comms.h"
#include "testcases/Test_Keypad.h"
#include "testcases/Test_Keypad_R.h"
#include "testcases/Test_Liftup.h"
#include "testcases/Test_StopButton.h"
#include "testcases/Test_Tactile_Sensor.h"
#include "testcases/Test_Tilt_Sensor.h"
#include "testcases/Test_Yaw_Sensor.h"
#include "testcases/test_liftup_r.h"
#include "testcases/test_tilt_sensor_r.h"
#include "testcases/test_yaw_sensor_r.h"
#include "yavo_test_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <functional>
#include <map>

using namespace engine_test;
using namespace bench_operator;
using mowersim::OperatorTimeline;

namespace {

// Checks the sensor tests by their registered objects, start messages and tabs, then by running
// them in whole suites and through the separate simulator program. This map pairs each id with a
// cast to its class, and isSensorTest looks in the same map, so the scripted run keeps the real
// object for the ids listed here. Suite runs tie the technician's actions to the reads the tests
// make, while the loop in the test sets the operator flags. The last test builds its own link and
// must take it down before its locals go.
const std::map<E_TestObjectID, std::function<bool(Test_Case_Base *)>> &sensorClasses()
{
    // Built once, on the first call. dynamic_cast gives null for a null pointer as well as for
    // another class, so both make the check false.
    static const std::map<E_TestObjectID, std::function<bool(Test_Case_Base *)>> classes{
        {TESTID_KEYPAD, [](Test_Case_Base *t) { return dynamic_cast<Test_Keypad *>(t) != nullptr; }},
        {TESTID_KEYPAD_R, [](Test_Case_Base *t) { return dynamic_cast<Test_Keypad_R *>(t) != nullptr; }},
        {TESTID_LIFTUP, [](Test_Case_Base *t) { return dynamic_cast<Test_Liftup *>(t) != nullptr; }},
        {TESTID_LIFTUP_R, [](Test_Case_Base *t) { return dynamic_cast<test_liftup_r *>(t) != nullptr; }},
        {TESTID_TILT_SENSOR, [](Test_Case_Base *t) { return dynamic_cast<Test_Tilt_Sensor *>(t) != nullptr; }},
        {TESTID_TILT_SENSOR_R, [](Test_Case_Base *t) { return dynamic_cast<test_tilt_sensor_r *>(t) != nullptr; }},
        {TESTID_YAW_SENSOR, [](Test_Case_Base *t) { return dynamic_cast<Test_Yaw_Sensor *>(t) != nullptr; }},
        {TESTID_YAW_SENSOR_R, [](Test_Case_Base *t) { return dynamic_cast<test_yaw_sensor_r *>(t) != nullptr; }},
        {TESTID_TACTILE_SENSOR,
         [](Test_Case_Base *t) { return dynamic_cast<Test_Tactile_Sensor *>(t) != nullptr; }},
        {TESTID_STOP_BUTTON, [](Test_Case_Base *t) { return dynamic_cast<Test_StopButton *>(t) != nullptr; }},
    };
    return classes;
}

bool isSensorTest(E_TestObjectID id)
{
    return sensorClasses().count(id) > 0;
}

class SensorSuites : public MowerBench
{
};

TEST_F(SensorSuites, EachSensorTestIsAnAutomaticTestOfItsClassUnderItsId)
{
    makeManager();
    // The loop only visits entries that exist, so the fixed count is what catches one dropped from
    // the map.
    ASSERT_EQ(sensorClasses().size(), 10u);
    for (const auto &entry : sensorClasses()) {
        Test_Case_Base *test = object(entry.first);
        ASSERT_NE(test, nullptr) << "id " << entry.first;
        EXPECT_TRUE(entry.second(test)) << "id " << entry.first;
        EXPECT_NE(dynamic_cast<Test_Automatic *>(test), nullptr) << "id " << entry.first;
    }
}

TEST_F(SensorSuites, EachSensorTestLogsItsStart)
{
    // The texts are compared whole, so capitals and full stops matter: the tactile line has a
    // capital T and no full stop.
    const struct
    {
        E_TestObjectID id;
        E_ALM_Type type;
        const char *line;
    } rows[] = {
        {TESTID_KEYPAD, ALM_OSTREL_S, "Starting: keypad test."},
        {TESTID_KEYPAD_R, ALM_OSTREL_R, "Starting: keypad test."},
        {TESTID_LIFTUP, ALM_ZARBE_TKV40, "Starting: lift up test."},
        {TESTID_LIFTUP_R, ALM_OSTREL_R, "Starting: lift up test."},
        {TESTID_TILT_SENSOR, ALM_OSTREL_M, "Starting: tilt test."},
        {TESTID_TILT_SENSOR_R, ALM_OSTREL_R, "Starting: tilt test."},
        {TESTID_YAW_SENSOR, ALM_OSTREL_S, "Starting: yaw sensor test."},
        {TESTID_YAW_SENSOR_R, ALM_OSTREL_R, "Starting: yaw sensor test."},
        {TESTID_TACTILE_SENSOR, ALM_OSTREL_R, "Starting: Tactile test"},
        {TESTID_STOP_BUTTON, ALM_ZARBE_TKV70, "Starting: stop button test."},
    };
    makeManager();
    for (const auto &row : rows) {
        mower.type = row.type;
        // Made anew for each row and before the start, so it holds that row's lines only. A second
        // line would fail the comparison with a list of one.
        LogLines log;
        start(row.id);
        EXPECT_EQ(log.lines(), QStringList{QLatin1String(row.line)}) << "id " << row.id;
    }
}

// Positions as the suites' tables give them, counted from 1. The R suite shows the stop
// button test too, although it has no record of its own for the R model.
TEST_F(SensorSuites, TheSuitesShowEachSensorTestAtItsPosition)
{
    struct Placement
    {
        E_TestObjectID id;
        int position;
    };
    // Seven of the eight models below share this list; only the R model uses the other.
    const std::vector<Placement> firstFamily{
        {TESTID_KEYPAD, 13}, {TESTID_STOP_BUTTON, 15}, {TESTID_LIFTUP, 21}, {TESTID_TILT_SENSOR, 22},
        {TESTID_YAW_SENSOR, 23}};
    const std::vector<Placement> rModel{{TESTID_KEYPAD_R, 3},       {TESTID_LIFTUP_R, 9},
                                        {TESTID_TILT_SENSOR_R, 10}, {TESTID_TACTILE_SENSOR, 11},
                                        {TESTID_YAW_SENSOR_R, 16}};
    makeManager();
    for (E_ALM_Type type : {ALM_OSTREL_S, ALM_OSTREL_XK30, ALM_OSTREL_M, ALM_OSTREL_SK50, ALM_OSTREL_MK70,
                            ALM_ZARBE_TKV40, ALM_ZARBE_TKV70, ALM_OSTREL_R}) {
        SCOPED_TRACE(int(type));
        mower.type = type;
        // The type must be set before the press, since the tabs built on the next tick depend on
        // it.
        pressTest();
        tick(); // the manager builds the tabs again
        Test_Suite_Base *suite = manager->SuiteFor(type);
        const QVector<E_TestObjectID> order = suite->OrderTable();
        // The order table gives a test's fixed place, the position map the tabs really shown. The
        // tab is therefore looked up by id and not taken as position minus one.
        const QVector<E_TestObjectID> shown = suite->PositionMap();
        for (const Placement &p : type == ALM_OSTREL_R ? rModel : firstFamily) {
            // value() returns a default instead of reading past the end, so a table that is too
            // short fails the check without a crash.
            EXPECT_EQ(order.value(p.position - 1), p.id) << "position " << p.position;
            const int tab = shown.indexOf(p.id);
            ASSERT_GE(tab, 0) << "id " << p.id;
            Test_Case_Base *test = object(p.id);
            EXPECT_EQ(tabs()->widget(tab), test->GetPage());
            EXPECT_EQ(tabs()->tabText(tab), test->GetTitle());
            EXPECT_FALSE(test->GetTitle().isEmpty());
        }
        // indexOf gives -1 for a missing test, which becomes 0 here and matches neither 6 nor 15.
        EXPECT_EQ(shown.indexOf(TESTID_STOP_BUTTON) + 1, type == ALM_OSTREL_R ? 6 : 15);
        // The same manager serves the next model, so this run is ended first.
        manager->Reset();
    }
}

struct ScriptedSuite
{
    const char *name;
    E_ALM_Type type;
    // The read the lift is timed by: the first-family test reads the lift-detection
    // values as well, which no other test of its suite does.
    uint8_t liftRead;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScriptedSuite. Without it the parameter would be printed as raw bytes.
void PrintTo(const ScriptedSuite &s, std::ostream *os)
{
    *os << s.name;
}

class ScriptedSuiteRun : public MowerBench, public ::testing::WithParamInterface<ScriptedSuite>
{
};

// A whole suite against the simulated mower, the technician's hands on it scripted for
// every sensor test in the suite's order and SPACE struck where a page asks for it.
// The other tests that talk to the mower are stand-ins, passed when they start. The R
// suite passes its stop button test over: no R record exists for it, so it neither
// runs nor writes a nameless failure into the report.
TEST_P(ScriptedSuiteRun, EverySensorTestOfTheSuitePasses)
{
    const ScriptedSuite run = GetParam();
    bench(run.type);
    const bool r = run.type == ALM_OSTREL_R;
    Test_Suite_Base *suite = manager->SuiteFor(run.type);
    for (E_TestObjectID id : suite->OrderTable()) {
        if (!isSensorTest(id) && id != TESTID_PROMPT_CONNECT_MOWER && id != TESTID_CLEAR_ERROR_R
            && !dynamic_cast<Test_Inspection *>(object(id)))
            standIn<Test_Automatic>(id, QStringLiteral("Stand-in %1").arg(int(id)));
    }
    // Each script is tied to the read its test makes, so the hands move with the test's own
    // requests. The scripts are added in suite order: stop button for the first family only,
    // tactile for R only.
    OperatorTimeline hands;
    onEachRead(hands, kKeypad, keyPresses({1, 2, 3, 4, 5, 6}));
    if (!r)
        onEachRead(hands, kStopButton, stopButtonCycles(5));
    onEachRead(hands, run.liftRead, liftAndPutDown());
    onEachRead(hands, kTilt, tiltFourSides());
    if (r)
        onEachRead(hands, kTactile, bumpFourSides());
    sim().runTimeline(hands);

    // The mower is there from the start, but the operator's flag stays false until the connect
    // prompt is seen running.
    mower.connected = true;
    op.connected = false;
    pressTest();
    QVector<E_TestObjectID> sensorsRun;
    int last = -1; // the test seen running on the tick before
    bool turned = false;
    // The limit of 2000 ticks turns a stuck run into a failure at the state check below instead of
    // an endless loop.
    for (int i = 0; i < 2000 && manager->GetState() != TESTMGR_REDO; ++i) {
        tick();
        // Positions count from 1. Anything outside 1 to TestCount has no entry in the position
        // map, and at() must not be called with it.
        const int p = suite->Position();
        if (p < 1 || p > suite->TestCount())
            continue;
        const E_TestObjectID id = suite->PositionMap().at(p - 1);
        Test_Case_Base *test = object(id);
        if (test->GetState() != TEST_RUNNING)
            continue;
        // True only on the first tick that finds this test running, so a sensor test is recorded
        // once however many ticks it takes.
        const bool first = last != id;
        last = id;
        if (id == TESTID_PROMPT_CONNECT_MOWER) {
            op.connected = true;
        } else if (id == TESTID_CLEAR_ERROR_R) {
            op.spacePressed = true;
        } else if (dynamic_cast<Test_Inspection *>(test)) {
            op.passKey = true;
        } else if (!isSensorTest(id)) {
            test->SlotSetTestPassed();
        } else if (first) {
            // The assignment below also clears the flag for tests that do not ask for SPACE, so a
            // press left from an earlier page cannot reach them.
            sensorsRun << id;
            // The pages that begin with "Press SPACE".
            op.spacePressed = id == TESTID_LIFTUP || id == TESTID_TACTILE_SENSOR || id == TESTID_YAW_SENSOR
                || id == TESTID_YAW_SENSOR_R;
        } else if ((id == TESTID_YAW_SENSOR || id == TESTID_YAW_SENSOR_R) && !op.spacePressed && !turned) {
            // Reached once the first SPACE has been taken and its flag is down again. The mower
            // turns by 180 and SPACE is struck a second time. The turned flag prevents another
            // turn on later ticks, and it needs no reset because each suite has one yaw test.
            ASSERT_TRUE(sim().act(QStringLiteral("turn 180")));
            turned = true;
            op.spacePressed = true;
        }
    }
    ASSERT_EQ(manager->GetState(), TESTMGR_REDO);
    // Actions left over would mean that a test ended without making the reads its script was tied
    // to.
    EXPECT_TRUE(scriptDone());
    const QVector<E_TestObjectID> expected =
        r ? QVector<E_TestObjectID>{TESTID_KEYPAD_R, TESTID_LIFTUP_R, TESTID_TILT_SENSOR_R, TESTID_TACTILE_SENSOR,
                                    TESTID_YAW_SENSOR_R}
          : QVector<E_TestObjectID>{TESTID_KEYPAD, TESTID_STOP_BUTTON, TESTID_LIFTUP, TESTID_TILT_SENSOR,
                                    TESTID_YAW_SENSOR};
    EXPECT_EQ(sensorsRun, expected);
    for (E_TestObjectID id : expected)
        EXPECT_EQ(object(id)->GetResult(), RESULT_PASS) << "id " << id;
    const QStringList lines = testLines();
    // Both families use these three names, so each must appear exactly once whichever suite ran.
    for (const char *name : {"Keypad test", "Lift up test", "Tilt test"})
        EXPECT_EQ(lines.filter(QStringLiteral("Name=\"%1\"").arg(QLatin1String(name))).size(), 1) << name;
    EXPECT_EQ(lines.filter(QStringLiteral("Result=\"FAIL\"")), QStringList());
    EXPECT_EQ(lines.filter(QStringLiteral("Name=\"\"")), QStringList());
    // The delta in the report has to match the single turn of 180 made in the loop.
    EXPECT_EQ(lines.filter(QStringLiteral("YawDelta=\"180\"")).size(), 1);
}

// Two models stand for the first family and one for R. The lift script follows kLiftDetection for
// the first two and kLift for R.
INSTANTIATE_TEST_SUITE_P(Suites, ScriptedSuiteRun,
                         ::testing::Values(ScriptedSuite{"OstrelS", ALM_OSTREL_S, kLiftDetection},
                                           ScriptedSuite{"ZarbeTKV70", ALM_ZARBE_TKV70, kLiftDetection},
                                           ScriptedSuite{"OstrelR", ALM_OSTREL_R, kLift}),
                         [](const ::testing::TestParamInfo<ScriptedSuite> &info) {
                             // GoogleTest accepts only letters, digits and underscores in this
                             // suffix, so the names in the table must have no spaces.
                             return std::string(info.param.name);
                         });

// The simulator program a person runs beside the tool: actions typed on its standard
// input, one a line, reach the mower the tool's keypad test reads.
TEST_F(SensorSuites, ActionsTypedIntoTheSimulatorProgramPassTheKeypadTest)
{
    const QString program = QDir(QString::fromLatin1(test_settings::kBinaryDir))
                                .filePath(QStringLiteral("tools/mower-sim/yavo-mower-sim"));
    ASSERT_TRUE(QFileInfo(program).isExecutable()) << program.toStdString();
    QProcess simulator;
    // Keeps error output apart, so that readLine sees only the device path and the answers.
    simulator.setProcessChannelMode(QProcess::SeparateChannels);
    simulator.start(program, {QStringLiteral("--type"), QStringLiteral("1"), QStringLiteral("--no-auth")});
    ASSERT_TRUE(simulator.waitForStarted(kScriptWaitMs));
    // Waits in slices of 100 ms until a whole line is there or kScriptWaitMs has passed. After a
    // time-out the text may be empty or partial, which the callers' startsWith checks turn into a
    // failure.
    auto readLine = [&simulator]() -> QString {
        QElapsedTimer clock;
        clock.start();
        while (!simulator.canReadLine() && clock.elapsed() < kScriptWaitMs)
            simulator.waitForReadyRead(100);
        return QString::fromLocal8Bit(simulator.readLine()).trimmed();
    };
    // The answer comes once the mower has done what the line says.
    auto type = [&](const QString &action) {
        simulator.write((action + QLatin1Char('\n')).toLocal8Bit());
        return readLine();
    };
    // The device path is the first line printed. It must be read before any action is typed, or it
    // would be taken for the first answer.
    const QString device = readLine();
    ASSERT_TRUE(device.startsWith(QStringLiteral("/dev/"))) << device.toStdString();

    Comms comms;
    comms.start();
    ASSERT_TRUE(comms.Open(device));
    // ALM_Commands is given the address of this pointer, so link is declared first and outlives
    // commands.
    I_Comms *link = &comms;
    ALM_Commands commands(&link);
    makeManager(&commands);
    mower.type = ALM_OSTREL_S;
    Test_Case_Base *test = start(TESTID_KEYPAD);
    // The step before each press shows the test the key up, the step after it the key down. Key 6
    // is released after the last step, so the test must already be complete on seeing it pressed.
    for (int key = 1; key <= 6; ++key) {
        step(test);
        EXPECT_TRUE(type(QStringLiteral("key %1 down").arg(key)).startsWith(QStringLiteral("ok: key")));
        step(test);
        EXPECT_TRUE(type(QStringLiteral("key %1 up").arg(key)).startsWith(QStringLiteral("ok: key")));
    }
    EXPECT_EQ(test->GetState(), TEST_COMPLETE);
    EXPECT_EQ(test->GetResult(), RESULT_PASS);
    EXPECT_EQ(resultLines(test), repeated(languages::getString(STRINGID_PASS), 6));
    finish(test);
    EXPECT_EQ(testLines().last(), QStringLiteral("<Test Name=\"Keypad test\" Key1=\"Pass\" Key2=\"Pass\" Key3=\"Pass\" "
                                                 "Key4=\"Pass\" Key5=\"Pass\" Key6=\"Pass\" Result=\"PASS\"/>"));

    // The manager is a fixture member and would outlive commands and link, which are locals here,
    // so it goes first. Then the port is closed, the link's thread is told to stop, and wait()
    // holds until it has ended.
    manager.reset();
    comms.Close();
    comms.Stop();
    comms.wait();
    // The simulator is ended last, after the tool's side of the link has closed.
    simulator.terminate();
    EXPECT_TRUE(simulator.waitForFinished(kScriptWaitMs));
}

} // namespace

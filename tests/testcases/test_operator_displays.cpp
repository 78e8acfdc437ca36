// The buzzer, LED and display tests against the simulated mower: what each SPACE
// does at the mower (read back from its state), the pictures and lines, the verdict
// keys, and the buzzer and LEDs switched off at every way out of a run.

#include "MowerBenchSupport.h"

#include "testcases/Test_SpaceStages.h"
#include "testcases/suites/Test_Suite_Orders.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

using namespace engine_test;
using mowersim::MowerState;

namespace {

// The tests here drive one test object at a time against the simulated mower: they set key flags
// in op, advance with step() or tick(), then read back the mower's state, the page's step lines
// and picture, and the requests the mower received. A bench() call for a model comes before
// select(), and the sound and LCD fixtures make it in SetUp. A key flag has no effect until the
// next step, so every check follows one. The last test runs the whole suite through the manager
// instead, because time-outs, rebuilt tabs and abandoned runs are handled there.
class SoundTest : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_M);
    }
};

TEST_F(SoundTest, TheBuzzerSoundsWhileSpaceIsHeldThenTheKeysDecide)
{
    struct Row
    {
        const char *name;
        bool pass, fail;
        // The third row strikes both keys before the same step, and FAIL must win over PASS.
        E_Test_Result result;
    } rows[] = {{"P", true, false, RESULT_PASS}, {"F", false, true, RESULT_FAIL}, {"P and F", true, true, RESULT_FAIL}};
    for (const Row &row : rows) {
        Test_Case_Base *test = select(TESTID_SOUND);
        test->StartTest();
        EXPECT_EQ(stepLines(test),
                  QStringList({"1. Press SPACE bar.", "2. Listen.", "3. Select (\u221a)PASS or (X)FAIL."}));
        // The PASS button is usable from the start here, unlike in the LED and LCD tests, where it
        // stays disabled until the last pattern has been shown.
        EXPECT_TRUE(test->PassButton()->isEnabled());
        op.spacePressed = true;
        step(test);
        EXPECT_TRUE(sim().state().buzzerOn) << row.name;
        EXPECT_TRUE(op.busy);
        // A verdict struck while the buzzer sounds waits for SPACE to be let go.
        op.passKey = row.pass;
        op.failKey = row.fail;
        step(test);
        EXPECT_EQ(test->GetState(), TEST_RUNNING) << row.name;
        // Release and verdict take two steps: the first step after the release silences the
        // buzzer, and the second acts on the key that has been pending since before it.
        op.spaceReleased = true;
        step(test);
        EXPECT_FALSE(sim().state().buzzerOn) << row.name;
        step(test);
        EXPECT_EQ(test->GetState(), TEST_COMPLETE) << row.name;
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(test->FinishTest(), row.result) << row.name;
    }
    // The earliest buzzer request must be the switch-on. Had the start of the test sent a
    // switch-off, that payload would come first and this would fail.
    EXPECT_EQ(payloadsOf(0x09, 0x0B).first(), QByteArray::fromHex("0001"));
}

TEST_F(SoundTest, ThePassButtonBeforeSpaceEndsItWithoutASound)
{
    Test_Case_Base *test = select(TESTID_SOUND);
    test->StartTest();
    test->PassButton()->click();
    EXPECT_EQ(runToEnd(test), RESULT_PASS);
    // Only the switch-on payload is ruled out, so a switch-off sent while finishing is still
    // allowed.
    EXPECT_FALSE(payloadsOf(0x09, 0x0B).contains(QByteArray::fromHex("0001")));
    EXPECT_EQ(testLines(), QStringList{line("Sound test", "PASS")});
}

// There is no SetUp with a model, because the test itself benches two mower families in turn.
class LedTest : public MowerBench
{
};

TEST_F(LedTest, EachSpaceSetsTheNextPatternWithItsPictureThenTheKeysDecide)
{
    struct Family
    {
        E_ALM_Type type;
        const char *folder;
        const char *prefix;
    } families[] = {{ALM_OSTREL_S, ":/test_images/images/", "KAVRO_OSTREL_TEST_LEDS_"},
                    {ALM_ZARBE_TKV40, "://images/Zarbe Images/", "PELIX_ZARBE_TEST_LEDS_"}};
    struct Stage
    {
        quint8 red, green;
        const char *picture;
        // The step lines that this SPACE adds below those already listed. The last row adds one
        // line, as no further SPACE follows it.
        QStringList lines;
    } stages[] = {{1, 0, "RED_ON", {"3. Verify red LED is on.", "4. Press SPACE bar."}},
                  {0, 1, "GREEN_ON", {"5. Verify green LED is on.", "6. Press SPACE bar."}},
                  {1, 1, "BOTH_ON", {"7. Verify both LEDs are on.", "8. Press SPACE bar."}},
                  {0, 0, "BOTH_OFF", {"9. Select (\u221a)PASS or (X)FAIL."}}};
    for (const Family &family : families) {
        bench(family.type);
        // Builds the full resource path for the family of the current round, so the same pattern
        // names serve both picture sets.
        auto ledPicture = [&family](const char *name) {
            return picture(QString::fromLatin1(family.folder) + QString::fromLatin1(family.prefix)
                           + QString::fromLatin1(name) + QStringLiteral(".png"));
        };
        // Both LEDs are lit beforehand so that finding them dark after StartTest() proves the
        // start switched them off.
        setMower([](MowerState &s) {
            s.ledRed = 1;
            s.ledGreen = 1;
        });
        Test_Case_Base *test = select(TESTID_LEDS);
        test->StartTest();
        EXPECT_EQ(sim().state().ledRed + sim().state().ledGreen, 0) << "both off at the start";
        EXPECT_EQ(shownPicture(test), ledPicture("BOTH_OFF"));
        EXPECT_EQ(stepLines(test), QStringList({"1. Verify both LEDs are off.", "2. Press SPACE bar."}));
        // The expected text grows with the pane and is never reset: 2 lines at the start, then 4,
        // 6, 8 and finally 9.
        QStringList listed = stepLines(test);
        // P struck early stays pending until all four patterns were shown.
        op.passKey = true;
        for (const Stage &stage : stages) {
            EXPECT_FALSE(test->PassButton()->isEnabled());
            // A step without SPACE while P is already pending: neither the pattern nor the verdict
            // may move, which also shows that the previous SPACE was used up.
            step(test);
            EXPECT_EQ(stepLines(test), listed) << "nothing happens without SPACE";
            op.spacePressed = true;
            step(test);
            EXPECT_EQ(sim().state().ledRed, stage.red) << stage.picture;
            EXPECT_EQ(sim().state().ledGreen, stage.green) << stage.picture;
            EXPECT_EQ(shownPicture(test), ledPicture(stage.picture)) << stage.picture;
            listed << stage.lines;
            EXPECT_EQ(stepLines(test), listed);
            EXPECT_TRUE(op.busy);
        }
        // The step that shows the last pattern does not take the pending P as well; the verdict
        // falls on the next one.
        EXPECT_EQ(test->GetState(), TEST_RUNNING);
        step(test);
        EXPECT_EQ(test->GetState(), TEST_COMPLETE);
        EXPECT_TRUE(test->PassButton()->isEnabled());
        EXPECT_FALSE(op.busy);
        EXPECT_EQ(test->FinishTest(), RESULT_PASS);
        // The same six is expected for the second family, so the count has to start over between
        // the two rounds.
        EXPECT_EQ(sim().requestCount(0x09, 0x16), 6) << "start, four patterns, finish";
    }
}

class LcdTest : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_R);
    }
};

TEST_F(LcdTest, EachSpaceDrawsTheNextPatternThenTheKeysDecideAndARerunListsOnce)
{
    // Each row gives the pattern number the mower must hold after that SPACE, the picture's base
    // name and the two lines added. The last row returns to pattern 0 and to the picture shown at
    // the start.
    const struct
    {
        int pattern;
        const char *picture;
        const char *verify;
        const char *next;
    } stages[] = {{1, "test_lcd_black_box", "2. Verify screen has a black box.", "3. Press SPACE."},
                  {2, "test_lcd_white_box", "4. Verify screen has a white box.", "5. Press SPACE."},
                  {3, "test_lcd_chessboard", "6. Verify screen has a chess board.", "7. Press SPACE."},
                  {4, "test_lcd_chessboard_invert", "8. Verify screen has a chess board.", "9. Press SPACE."},
                  {5, "test_lcd_lines", "10. Verify screen has lines.", "11. Press SPACE."},
                  {6, "test_lcd_lines_invert", "12. Verify screen has lines.", "13. Press SPACE."},
                  {0, "test_lcd", "14. Verify screen is clear.", "15. Select PASS or FAIL."}};
    Test_Case_Base *test = select(TESTID_LCD);
    EXPECT_EQ(test->GetTitle(), QStringLiteral("LCD test"));
    // The same test object runs twice, so anything left from the failed run would show up in the
    // second.
    for (E_Test_Result verdict : {RESULT_FAIL, RESULT_PASS}) {
        // Building the page again empties the step list; without it the second run would add to
        // the 15 lines of the first (1 at the start and 2 for each of 7 patterns).
        test->BuildPage();
        test->StartTest();
        EXPECT_EQ(shownPicture(test), picture(QStringLiteral(":/test_images/images/test_lcd.png")));
        QStringList listed{QStringLiteral("1. Press SPACE to begin.")};
        EXPECT_EQ(stepLines(test), listed) << "the pane starts afresh at every run";
        for (const auto &stage : stages) {
            EXPECT_FALSE(test->PassButton()->isEnabled());
            op.spacePressed = true;
            step(test);
            EXPECT_EQ(sim().state().lcdPattern, stage.pattern);
            EXPECT_EQ(shownPicture(test),
                      picture(QStringLiteral(":/test_images/images/%1.png").arg(QString::fromLatin1(stage.picture))));
            listed << QString::fromLatin1(stage.verify) << QString::fromLatin1(stage.next);
            EXPECT_EQ(stepLines(test), listed);
        }
        // The step that draws the last pattern must itself enable the button, with no further step
        // in between.
        EXPECT_TRUE(test->PassButton()->isEnabled());
        (verdict == RESULT_PASS ? op.passKey : op.failKey) = true;
        EXPECT_EQ(runToEnd(test), verdict);
        EXPECT_EQ(sim().state().lcdPattern, 0) << "the last pattern is the clear screen";
    }
    // A re-run adds its own report line and leaves the earlier FAIL in place.
    EXPECT_EQ(testLines(), QStringList({line("LCD test", "FAIL"), line("LCD test", "PASS")}));
}

// Every way out of a run that has the buzzer sounding or an LED lit leaves both off:
// the verdict button, the time-out, the tabs built again, and the window leaving the
// tests (closing, End, another operation) while the mower is still connected. (The
// LED test's buttons wait for the last pattern, both LEDs off.) The test runs at its
// place in the S suite, the other mower tests stood in for.
TEST_F(MowerBench, BuzzerAndLedsAreOffAtEveryWayOut)
{
    enum class Way { PassButton, TimeOut, TabsBuiltAgain, LeftByTheWindow };
    struct Row
    {
        const char *name;
        E_TestObjectID id;
        Way way;
    } rows[] = {
        {"buzzer, PASS clicked", TESTID_SOUND, Way::PassButton},
        {"buzzer, time-out", TESTID_SOUND, Way::TimeOut},
        {"buzzer, tabs built again", TESTID_SOUND, Way::TabsBuiltAgain},
        {"buzzer, window leaves the tests", TESTID_SOUND, Way::LeftByTheWindow},
        {"LEDs, time-out", TESTID_LEDS, Way::TimeOut},
        {"LEDs, tabs built again", TESTID_LEDS, Way::TabsBuiltAgain},
        {"LEDs, window leaves the tests", TESTID_LEDS, Way::LeftByTheWindow},
    };
    bench(ALM_OSTREL_S);
    auto anythingOn = [this] {
        // One copy of the state, so the three fields are judged at the same moment.
        const MowerState s = sim().state();
        return s.buzzerOn || s.ledRed != 0 || s.ledGreen != 0;
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        makeManager(&mowerSim->commands); // the real test objects again
        for (E_TestObjectID id : test_suite_orders::FirstFamily()) {
            if (id != row.id && id != TESTID_PROMPT_CONNECT_MOWER && !dynamic_cast<Test_Inspection *>(object(id)))
                standIn<Test_Automatic>(id, QStringLiteral("Stand-in"));
        }
        pressTest();
        tick(); // the manager's build
        Test_Case_Base *test = object(row.id);
        TestRecord record;
        test_cases::SelectRecord(row.id, mower.type, &record);
        // Two seconds let the time-out row end quickly, while 60 keep the other rows from timing
        // out before their own way out is tried.
        record.allocatedTime = row.way == Way::TimeOut ? 2 : 60;
        test->ApplyRecord(&record);
        ASSERT_TRUE(tickUntil([&] {
            for (E_TestObjectID id : test_suite_orders::FirstFamily()) {
                Test_Case_Base *other = object(id);
                if (id == row.id || other->GetState() != TEST_RUNNING)
                    continue;
                if (dynamic_cast<Test_Inspection *>(other))
                    op.passKey = true;
                else if (id != TESTID_PROMPT_CONNECT_MOWER)
                    other->SlotSetTestPassed();
            }
            return test->GetState() == TEST_RUNNING;
        }));
        // SPACE: the buzzer sounds, the red LED lights.
        op.spacePressed = true;
        tick();
        // Without this the final check would prove nothing, since a mower that never had anything
        // switched on would satisfy it too.
        ASSERT_TRUE(anythingOn());

        switch (row.way) {
        case Way::PassButton:
            test->PassButton()->click();
            tick(); // the finish
            break;
        case Way::TimeOut:
            // The allotted time runs on the real clock, so each round sleeps for one tick and lets
            // Qt deliver its events.
            ASSERT_TRUE(tickUntil([&] {
                QThread::msleep(kTickMs);
                QCoreApplication::processEvents();
                return test->GetState() == TEST_IDLE;
            }));
            EXPECT_EQ(test->GetResult(), RESULT_FAIL);
            break;
        case Way::TabsBuiltAgain:
            pressTest();
            // Checked without a tick in between: pressing Test again must itself stop the running
            // test.
            EXPECT_EQ(test->GetState(), TEST_IDLE);
            break;
        case Way::LeftByTheWindow:
            // The first abandon happens with the link down and must leave the mower as it is. The
            // second, once connected again, must still switch everything off, so the first may not
            // count the job as done.
            op.connected = false;
            manager->AbandonCurrentTest();
            EXPECT_TRUE(anythingOn()) << "nothing is sent over a link that is gone";
            op.connected = true;
            manager->AbandonCurrentTest();
            break;
        }
        EXPECT_FALSE(anythingOn());
        // A P key left over from passing an inspection, or a busy flag, would otherwise carry into
        // the next row's run.
        op.ClearKeys();
        op.ClearBusy();
    }
}

} // namespace

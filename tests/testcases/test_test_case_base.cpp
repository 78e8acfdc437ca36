// The test case base and its three kinds: the time-out rule, the decision on the
// tick on which the time runs out, the hour-glass, the verdict and the report line.

#include "EngineTestSupport.h"

#include "config/fileManager.h"
#include "server/ServiceReport.h"
#include "support/ReportLines.h"

#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace engine_test;

namespace {

// Drives the test case base through probes of its automatic, interactive and inspection kinds
// without waiting for real seconds: a body calls IncrementElapsedTime for each second and StepTest
// for each tick, so it chooses exactly which tick finds the time used up. A probe goes through
// SelectVariant, BuildPage and StartTest, in that order, before it is stepped, and FinishTest
// closes the run. The fake operator supplies the keys and records whether the keyboard is held.
// The last test writes report lines to a file and reads them back.
struct AllottedCase
{
    // 0 ends the test on its first tick, 1 means no limit, and from 2 up the value is a number of
    // seconds to count down.
    qint32 allotted;
    const char *afterStart;   // time-remaining text right after StartTest
    bool clockRuns;
    int secondsToTimeOut;     // -1: never times out
};

// Joins the shared fixture to a parameter, so the body can use ui and op as well as GetParam.
class AllottedTime : public EngineTest, public ::testing::WithParamInterface<AllottedCase>
{
};

TEST_P(AllottedTime, TimesOutExactlyWhenTheAllottedSecondsHavePassed)
{
    const AllottedCase c = GetParam();
    Probe<Test_Automatic> test(&ui, &op, makeRecord(QStringLiteral("Timed"), c.allotted));
    test.SelectVariant(MowerInfo());
    test.BuildPage();
    test.StartTest();
    EXPECT_EQ(test.TimeRemainingLabel()->text(), QString::fromLatin1(c.afterStart));
    EXPECT_EQ(test.IsClockRunning(), c.clockRuns);
    EXPECT_EQ(ui.m_LineEditStatus->text(), QStringLiteral("Timed"));

    // A row that never times out gets 100 ticks instead. Its clock is off, so no seconds are added
    // during them.
    const int seconds = c.secondsToTimeOut < 0 ? 100 : c.secondsToTimeOut;
    for (int s = 0; s < seconds; ++s) {
        test.StepTest();
        ASSERT_EQ(test.GetState(), TEST_RUNNING) << "timed out early, after " << s << " s";
        // The step shows the time left before the loop adds the next second, so with 2 allotted
        // the label reads 2s, then 1s. No 0s appears, because the tick that finds no time left
        // clears the label.
        if (c.allotted >= 2)
            EXPECT_EQ(test.TimeRemainingLabel()->text(), QStringLiteral("%1s").arg(c.allotted - s));
        else
            EXPECT_EQ(test.TimeRemainingLabel()->text(), QStringLiteral("N/A"));
        // The one-second timer, where it runs.
        if (test.IsClockRunning())
            test.IncrementElapsedTime();
    }
    // For a timed row all allotted seconds are now counted, so this tick has to decide. With 0
    // allotted the loop body never ran and this is the very first tick.
    test.StepTest();
    if (c.secondsToTimeOut < 0) {
        EXPECT_EQ(test.GetState(), TEST_RUNNING);
    } else {
        EXPECT_EQ(test.GetState(), TEST_COMPLETE);
        EXPECT_EQ(test.GetResult(), RESULT_FAIL);
        EXPECT_TRUE(test.TimeRemainingLabel()->text().isEmpty());
    }
}

// The rule changes at 0, 1 and 2, so each has its own row; 55 is an ordinary long limit.
INSTANTIATE_TEST_SUITE_P(Seconds, AllottedTime,
                         ::testing::Values(AllottedCase{0, "N/A", false, 0},
                                           AllottedCase{1, "N/A", false, -1},
                                           AllottedCase{2, "2s", true, 2},
                                           AllottedCase{55, "55s", true, 55}));

// A resume sets the elapsed seconds back to zero instead of carrying on from the pause: 7 of 10
// seconds are used, and afterwards all 10 are available again.
TEST_F(EngineTest, ResumeGivesTheFullAllottedTimeAgainButNoLimitToAnUntimedTest)
{
    Probe<Test_Interactive> timed(&ui, &op, makeRecord(QStringLiteral("Timed"), 10));
    Probe<Test_Interactive> untimed(&ui, &op, makeRecord(QStringLiteral("Untimed"), 1));
    for (auto *test : std::initializer_list<Test_Case_Base *>{&timed, &untimed}) {
        test->SelectVariant(MowerInfo());
        test->BuildPage();
        test->StartTest();
    }
    for (int s = 0; s < 7; ++s)
        timed.IncrementElapsedTime();
    timed.PauseTest();
    EXPECT_FALSE(timed.IsClockRunning());
    timed.ResumeTest();
    EXPECT_TRUE(timed.IsClockRunning());
    EXPECT_EQ(timed.GetElapsedSeconds(), 0u);

    // An allotted time of 1 means no limit: a resume must not start a clock that
    // would end the test a second later.
    untimed.PauseTest();
    untimed.ResumeTest();
    EXPECT_FALSE(untimed.IsClockRunning());
    for (int i = 0; i < 5; ++i)
        untimed.StepTest();
    EXPECT_EQ(untimed.GetState(), TEST_RUNNING);
}

// With 2 seconds allotted and 2 counted, the next StepTest finds both the time used up and the
// pass key down. The key has to win over the time-out.
TEST_F(EngineTest, APassKeyOnTheTimeOutTickPassesAnInspection)
{
    Probe<Test_Inspection> test(&ui, &op, makeRecord(QStringLiteral("Look"), 2));
    test.SelectVariant(MowerInfo());
    test.BuildPage();
    test.StartTest();
    test.IncrementElapsedTime();
    test.IncrementElapsedTime();
    op.passKey = true;
    test.StepTest();
    EXPECT_EQ(test.GetState(), TEST_COMPLETE);
    EXPECT_EQ(test.GetResult(), RESULT_PASS);
    EXPECT_FALSE(op.grabbed) << "a key decision gives the keyboard back";
}

// Plays the same time-out tick for a kind whose own step decides a pass before the base step runs,
// and returns the verdict that is left.
template <class Kind>
E_Test_Result passDecidedOnTimeOutTick(Ui::MainWindow *form, FakeOperator *op)
{
    Probe<Kind> test(form, op, makeRecord(QStringLiteral("Measure"), 2));
    test.SelectVariant(MowerInfo());
    test.BuildPage();
    test.StartTest();
    test.IncrementElapsedTime();
    test.IncrementElapsedTime();
    test.passInOwnStep = true;
    test.StepTest();
    EXPECT_EQ(test.GetState(), TEST_COMPLETE);
    return test.GetResult();
}

// The time-out verdict of the base step replaces the earlier pass, the opposite of what a pass key
// does for an inspection. A pass measured on the very last tick therefore counts as a fail.
TEST_F(EngineTest, APassDecidedBeforeTheBaseStepOnTheTimeOutTickFails)
{
    EXPECT_EQ(passDecidedOnTimeOutTick<Test_Automatic>(&ui, &op), RESULT_FAIL);
    EXPECT_EQ(passDecidedOnTimeOutTick<Test_Interactive>(&ui, &op), RESULT_FAIL);
}

// With both keys down the pass is handled first and the fail after it, so the fail is the verdict
// that stays. An automatic test given the same keys keeps running.
TEST_F(EngineTest, InspectionTakesPassBeforeFailAndOtherKindsIgnoreTheKeys)
{
    Probe<Test_Inspection> inspection(&ui, &op, makeRecord(QStringLiteral("Look"), 30));
    inspection.SelectVariant(MowerInfo());
    inspection.BuildPage();
    inspection.StartTest();
    op.passKey = op.failKey = true;
    inspection.StepTest();
    EXPECT_EQ(inspection.GetResult(), RESULT_FAIL);
    // Copies of a QPixmap share one cache key, so equal keys show that the label holds the fail
    // picture itself, not just one that looks like it.
    EXPECT_EQ(inspection.ResultIcon()->pixmap(Qt::ReturnByValue).cacheKey(),
              inspection.FailPicture().cacheKey());

    Probe<Test_Automatic> automatic(&ui, &op, makeRecord(QStringLiteral("Measure"), 30));
    automatic.SelectVariant(MowerInfo());
    automatic.BuildPage();
    automatic.StartTest();
    // The page need not be on screen for this check: isVisibleTo asks whether the button would
    // show once its page does, where isVisible would also depend on the window.
    EXPECT_FALSE(automatic.PassButton()->isVisibleTo(automatic.GetPage()));
    EXPECT_FALSE(automatic.FailButton()->isEnabled());
    op.passKey = op.failKey = true;
    automatic.StepTest();
    EXPECT_EQ(automatic.GetState(), TEST_RUNNING);
}

// StartTest takes the keyboard. FinishTest gives it back for an automatic test, while an
// inspection gives it back with a key decision, so one decided by a click still holds it after
// FinishTest.
TEST_F(EngineTest, KeyboardIsTakenAtStartAndGivenBackByKind)
{
    Probe<Test_Automatic> automatic(&ui, &op, makeRecord(QStringLiteral("A"), 30));
    automatic.SelectVariant(MowerInfo());
    automatic.BuildPage();
    automatic.StartTest();
    EXPECT_TRUE(op.grabbed);
    automatic.SlotSetTestPassed();
    automatic.FinishTest();
    EXPECT_FALSE(op.grabbed);

    // An inspection decided with the mouse keeps the keyboard after its dialog.
    Probe<Test_Inspection> inspection(&ui, &op, makeRecord(QStringLiteral("N"), 30));
    inspection.SelectVariant(MowerInfo());
    inspection.BuildPage();
    inspection.StartTest();
    EXPECT_TRUE(inspection.PassButton()->isEnabled());
    inspection.PassButton()->click();
    EXPECT_EQ(inspection.GetResult(), RESULT_PASS);
    inspection.FinishTest();
    EXPECT_TRUE(op.grabbed);
    EXPECT_FALSE(inspection.PassButton()->isEnabled());
}

// The picture and its tick count are shared between tests. The first test's 6 ticks end 2 ticks
// past the change on the 4th, so the second test's 2nd tick is the 8th and turns the glass again.
// A count kept per test would wait for the second test's own 4th tick.
TEST_F(EngineTest, HourGlassTurnsEveryFourthTickAndCarriesOnIntoTheNextTest)
{
    Probe<Test_Automatic> first(&ui, &op, makeRecord(QStringLiteral("First"), 30));
    Probe<Test_Automatic> second(&ui, &op, makeRecord(QStringLiteral("Second"), 30));
    // Both tests are started before the first tick, so no start falls between the two runs of
    // ticks.
    for (auto *test : {&first, &second}) {
        test->SelectVariant(MowerInfo());
        test->BuildPage();
        test->StartTest();
        test->SetHourGlass(true);
    }
    window.show();
    std::vector<int> indices;
    for (int tick = 0; tick < 6; ++tick) {
        first.StepTest();
        indices.push_back(Test_Case_Base::HourGlassPictureIndex());
    }
    EXPECT_TRUE(first.HourGlassLabel()->isVisibleTo(first.GetPage()));
    for (int tick = 0; tick < 6; ++tick) {
        second.StepTest();
        indices.push_back(Test_Case_Base::HourGlassPictureIndex());
    }
    // Changes on the 4th, 8th and 12th waiting tick, whichever test is waiting.
    EXPECT_EQ(indices, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3}));

    second.SetHourGlass(false);
    second.StepTest();
    EXPECT_FALSE(second.HourGlassLabel()->isVisibleTo(second.GetPage()));
}

TEST_F(EngineTest, BuildingAPageAgainLaysEachWidgetOutOnce)
{
    Probe<Test_Inspection> test(&ui, &op, makeRecord(QStringLiteral("N"), 30));
    test.SelectVariant(MowerInfo());
    test.BuildPage();
    // Counted after the first build, as the measure for the second. The layout count shows a
    // widget laid out twice; the children count also shows one created again and left outside the
    // layout.
    const int items = test.GetPage()->layout()->count();
    const int children = test.GetPage()->children().size();
    test.StartTest();
    test.BuildPage();
    EXPECT_EQ(test.GetState(), TEST_IDLE) << "a build resets a running test";
    EXPECT_EQ(test.GetPage()->layout()->count(), items);
    EXPECT_EQ(test.GetPage()->children().size(), children);
    EXPECT_TRUE(test.PassButton()->isVisibleTo(test.GetPage()));
}

TEST_F(EngineTest, ATestOutlivesTheTabWidgetThatOwnedItsPage)
{
    Probe<Test_Inspection> test(&ui, &op, makeRecord(QStringLiteral("N"), 30));
    {
        // addTab makes the page a child of this tab widget, so leaving the block destroys the page
        // along with it. The test must still start, take a key and decide.
        QTabWidget gone;
        gone.addTab(test.GetPage(), QStringLiteral("N"));
        test.SelectVariant(MowerInfo());
        test.BuildPage();
    }
    test.StartTest();
    op.passKey = true;
    test.StepTest();
    EXPECT_EQ(test.GetResult(), RESULT_PASS);
    // GetPage has to return a live page here although the first one is gone. The build that
    // follows adds no tab of its own, so the count stays at one.
    tabs()->addTab(test.GetPage(), test.GetTitle());
    test.BuildPage();
    EXPECT_EQ(tabs()->count(), 1);
}

// A finish without a verdict still returns the test to idle but presents nothing. The second run
// starts from there without another BuildPage, and its pass is the single verdict presented over
// both runs.
TEST_F(EngineTest, FinishShowsAVerdictOnlyForATestThatGivesOne)
{
    Probe<Test_Interactive> test(&ui, &op, makeRecord(QStringLiteral("I"), 30));
    test.SelectVariant(MowerInfo());
    test.BuildPage();

    test.StartTest();
    test.SetNoResult();
    EXPECT_EQ(test.FinishTest(), RESULT_NONE);
    EXPECT_TRUE(presented.empty());
    EXPECT_TRUE(test.PassButton()->isEnabled()) << "no verdict: the buttons stay as they are";
    EXPECT_EQ(test.GetState(), TEST_IDLE);

    test.StartTest();
    EXPECT_TRUE(test.IsClockRunning());
    test.SlotSetTestPassed();
    EXPECT_EQ(test.FinishTest(), RESULT_PASS);
    EXPECT_FALSE(test.IsClockRunning());
    EXPECT_EQ(test.GetElapsedSeconds(), 0u);
    EXPECT_EQ(presented, (std::vector<E_Test_Result>{RESULT_PASS}));
}

// Applying the record keeps the string ID as the untranslated title and looks it up for the shown
// one. A step text that is not in the tables comes through unchanged.
TEST_F(EngineTest, ApplyRecordTranslatesButKeepsTheUntranslatedTitleForTheReport)
{
    TestRecord record = makeRecord(QStringLiteral("STRINGID_RESULTS"), 30);
    record.steps = QStringList{QStringLiteral("STRINGID_PROGRESS"), QStringLiteral("not in the tables")};
    Probe<Test_Automatic> test(&ui, &op, record);
    EXPECT_TRUE(test.GetUntranslatedTitle().isEmpty()) << "nothing is applied at construction";
    // A null record is ignored, so the title stays the raw ID given at construction.
    test.ApplyRecord(nullptr);
    EXPECT_EQ(test.GetTitle(), QStringLiteral("STRINGID_RESULTS"));
    test.ApplyRecord(&record);
    EXPECT_EQ(test.GetUntranslatedTitle(), QStringLiteral("STRINGID_RESULTS"));
    EXPECT_EQ(test.GetTitle(), QStringLiteral("Results"));
    EXPECT_EQ(test.GetSteps(), (QStringList{QStringLiteral("Progress"), QStringLiteral("not in the tables")}));
}

class ReportLine : public EngineTest
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no body works with a report
    // that was not created.
    void SetUp() override
    {
        EngineTest::SetUp();
        fileManager::init();
        ASSERT_TRUE(report.Create(QStringLiteral("912600325"), QStringLiteral("UK"), QStringLiteral("D")));
    }

    // Closes the report before reading it and then deletes the file, so call it once, after the
    // last line is written. The open check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    QStringList testLines()
    {
        report.Close();
        EXPECT_TRUE(QFile(report.filePath()).open(QIODevice::ReadOnly));
        const QStringList lines = reportLines(report.filePath());
        QFile::remove(report.filePath());
        return lines;
    }

    ServiceReport report;
};

// The name is an XML attribute, so ampersand, quotes and angle brackets become entities. A test
// with no result is written as FAIL, just like a failed one.
TEST_F(ReportLine, CarriesTheEnglishTitleEscapedAndPassOnlyForAPass)
{
    Probe<Test_Automatic> test(&ui, &op, makeRecord(QStringLiteral("Cut & \"dry\" <test>"), 30));
    test.WriteReportLine(&report); // before any record: empty name, fresh result FAIL
    test.SelectVariant(MowerInfo());
    test.SlotSetTestPassed();
    test.WriteReportLine(&report);
    test.SetNoResult();
    test.WriteReportLine(&report);
    // A null report is accepted and adds no line, so the list below still has three.
    test.WriteReportLine(nullptr);
    EXPECT_EQ(testLines(),
              (QStringList{QStringLiteral("<Test Name=\"\" Result=\"FAIL\"/>"),
                           QStringLiteral("<Test Name=\"Cut &amp; &quot;dry&quot; &lt;test&gt;\" Result=\"PASS\"/>"),
                           QStringLiteral("<Test Name=\"Cut &amp; &quot;dry&quot; &lt;test&gt;\" Result=\"FAIL\"/>")}));
}

} // namespace

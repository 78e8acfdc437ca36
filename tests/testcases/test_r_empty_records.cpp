// The tests the R suite runs from the empty default record (no R record serves
// them): what each shows and reports, and that none of them does the unsafe or wrong
// thing the empty record would otherwise make it do.

#include "MowerBenchSupport.h"

#include "testcases/variants/TestPictures.h"
#include "support/PicturePixels.h"

#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

using namespace engine_test;
using mowersim::MowerState;

namespace {

class REmptyRecord : public MowerBench
{
protected:
    void SetUp() override
    {
        MowerBench::SetUp();
        bench(ALM_OSTREL_R);
    }
};

// The empty title on the page and in the status line, the question mark, one empty
// step line; five seconds to run, except the connect prompt, which must wait for
// the link however long that takes.
TEST_F(REmptyRecord, EachShowsTheEmptyRecord)
{
    struct Row
    {
        E_TestObjectID id;
        const char *remaining;
    } rows[] = {{TESTID_PROMPT_CONNECT_MOWER, "N/A"},
                {TESTID_SOUND, "5s"},
                {TESTID_PERIMETER_WIRE, "5s"},
                {TESTID_CONNECT_R, "5s"}};
    const QImage questionMark = pixelsOf(QString::fromLatin1(test_pictures::kQuestionMark));
    op.connected = false;
    for (const Row &row : rows) {
        Test_Case_Base *test = select(row.id);
        test->StartTest();
        EXPECT_TRUE(test->GetTitle().isEmpty()) << row.id;
        EXPECT_TRUE(ui.m_LineEditStatus->text().isEmpty()) << row.id;
        EXPECT_EQ(pixelsOf(test->MainPictureLabel()->pixmap(Qt::ReturnByValue)), questionMark) << row.id;
        EXPECT_TRUE(test->StepsPane()->toPlainText().isEmpty()) << row.id;
        EXPECT_EQ(test->TimeRemainingLabel()->text(), QString::fromLatin1(row.remaining)) << row.id;
    }
}

// With the empty record's five seconds the prompt would fail after five seconds and
// the R suite would run its self test without a link.
TEST_F(REmptyRecord, TheConnectPromptWaitsForTheLinkWithoutATimeLimit)
{
    op.connected = false;
    Test_Case_Base *prompt = select(TESTID_PROMPT_CONNECT_MOWER);
    prompt->StartTest();
    EXPECT_FALSE(prompt->IsClockRunning());
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 6000) {
        step(prompt);
        QThread::msleep(50);
    }
    EXPECT_EQ(prompt->GetState(), TEST_RUNNING);
    // A lost and found link does not start a clock either.
    prompt->PauseTest();
    prompt->ResumeTest();
    EXPECT_FALSE(prompt->IsClockRunning());
    op.connected = true;
    EXPECT_EQ(runToEnd(prompt), RESULT_NONE);
    EXPECT_TRUE(presented.empty());
    EXPECT_TRUE(testLines().isEmpty());
}

TEST_F(REmptyRecord, TheSoundTestRunsFromSpaceToVerdictAndReportsAnEmptyName)
{
    Test_Case_Base *test = select(TESTID_SOUND);
    test->StartTest();
    op.spacePressed = true;
    step(test);
    EXPECT_TRUE(sim().state().buzzerOn);
    op.spaceReleased = true;
    step(test);
    EXPECT_FALSE(sim().state().buzzerOn);
    op.passKey = true;
    EXPECT_EQ(runToEnd(test), RESULT_PASS);

    // No verdict within the five seconds: FAIL, and the buzzer off.
    test->BuildPage();
    test->StartTest();
    op.spacePressed = true;
    EXPECT_EQ(runToEnd(test), RESULT_FAIL);
    EXPECT_FALSE(sim().state().buzzerOn);
    EXPECT_EQ(testLines(), QStringList({line(QString(), "PASS"), line(QString(), "FAIL")}));
}

// The empty record gives no settling time: the coils are read on the tick after each
// switch, which a mower whose coils follow at once passes.
TEST_F(REmptyRecord, ThePerimeterWireTestReadsTheCoilsOnTheTickAfterEachSwitch)
{
    setMower([](MowerState &s) { s.coilSettleMs = 0; });
    Test_Case_Base *test = select(TESTID_PERIMETER_WIRE);
    test->StartTest();
    op.spacePressed = true;
    EXPECT_EQ(runToEnd(test), RESULT_PASS);
    EXPECT_EQ(sim().requestCount(0x07, 0x08), 2);
    EXPECT_FALSE(sim().state().perimeterSignalOn);
    EXPECT_EQ(testLines(), QStringList{line(QString(), "PASS")});
}

} // namespace

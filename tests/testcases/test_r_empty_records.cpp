// The tests of the R suite that no R record serves: the empty default record they
// show, the connect prompt that still runs from it, and the others, which the suite
// passes over rather than report a check nobody made.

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

// The R suite passes over the tests that hold the empty record: none of them starts,
// none writes its nameless line into the report, the Results page lists none, and a
// tab picked after the run starts none either. The others stand in and pass at once.
TEST_F(REmptyRecord, TheRSuitePassesThemOverInItsRunAndItsReruns)
{
    const QVector<E_TestObjectID> emptyRecords{TESTID_SOUND, TESTID_STOP_BUTTON, TESTID_PERIMETER_WIRE};
    Test_Suite_Base *suite = manager->SuiteFor(ALM_OSTREL_R);
    QList<Probe<Test_Automatic> *> probes;
    QStringList names;
    for (E_TestObjectID id : suite->OrderTable()) {
        if (id == TESTID_PROMPT_CONNECT_MOWER || emptyRecords.contains(id))
            continue;
        names << QStringLiteral("Stand-in %1").arg(int(id));
        probes << standIn<Test_Automatic>(id, names.last());
    }
    mower.connected = true;
    op.connected = true;
    pressTest();
    auto decideRunning = [&] {
        for (Probe<Test_Automatic> *probe : probes) {
            if (probe->GetState() == TEST_RUNNING)
                probe->SlotSetTestPassed();
        }
    };
    auto atResults = [&] {
        decideRunning();
        return manager->GetState() == TESTMGR_REDO && suite->Position() == suite->TestCount() + 2;
    };
    ASSERT_TRUE(tickUntil(atResults));

    QStringList expectedLines;
    for (const QString &name : names)
        expectedLines << line(name, "PASS");
    EXPECT_EQ(testLines(), expectedLines);
    QStringList rows;
    for (int r = 0; r < suite->Results().RowCount(); ++r)
        rows << suite->Results().NameField(r)->text();
    EXPECT_EQ(rows, names);
    EXPECT_EQ(presented.size(), static_cast<size_t>(names.size())) << "no verdict but the stand-ins'";

    for (E_TestObjectID id : emptyRecords) {
        const int tab = suite->PositionMap().indexOf(id);
        ASSERT_GE(tab, 0);
        EXPECT_TRUE(object(id)->GetTitle().isEmpty()) << "its tab shows the empty record: " << int(id);
        tabs()->setCurrentIndex(tab);
        ASSERT_TRUE(tickUntil([&] { return suite->Position() == tab + 1; }));
        tick();
        EXPECT_EQ(object(id)->GetState(), TEST_IDLE) << int(id);
        tabs()->setCurrentIndex(suite->TestCount());
        ASSERT_TRUE(tickUntil(atResults));
    }
    EXPECT_EQ(testLines(), expectedLines);
    EXPECT_FALSE(sim().state().buzzerOn);
    EXPECT_EQ(sim().requestCount(0x07, 0x08), 0) << "no coil was read";
}

} // namespace

// The Results page: rows filled, cleared and refilled, the verdict colours and the
// re-run buttons that only filled rows answer.

#include "EngineTestSupport.h"

#include "testcases/Test_Results.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace engine_test;

namespace {

// Exercises the Results page as a fixed set of rows that are filled from the top, cleared and
// filled again. AddResultRow takes the next free row with a name, a verdict and a number, and a
// click on a filled row's button sends that number out through SigRedoIndividualTest. The second
// test destroys the tab widget holding the page, then builds and fills the page again.
TEST_F(EngineTest, ResultsRowsFillClearAndRefillFromTheTop)
{
    Test_Results results(&ui);
    tabs()->addTab(results.GetTabWidget(), QStringLiteral("Results"));
    results.BuildPage();
    EXPECT_EQ(ui.m_LineEditStatus->text(), QStringLiteral("Test Results."));
    QSignalSpy redo(&results, &Test_Results::SigRedoIndividualTest);

    // Rows 0, 3, 6 and so on get a fail, so row 0 reads FAIL and row 1 PASS. The last two calls
    // find no row left.
    for (int i = 0; i < Test_Results::kRowCapacity + 2; ++i)
        results.AddResultRow(QStringLiteral("Test %1").arg(i), i % 3 != 0, i);
    EXPECT_EQ(results.RowCount(), Test_Results::kRowCapacity) << "rows past the capacity are dropped";
    EXPECT_EQ(results.NameField(22)->text(), QStringLiteral("Test 22"));
    EXPECT_EQ(results.ResultField(0)->text(), QStringLiteral("FAIL"));
    EXPECT_EQ(results.ResultField(1)->text(), QStringLiteral("PASS"));
    EXPECT_EQ(results.ResultField(1)->palette().color(QPalette::Text), QColor(0, 200, 0));
    EXPECT_EQ(results.ResultField(0)->palette().color(QPalette::Text), QColor(200, 0, 0));
    EXPECT_TRUE(results.NameField(1)->styleSheet().contains(QStringLiteral("210,222,239")));
    EXPECT_TRUE(results.NameField(2)->styleSheet().contains(QStringLiteral("255,255,255")));

    results.ClearResultRows();
    EXPECT_EQ(results.RowCount(), 0);
    EXPECT_TRUE(results.NameField(5)->text().isEmpty());
    results.RedoButton(5)->click();
    EXPECT_EQ(redo.count(), 0) << "a cleared row's button does nothing";

    results.AddResultRow(QStringLiteral("Again"), true, 17);
    EXPECT_EQ(results.NameField(0)->text(), QStringLiteral("Again"));
    EXPECT_TRUE(results.NameField(0)->styleSheet().contains(QStringLiteral("255,255,255")))
        << "the first row after a clear is white";
    results.RedoButton(0)->click();
    ASSERT_EQ(redo.count(), 1);
    // The signal carries the number given to AddResultRow, 17, and not the row index, which is 0.
    EXPECT_EQ(redo.at(0).at(0).toString(), QStringLiteral("17"));
    // Row 1 was filled before the clear but not since, so its button must stay silent.
    results.RedoButton(1)->click();
    EXPECT_EQ(redo.count(), 1);
}

TEST_F(EngineTest, ResultsPageSurvivesTheTabWidgetThatOwnedIt)
{
    Test_Results results(&ui);
    {
        // Destroys the page it owns at the end of the block.
        QTabWidget other;
        other.addTab(results.GetTabWidget(), QStringLiteral("Results"));
        results.BuildPage();
    }
    tabs()->addTab(results.GetTabWidget(), QStringLiteral("Results"));
    results.BuildPage();
    results.AddResultRow(QStringLiteral("Row"), false, 3);
    EXPECT_EQ(results.RowCount(), 1);
    EXPECT_EQ(tabs()->count(), 1);
}

} // namespace

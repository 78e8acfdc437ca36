#include "OperationTestSupport.h"

#include "languages/languages.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace {

// The German table, whether or not this edition offers it in its language list:
// the bases translate through whatever table is loaded.
constexpr int kGermanTable = 1;
constexpr int kEnglishTable = 0;

struct LanguageGuard {
    ~LanguageGuard() { languages::loadLanguage(kEnglishTable); }
};

// The report line keeps the English title while the page and the status line show
// the translation; a base that wrote the translated title would break the report.
TEST(SetBase, ReportLineKeepsEnglishTitleWhileStatusShowsTranslation)
{
    LanguageGuard guard;
    FormHost host;
    ReportFile file;
    ASSERT_TRUE(file.created);
    languages lang;
    languages::loadLanguage(kGermanTable);
    const QString english = QStringLiteral("STRINGID_RESULTS");
    FakeSetting setting(&host.form, record(QString()));
    setting.variantRecord = record(english);
    setting.SelectVariant(MowerInfo{});
    setting.BuildPage(&file.report);
    setting.ShowTitle();
    EXPECT_EQ(host.form.m_LineEditStatus->text(), languages::getString(STRINGID_RESULTS));
    EXPECT_NE(host.form.m_LineEditStatus->text(), english);
    setting.WriteReportLine();
    const QStringList lines = file.closeAndRead();
    EXPECT_TRUE(lines.contains(QStringLiteral("<Setting Name=\"STRINGID_RESULTS\"/>"))) << lines.join('\n').toStdString();
}

TEST(SetBase, ReportLineBeforeAnyRecordHasEmptyNameAndNullReportWritesNothing)
{
    FormHost host;
    ReportFile file;
    ASSERT_TRUE(file.created);
    FakeSetting setting(&host.form, record(QStringLiteral("Reset PIN")));
    setting.WriteReportLine();  // no report yet: nothing, no crash
    setting.BuildPage(&file.report);
    setting.WriteReportLine();
    const QStringList lines = file.closeAndRead();
    EXPECT_EQ(lines.count(QStringLiteral("<Setting Name=\"\"/>")), 1) << lines.join('\n').toStdString();
}

TEST(SetBase, NullRecordChangesNothing)
{
    FormHost host;
    FakeSetting setting(&host.form, record(QStringLiteral("Reset PIN")));
    const OperationRecord r = record(QStringLiteral("Set Mode"), {QStringLiteral("a"), QStringLiteral("b")});
    setting.ApplyRecord(&r);
    setting.ApplyRecord(nullptr);
    EXPECT_EQ(setting.title(), QStringLiteral("Set Mode"));
    EXPECT_EQ(setting.steps().size(), 2);
    EXPECT_EQ(setting.reportName(), QStringLiteral("Set Mode"));
}

// Each display lays the page out again; a second lay-out must not add widgets twice
// or keep the old step texts.
TEST(SetBase, BuildPageTwiceKeepsOneLayoutAndEmptiesSteps)
{
    FormHost host;
    FakeSetting setting(&host.form, record(QStringLiteral("Reset PIN")));
    setting.BuildPage(nullptr);
    auto *grid = qobject_cast<QGridLayout *>(setting.page()->layout());
    ASSERT_NE(grid, nullptr);
    const int items = grid->count();
    setting.stepsPane()->append(QStringLiteral("old step"));
    setting.ShowPass();
    setting.BuildPage(nullptr);
    EXPECT_EQ(setting.page()->layout(), grid);
    EXPECT_EQ(grid->count(), items);
    EXPECT_TRUE(setting.stepsPane()->toPlainText().isEmpty());
    setting.ShowFail();
    EXPECT_EQ(setting.resultLabel()->pixmap(Qt::ReturnByValue).cacheKey(), setting.failPicture().cacheKey());
    setting.ClearResult();
    EXPECT_TRUE(setting.resultLabel()->pixmap(Qt::ReturnByValue).isNull());
}

// Every operation page shows the same verdict pictures: one decoded copy serves them
// all, kept with its palette rather than at four bytes a pixel.
TEST(PagePictures, PagesShareOneCompactCopyOfEachPicture)
{
    FormHost host;
    FakeSetting first(&host.form, record(QStringLiteral("Reset PIN")));
    FakeSetting second(&host.form, record(QStringLiteral("Set Mode")));
    EXPECT_EQ(first.passPicture().cacheKey(), second.passPicture().cacheKey());
    EXPECT_EQ(first.failPicture().cacheKey(), second.failPicture().cacheKey());
    for (const QPixmap *picture : {&first.passPicture(), &first.failPicture()}) {
        ASSERT_FALSE(picture->isNull());
        EXPECT_EQ(picture->depth(), 8);
    }
}

TEST(WorkBase, ReportLineAndStatusOnBuild)
{
    FormHost host;
    ReportFile file;
    ASSERT_TRUE(file.created);
    FakeWork work(&host.form, record(QString()));
    work.variantRecord = record(QStringLiteral("Calibrate LDC"));
    work.SelectVariant(MowerInfo{});
    work.BuildPage(&file.report);
    EXPECT_EQ(host.form.m_LineEditStatus->text(), QStringLiteral("Calibrate LDC"));
    work.WriteReportLine();
    const QStringList lines = file.closeAndRead();
    EXPECT_TRUE(lines.contains(QStringLiteral("<Work Name=\"Calibrate LDC\"/>"))) << lines.join('\n').toStdString();
}

// ClearResult empties both panes and the result picture but leaves the title alone.
TEST(WorkBase, ClearResultEmptiesPanesAndAppendResultTranslates)
{
    LanguageGuard guard;
    FormHost host;
    languages lang;
    FakeWork work(&host.form, record(QStringLiteral("Calibrate LDC")));
    work.BuildPage(nullptr);
    work.stepsPane()->append(QStringLiteral("1. Remove mower from dock."));
    work.AppendResult("", "Pass");
    work.ShowPass();
    work.ClearResult();
    EXPECT_TRUE(work.stepsPane()->toPlainText().isEmpty());
    EXPECT_TRUE(work.resultsPane()->toPlainText().isEmpty());
    EXPECT_TRUE(work.resultLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(work.title(), QStringLiteral("Calibrate LDC"));

    languages::loadLanguage(kGermanTable);
    work.AppendResult("\n\n", "Fail");
    EXPECT_EQ(work.resultsPane()->toPlainText(), QStringLiteral("\n\n") + languages::translate(QStringLiteral("Fail")));
    EXPECT_NE(languages::translate(QStringLiteral("Fail")), QStringLiteral("Fail"));
}

// The frames cycle 1..5 across all update objects, and a stopped hour-glass goes on
// where it stopped instead of starting again at frame 1.
TEST(UpdateBase, HourGlassCyclesAndContinuesAfterAStop)
{
    FormHost host;
    UpdateRecord r;
    r.title = QStringLiteral("Update Firmware");
    FakeUpdate update(&host.form, r);
    update.BuildPage(nullptr);
    EXPECT_TRUE(update.hourGlassLabel()->isHidden());
    update.SetHourGlass(true);
    QList<int> frames;
    for (int i = 0; i < 3; ++i) {
        update.HourGlassTimer();
        frames << Update_Base::lastHourGlassFrame();
    }
    update.SetHourGlass(false);
    update.HourGlassTimer();  // a late tick of a stopped hour-glass shows nothing new
    EXPECT_TRUE(update.hourGlassLabel()->isHidden());
    update.SetHourGlass(true);
    for (int i = 0; i < 3; ++i) {
        update.HourGlassTimer();
        frames << Update_Base::lastHourGlassFrame();
    }
    const int first = frames.first();
    for (int i = 0; i < frames.size(); ++i)
        EXPECT_EQ(frames[i], (first - 1 + i) % 5 + 1) << "position " << i;
    update.SetHourGlass(false);
}

TEST(UpdateBase, FreshObjectKeepsConstructorRecordAndBuildShowsTitle)
{
    FormHost host;
    UpdateRecord r;
    r.title = QStringLiteral("STRINGID_RESULTS");
    r.steps = QStringList{QStringLiteral("1. Place mower in dock.")};
    FakeUpdate update(&host.form, r);
    EXPECT_EQ(update.title(), QStringLiteral("STRINGID_RESULTS"));  // untranslated until a record is applied
    update.BuildPage(nullptr);
    EXPECT_EQ(host.form.m_LineEditStatus->text(), QStringLiteral("STRINGID_RESULTS"));
    update.ApplyRecord(nullptr);
    EXPECT_EQ(update.record().steps, r.steps);
}

}  // namespace

/*
 * Carries one test through its life on a page: the constructor takes in a record, ApplyRecord
 * swaps in another with translated texts, and BuildPage lays out the widgets. StartTest then
 * zeroes the clock, repeated StepTest calls compare the seconds counted by the timer with the
 * allotted time, and FinishTest shows the verdict. The buttons, the concrete tests and the timeout
 * all report through m_state and m_result, which FinishTest and ReportLine read afterwards. The
 * hour-glass position, the presenter and the pump time are shared by all test objects.
 */
#include "testcases/Test_Case_Base.h"

#include "config/ResourcePictures.h"
#include "dialogs/Dialog_TestResult.h"
#include "dialogs/MouseOnlyButton.h"
#include "dialogs/PageFrame.h"
#include "server/ServiceReport.h"
#include "testcases/test_palettes.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

namespace {

const char kGreyBackground[] = "background-color: #cbcbcb";

// The hour-glass turns on every fourth tick of whichever test is waiting, and the
// cycle carries on across tests, so both counters belong to the process.
int g_hourGlassTicks = 0;
int g_hourGlassIndex = 0;

// Empty means that FinishTest falls back to presentWithDialog.
Test_Case_Base::ResultPresenter g_presenter;

int g_pumpMilliseconds = 500;

// The dialog gets only a pointer to the picture, so the caller has to keep the pixmap alive until
// exec returns.
void presentWithDialog(E_Test_Result result, QPixmap *picture)
{
    Dialog_TestResult dialog(static_cast<int>(result), picture, nullptr);
    dialog.exec();
}

// Lets queued work (repaints, replies already on their way) run for a while after
// the verdict, on the monotonic clock so a change of wall-clock time cannot
// shorten or stretch it.
void pumpEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    // The time left is worked out afresh on each pass, so a quit that comes early only leads to
    // another, shorter wait. With 0 milliseconds the loop is never entered and no events are
    // processed.
    while (clock.elapsed() < milliseconds) {
        QEventLoop loop;
        QTimer::singleShot(int(milliseconds - clock.elapsed()), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace

// The texts are kept as the record has them: translation, and the copy in m_untranslatedTitle that
// the report needs, come only with ApplyRecord.
Test_Case_Base::Test_Case_Base(Ui::MainWindow *form, TestRecord record)
    : QObject(nullptr)
    , m_form(form)
    , m_title(record.title)
    , m_mainPicturePath(record.picture)
    , m_allottedTime(static_cast<quint32>(record.allocatedTime))
    , m_steps(record.steps)
    , m_stepPictures(record.stepPictures)
    , m_largeFont(QStringLiteral("MS Shell Dlg 2"), 14)
    , m_smallFont(QStringLiteral("MS Shell Dlg 2"), 12)
    , m_passPalette(test_palettes::textIn(test_palettes::passColour(), QPalette::ButtonText))
    , m_failPalette(test_palettes::textIn(test_palettes::failColour(), QPalette::ButtonText))
    , m_passPicture(ResourcePictures::get(QStringLiteral("://images/Pass.png")))
    , m_failPicture(ResourcePictures::get(QStringLiteral("://images/Fail.png")))
{
    m_thumbnailPath[0] = record.icon1;
    m_thumbnailPath[1] = record.icon2;
    m_thumbnailPath[2] = record.icon3;
    for (int i = 0; i < 12; ++i)
        m_params[i] = record.params[i];
    // File names count from 1 and the array from 0: index 0 holds HourGlass1.png and index 4 holds
    // HourGlass5.png.
    for (int i = 0; i < 5; ++i)
        m_hourGlass[i] = ResourcePictures::get(QStringLiteral("://images/HourGlass%1.png").arg(i + 1));
    // Reads the main and thumbnail paths, so it has to come after they are set.
    LoadRecordPictures();

    CreatePage();
    connect(&m_timer, &QTimer::timeout, this, &Test_Case_Base::IncrementElapsedTime);
}

Test_Case_Base::~Test_Case_Base()
{
    // Every widget lives under the page; once the suite has added the page to the
    // tab widget that owns it, the tab widget may already have deleted it.
    delete m_page.data();
}

// The widgets are made under the page from the start, so they are never without an
// owner; BuildPage only places them. A page that its tab widget has destroyed (the
// window went away while the test object lives on) is made again on the next build.
void Test_Case_Base::CreatePage()
{
    m_page = new QWidget;
    m_pageGrid = new QGridLayout(m_page);
    m_thumbnailGrid = new QGridLayout;
    m_pageGrid->addLayout(m_thumbnailGrid, 8, 1, 3, 7, Qt::AlignBottom | Qt::AlignLeft);
    m_titleLabel = new QLabel(m_page);
    m_sequenceHeader = new QLabel(m_page);
    m_resultsHeader = new QLabel(m_page);
    m_progressHeader = new QLabel(m_page);
    m_timeRemainingValue = new QLabel(m_page);
    m_timeRemainingHeader = new QLabel(m_page);
    m_stepsPane = new QTextEdit(m_page);
    m_resultsPane = new QTextEdit(m_page);
    m_passButton = mouseOnly(new QPushButton(m_page));
    m_failButton = mouseOnly(new QPushButton(m_page));
    m_resultIcon = new QLabel(m_page);
    m_progressBar = new QProgressBar(m_page);
    m_hourGlassLabel = new QLabel(m_page);
    m_mainPictureLabel = new QLabel(m_page);
    m_mainPictureLabel->setStyleSheet(kGreyBackground);
    for (auto &label : m_thumbnailLabel) {
        label = new QLabel(m_page);
        label->setStyleSheet(kGreyBackground);
    }
    // Connected here and not in BuildPage, because BuildPage may run several times on the same
    // page and would then add a second connection for each click. Old connections go away with the
    // old buttons.
    connect(m_passButton, &QPushButton::released, this, &Test_Case_Base::SlotSetTestPassed);
    connect(m_failButton, &QPushButton::released, this, &Test_Case_Base::SlotSetTestFailed);
}

QWidget *Test_Case_Base::GetPage()
{
    // The QPointer turns null when the page is destroyed, but the plain widget pointers do not.
    // Calling this before touching the widgets replaces them all. A page made here has no texts or
    // fonts until BuildPage runs.
    if (!m_page)
        CreatePage();
    return m_page;
}

void Test_Case_Base::LoadRecordPictures()
{
    m_mainPicture = ResourcePictures::get(m_mainPicturePath);
    for (int i = 0; i < 3; ++i)
        m_thumbnail[i] = ResourcePictures::get(m_thumbnailPath[i]);
}

void Test_Case_Base::BuildPage()
{
    if (!m_page)
        CreatePage();

    PageFrame frame{m_pageGrid, m_thumbnailGrid, m_titleLabel, m_mainPictureLabel, m_sequenceHeader, m_stepsPane,
                    m_resultsHeader, m_resultsPane,
                    {m_thumbnailLabel[0], m_thumbnailLabel[1], m_thumbnailLabel[2]},
                    {&m_thumbnail[0].pixmap(), &m_thumbnail[1].pixmap(), &m_thumbnail[2].pixmap()},
                    m_resultIcon, &m_mainPicture.pixmap(), &m_largeFont, &m_smallFont};
    frame.gapColumnWidth = 30;
    frame.resultsWidth = 100;
    frame.resultsAlignTop = false;
    frame.resultCentredInCell = true;
    layOutPage(frame, m_title, getString(STRINGID_TESTSEQUENCE), getString(STRINGID_RESULTS));

    QGridLayout *grid = m_pageGrid;
    m_progressHeader->setFont(m_smallFont);
    m_progressHeader->setText(getString(STRINGID_PROGRESS));
    m_progressHeader->setAlignment(Qt::AlignTop);
    grid->addWidget(m_progressHeader, 0, 9, 1, 1);

    m_progressBar->setTextVisible(false);
    grid->addWidget(m_progressBar, 1, 9, 1, 3, Qt::AlignTop);

    m_hourGlassLabel->setPixmap(m_hourGlass[0]);
    m_hourGlassLabel->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_hourGlassLabel->hide();
    // The picture covers rows 2 and 3 and so shares row 3 with the time header below. It is
    // aligned to the top and the header to the bottom to keep them apart.
    grid->addWidget(m_hourGlassLabel, 2, 9, 2, 2);

    m_timeRemainingHeader->setFont(m_smallFont);
    m_timeRemainingHeader->setText(getString(STRINGID_TIMEREMAINING));
    m_timeRemainingHeader->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_timeRemainingHeader, 3, 9, 1, 2, Qt::AlignBottom);

    m_timeRemainingValue->setFont(m_smallFont);
    m_timeRemainingValue->setAlignment(Qt::AlignCenter);
    grid->addWidget(m_timeRemainingValue, 4, 9, 1, 2, Qt::AlignTop);

    // Changed on a copy, so that m_largeFont keeps its 14 points for the rest of the page.
    QFont buttonFont = m_largeFont;
    buttonFont.setPointSize(28);
    m_passButton->setText(QString(QChar(0x2714)));
    m_passButton->setPalette(m_passPalette);
    m_passButton->setFont(buttonFont);
    m_passButton->setFixedSize(80, 80);
    m_passButton->setToolTip(translate(QStringLiteral("PASS")));
    grid->addWidget(m_passButton, 9, 9, 1, 1, Qt::AlignCenter);

    m_failButton->setText(QString(QChar(0x2716)));
    m_failButton->setPalette(m_failPalette);
    m_failButton->setFont(buttonFont);
    m_failButton->setFixedSize(80, 80);
    m_failButton->setToolTip(translate(QStringLiteral("FAIL")));
    grid->addWidget(m_failButton, 9, 10, 1, 1, Qt::AlignCenter);

    m_passButton->show();
    m_failButton->show();
    m_state = TEST_IDLE;
}

// Replaces the test's data but touches no widget, so the page shows the new title and pictures
// only after the next BuildPage. A null record leaves everything as it was.
void Test_Case_Base::ApplyRecord(const TestRecord *record)
{
    if (!record)
        return;
    m_title = record->title;
    m_mainPicturePath = record->picture;
    m_allottedTime = static_cast<quint32>(record->allocatedTime);
    m_steps = record->steps;
    m_thumbnailPath[0] = record->icon1;
    m_thumbnailPath[1] = record->icon2;
    m_thumbnailPath[2] = record->icon3;
    for (int i = 0; i < 12; ++i)
        m_params[i] = record->params[i];
    m_stepPictures = record->stepPictures;
    LoadRecordPictures();
    // Saved before the translation, because ReportLine names the test in this form whatever
    // language the operator uses.
    m_untranslatedTitle = m_title;
    m_title = translate(m_title);
    // Translating in place works because m_steps has just been copied from the record, so no text
    // is translated twice.
    for (QString &step : m_steps)
        step = translate(step);
}

void Test_Case_Base::StartTest()
{
    // Has to come first: the widgets used below are gone if the tab widget has destroyed the page.
    GetPage();
    // A range of 0 to 0 would turn the QProgressBar into an endless busy indicator, so the old
    // range stays instead.
    if (m_allottedTime != 0)
        m_progressBar->setRange(0, static_cast<int>(m_allottedTime));
    m_progressBar->setValue(0);
    m_resultIcon->setPixmap(QPixmap());
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(m_title);
    m_elapsedSeconds = 0;
    m_resultsPane->clear();
    m_state = TEST_RUNNING;
    m_timeRemainingValue->setText(QStringLiteral("N/A"));
    // An allotted time of 30 shows "30s" and starts the clock. With 1 the text stays "N/A" and no
    // clock runs, so the elapsed time stays at 0 and StepTest never times out. With 0 the first
    // StepTest already finds the time used up.
    if (m_allottedTime >= 2) {
        m_timeRemainingValue->setText(QStringLiteral("%1s").arg(m_allottedTime));
        StartClockIfTimed();
    }
}

void Test_Case_Base::IncrementElapsedTime()
{
    // Stops counting at the allotted time, the value that StepTest takes as the timeout.
    if (m_elapsedSeconds < m_allottedTime)
        ++m_elapsedSeconds;
}

void Test_Case_Base::StepTest()
{
    GetPage();
    QString remaining;
    // The comparison also keeps the unsigned subtraction below from wrapping: with 30 allotted and
    // 12 elapsed the label shows "18s".
    if (m_elapsedSeconds < m_allottedTime) {
        m_progressBar->setValue(static_cast<int>(m_elapsedSeconds));
        remaining = m_allottedTime == 1 ? QStringLiteral("N/A")
                                        : QStringLiteral("%1s").arg(m_allottedTime - m_elapsedSeconds);
    } else {
        // The timeout overwrites a result set earlier, so a pass given on the very tick that uses
        // up the time ends as a fail. The remaining text stays empty and blanks the label.
        m_state = TEST_COMPLETE;
        m_result = RESULT_FAIL;
    }
    ShowRemaining(remaining);

    if (!m_hourGlassActive) {
        m_hourGlassLabel->hide();
        return;
    }
    m_hourGlassLabel->show();
    // Compared before it is incremented: the values 0, 1 and 2 pass by, and 3 changes the picture
    // and starts again. The index moves on after the picture is set, so it names the next picture,
    // and 4 is followed by 0.
    if (g_hourGlassTicks++ >= 3) {
        m_hourGlassLabel->setPixmap(m_hourGlass[g_hourGlassIndex]);
        g_hourGlassIndex = (g_hourGlassIndex + 1) % 5;
        g_hourGlassTicks = 0;
    }
}

void Test_Case_Base::ShowRemaining(const QString &text)
{
    m_timeRemainingValue->setText(text);
}

// Used by the pass button and called directly by concrete tests. It only records the verdict; the
// clock and the dialog are left to FinishTest.
void Test_Case_Base::SlotSetTestPassed()
{
    m_result = RESULT_PASS;
    m_resultIcon->setPixmap(m_passPicture);
    m_state = TEST_COMPLETE;
}

void Test_Case_Base::SlotSetTestFailed()
{
    m_result = RESULT_FAIL;
    m_resultIcon->setPixmap(m_failPicture);
    m_state = TEST_COMPLETE;
}

E_Test_Result Test_Case_Base::FinishTest()
{
    GetPage();
    // The icon is set again because a timeout, or a test that writes m_result itself, has not been
    // through the slots. An undecided result keeps the icon as it is.
    if (m_result == RESULT_FAIL)
        m_resultIcon->setPixmap(m_failPicture);
    else if (m_result == RESULT_PASS)
        m_resultIcon->setPixmap(m_passPicture);
    // Set before the verdict is shown: the dialog and the pump run event loops, and an AbandonTest
    // call arriving there must find the test idle.
    m_state = TEST_IDLE;
    m_elapsedSeconds = 0;
    m_timer.stop();
    // Nothing is awaited any more once the verdict stands, however the test ended.
    m_hourGlassActive = false;
    m_hourGlassLabel->hide();
    // Leaves before the buttons are disabled and before anything is presented or pumped.
    if (m_result == RESULT_NONE)
        return RESULT_NONE;

    // A click during the dialog or the pump could otherwise still change m_result, which is
    // returned only after them.
    m_failButton->setEnabled(false);
    m_passButton->setEnabled(false);
    QPixmap shown = m_resultIcon->pixmap(Qt::ReturnByValue);
    if (g_presenter)
        g_presenter(m_result, &shown);
    else
        presentWithDialog(m_result, &shown);
    pumpEvents(g_pumpMilliseconds);
    return m_result;
}

void Test_Case_Base::WriteReportLine(ServiceReport *report)
{
    if (!report)
        return;
    report->WriteLine(ReportLine());
}

QString Test_Case_Base::ReportLine(const QList<QPair<QString, QString>> &measured) const
{
    // The title comes from the catalogue and the records: it goes through the
    // report's escaping like every other value.
    ServiceReport::Attributes attributes{{QStringLiteral("Name"), m_untranslatedTitle}};
    attributes += measured;
    // Anything other than a pass is reported as "FAIL", including undecided and no result.
    attributes.append({QStringLiteral("Result"), m_result == RESULT_PASS ? QStringLiteral("PASS") : QStringLiteral("FAIL")});
    return ServiceReport::Element(QStringLiteral("Test"), attributes);
}

// The line must end in the two characters "/>": for "ab/>" the size is 4, the blank goes in at 2
// and the result is "ab />".
QString Test_Case_Base::BlankBeforeEnd(QString line)
{
    line.insert(line.size() - 2, QLatin1Char(' '));
    return line;
}

void Test_Case_Base::StopActuators()
{
}

void Test_Case_Base::NoteSelection(E_ALM_Type type, bool ownRecord)
{
    m_selectedType = type;
    m_ownRecord = ownRecord;
}

void Test_Case_Base::AbandonTest()
{
    // A test that has its verdict but has not been finished counts too, since its actuators may
    // still be on.
    if (m_state != TEST_IDLE)
        StopActuators();
}

void Test_Case_Base::ShowMainPicture(QPixmap picture)
{
    m_mainPictureLabel->setPixmap(picture);
}

// Stops only the clock. The state stays as it is, so StepTest can go on running without the time
// advancing.
void Test_Case_Base::PauseTest()
{
    qDebug() << "Test paused";
    m_timer.stop();
}

void Test_Case_Base::ResumeTest()
{
    qDebug() << "Test resumed";
    // The full time is granted again: a test paused at 12 of 30 seconds resumes with 30 left.
    m_elapsedSeconds = 0;
    // Only a running test with a time limit has a clock: restarting it for an
    // allotted time of 1 (no limit) would time the test out a second later.
    if (m_state == TEST_RUNNING)
        StartClockIfTimed();
}

void Test_Case_Base::StartClockIfTimed()
{
    // Starting a QTimer that is already running restarts its interval, so a second call never
    // makes the seconds count double.
    if (m_allottedTime >= 2)
        m_timer.start(1000);
}

// Completes the test in such a way that FinishTest returns without a dialog.
void Test_Case_Base::SetNoResult()
{
    m_result = RESULT_NONE;
    m_state = TEST_COMPLETE;
}

void Test_Case_Base::AppendResultText(const char *prefix, const char *word)
{
    // Only the word is translated; the prefix carries layout such as line breaks and is passed on
    // unchanged.
    m_resultsPane->append(QString::fromUtf8(prefix) + translate(QString::fromUtf8(word)));
}

void Test_Case_Base::AppendStep(int index)
{
    if (index >= 0 && index < m_steps.size())
        m_stepsPane->append(m_steps.at(index));
}

void Test_Case_Base::AppendSteps(int first, int last)
{
    // Both ends are included, and a last index below the first adds nothing. AppendSteps(0, 2) on
    // a record with one text adds just that text.
    for (int i = first; i <= last; ++i)
        AppendStep(i);
}

ResourcePicture Test_Case_Base::StepPicture(int index, const ResourcePicture &otherwise) const
{
    // The range is checked before at(), which must not be given an index outside the list.
    if (index < 0 || index >= m_stepPictures.size() || m_stepPictures.at(index).isEmpty())
        return otherwise;
    return ResourcePictures::get(m_stepPictures.at(index));
}

void Test_Case_Base::SetResultPresentation(ResultPresenter presenter, int pumpMilliseconds)
{
    g_presenter = std::move(presenter);
    // A negative time counts as 0, which switches the pump off.
    g_pumpMilliseconds = pumpMilliseconds < 0 ? 0 : pumpMilliseconds;
}

int Test_Case_Base::HourGlassPictureIndex()
{
    // This is the picture that the next change will show, not the one on the label now.
    return g_hourGlassIndex;
}

void Test_Case_Base::ResetHourGlass()
{
    g_hourGlassTicks = 0;
    g_hourGlassIndex = 0;
}

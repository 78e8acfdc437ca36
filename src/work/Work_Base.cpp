#include "work/Work_Base.h"

#include "operations/OperationPageFrame.h"
#include "server/ServiceReport.h"
#include "ui_mainwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

Work_Base::Work_Base(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                     OperationRecord record, I_Test_Case_Required *operatorInterface)
    : QObject(nullptr),
      m_form(form),
      m_commands(commands),
      m_backEnd(backEnd),
      m_title(record.title),
      m_picturePath(record.picture),
      m_steps(record.steps),
      m_iconPaths{record.icon1, record.icon2, record.icon3},
      m_stepPictures(record.stepPictures),
      m_operator(operatorInterface),
      m_largeFont(QStringLiteral("MS Shell Dlg 2"), 14),
      m_smallFont(QStringLiteral("MS Shell Dlg 2"), 12),
      m_passPicture(QStringLiteral("://images/Pass.png")),
      m_failPicture(QStringLiteral("://images/Fail.png"))
{
    loadPictures();
    m_page = new QWidget;
    m_grid = new QGridLayout;
    m_iconGrid = new QGridLayout;
    m_titleLabel = new QLabel;
    m_pictureLabel = new QLabel;
    m_pictureLabel->setStyleSheet(QStringLiteral("background-color: #cbcbcb"));
    m_stepsHeading = new QLabel;
    m_stepsPane = new QTextEdit;
    m_resultsHeading = new QLabel;
    m_resultsPane = new QTextEdit;
    for (QLabel *&icon : m_iconLabels)
        icon = new QLabel;
    m_resultLabel = new QLabel;
}

// The page belongs to the tab widget once it is shown there; until then it is ours.
Work_Base::~Work_Base()
{
    if (m_page && !m_page->parent()) {
        if (m_grid->parent() != m_page) {
            delete m_iconGrid;
            delete m_grid;
        }
        delete m_page;
    }
}

void Work_Base::loadPictures()
{
    m_picture = QPixmap(m_picturePath);
    for (int i = 0; i < 3; ++i)
        m_icons[i] = QPixmap(m_iconPaths[i]);
}

void Work_Base::ApplyRecord(const OperationRecord *record)
{
    if (!record)
        return;
    m_title = record->title;
    m_picturePath = record->picture;
    m_steps = record->steps;
    m_iconPaths[0] = record->icon1;
    m_iconPaths[1] = record->icon2;
    m_iconPaths[2] = record->icon3;
    m_stepPictures = record->stepPictures;
    loadPictures();
    m_reportName = m_title;
    m_title = translate(m_title);
    for (QString &step : m_steps)
        step = translate(step);
}

void Work_Base::BuildPage(ServiceReport *report)
{
    m_report = report;
    if (!m_page)
        return;
    OperationPageFrame frame;
    frame.grid = m_grid;
    frame.iconGrid = m_iconGrid;
    frame.title = m_titleLabel;
    frame.picture = m_pictureLabel;
    frame.stepsHeading = m_stepsHeading;
    frame.steps = m_stepsPane;
    frame.resultsHeading = m_resultsHeading;
    frame.results = m_resultsPane;
    for (int i = 0; i < 3; ++i) {
        frame.icons[i] = m_iconLabels[i];
        frame.iconPictures[i] = &m_icons[i];
    }
    frame.result = m_resultLabel;
    frame.mainPicture = &m_picture;
    frame.largeFont = &m_largeFont;
    frame.smallFont = &m_smallFont;
    frame.gapColumnWidth = 30;
    frame.resultsWidth = 100;
    frame.stepsAlignTop = true;
    layOutOperationPage(frame, m_title, getString(STRINGID_WORKSEQUENCE), getString(STRINGID_RESULTS));
    if (m_page->layout() != m_grid)
        m_page->setLayout(m_grid);
    ShowTitle();
}

void Work_Base::ShowTitle()
{
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(m_title);
}

void Work_Base::Step() {}

void Work_Base::Finish() {}

void Work_Base::WriteReportLine()
{
    if (!m_report)
        return;
    m_report->WriteLine(ServiceReport::Element(QStringLiteral("Work"), {{QStringLiteral("Name"), m_reportName}}));
}

void Work_Base::ClearResult()
{
    m_resultLabel->setPixmap(QPixmap());
    m_stepsPane->clear();
    m_resultsPane->clear();
}

void Work_Base::SetMainPicture(QPixmap picture)
{
    m_pictureLabel->setPixmap(picture);
}

void Work_Base::ShowPass()
{
    m_resultLabel->setPixmap(m_passPicture);
}

void Work_Base::ShowFail()
{
    m_resultLabel->setPixmap(m_failPicture);
}

void Work_Base::AppendResult(const char *prefix, const char *word)
{
    m_resultsPane->append(QString::fromUtf8(prefix) + translate(QString::fromUtf8(word)));
}

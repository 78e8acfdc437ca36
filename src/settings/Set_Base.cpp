#include "settings/Set_Base.h"

#include "operations/OperationPageFrame.h"
#include "server/ServiceReport.h"
#include "ui_mainwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

Set_Base::Set_Base(Ui::MainWindow *form, ALM_Commands *commands, OperationRecord record,
                   I_Test_Case_Required *operatorInterface)
    : QObject(nullptr),
      m_form(form),
      m_commands(commands),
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
Set_Base::~Set_Base()
{
    if (m_page && !m_page->parent()) {
        if (m_grid->parent() != m_page) {
            delete m_iconGrid;
            delete m_grid;
        }
        delete m_page;
    }
}

void Set_Base::loadPictures()
{
    m_picture = QPixmap(m_picturePath);
    for (int i = 0; i < 3; ++i)
        m_icons[i] = QPixmap(m_iconPaths[i]);
}

void Set_Base::ApplyRecord(const OperationRecord *record)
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

void Set_Base::BuildPage(ServiceReport *report)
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
    frame.gapColumnWidth = 20;
    frame.resultsWidth = 80;
    layOutOperationPage(frame, m_title, getString(STRINGID_SETTINGSEQUENCE), getString(STRINGID_RESULTS));
    if (m_page->layout() != m_grid)
        m_page->setLayout(m_grid);
    m_stepsPane->clear();
}

void Set_Base::ShowTitle()
{
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(m_title);
}

void Set_Base::Step() {}

void Set_Base::Finish() {}

void Set_Base::WriteReportLine()
{
    if (!m_report)
        return;
    m_report->WriteLine(ServiceReport::Element(QStringLiteral("Setting"), {{QStringLiteral("Name"), m_reportName}}));
}

void Set_Base::ClearResult()
{
    m_resultLabel->setPixmap(QPixmap());
}

void Set_Base::SetMainPicture(QPixmap picture)
{
    m_pictureLabel->setPixmap(picture);
}

void Set_Base::ShowPass()
{
    m_resultLabel->setPixmap(m_passPicture);
}

void Set_Base::ShowFail()
{
    m_resultLabel->setPixmap(m_failPicture);
}

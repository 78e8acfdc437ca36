/*
 * Builds, rebuilds and fills the page an operation shows in the action tabs. createPage makes the
 * widgets under one parentless page, and layOutFrame then keeps the report and hands texts, fonts
 * and pictures to the layout. The tab widget may destroy the page while the operation lives on; of
 * the widget pointers only m_page, a QPointer, turns null then, so the methods here that touch the
 * widgets call ensurePage first. Message boxes go through showBox, which handles the keyboard
 * grab.
 */
#include "operations/Operation_Page_Base.h"

#include "config/ResourcePictures.h"
#include "main/I_Test_Case_Required.h"
#include "server/ServiceReport.h"
#include "ui_mainwindow.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>
#include <QWidget>

Operation_Page_Base::Operation_Page_Base(Ui::MainWindow *form, ALM_Commands *commands,
                                         I_Test_Case_Required *operatorInterface)
    : QObject(nullptr),
      m_form(form),
      m_commands(commands),
      m_operator(operatorInterface),
      m_largeFont(QStringLiteral("MS Shell Dlg 2"), 14),
      m_smallFont(QStringLiteral("MS Shell Dlg 2"), 12),
      m_passPicture(ResourcePictures::get(QStringLiteral("://images/Pass.png"))),
      m_failPicture(ResourcePictures::get(QStringLiteral("://images/Fail.png")))
{
    createPage();
}

void Operation_Page_Base::createPage()
{
    m_page = new QWidget;
    m_grid = new QGridLayout(m_page);
    m_iconGrid = new QGridLayout;
    // Row 8, column 1, spanning 3 rows and 7 columns: rows 8 to 10 and columns 1 to 7. The outer
    // grid takes ownership, so the icon grid goes with the page.
    m_grid->addLayout(m_iconGrid, 8, 1, 3, 7, Qt::AlignBottom | Qt::AlignLeft);
    m_titleLabel = new QLabel(m_page);
    m_pictureLabel = new QLabel(m_page);
    m_pictureLabel->setStyleSheet(QStringLiteral("background-color: #cbcbcb"));
    m_stepsHeading = new QLabel(m_page);
    m_stepsPane = new QTextEdit(m_page);
    m_resultsHeading = new QLabel(m_page);
    m_resultsPane = new QTextEdit(m_page);
    // By reference, so that the new labels land in m_iconLabels; a copy would leave the array
    // unset.
    for (QLabel *&icon : m_iconLabels)
        icon = new QLabel(m_page);
    m_resultLabel = new QLabel(m_page);
}

// Once the tab widget holds the page it may have deleted it already.
Operation_Page_Base::~Operation_Page_Base()
{
    // Deleting null does nothing, and deleting a living page takes its child widgets and layouts
    // along.
    delete m_page.data();
}

QWidget *Operation_Page_Base::ensurePage()
{
    if (!m_page) {
        createPage();
        for (const auto &make : m_pageWidgetMakers)
            make(m_page);
    }
    return m_page;
}

void Operation_Page_Base::addPageWidgets(std::function<void(QWidget *page)> make)
{
    // Run before it is stored: if ensurePage has to rebuild the page it replays the stored makers,
    // and one already in the list would run twice and leave duplicate widgets.
    make(ensurePage());
    m_pageWidgetMakers.push_back(std::move(make));
}

void Operation_Page_Base::loadPictures(const QString &picture, const QString &icon1, const QString &icon2,
                                       const QString &icon3)
{
    m_picture = ResourcePictures::get(picture);
    m_icons[0] = ResourcePictures::get(icon1);
    m_icons[1] = ResourcePictures::get(icon2);
    m_icons[2] = ResourcePictures::get(icon3);
}

PageFrame Operation_Page_Base::pageFrame()
{
    // The frame holds addresses of this object's pictures and fonts and plain pointers to the
    // current page's widgets, so it is built afresh for each layout and must not outlive either.
    return PageFrame{m_grid, m_iconGrid, m_titleLabel, m_pictureLabel, m_stepsHeading, m_stepsPane,
                     m_resultsHeading, m_resultsPane,
                     {m_iconLabels[0], m_iconLabels[1], m_iconLabels[2]},
                     {&m_icons[0].pixmap(), &m_icons[1].pixmap(), &m_icons[2].pixmap()},
                     m_resultLabel, &m_picture.pixmap(), &m_largeFont, &m_smallFont};
}

void Operation_Page_Base::layOutFrame(ServiceReport *report, const QString &title, E_STRINGID sequenceHeading,
                                      int gapColumnWidth, int resultsWidth, bool stepsAlignTop)
{
    // m_report is null until the first layout, and a null report passed here makes
    // writeReportElement do nothing.
    m_report = report;
    ensurePage();
    PageFrame frame = pageFrame();
    frame.gapColumnWidth = gapColumnWidth;
    frame.resultsWidth = resultsWidth;
    frame.stepsAlignTop = stepsAlignTop;
    layOutPage(frame, title, getString(sequenceHeading), getString(STRINGID_RESULTS));
}

// Overwrites its arguments, so a caller that still needs the English text must copy it first.
void Operation_Page_Base::translateTexts(QString &title, QStringList &steps) const
{
    title = translate(title);
    for (QString &step : steps)
        step = translate(step);
}

void Operation_Page_Base::showStatus(const QString &text)
{
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(text);
}

void Operation_Page_Base::writeReportElement(const QString &element, const QString &name)
{
    if (!m_report)
        return;
    m_report->WriteLine(ServiceReport::Element(element, {{QStringLiteral("Name"), name}}));
}

int Operation_Page_Base::showBox(QMessageBox::Icon icon, const QString &title, const QString &text,
                                 QMessageBox::StandardButtons buttons, bool relabelledYesNo) const
{
    QMessageBox box(icon, title, text, buttons);
    box.setTextFormat(Qt::PlainText);
    if (relabelledYesNo) {
        if (QAbstractButton *yes = box.button(QMessageBox::Yes))
            yes->setText(getString(STRINGID_YES));
        if (QAbstractButton *no = box.button(QMessageBox::No))
            no->setText(getString(STRINGID_NO));
    }
    // Noted before the box opens, because ReleaseKeyboard may change the answer; the same flag
    // then decides whether to grab again.
    const bool grabbed = QWidget::keyboardGrabber() != nullptr;
    if (m_operator && grabbed)
        m_operator->ReleaseKeyboard();
    const int answer = box.exec();
    if (m_operator && grabbed)
        m_operator->GrabKeyboard();
    return answer;
}

void Operation_Page_Base::showWarningBox(const QString &title, const QString &text) const
{
    showBox(QMessageBox::Warning, title, text, QMessageBox::Ok);
}

bool Operation_Page_Base::askYesNo(const QString &title, const QString &text, bool translatedButtons) const
{
    // Escape or closing the box counts as No, so only Yes returns true.
    return showBox(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, translatedButtons)
           == QMessageBox::Yes;
}

void Operation_Page_Base::SetMainPicture(QPixmap picture)
{
    ensurePage();
    m_pictureLabel->setPixmap(picture);
}

void Operation_Page_Base::ShowPass()
{
    ensurePage();
    m_resultLabel->setPixmap(m_passPicture);
    StopWaiting();
}

void Operation_Page_Base::ShowFail()
{
    ensurePage();
    m_resultLabel->setPixmap(m_failPicture);
    StopWaiting();
}

void Operation_Page_Base::StopWaiting() {}

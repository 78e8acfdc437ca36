/*
 * Builds the results page and keeps its rows. CreatePage makes a fixed stock of hidden rows,
 * BuildPage lays them out, and AddResultRow fills and shows the next one until ClearResultRows
 * starts again from the top. A click on a row's button is traced back through the sender and
 * passed on as a signal with that test's tab index. All row calls share m_rowCount, the index of
 * the next unused row.
 */
#include "testcases/Test_Results.h"

#include "dialogs/MouseOnlyButton.h"
#include "config/ResourcePictures.h"
#include "testcases/test_palettes.h"
#include "ui_mainwindow.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>

Test_Results::Test_Results(Ui::MainWindow *form)
    : QObject(nullptr)
    , m_form(form)
    , m_headerFont(QStringLiteral("MS Shell Dlg 2"), 14)
    , m_passPalette(test_palettes::textIn(test_palettes::passColour(), QPalette::Text))
    , m_failPalette(test_palettes::textIn(test_palettes::failColour(), QPalette::Text))
    , m_redoPicture(ResourcePictures::get(QStringLiteral("://images/redo_test.png")))
{
    CreatePage();
}

Test_Results::~Test_Results()
{
    // The pointer is null if the tab widget has already destroyed the area, and deleting null does
    // nothing, so there is no double delete.
    delete m_scrollArea.data();
}

// Everything lives under the scroll area, which the tab widget owns once the suite
// has added it; a scroll area destroyed with its tab widget is made again.
void Test_Results::CreatePage()
{
    const QFont rowFont(QStringLiteral("MS Shell Dlg 2"), 11);
    m_scrollArea = new QScrollArea;
    m_page = new QWidget(m_scrollArea);
    m_grid = new QGridLayout(m_page);
    m_nameHeader = new QLabel(m_page);
    m_resultHeader = new QLabel(m_page);
    m_redoHeader = new QLabel(m_page);
    // All rows are made at once and only shown or hidden later, so adding a result never changes
    // the layout.
    for (int r = 0; r < kRowCapacity; ++r) {
        m_name[r] = new QLineEdit(m_page);
        m_result[r] = new QLineEdit(m_page);
        m_redo[r] = mouseOnly(new QPushButton(m_page));
        m_name[r]->setFont(rowFont);
        m_result[r]->setFont(rowFont);
        m_redo[r]->setFont(rowFont);
        ShowRow(r, false);
    }
    // A page made again has no filled rows, so the count must start again with it.
    m_rowCount = 0;
}

// A row stands on the page only while it lists a test: an empty one would show a
// blank line with a re-run button that re-runs nothing.
void Test_Results::ShowRow(int r, bool shown)
{
    m_name[r]->setVisible(shown);
    m_result[r]->setVisible(shown);
    m_redo[r]->setVisible(shown);
}

QWidget *Test_Results::GetTabWidget()
{
    // Callers get a live page even after the tab widget took the old one with it. The new page has
    // no results until rows are added.
    if (!m_scrollArea)
        CreatePage();
    return m_scrollArea;
}

void Test_Results::BuildPage()
{
    if (!m_scrollArea)
        CreatePage();
    if (m_page) {
        m_grid->setColumnMinimumWidth(0, 400);
        // Columns 1 and 3 are narrow gaps; name, result and button stand in 0, 2 and 4. Column 0
        // takes the spare width.
        m_grid->setColumnMinimumWidth(1, 3);
        m_grid->setColumnMinimumWidth(2, 200);
        m_grid->setColumnMinimumWidth(3, 3);
        m_grid->setColumnMinimumWidth(4, 200);
        m_grid->setColumnStretch(0, 1);

        // Set on each build rather than in CreatePage, so the headers follow the current language.
        m_nameHeader->setText(getString(STRINGID_MW_DIAG));
        m_resultHeader->setText(getString(STRINGID_TC_RESULTS_RESULT));
        m_redoHeader->setText(getString(STRINGID_TC_RESULTS_RERUN));
        for (QLabel *header : {m_nameHeader, m_resultHeader, m_redoHeader})
            header->setFont(m_headerFont);
        m_grid->addWidget(m_nameHeader, 0, 0);
        m_grid->addWidget(m_resultHeader, 0, 2);
        m_grid->addWidget(m_redoHeader, 0, 4);

        // Grid row 0 holds the headers, so grid row r shows array entry r - 1. The name spans
        // columns 0 and 1.
        for (int r = 1; r <= kRowCapacity; ++r) {
            m_name[r - 1]->setFrame(false);
            m_result[r - 1]->setFrame(false);
            m_grid->addWidget(m_name[r - 1], r, 0, 1, 2);
            m_grid->addWidget(m_result[r - 1], r, 2);
            m_grid->addWidget(m_redo[r - 1], r, 4);
        }
        m_grid->setVerticalSpacing(6);
        m_scrollArea->setWidgetResizable(true);
        if (m_scrollArea->widget() != m_page)
            m_scrollArea->setWidget(m_page);
    }
    if (m_form && m_form->m_LineEditStatus)
        m_form->m_LineEditStatus->setText(QStringLiteral("Test Results."));
}

void Test_Results::AddResultRow(QString name, bool passed, qint32 tabIndex)
{
    // Results beyond the capacity are dropped without a message; the rows already there stay.
    if (m_rowCount >= m_rowCapacity)
        return;
    const int r = m_rowCount;
    ShowRow(r, true);
    QPushButton *button = m_redo[r];
    // The two fields become at least as high as the button, so the coloured band of the row is
    // even.
    m_name[r]->setMinimumHeight(button->height());
    m_result[r]->setMinimumHeight(button->height());

    // Rows alternate, counted from 0: the first is white, the second light blue.
    const QString colour = (r % 2) ? QStringLiteral("background-color: rgb(210,222,239)")
                                   : QStringLiteral("background-color: rgb(255,255,255)");
    m_name[r]->setStyleSheet(colour);
    m_result[r]->setStyleSheet(colour);
    button->setStyleSheet(colour + QStringLiteral("; border: 0px"));

    button->setIcon(QIcon(m_redoPicture));
    button->setIconSize(m_redoPicture.size());
    // Removes a connection left from an earlier filling of this row. With two connections one
    // click would ask for two re-runs.
    disconnect(button, &QPushButton::clicked, this, &Test_Results::RedoButtonClick);
    connect(button, &QPushButton::clicked, this, &Test_Results::RedoButtonClick);
    // The object name carries the tab index to the click handler: index 7 is stored as "7" and
    // comes out of the signal as that text.
    button->setObjectName(QString::number(tabIndex));

    m_name[r]->setText(name);
    if (passed) {
        m_result[r]->setText(getString(STRINGID_PASS_CAPITAL));
        m_result[r]->setPalette(m_passPalette);
    } else {
        m_result[r]->setText(getString(STRINGID_FAIL_CAPITAL));
        m_result[r]->setPalette(m_failPalette);
    }
    // Raised last, as r stands for the row being filled up to here.
    ++m_rowCount;
}

void Test_Results::ClearResultRows()
{
    // Goes over the whole stock and not just m_rowCount rows, so nothing depends on the count
    // being right.
    for (int r = 0; r < kRowCapacity; ++r) {
        m_name[r]->clear();
        m_result[r]->clear();
        // A hidden row must not keep its link to the handler, since its button still has the old
        // tab index as its name.
        disconnect(m_redo[r], &QPushButton::clicked, this, &Test_Results::RedoButtonClick);
        ShowRow(r, false);
    }
    m_rowCount = 0;
}

void Test_Results::RedoButtonClick()
{
    // The sender is null when this is called directly and not through a signal; there is then no
    // row to re-run.
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    qDebug() << "redobuttonclick";
    emit SigRedoIndividualTest(button->objectName());
}

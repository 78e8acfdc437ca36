/*
 * Lays out the page skeleton a PageFrame describes: it sizes the twelve columns and two of the
 * rows, then gives each widget its font, text or picture and puts it in a fixed grid cell. The
 * pointers in the description are used without a null check, so a page has to fill in all of them
 * before the call. The page's own widgets go into the same grid afterwards.
 */
#include "dialogs/PageFrame.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QString>
#include <QTextEdit>

void layOutPage(const PageFrame &f, const QString &titleText, const QString &stepsHeadingText,
                const QString &resultsHeadingText)
{
    QGridLayout *g = f.grid;
    // These are minimums: column 3 grows to the fixed width of the results pane (80 by default),
    // and columns 4 to 7, 400 together, grow to hold the picture, which is 500 wide.
    const int widths[12] = {3, 250, f.gapColumnWidth, 3, 100, 100, 100, 100, 3, 100, 100, 3};
    for (int c = 0; c < 12; ++c)
        g->setColumnMinimumWidth(c, widths[c]);
    g->setRowMinimumHeight(7, 20);
    g->setRowMinimumHeight(10, 20);
    g->setAlignment(Qt::AlignTop);
    // Column 1 alone has a stretch factor, so spare width goes to the step pane.
    g->setColumnStretch(1, 1);

    f.title->setFont(*f.largeFont);
    f.title->setStyleSheet(QStringLiteral("font-weight: bold;"));
    f.title->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    f.title->setText(titleText);
    g->addWidget(f.title, 0, 4, 1, 4, Qt::AlignHCenter);

    f.stepsHeading->setFont(*f.smallFont);
    f.stepsHeading->setText(stepsHeadingText);
    f.stepsHeading->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    g->addWidget(f.stepsHeading, 0, 1, 1, 1);

    f.steps->setFont(*f.smallFont);
    if (f.stepsAlignTop)
        f.steps->setAlignment(Qt::AlignTop);
    g->addWidget(f.steps, 1, 1, 4, 2);

    f.resultsHeading->setFont(*f.smallFont);
    f.resultsHeading->setText(resultsHeadingText);
    f.resultsHeading->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    g->addWidget(f.resultsHeading, 0, 3, 1, 1);

    f.results->setFont(*f.smallFont);
    if (f.resultsAlignTop)
        f.results->setAlignment(Qt::AlignTop);
    f.results->setFixedWidth(f.resultsWidth);
    g->addWidget(f.results, 1, 3, 4, 1);

    f.picture->setPixmap(*f.mainPicture);
    f.picture->setAlignment(Qt::AlignCenter);
    f.picture->setFixedSize(500, 300);
    g->addWidget(f.picture, 1, 4, 4, 4, Qt::AlignHCenter);

    f.iconGrid->setRowMinimumHeight(1, 150);
    for (int i = 0; i < 3; ++i) {
        f.icons[i]->setPixmap(*f.iconPictures[i]);
        f.icons[i]->setMaximumHeight(150);
        f.iconGrid->addWidget(f.icons[i], 1, i + 1, Qt::AlignLeft);
    }
    // addLayout refuses a layout that already has a parent, so a second lay-out keeps
    // the icon grid where the first put it.
    if (!f.iconGrid->parent())
        g->addLayout(f.iconGrid, 8, 1, 3, 7, Qt::AlignBottom | Qt::AlignLeft);

    // The null pixmap clears a Pass/Fail picture left by an earlier run.
    f.result->setPixmap(QPixmap());
    if (f.resultCentredInCell) {
        g->addWidget(f.result, 7, 8, 2, 3, Qt::AlignHCenter);
    } else {
        f.result->setAlignment(Qt::AlignHCenter);
        g->addWidget(f.result, 7, 8, 2, 3);
    }
}

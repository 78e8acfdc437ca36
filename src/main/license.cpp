#include "main/license.h"

#include <QLabel>
#include <QScrollArea>

license::license() : QWidget(nullptr), scrollArea(new QScrollArea), titleLabel(new QLabel), textLabel(new QLabel)
{
    scrollArea->setMaximumHeight(kMaximumTextHeight);
    // The notice wraps to the pane, so it only ever scrolls up and down.
    scrollArea->setWidgetResizable(true);
    textLabel->setWordWrap(true);
    // A long text would otherwise ask for a width of its own and scroll sideways.
    textLabel->setMinimumWidth(1);
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titleLabel->setWordWrap(true);
    // Notices are shown as they are written; a file is never markup.
    textLabel->setTextFormat(Qt::PlainText);
    titleLabel->setTextFormat(Qt::PlainText);
    textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
}

#pragma once

#include <QWidget>

class QLabel;
class QScrollArea;

// Holder of one licence pane of the About box: a title line and the notice in a
// scroll area. The holder itself is never shown; the About box takes its three
// widgets into its own layout, which makes the dialog their parent.
class license : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kMaximumTextHeight = 200;

    license();

    QScrollArea *scrollArea;
    QLabel *titleLabel;
    QLabel *textLabel;
};

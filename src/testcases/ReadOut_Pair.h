#pragma once

#include <QPointer>
#include <QString>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// Two labelled read-outs side by side in one row of a test page: a right-aligned
// label and its field in columns 4 and 5, the second pair in columns 6 and 7. The
// lift-up and yaw tests show the values they read from the mower this way.
class ReadOut_Pair
{
public:
    explicit ReadOut_Pair(int row);

    // Puts the read-outs on the page. The test base makes its page again when the tab
    // widget that held it is gone, and the old read-outs went with it; they are then
    // made anew here, with the labels and values they showed.
    void Place(QWidget *page, QGridLayout *grid);
    void SetLabels(const QString &first, const QString &second);
    void Show(const QString &first, const QString &second);
    // Both values emptied. A page built for a new display or a re-run shows nothing of
    // an earlier run; one made again while its test runs (the window that held it went
    // away) keeps what this run has read, so its test clears only when it is not running.
    void Clear() { Show(QString(), QString()); }

    QString FirstLabel() const { return m_labelText[0]; }
    QString SecondLabel() const { return m_labelText[1]; }
    QString First() const { return m_value[0]; }
    QString Second() const { return m_value[1]; }

private:
    int m_row;
    QPointer<QWidget> m_page;
    QPointer<QLabel> m_label[2];
    QPointer<QLineEdit> m_field[2];
    QString m_labelText[2];
    QString m_value[2];
};

#pragma once

#include <QPointer>
#include <QString>
#include <Qt>

class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

// A read-only field on a test's page, with or without a label beside it. The page is
// made again when its tab widget has destroyed it, and the read-out with it.
class Test_Readout
{
public:
    // Puts the label (none when labelColumn < 0) and the field into the page's grid,
    // making them first when they do not exist (yet or any more). The field is named
    // objectName, so the page shows which value it holds.
    void Place(QWidget *page, QGridLayout *grid, int row, int labelColumn, int fieldColumn,
               const QString &objectName, Qt::Alignment labelAlignment = Qt::AlignRight);
    void SetLabel(const QString &text);
    void Show(const QString &text);
    void Clear();

private:
    QPointer<QLabel> m_label;
    QPointer<QLineEdit> m_field;
    QString m_labelText;
};

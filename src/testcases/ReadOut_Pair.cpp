/*
 * Keeps labels and values in strings of its own and treats the widgets as a replaceable view of
 * them. The setters store first and then update whatever widgets exist, so they may be called
 * before Place or after the page has gone.
 */
#include "testcases/ReadOut_Pair.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

ReadOut_Pair::ReadOut_Pair(int row)
    : m_row(row)
{
}

void ReadOut_Pair::Place(QWidget *page, QGridLayout *grid)
{
    if (!page || !grid)
        return;
    // The QPointer turns null when the page is destroyed, so a new page differs even if it reuses
    // the old address. The page owns the widgets as their parent; nothing here deletes them.
    if (m_page != page) {
        m_page = page;
        for (int i = 0; i < 2; ++i) {
            m_label[i] = new QLabel(m_labelText[i], page);
            m_label[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_field[i] = new QLineEdit(m_value[i], page);
            m_field[i]->setReadOnly(true);
        }
    }
    // Placed once per page: adding a widget its layout already holds again would
    // take it out and put it back with a warning.
    for (int i = 0; i < 2; ++i) {
        if (grid->indexOf(m_label[i]) < 0)
            grid->addWidget(m_label[i], m_row, 4 + 2 * i);
        if (grid->indexOf(m_field[i]) < 0)
            grid->addWidget(m_field[i], m_row, 5 + 2 * i);
    }
}

void ReadOut_Pair::SetLabels(const QString &first, const QString &second)
{
    m_labelText[0] = first;
    m_labelText[1] = second;
    for (int i = 0; i < 2; ++i) {
        // Null before the first Place and after the page is destroyed; the stored text then waits
        // for the next Place.
        if (m_label[i])
            m_label[i]->setText(m_labelText[i]);
    }
}

void ReadOut_Pair::Show(const QString &first, const QString &second)
{
    m_value[0] = first;
    m_value[1] = second;
    for (int i = 0; i < 2; ++i) {
        if (m_field[i])
            m_field[i]->setText(m_value[i]);
    }
}

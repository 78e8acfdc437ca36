/*
 * Manages a label and a field that the page may destroy. The pointers turn null when that happens,
 * so Place makes new widgets, while the other calls do nothing to a missing one.
 */
#include "testcases/Test_Readout.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

void Test_Readout::Place(QWidget *page, QGridLayout *grid, int row, int labelColumn, int fieldColumn,
                         const QString &objectName, Qt::Alignment labelAlignment)
{
    if (!page || !grid)
        return;
    if (labelColumn >= 0) {
        // A new label starts with the stored text, so SetLabel may come before Place.
        if (!m_label)
            m_label = new QLabel(m_labelText, page);
        m_label->setAlignment(labelAlignment);
        grid->addWidget(m_label, row, labelColumn);
    }
    if (!m_field) {
        m_field = new QLineEdit(page);
        m_field->setReadOnly(true);
        m_field->setObjectName(objectName);
    }
    grid->addWidget(m_field, row, fieldColumn);
}

void Test_Readout::SetLabel(const QString &text)
{
    m_labelText = text;
    if (m_label)
        m_label->setText(text);
}

void Test_Readout::Show(const QString &text)
{
    // The text is not stored: a field made again starts empty until the next call.
    if (m_field)
        m_field->setText(text);
}

void Test_Readout::Clear()
{
    if (m_field)
        m_field->clear();
}

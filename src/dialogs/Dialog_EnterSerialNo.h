#pragma once

#include <QDialog>
#include <QString>

#include "languages/languages.h"
#include "main/MowerInfo.h"

namespace Ui { class Dialog_EnterSerialNo; }
class gui_dialog_enterserialno;
class QAbstractButton;

// Asks for the mower's serial number in the format of the chosen model. Every
// click into the field and every new showing starts from an empty field.
class Dialog_EnterSerialNo : public QDialog, public languages
{
    Q_OBJECT

public:
    explicit Dialog_EnterSerialNo(QWidget *parent = nullptr);
    ~Dialog_EnterSerialNo() override;

    // Input mask and placeholder of the model's format; in the customer edition
    // an example for the second family.
    void SetModel(MowerInfo mower);
    // The text of the field when a button of the button box was last pressed.
    QString GetSerialNumber() const { return m_serialNumber; }

    Ui::Dialog_EnterSerialNo *form() const { return ui; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void on_buttonBox_clicked(QAbstractButton *button);
    void on_lineEditSerialNo_editingFinished();

private:
    void placeCursor();

    Ui::Dialog_EnterSerialNo *ui;
    QString m_serialNumber;
    gui_dialog_enterserialno *m_texts;
};

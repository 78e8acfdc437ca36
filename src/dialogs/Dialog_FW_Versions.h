#pragma once

#include <QDialog>

#include "comms/FirmwareVersions.h"

namespace Ui { class Dialog_FW_Versions; }
class gui_dialog_fw_versions;

// The firmware versions read at the last connection, in six read-only fields.
// It only reads the record, which the connection manager owns and fills.
class Dialog_FW_Versions : public QDialog
{
    Q_OBJECT

public:
    Dialog_FW_Versions(const FirmwareVersions *versions, QWidget *parent = nullptr);
    ~Dialog_FW_Versions() override;

    Ui::Dialog_FW_Versions *form() const { return ui; }

public slots:
    void updateDialogData();
    // Keeps the form's size for the English texts and widens the dialog (still
    // not resizable) when a translation's captions need more room.
    void fitToTexts();

protected:
    // The program gives every widget its own font after the dialogs are built,
    // so the fit is checked again whenever the dialog opens.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_pushButton_Close_clicked();

private:
    Ui::Dialog_FW_Versions *ui;
    const FirmwareVersions *m_versions;
    gui_dialog_fw_versions *m_texts;
};

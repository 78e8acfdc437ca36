/*
 * Fills the firmware versions dialog from its catalogue: the constructor loads the texts,
 * registers the button and labels by number, then applies everything once.
 */
#include "dialogs/gui_dialog_fw_versions.h"

#include "dialogs/Dialog_FW_Versions.h"
#include "dialogs/dialog_catalogues.h"
#include "ui_Dialog_FW_Versions.h"

gui_dialog_fw_versions::gui_dialog_fw_versions(Ui::Dialog_FW_Versions *ui, Dialog_FW_Versions *window)
    : gui_base(window), ui(ui), window(window)
{
    LoadFwVersionsCatalogue();
    registerWidgets();
    applyWidgets(false);
}

void gui_dialog_fw_versions::applyWindowTitle(bool)
{
    setTitle(getFwVersionsTitle());
}

void gui_dialog_fw_versions::registerPushButtons()
{
    registerPushButton(0, ui->pushButton_Close);
}

void gui_dialog_fw_versions::applyPushButtons(bool textsOnly)
{
    setPushButtons(getFwVersionsPushButtons(), textsOnly);
}

// The form's names run one ahead of the numbers: label_2 is entry 1 and label_6 is entry 5, while
// the plain label is entry 0.
void gui_dialog_fw_versions::registerLabels()
{
    registerLabel(0, ui->label);
    registerLabel(1, ui->label_2);
    registerLabel(2, ui->label_3);
    registerLabel(3, ui->label_4);
    registerLabel(4, ui->label_5);
    registerLabel(5, ui->label_6);
}

void gui_dialog_fw_versions::applyLabels(bool textsOnly)
{
    setLabels(getFwVersionsLabels(), textsOnly);
}

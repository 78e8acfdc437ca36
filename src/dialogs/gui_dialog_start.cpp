/*
 * Sets the model dialog's title and fills its list of models. With no captions to apply, the
 * constructor registers no widgets.
 */
#include "dialogs/gui_dialog_start.h"

#include "dialogs/Dialog_Start.h"
#include "dialogs/dialog_catalogues.h"
#include "ui_Dialog_Start.h"

gui_dialog_start::gui_dialog_start(Ui::Dialog_Start *ui, Dialog_Start *window)
    : gui_base(window), ui(ui), window(window)
{
    LoadStartDialogCatalogue();
    applyWidgets(false);
    FillModelCombo();
}

void gui_dialog_start::applyWindowTitle(bool)
{
    setTitle(getStartDialogTitle());
}

// Empties the list first, so a repeated call does not show a model twice.
void gui_dialog_start::FillModelCombo()
{
    ui->comboBox_MowerSelect->clear();
    for (const QString &name : getSupportedMowerNames())
        ui->comboBox_MowerSelect->addItem(name);
}

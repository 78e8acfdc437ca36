/*
 * Gives the serial number dialog its title and its one caption. The catalogue is loaded and the
 * label registered before applyWidgets runs, because the caption reaches its label by number.
 */
#include "dialogs/gui_dialog_enterserialno.h"

#include "dialogs/Dialog_EnterSerialNo.h"
#include "dialogs/dialog_catalogues.h"
#include "ui_Dialog_EnterSerialNo.h"

gui_dialog_enterserialno::gui_dialog_enterserialno(Ui::Dialog_EnterSerialNo *ui, Dialog_EnterSerialNo *window)
    : gui_base(window), ui(ui), window(window)
{
    LoadEnterSerialNoCatalogue();
    registerWidgets();
    applyWidgets(false);
}

void gui_dialog_enterserialno::applyWindowTitle(bool)
{
    setTitle(getEnterSerialNoTitle());
}

void gui_dialog_enterserialno::registerLabels()
{
    registerLabel(0, ui->labelEnterMowerSerialNo);
}

void gui_dialog_enterserialno::applyLabels(bool textsOnly)
{
    setLabels(getEnterSerialNoLabels(), textsOnly);
}

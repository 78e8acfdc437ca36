/*
 * Fills the dock dialog from its catalogue. The constructor loads the catalogue, registers the two
 * radio buttons by number and only then applies title and button settings, because applying needs
 * both earlier steps.
 */
#include "dialogs/gui_dialog_endservicedock.h"

#include "dialogs/Dialog_EndServiceDock.h"
#include "dialogs/dialog_catalogues.h"
#include "ui_Dialog_EndServiceDock.h"

gui_dialog_endservicedock::gui_dialog_endservicedock(Ui::Dialog_EndServiceDock *ui, Dialog_EndServiceDock *window)
    : gui_base(window), ui(ui), window(window)
{
    LoadEndServiceDockCatalogue();
    registerWidgets();
    applyWidgets(false);
}

void gui_dialog_endservicedock::applyWindowTitle(bool)
{
    setTitle(getEndServiceDockTitle());
}

void gui_dialog_endservicedock::registerRadioButtons()
{
    registerRadiobutton(0, ui->radioButton_ServiceDock);
    registerRadiobutton(1, ui->radioButton_CustomerDock);
}

void gui_dialog_endservicedock::applyRadioButtons()
{
    setRadioButtons(getEndServiceDockRadioButtons());
}

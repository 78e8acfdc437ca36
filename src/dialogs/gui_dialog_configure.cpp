/*
 * Fills the configuration dialog from its catalogue: the constructor loads the catalogue,
 * registers the three labels by number, then applies the title and captions.
 */
#include "dialogs/gui_dialog_configure.h"

#include "dialogs/Dialog_Configure.h"
#include "dialogs/dialog_catalogues.h"
#include "ui_Dialog_Configure.h"

gui_dialog_configure::gui_dialog_configure(Ui::Dialog_Configure *ui, Dialog_Configure *window)
    : gui_base(window), ui(ui), window(window)
{
    LoadConfigureDialogCatalogue();
    registerWidgets();
    applyWidgets(false);
}

// The flag goes unused because a title is text alone. A catalogue title without "%1" passes
// through replace() unchanged.
void gui_dialog_configure::applyWindowTitle(bool)
{
    QString title = getConfigureDialogTitle();
    // The catalogue title holds "%1" for the word that follows the language.
    title.replace(QLatin1String("%1"), getString(STRINGID_DIALOG_CONFIGURE_DIALOGTITLE));
    setTitle(title);
}

void gui_dialog_configure::registerLabels()
{
    registerLabel(0, ui->label_Language);
    registerLabel(1, ui->label_Country);
    registerLabel(2, ui->label_Dealer);
}

void gui_dialog_configure::applyLabels(bool textsOnly)
{
    setLabels(getConfigureDialogLabels(), textsOnly);
}

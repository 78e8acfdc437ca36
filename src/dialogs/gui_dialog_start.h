#pragma once

#include "dialogs/gui_base.h"

namespace Ui { class Dialog_Start; }
class Dialog_Start;

// Title of the model choice and its list of models. A language change puts back
// only the title: the model names are not translated.
class gui_dialog_start : public gui_base
{
    Q_OBJECT

public:
    gui_dialog_start(Ui::Dialog_Start *ui, Dialog_Start *window);

    void applyWindowTitle(bool textsOnly) override;
    void FillModelCombo();

private:
    Ui::Dialog_Start *ui;
    Dialog_Start *window;
};

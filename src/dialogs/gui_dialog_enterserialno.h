/*
 * Declares the descriptor that puts catalogue texts on the serial number dialog. It holds plain
 * pointers, so form and dialog must exist whenever its methods run.
 */
#pragma once

#include "dialogs/gui_base.h"

namespace Ui { class Dialog_EnterSerialNo; }
class Dialog_EnterSerialNo;

// Title and caption of the serial number dialog.
class gui_dialog_enterserialno : public gui_base
{
    Q_OBJECT

public:
    gui_dialog_enterserialno(Ui::Dialog_EnterSerialNo *ui, Dialog_EnterSerialNo *window);

    void applyWindowTitle(bool textsOnly) override;
    void registerLabels() override;
    void applyLabels(bool textsOnly) override;

private:
    Ui::Dialog_EnterSerialNo *ui;
    Dialog_EnterSerialNo *window;
};

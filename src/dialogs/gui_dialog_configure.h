#pragma once

#include "dialogs/gui_base.h"

namespace Ui { class Dialog_Configure; }
class Dialog_Configure;

// Title and the three editable captions of the configuration dialog.
class gui_dialog_configure : public gui_base
{
    Q_OBJECT

public:
    gui_dialog_configure(Ui::Dialog_Configure *ui, Dialog_Configure *window);

    void applyWindowTitle(bool textsOnly) override;
    void registerLabels() override;
    void applyLabels(bool textsOnly) override;

private:
    Ui::Dialog_Configure *ui;
    Dialog_Configure *window;
};

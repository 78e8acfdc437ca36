#pragma once

#include "dialogs/gui_base.h"

namespace Ui { class Dialog_EndServiceDock; }
class Dialog_EndServiceDock;

// Title and the two radio buttons of the dock choice.
class gui_dialog_endservicedock : public gui_base
{
    Q_OBJECT

public:
    gui_dialog_endservicedock(Ui::Dialog_EndServiceDock *ui, Dialog_EndServiceDock *window);

    void applyWindowTitle(bool textsOnly) override;
    void registerRadioButtons() override;
    void applyRadioButtons() override;

private:
    Ui::Dialog_EndServiceDock *ui;
    Dialog_EndServiceDock *window;
};

#pragma once

#include "dialogs/gui_base.h"

namespace Ui { class Dialog_FW_Versions; }
class Dialog_FW_Versions;

// Title, the six captions and the Close button of the firmware versions dialog.
class gui_dialog_fw_versions : public gui_base
{
    Q_OBJECT

public:
    gui_dialog_fw_versions(Ui::Dialog_FW_Versions *ui, Dialog_FW_Versions *window);

    void applyWindowTitle(bool textsOnly) override;
    void registerPushButtons() override;
    void applyPushButtons(bool textsOnly) override;
    void registerLabels() override;
    void applyLabels(bool textsOnly) override;

private:
    Ui::Dialog_FW_Versions *ui;
    Dialog_FW_Versions *window;
};

#pragma once

#include "operations/OperationRegistry.h"

class ALM_Commands;
class I_Test_Case_Required;
class Set_Base;
namespace Ui {
class MainWindow;
}

// One setting object per E_SettingObjectID for the whole run. The first Instance()
// loads the settings catalogues; CreateObjects makes the per-model variant objects of
// the settings the program has. The registry owns the objects and never deletes them.
class SettingsRegistry : public OperationRegistry<Set_Base>
{
public:
    static SettingsRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    SettingsRegistry();
};

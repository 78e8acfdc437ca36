#pragma once

#include "operations/OperationRegistry.h"

class ALM_Commands;
class I_Test_Case_Required;
class Set_Base;
namespace Ui {
class MainWindow;
}

// One setting object per E_SettingObjectID for the whole run. The first Instance()
// loads the settings catalogues; CreateObjects makes the nine per-model variant objects
// (a missing class is a build error). The registry owns them; filling it again deletes
// the objects of the earlier fill.
class SettingsRegistry : public OperationRegistry<Set_Base>
{
public:
    static SettingsRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    SettingsRegistry();
};

#include "settings/SettingsRegistry.h"

#include "config/operation_catalogue.h"
#include "settings/E_SettingObjectID.h"
#include "settings/Set_Base.h"

SettingsRegistry &SettingsRegistry::Instance()
{
    static SettingsRegistry registry;
    return registry;
}

SettingsRegistry::SettingsRegistry()
{
    loadSettingsConfigs();
}

void SettingsRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                                     I_Test_Case_Required *operatorInterface)
{
    // A second main window (in a test program) gets objects of its own.
    DeleteObjects();
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(operatorInterface)
}

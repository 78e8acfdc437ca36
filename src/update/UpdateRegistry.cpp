#include "update/UpdateRegistry.h"

#include "config/operation_catalogue.h"
#include "update/E_UpdateObjectID.h"
#include "update/Update_Base.h"

UpdateRegistry &UpdateRegistry::Instance()
{
    static UpdateRegistry registry;
    return registry;
}

UpdateRegistry::UpdateRegistry()
{
    loadUpdateConfigs();
}

void UpdateRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                                   I_Test_Case_Required *operatorInterface)
{
    // A second main window (in a test program) gets objects of its own.
    DeleteObjects();
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(operatorInterface)
}

/*
 * Keeps one process-wide table of update objects: a function-local static is built on the first
 * Instance() call and loads the catalogue, and CreateObjects then registers one freshly built
 * object per update identifier, after dropping earlier ones.
 */
#include "update/UpdateRegistry.h"

#include "config/operation_catalogue.h"
#include "update/E_UpdateObjectID.h"
#include "update/Update_Base.h"
#include "update/update_variants.h"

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
    Register(UPDATEID_ALM, new update_alm_variant(form, commands, operatorInterface));
    Register(UPDATEID_ALM_OSTRELR, new update_alm_ostrelr_variant(form, commands, operatorInterface));
}

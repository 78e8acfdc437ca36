#include "update/UpdateRegistry.h"

#include "config/operation_catalogue.h"
#include "update/E_UpdateObjectID.h"
#include "update/Update_Base.h"

#include "yavo_update_variants.h"

#ifdef YAVO_HAVE_UPDATE_ALM_VARIANT
#include YAVO_HAVE_UPDATE_ALM_VARIANT
#endif
#ifdef YAVO_HAVE_UPDATE_ALM_OSTRELR_VARIANT
#include YAVO_HAVE_UPDATE_ALM_OSTRELR_VARIANT
#endif

UpdateRegistry &UpdateRegistry::Instance()
{
    static UpdateRegistry registry;
    return registry;
}

UpdateRegistry::UpdateRegistry()
{
    loadUpdateConfigs();
}

// Each variant class is made as soon as its header exists.
void UpdateRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands,
                                   I_Test_Case_Required *operatorInterface)
{
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(operatorInterface)
#ifdef YAVO_HAVE_UPDATE_ALM_VARIANT
    Register(UPDATEID_ALM, new update_alm_variant(form, commands, operatorInterface));
#endif
#ifdef YAVO_HAVE_UPDATE_ALM_OSTRELR_VARIANT
    Register(UPDATEID_ALM_OSTRELR, new update_alm_ostrelr_variant(form, commands, operatorInterface));
#endif
}

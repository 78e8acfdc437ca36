/*
 * Holds the single registry of repair-work objects and fills it with one variant object per work
 * id.
 */
#include "work/WorkRegistry.h"

#include "config/operation_catalogue.h"
#include "work/E_WorkObjectID.h"
#include "work/Work_Base.h"
#include "work/work_variants.h"

WorkRegistry &WorkRegistry::Instance()
{
    // Built on the first call, which loads the catalogues before CreateObjects() can construct a
    // variant.
    static WorkRegistry registry;
    return registry;
}

WorkRegistry::WorkRegistry()
{
    loadWorkConfigs();
}

void WorkRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                 I_Test_Case_Required *operatorInterface)
{
    // A second main window (in a test program) gets objects of its own.
    DeleteObjects();
    // Objects from an earlier call are gone by now, so pointers to them must not be kept across
    // calls.
    Register(WORKID_CALIBRATE_LDC, new work_calibrate_ldc_variant(form, commands, backEnd, operatorInterface));
    Register(WORKID_REPLACE_MAIN_MODULE,
             new work_replace_main_module_variant(form, commands, backEnd, operatorInterface));
    Register(WORKID_COMMS_MODULE_EXCHANGE,
             new work_commsmoduleexchangeostrels_variant(form, commands, backEnd, operatorInterface));
}

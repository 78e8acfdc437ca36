#include "work/WorkRegistry.h"

#include "config/operation_catalogue.h"
#include "work/E_WorkObjectID.h"
#include "work/Work_Base.h"

#include "yavo_work_variants.h"

#ifdef YAVO_HAVE_WORK_CALIBRATE_LDC_VARIANT
#include YAVO_HAVE_WORK_CALIBRATE_LDC_VARIANT
#endif
#ifdef YAVO_HAVE_WORK_REPLACE_MAIN_MODULE_VARIANT
#include YAVO_HAVE_WORK_REPLACE_MAIN_MODULE_VARIANT
#endif
#ifdef YAVO_HAVE_WORK_COMMSMODULEEXCHANGEOSTRELS_VARIANT
#include YAVO_HAVE_WORK_COMMSMODULEEXCHANGEOSTRELS_VARIANT
#endif

WorkRegistry &WorkRegistry::Instance()
{
    static WorkRegistry registry;
    return registry;
}

WorkRegistry::WorkRegistry()
{
    loadWorkConfigs();
}

// Each variant class is made as soon as its header exists.
void WorkRegistry::CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                                 I_Test_Case_Required *operatorInterface)
{
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(backEnd)
    Q_UNUSED(operatorInterface)
#ifdef YAVO_HAVE_WORK_CALIBRATE_LDC_VARIANT
    Register(WORKID_CALIBRATE_LDC, new work_calibrate_ldc_variant(form, commands, backEnd, operatorInterface));
#endif
#ifdef YAVO_HAVE_WORK_REPLACE_MAIN_MODULE_VARIANT
    Register(WORKID_REPLACE_MAIN_MODULE, new work_replace_main_module_variant(form, commands, backEnd, operatorInterface));
#endif
#ifdef YAVO_HAVE_WORK_COMMSMODULEEXCHANGEOSTRELS_VARIANT
    Register(WORKID_COMMS_MODULE_EXCHANGE,
             new work_commsmoduleexchangeostrels_variant(form, commands, backEnd, operatorInterface));
#endif
}

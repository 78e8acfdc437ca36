#include "work/WorkRegistry.h"

#include "config/operation_catalogue.h"
#include "work/E_WorkObjectID.h"
#include "work/Work_Base.h"

WorkRegistry &WorkRegistry::Instance()
{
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
    Q_UNUSED(form)
    Q_UNUSED(commands)
    Q_UNUSED(backEnd)
    Q_UNUSED(operatorInterface)
}

#pragma once

#include "operations/OperationRegistry.h"

class ALM_Commands;
class INST_Server;
class I_Test_Case_Required;
class Work_Base;
namespace Ui {
class MainWindow;
}

// The repair-work objects by E_WorkObjectID for the whole run. The first Instance()
// loads the work catalogues; CreateObjects makes the variant objects of the work
// operations the program has. The objects are never deleted.
class WorkRegistry : public OperationRegistry<Work_Base>
{
public:
    static WorkRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd,
                       I_Test_Case_Required *operatorInterface);

private:
    WorkRegistry();
};

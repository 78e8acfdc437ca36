#pragma once

#include "operations/OperationRegistry.h"

class ALM_Commands;
class I_Test_Case_Required;
class Update_Base;
namespace Ui {
class MainWindow;
}

// The firmware-update objects by E_UpdateObjectID for the whole run. The first
// Instance() loads the update catalogue; CreateObjects makes the variant objects of
// both update operations (a second call, from another main window, replaces them).
class UpdateRegistry : public OperationRegistry<Update_Base>
{
public:
    static UpdateRegistry &Instance();

    void CreateObjects(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);

private:
    UpdateRegistry();
};

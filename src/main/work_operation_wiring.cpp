/*
 * Finds two repair-work objects in the registry and ties their link signals to the window's slots.
 * Only the objects registered at the time of the call are connected; one registered in their place
 * later is not.
 */
#include "main/work_operation_wiring.h"

#include "main/MainWindow.h"
#include "work/E_WorkObjectID.h"
#include "work/WorkRegistry.h"
#include "work/Work_CommsModuleExchangeOstrelS.h"
#include "work/Work_Replace_Main_Module.h"

namespace {

template <typename Operation>
void connectLinkSignals(MainWindow &window, int workObjectId)
{
    auto *operation = qobject_cast<Operation *>(WorkRegistry::Instance().Lookup(workObjectId));
    // The registry always holds both; a missing one would leave its Authenticate button dead.
    Q_ASSERT(operation);
    // qobject_cast also gives null for an object of another class. Q_ASSERT can be compiled out,
    // so this test keeps a null sender from reaching connect.
    if (!operation)
        return;
    QObject::connect(operation, &Operation::SigDisconnect, &window, &MainWindow::Disconnect);
    QObject::connect(operation, &Operation::SigReconnectAndAuthenticate, &window, &MainWindow::Reconnect);
}

}  // namespace

void connectWorkOperations(MainWindow &window)
{
    connectLinkSignals<Work_CommsModuleExchangeOstrelS>(window, WORKID_COMMS_MODULE_EXCHANGE);
    connectLinkSignals<Work_Replace_Main_Module>(window, WORKID_REPLACE_MAIN_MODULE);
}

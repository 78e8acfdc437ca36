#include "main/MainWindow.h"

#include "settings/E_SettingObjectID.h"
#include "settings/Set_Connectivity.h"
#include "settings/Set_FlashReset.h"
#include "settings/Set_Model.h"
#include "settings/Set_Model_M_TKV70.h"
#include "settings/Set_SerialNo.h"
#include "settings/SettingsRegistry.h"
#include "update/E_UpdateObjectID.h"
#include "update/UpdateRegistry.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"
#include "work/E_WorkObjectID.h"
#include "work/WorkRegistry.h"
#include "work/Work_CommsModuleExchangeOstrelS.h"
#include "work/Work_Replace_Main_Module.h"

#include <QDebug>

#include <type_traits>

namespace {

// The object registered under `id` as its concrete class. The registry tests make
// sure every one is there; a missing one is logged rather than wired to nothing.
template <class Operation, class Registry>
Operation *registeredAs(const Registry &registry, int id)
{
    auto *object = dynamic_cast<Operation *>(registry.Lookup(id));
    if (!object)
        qWarning() << "(MainWindow) No" << Operation::staticMetaObject.className() << "registered under id" << id;
    return object;
}

// An operation that makes the mower restart: the window drops the link and connects
// again when the operation says so.
template <class Operation>
void connectReauthentication(Operation *operation, MainWindow *window)
{
    if (!operation)
        return;
    QObject::connect(operation, &Operation::SigDisconnect, window, &MainWindow::Disconnect);
    QObject::connect(operation, &Operation::SigReconnectAndAuthenticate, window, &MainWindow::Reconnect);
}

}  // namespace

// The one place where the operations' signals reach the window's slots, once the
// controllers have filled their registries (nothing below the window knows it).
void MainWindow::connectOperations()
{
    const SettingsRegistry &settings = SettingsRegistry::Instance();
    connectReauthentication(registeredAs<Set_Connectivity>(settings, SETTINGID_CONNECTIVITY), this);
    connectReauthentication(registeredAs<Set_FlashReset>(settings, SETTINGID_FLASHRESET), this);
    if (auto *model = registeredAs<Set_Model>(settings, SETTINGID_MODEL))
        connect(model, &Set_Model::sigModelChanged, this, &MainWindow::setAlmModel);
    if (auto *model = registeredAs<Set_Model_M_TKV70>(settings, SETTINGID_MODEL_M_TKV70))
        connect(model, &Set_Model_M_TKV70::sigModelChanged, this, &MainWindow::setAlmModel);
    if (auto *serial = registeredAs<Set_SerialNo>(settings, SETTINGID_SERIALNO))
        connect(serial, &Set_SerialNo::SigSetNewSerialNumber, this, &MainWindow::setSerialNumber);
    connectUpdates();

    // The comms-module exchange and the main-module replacement drop the link for the swap.
    const WorkRegistry &work = WorkRegistry::Instance();
    connectReauthentication(registeredAs<Work_CommsModuleExchangeOstrelS>(work, WORKID_COMMS_MODULE_EXCHANGE), this);
    connectReauthentication(registeredAs<Work_Replace_Main_Module>(work, WORKID_REPLACE_MAIN_MODULE), this);
}

// The firmware updates restart the mower: besides the reconnection, the window keeps
// quiet about the silence of the restart and flashes the comms icon while they poll.
// The R model's update is wired like the main unit's, so that it reconnects too.
void MainWindow::connectUpdates()
{
    const UpdateRegistry &updates = UpdateRegistry::Instance();
    auto wire = [this](auto *update) {
        using Operation = std::remove_pointer_t<decltype(update)>;
        if (!update)
            return;
        connectReauthentication(update, this);
        connect(update, &Operation::SigExpectingMowerToDisconnect, this, &MainWindow::ExpectMowerToDisconnect);
        connect(update, &Operation::SigFlashCommsIndicator, this, &MainWindow::ToggleCommsIndicator);
    };
    wire(registeredAs<Update_ALM>(updates, UPDATEID_ALM));
    wire(registeredAs<Update_ALM_OstrelR>(updates, UPDATEID_ALM_OSTRELR));
}

#include "main/MainWindow.h"

#include "update/E_UpdateObjectID.h"
#include "update/UpdateRegistry.h"
#include "update/Update_ALM.h"
#include "update/Update_ALM_OstrelR.h"

// The firmware updates restart the mower: the window closes the link when they say so,
// connects again on Authenticate, keeps quiet about the silence of the restart and
// flashes the comms icon while they poll.
void MainWindow::connectUpdateOperations()
{
    UpdateRegistry &registry = UpdateRegistry::Instance();
    if (auto *alm = dynamic_cast<Update_ALM *>(registry.Lookup(UPDATEID_ALM))) {
        connect(alm, &Update_ALM::SigExpectingMowerToDisconnect, this, &MainWindow::ExpectMowerToDisconnect);
        connect(alm, &Update_ALM::SigDisconnect, this, &MainWindow::Disconnect);
        connect(alm, &Update_ALM::SigReconnectAndAuthenticate, this, &MainWindow::Reconnect);
        connect(alm, &Update_ALM::SigFlashCommsIndicator, this, &MainWindow::ToggleCommsIndicator);
    }
    if (auto *almR = dynamic_cast<Update_ALM_OstrelR *>(registry.Lookup(UPDATEID_ALM_OSTRELR))) {
        connect(almR, &Update_ALM_OstrelR::SigExpectingMowerToDisconnect, this, &MainWindow::ExpectMowerToDisconnect);
        connect(almR, &Update_ALM_OstrelR::SigDisconnect, this, &MainWindow::Disconnect);
        connect(almR, &Update_ALM_OstrelR::SigReconnectAndAuthenticate, this, &MainWindow::Reconnect);
        connect(almR, &Update_ALM_OstrelR::SigFlashCommsIndicator, this, &MainWindow::ToggleCommsIndicator);
    }
}

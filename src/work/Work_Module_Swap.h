#pragma once

#include "work/Work_Base.h"

class QPushButton;

// Base of the repair works that have the technician swap a module of the mower: the
// operation asks the main window to drop the link, the technician swaps the module,
// reconnects and presses Authenticate, on which the main window connects and
// authenticates again. The button, the two requests to the window and the wait for the
// link are here; what the swap is for is the operation's.
class Work_Module_Swap : public Work_Base
{
    Q_OBJECT

public:
    ~Work_Module_Swap() override;

signals:
    // The main window connects and authenticates again and resumes the work ticks.
    void SigReconnectAndAuthenticate();
    // The main window drops the link and stops the work ticks until it reconnects.
    void SigDisconnect();

public slots:
    virtual void handleButton_Authenticate() = 0;
    virtual void handleReconectNotification() = 0;

protected:
    // Makes the Authenticate button (disabled) with every page; its presses go to
    // handleButton_Authenticate.
    Work_Module_Swap(Ui::MainWindow *form, ALM_Commands *commands, INST_Server *backEnd, OperationRecord record,
                     I_Test_Case_Required *operatorInterface);

    // The button in row 7 at `column`, with its text, disabled.
    void placeAuthenticateButton(int column);
    // True once the main window is connected to the mower again after the swap; the
    // button has done its work then and is disabled.
    bool reconnected();

    QPushButton *m_authenticateButton = nullptr;
};

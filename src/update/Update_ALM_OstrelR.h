#pragma once

#include "update/Update_Firmware.h"

// The firmware update of the R model: the road of the main-unit update with the R
// model's own status codes, the confirmation in its first state and again on the
// mower's own keys after the first block, and English texts throughout. It never holds
// the main window's busy flag but while blocks are written.
class Update_ALM_OstrelR : public Update_Firmware
{
    Q_OBJECT

public:
    // The confirmation belongs to the first state, so each state is numbered one below
    // the main unit's.
    enum State {
        STATE_CONFIRM = Confirm - 1,
        STATE_DOCK_CHECK = DockCheck - 1,
        STATE_GET_CONFIG = GetConfig - 1,
        STATE_SEARCH_CONFIG = SearchConfig - 1,
        STATE_GET_IMAGE = GetImage - 1,
        STATE_START = Start - 1,
        STATE_WAIT_READY = WaitReady - 1,
        STATE_TRANSFER = Transfer - 1,
        STATE_ACTIVATE = Activate - 1,
        STATE_WAIT_UPDATE = WaitUpdate - 1,
        STATE_WAIT_AUTHENTICATE = WaitAuthenticate - 1,
        STATE_WAIT_LINK = WaitLink - 1,
        STATE_SETTLE = Settle - 1,
        STATE_CHECK_VERSION = CheckVersion - 1,
        STATE_UNUSED = Unused - 1,
        STATE_FAILURE = Failure - 1,
        STATE_WAIT_RERUN = WaitRerun - 1,
        STATE_SUCCESS = Success - 1,
    };

    Update_ALM_OstrelR(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Update_ALM_OstrelR() override;

    bool TransferImage(bool &opened) override;

protected:
    void confirm() override;
    // The run stays here until the page is built again.
    void succeed() override;
    void verdict(bool passed, VerdictPlace place) override;

private:
    bool confirmOnMower();

    static Counters s_counters;
};

#pragma once

#include "update/Update_Firmware.h"

// The firmware update of the mower's main unit, for every model but the R model. Its
// texts come from the catalogue, its verdicts are translated, and it holds the main
// window's busy flag from the confirmation until the mower updates.
class Update_ALM : public Update_Firmware
{
    Q_OBJECT

public:
    enum State {
        STATE_WAIT_SPACE = WaitSpace,
        STATE_CONFIRM = Confirm,
        STATE_DOCK_CHECK = DockCheck,
        STATE_GET_CONFIG = GetConfig,
        STATE_SEARCH_CONFIG = SearchConfig,
        STATE_GET_IMAGE = GetImage,
        STATE_START = Start,
        STATE_WAIT_READY = WaitReady,
        STATE_TRANSFER = Transfer,
        STATE_ACTIVATE = Activate,
        STATE_WAIT_UPDATE = WaitUpdate,
        STATE_WAIT_AUTHENTICATE = WaitAuthenticate,
        STATE_WAIT_LINK = WaitLink,
        STATE_SETTLE = Settle,
        STATE_CHECK_VERSION = CheckVersion,
        STATE_UNUSED = Unused,
        STATE_FAILURE = Failure,
        STATE_WAIT_RERUN = WaitRerun,
        STATE_SUCCESS = Success,
    };

    Update_ALM(Ui::MainWindow *form, ALM_Commands *commands, I_Test_Case_Required *operatorInterface);
    ~Update_ALM() override;

    bool TransferImage(bool &opened) override;
    // `prefix` (empty or line breaks that put the word level with its step) and the
    // translated word as one paragraph of the results pane.
    void AppendResult(const char *prefix, const char *word);

protected:
    void waitForSpace() override;
    void confirm() override;
    void succeed() override;
    void verdict(bool passed, VerdictPlace place) override;

private:
    static Counters s_counters;
};

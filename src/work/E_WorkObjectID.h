#pragma once

// The repair-work ids: key of the work registry, object id of the work tab
// catalogue and id of the work configuration catalogue's entries.
enum E_WorkObjectID : int {
    WORKID_REPLACE_MAIN_MODULE = 0,
    WORKID_CALIBRATE_LDC = 1,
    WORKID_COMMS_MODULE_EXCHANGE = 2,  // shown enabled only for a mower with a comms module
};

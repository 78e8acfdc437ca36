#pragma once

// The firmware-update ids: key of the update registry and id of the update
// configuration catalogue's entries.
enum E_UpdateObjectID : int {
    UPDATEID_ALM = 0,          // every mower type but the R model
    UPDATEID_ALM_OSTRELR = 1,  // the R model
};

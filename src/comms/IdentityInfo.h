#pragma once

#include <QtGlobal>

// The mower's identity from its 0D 02 reply. The serial number is always held as
// digit text, whatever coding the model uses on the wire.
struct IdentityInfo {
    char serialNumber[11] = {};
    bool connected = false;       // the mower carries the connectivity module
    bool developmentMode = false;
    quint32 value1 = 0;
    quint32 value2 = 0;
    quint32 value3 = 0;
    int region = 0;               // 1 Korea, 0 other; not in the R model's layout
};

#pragma once

#include <QtGlobal>

// The connectivity module's state from the mower's 07 17 reply.
struct ConnectivityInfo {
    quint8 connectMode = 0;      // 1 connect mode, 2 non-connect mode
    quint8 moduleByte = 0;
    qint8 signalStrength = 0;
    quint8 moduleBytes[2] = {};
    char esimId[21] = {};        // ICCID of the SIM; all zeros: no SIM
    quint16 moduleValues[7] = {};
    quint8 statusBytes[2] = {};
};

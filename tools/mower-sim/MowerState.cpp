#include "MowerState.h"

namespace mowersim {

MowerState MowerState::defaultsFor(int type, const QByteArray &serial)
{
    MowerState s;
    s.serial = serial.left(10);
    // The models with a K in their name carry the connectivity module.
    s.hasConnectivityModule = type >= 4;
    s.connectMode = s.hasConnectivityModule ? 1 : 2;
    if (s.hasConnectivityModule)
        s.iccid = QByteArray("89460123456789012345");
    s.versions = {{static_cast<uint16_t>(0x0500 + type), 0x0312, 0x0021, 0x0101, 0x0102,
                   0x0007, 0x03, 0x0009, static_cast<uint16_t>(0x0600 + type)}};
    if (type == 2)
        s.versions[8] = s.versions[0];
    return s;
}

MowerState MowerState::withBlankMainModule() const
{
    MowerState s = *this;
    const MowerState blank;
    s.serial.clear();
    s.developmentMode = blank.developmentMode;
    s.region = blank.region;
    s.identityStrings = blank.identityStrings;
    s.identityStringsWritten = false;
    s.featureMask = blank.featureMask;
    s.membraneType = blank.membraneType;
    s.goHomeVoltageMv = blank.goHomeVoltageMv;
    s.goHomeStateOfCharge = blank.goHomeStateOfCharge;
    s.goHomeTime = blank.goHomeTime;
    s.ldcPointStored = blank.ldcPointStored;
    s.ldcPointValues = blank.ldcPointValues;
    s.flashResetCount = 0;
    s.pinResetCount = 0;
    s.rebootCount = 0;
    return s;
}

} // namespace mowersim

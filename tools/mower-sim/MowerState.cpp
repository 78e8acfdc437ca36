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
    if (type == 2) {
        s.versions[8] = s.versions[0];
        // The R model's battery has the higher voltage, and its discharge current
        // comes as a positive number; its motors are driven on another speed scale.
        s.batteryMv = 32500;
        s.chargeCurrentMa = 1500;
        s.dischargeCurrentMa = 900;
        s.cutterReferenceSpeed = 2100;
        s.wheelReferenceSpeed = 2400;
        s.updateStatus = 0; // the R model's "no update trigger"
    }
    return s;
}

uint16_t MowerState::motorCurrent(bool on, uint16_t speed, uint16_t atReference, uint16_t referenceSpeed)
{
    if (!on || referenceSpeed == 0)
        return 0;
    const uint32_t current = static_cast<uint32_t>(atReference) * speed / referenceSpeed;
    return static_cast<uint16_t>(current > 0xFFFF ? 0xFFFF : current);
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

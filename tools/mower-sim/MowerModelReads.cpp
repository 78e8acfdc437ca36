#include "MowerModel.h"

#include "SimFrame.h"

#include <chrono>
#include <cstring>

// The read requests (group 07) and the self tests (group 06). Each reply carries every
// byte its decoder on the PC reads; the minimum reply shape cuts them when they are sent.
namespace mowersim {

namespace {

constexpr uint8_t kRead = 0x07;
constexpr uint8_t kSelfTest = 0x06;

uint32_t floatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

using Fill = void (*)(const MowerModel &, QByteArray &);

void addRead(MowerModel &model, uint8_t command, Fill fill)
{
    model.setHandler(kRead, command, [fill](MowerModel &m, const SimRequest &r) {
        QByteArray payload;
        fill(m, payload);
        return MowerModel::answer(buildFrame(kRead, r.command, payload));
    });
}

} // namespace

void MowerModel::installReads()
{
    addRead(*this, 0x01, [](const MowerModel &m, QByteArray &p) { // bumper
        for (uint8_t b : m.state().tactile)
            appendU8(p, b);
    });
    addRead(*this, 0x02, [](const MowerModel &m, QByteArray &p) { // lift sensors
        appendU8(p, m.state().liftLeft);
        appendU8(p, m.state().liftRight);
        appendU16(p, 0);
    });
    addRead(*this, 0x04, [](const MowerModel &m, QByteArray &p) { // battery
        const MowerState &s = m.state();
        const bool charging = s.docked && s.charging;
        appendU32(p, s.batteryMv);
        appendU16(p, charging ? static_cast<uint16_t>(s.chargeCurrentMa) : 0);
        appendU16(p, charging ? 0 : static_cast<uint16_t>(s.dischargeCurrentMa));
        appendU8(p, s.batteryTemperatureC);
        appendU8(p, s.chargePercent);
        appendU16(p, s.batteryLastValue);
    });
    addRead(*this, 0x05, [](const MowerModel &m, QByteArray &p) { // dock
        appendU8(p, m.state().docked ? 1 : 0);
        appendU8(p, m.state().dockDetail);
    });
    addRead(*this, 0x06, [](const MowerModel &m, QByteArray &p) { // drive motors
        const MowerState &s = m.state();
        appendU16(p, s.leftWheelOn ? s.wheelCurrentMa : 0);
        appendU16(p, s.leftWheelOn ? s.leftWheelSpeed : 0);
        appendU8(p, s.leftWheelOn ? 1 : 0);
        appendU16(p, s.rightWheelOn ? s.wheelCurrentMa : 0);
        appendU16(p, s.rightWheelOn ? s.rightWheelSpeed : 0);
        appendU8(p, s.rightWheelOn ? 1 : 0);
    });
    addRead(*this, 0x07, [](const MowerModel &m, QByteArray &p) { // keypad
        for (uint8_t k : m.state().keys)
            appendU8(p, k);
    });
    addRead(*this, 0x08, [](const MowerModel &m, QByteArray &p) { // perimeter coils
        // A coil reports 2 while it hears no wire and 0 once it does; after a switch
        // of the station's signal the coils still report the old signal until they
        // have settled.
        const MowerState &s = m.state();
        const bool settled = std::chrono::steady_clock::now() - s.perimeterSwitchedAt
                             >= std::chrono::milliseconds(s.coilSettleMs);
        const bool heard = settled ? s.perimeterSignalOn : s.perimeterSignalBefore;
        for (int stuck : s.coilStuck)
            appendU8(p, stuck >= 0 ? static_cast<uint8_t>(stuck) : (heard ? 0 : 2));
    });
    addRead(*this, 0x09, [](const MowerModel &m, QByteArray &p) { // cutter
        const MowerState &s = m.state();
        appendU16(p, s.cutterOn ? s.cutterCurrentMa : 0);
        appendU16(p, s.cutterOn ? s.cutterSpeed : 0);
        appendU8(p, s.cutterOn ? 1 : 0);
        appendU8(p, 0);
    });
    addRead(*this, 0x0A, [](const MowerModel &m, QByteArray &p) { // yaw of the R model
        // This reply alone carries its values little-endian.
        const MowerState &s = m.state();
        appendU32LittleEndian(p, static_cast<uint32_t>(s.yawValue1));
        appendU32LittleEndian(p, static_cast<uint32_t>(s.yawValue2));
        appendU32LittleEndian(p, floatBits(s.yawHeading));
        appendU8(p, 0);
        appendU8(p, s.yawFlag);
    });
    addRead(*this, 0x0B, [](const MowerModel &m, QByteArray &p) { // battery temperature
        appendU8(p, m.state().batteryTemperatureC);
    });
    addRead(*this, 0x0C, [](const MowerModel &m, QByteArray &p) { // stop button
        appendU8(p, m.state().stopPressed ? 1 : 0);
    });
    addRead(*this, 0x10, [](const MowerModel &m, QByteArray &p) { // firmware versions
        const auto &v = m.state().versions;
        for (int i = 0; i < 6; ++i)
            appendU16(p, v[i]);
        appendU8(p, v[6]);
        appendU16(p, v[7]);
        appendU16(p, v[8]);
    });
    addRead(*this, 0x11, [](const MowerModel &m, QByteArray &p) { // tilt
        appendU8(p, m.state().tilted ? 1 : 0);
    });
    addRead(*this, 0x14, [](const MowerModel &m, QByteArray &p) { // inertial unit
        const auto &imu = m.state().imu;
        appendU32(p, floatBits(imu[0]));
        appendU32(p, floatBits(imu[1]));
        appendU32(p, floatBits(imu[2]));
        appendU8(p, 0);
        appendU32(p, floatBits(imu[3]));
        appendU32(p, floatBits(imu[4]));
        appendU32(p, floatBits(imu[5]));
    });
    addRead(*this, 0x17, [](const MowerModel &m, QByteArray &p) { // connectivity module
        const MowerState &s = m.state();
        appendU8(p, s.connectMode);
        appendU8(p, s.hasConnectivityModule ? 1 : 0);
        appendU8(p, static_cast<uint8_t>(s.signalStrength));
        appendU8(p, 0);
        appendU8(p, 0);
        QByteArray iccid = s.iccid.left(20);
        iccid.append(QByteArray(20 - iccid.size(), '\0'));
        p.append(iccid);
        for (int i = 0; i < 7; ++i)
            appendU16(p, static_cast<unsigned>(i + 1));
        appendU8(p, s.hasConnectivityModule ? 1 : 0);
        appendU8(p, 0);
    });
    addRead(*this, 0x18, [](const MowerModel &m, QByteArray &p) { // lift detection
        // The right reading comes first on the wire.
        const auto &v = m.state().ldcValues;
        appendU8(p, v[1]);
        appendU8(p, v[0]);
        for (int i = 2; i < 8; ++i)
            appendU8(p, v[i]);
    });

    // Self tests. The R model reports each of its three checks as two flags, 1 = good;
    // every other model one result byte, 0 = passed.
    auto selfTest = [](MowerModel &m, const SimRequest &r) {
        QByteArray payload;
        if (m.type() == 2) {
            const int question = r.command == 0x01 ? 0 : r.command == 0x02 ? 1 : 2;
            appendU8(payload, 1);
            appendU8(payload, m.state().selfTestRGood[static_cast<size_t>(question)] ? 1 : 0);
        } else {
            const bool passed = m.state().selfTestPassed;
            appendU8(payload, passed ? 0 : 1);
            appendU8(payload, 0);
        }
        if (r.command == 0x04)
            appendU8(payload, 0);
        return answer(buildFrame(kSelfTest, r.command, payload));
    };
    setHandler(kSelfTest, 0x01, selfTest);
    setHandler(kSelfTest, 0x02, selfTest);
    setHandler(kSelfTest, 0x04, selfTest);
}

} // namespace mowersim

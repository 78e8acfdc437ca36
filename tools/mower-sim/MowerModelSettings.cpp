#include "MowerModel.h"

#include "SimFrame.h"

#include <algorithm>
#include <chrono>

// Actuation and settings (group 09), identity writes and reads (group 0D) and the
// firmware-update service (group 0F). A payload of the wrong size is refused and
// changes nothing, as the firmware would.
namespace mowersim {

namespace {

constexpr uint8_t kSet = 0x09;
constexpr uint8_t kIdentity = 0x0D;
constexpr uint8_t kUpdate = 0x0F;
constexpr int kFirmwareBlock = 1024;

// Slots of the identity-string block: offset and width.
constexpr int kStringSlots[9][2] = {{0, 8},    {8, 8},    {16, 32},  {48, 64}, {112, 8},
                                    {120, 16}, {136, 16}, {152, 16}, {168, 64}};
constexpr int kIdentityBlock = 232;

// A handler that checks the payload size, lets apply change the state and acknowledges;
// apply returns false to refuse a value the firmware does not take.
template <typename Apply>
void addSetting(MowerModel &model, uint8_t group, uint8_t command, int payloadSize, Apply apply)
{
    model.setHandler(group, command, [payloadSize, apply](MowerModel &m, const SimRequest &r) {
        if (r.payload.size() != payloadSize || !apply(m, r.payload))
            return MowerModel::answer(MowerModel::refusal(r.command));
        return MowerModel::answer(MowerModel::ack(r.command));
    });
}

// The update service's status codes: the R model has its own.
struct UpdateCodes {
    uint8_t noTrigger;
    uint8_t notDocked;
    uint8_t format;
    uint8_t ready;
};

UpdateCodes updateCodes(int type)
{
    return type == 2 ? UpdateCodes{0, 1, 3, 5} : UpdateCodes{10, 11, 13, 16};
}

QByteArray stripPadding(QByteArray text)
{
    const int end = text.indexOf('\0');
    return end < 0 ? text : text.left(end);
}

} // namespace

void MowerModel::installActuators()
{
    addSetting(*this, kSet, 0x01, 1, [](MowerModel &m, const QByteArray &p) {
        m.state().charging = byteAt(p, 0) == 1;
        return true;
    });
    addSetting(*this, kSet, 0x02, 7, [](MowerModel &m, const QByteArray &p) {
        MowerState &s = m.state();
        s.leftWheelOn = byteAt(p, 0) != 0;
        s.rightWheelOn = byteAt(p, 1) != 0;
        s.leftWheelSpeed = u16At(p, 2);
        s.rightWheelSpeed = u16At(p, 4);
        s.wheelsReverse = byteAt(p, 6) != 0;
        return true;
    });
    addSetting(*this, kSet, 0x03, 5, [](MowerModel &m, const QByteArray &p) {
        m.state().cutterOn = byteAt(p, 0) != 0;
        m.state().cutterSpeed = u16At(p, 3);
        return true;
    });
    addSetting(*this, kSet, 0x04, 1, [](MowerModel &m, const QByteArray &p) {
        if (byteAt(p, 0) > 6)
            return false;
        m.state().lcdPattern = byteAt(p, 0);
        return true;
    });
    addSetting(*this, kSet, 0x06, 1, [](MowerModel &m, const QByteArray &p) {
        MowerState &s = m.state();
        const bool on = byteAt(p, 0) != 0;
        // Switching to what is already sent changes nothing the coils hear.
        if (on != s.perimeterSignalOn) {
            s.perimeterSignalBefore = s.perimeterSignalOn;
            s.perimeterSignalOn = on;
            s.perimeterSwitchedAt = std::chrono::steady_clock::now();
        }
        return true;
    });
    addSetting(*this, kSet, 0x0B, 2, [](MowerModel &m, const QByteArray &p) {
        m.state().buzzerOn = byteAt(p, 1) != 0;
        return true;
    });
    // The same request resets the flash or the PIN; a cleared flash makes the mower restart.
    setHandler(kSet, 0x0C, [](MowerModel &m, const SimRequest &r) {
        if (r.payload == QByteArray::fromHex("0101010101")) {
            ++m.state().flashResetCount;
            SimOutcome outcome = answer(ack(r.command));
            outcome.rebootAfterReply = true;
            return outcome;
        }
        if (r.payload == QByteArray::fromHex("0000010000")) {
            ++m.state().pinResetCount;
            return answer(ack(r.command));
        }
        return answer(refusal(r.command));
    });
    addSetting(*this, kSet, 0x0E, 1, [](MowerModel &m, const QByteArray &p) {
        if (byteAt(p, 0) > 1)
            return false;
        m.state().developmentMode = byteAt(p, 0) == 1;
        return true;
    });
    setHandler(kSet, 0x10, [](MowerModel &, const SimRequest &r) {
        if (r.payload != QByteArray(1, '\x01'))
            return answer(refusal(r.command));
        SimOutcome outcome = answer(ack(r.command));
        outcome.rebootAfterReply = true;
        return outcome;
    });
    addSetting(*this, kSet, 0x13, 1, [](MowerModel &m, const QByteArray &p) {
        const uint8_t mode = byteAt(p, 0);
        if (mode != 1 && mode != 2)
            return false;
        m.state().connectMode = mode;
        return true;
    });
    addSetting(*this, kSet, 0x15, 1, [](MowerModel &m, const QByteArray &p) {
        const uint8_t point = byteAt(p, 0);
        if (point != 1 && point != 2)
            return false;
        MowerState &s = m.state();
        s.ldcPointStored[point] = true;
        s.ldcPointValues[point] = {{s.ldcValues[0], s.ldcValues[1]}};
        return true;
    });
    addSetting(*this, kSet, 0x16, 2, [](MowerModel &m, const QByteArray &p) {
        m.state().ledRed = byteAt(p, 0);
        m.state().ledGreen = byteAt(p, 1);
        return true;
    });
    addSetting(*this, kSet, 0x18, 1, [](MowerModel &m, const QByteArray &p) {
        m.state().region = byteAt(p, 0);
        return true;
    });
}

void MowerModel::installIdentity()
{
    setHandler(kIdentity, 0x02, [](MowerModel &m, const SimRequest &r) {
        const MowerState &s = m.state();
        const bool rModel = m.type() == 2;
        // Reply bytes r[4] onwards; the R model's layout is longer and has no region.
        QByteArray p(rModel ? 72 : 56, '\0');
        auto put32 = [&p](int at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                p[at - 4 + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
        };
        put32(4, s.identityValue1);
        for (int i = 0; i < 10 && i < s.serial.size(); ++i) {
            // The R model keeps its serial number as binary digits.
            const char c = s.serial.at(i);
            p[8 - 4 + i] = rModel ? static_cast<char>(c - '0') : c;
        }
        put32(40, s.identityValue3);
        put32(44, s.identityValue2);
        if (rModel) {
            p[58 - 4] = s.developmentMode ? 1 : 0;
            p[72 - 4] = s.hasConnectivityModule ? 1 : 0;
        } else {
            p[49 - 4] = s.developmentMode ? 1 : 0;
            p[50 - 4] = s.hasConnectivityModule ? 1 : 2;
            p[52 - 4] = static_cast<char>(s.region);
        }
        return answer(buildFrame(kIdentity, r.command, p));
    });
    addSetting(*this, kIdentity, 0x03, 10, [](MowerModel &m, const QByteArray &p) {
        QByteArray serial = p;
        if (m.type() == 2) {
            for (int i = 0; i < serial.size(); ++i) {
                if (byteAt(serial, i) > 9)
                    return false;
                serial[i] = static_cast<char>('0' + byteAt(serial, i));
            }
        } else {
            // A nine-digit number comes padded with zeros to the field's ten bytes.
            serial = stripPadding(serial);
        }
        m.state().serial = serial;
        return true;
    });
    addSetting(*this, kIdentity, 0x07, 4, [](MowerModel &m, const QByteArray &p) {
        m.state().goHomeVoltageMv = u16At(p, 0);
        m.state().goHomeStateOfCharge = byteAt(p, 2);
        m.state().goHomeTime = byteAt(p, 3);
        return true;
    });
    addSetting(*this, kIdentity, 0x09, kIdentityBlock, [](MowerModel &m, const QByteArray &p) {
        for (int i = 0; i < 9; ++i)
            m.state().identityStrings[i] = stripPadding(p.mid(kStringSlots[i][0], kStringSlots[i][1]));
        m.state().identityStringsWritten = true;
        return true;
    });
    addSetting(*this, kIdentity, 0x0C, 1, [](MowerModel &m, const QByteArray &p) {
        m.state().membraneType = byteAt(p, 0);
        return true;
    });
    addSetting(*this, kIdentity, 0x0E, 4, [](MowerModel &m, const QByteArray &p) {
        m.state().featureMask = u32At(p, 0);
        return true;
    });
}

void MowerModel::installFirmwareUpdate()
{
    setHandler(kUpdate, 0x01, [](MowerModel &m, const SimRequest &r) {
        if (r.payload.size() != 1 || byteAt(r.payload, 0) > 3)
            return answer(refusal(r.command));
        MowerState &s = m.state();
        const UpdateCodes codes = updateCodes(m.type());
        const int step = byteAt(r.payload, 0);
        s.updateStep = step;
        switch (step) {
        case 1:
            s.firmwareImage.clear();
            s.firmwareBlocks = 0;
            s.updateProgress = 0;
            s.updateActivated = false;
            s.updateTransferAnnounced = false;
            s.updateAwaitingConfirmation = false;
            s.updateConfirmationKey = 0;
            if (s.forcedUpdateStatus >= 0)
                s.updateStatus = static_cast<uint8_t>(s.forcedUpdateStatus);
            else
                s.updateStatus = s.docked ? codes.ready : codes.notDocked;
            break;
        case 2:
            s.updateTransferAnnounced = true;
            if (s.updateAwaitingConfirmation) {
                // The tool passes on the technician's Yes; the mower goes on only when its
                // own display got the same answer.
                s.updateAwaitingConfirmation = false;
                if (s.updateConfirmationKey != MowerState::kHmiYesKey)
                    s.updateStatus = codes.noTrigger;
            }
            break;
        case 3:
            if (s.updateStatus == codes.ready && !s.updateActivated) {
                if (s.firmwareBlocks == 0) {
                    // An empty transfer is no image the mower can take.
                    s.updateStatus = codes.format;
                } else if (s.forcedStatusAfterBlock < 0) {
                    s.updateActivated = true;
                    s.updateAwaitingConfirmation = false;
                    s.updateProgress = 0;
                }
            }
            break;
        default:
            s.updateStatus = codes.noTrigger;
            s.updateProgress = 0;
            s.updateActivated = false;
            s.updateAwaitingConfirmation = false;
            break;
        }
        return answer(ack(r.command));
    });
    setHandler(kUpdate, 0x02, [](MowerModel &m, const SimRequest &r) {
        MowerState &s = m.state();
        const UpdateCodes codes = updateCodes(m.type());
        bool finished = false;
        if (s.updateActivated) {
            s.updateProgress = static_cast<uint8_t>(std::min(100, s.updateProgress + std::max(0, s.updateProgressStep)));
            finished = s.updateProgress >= 100;
        }
        uint8_t status = s.updateStatus;
        if (s.firmwareBlocks > 0 && s.forcedStatusAfterBlock >= 0)
            status = static_cast<uint8_t>(s.forcedStatusAfterBlock);
        else if (m.type() != 2 && status == codes.ready && s.updateTransferAnnounced && s.firmwareBlocks == 0)
            status = codes.format; // the transfer check of an image without a block
        QByteArray payload;
        appendU8(payload, status);
        appendU8(payload, s.updateProgress);
        SimOutcome outcome = answer(buildFrame(kUpdate, r.command, payload));
        if (finished) {
            // The new image runs after the restart.
            s.updateActivated = false;
            s.updateStatus = codes.noTrigger;
            if (!s.revisionAfterUpdate.isEmpty())
                s.revision = s.revisionAfterUpdate;
            outcome.rebootAfterReply = true;
        }
        return outcome;
    });
    addSetting(*this, kUpdate, 0x03, kFirmwareBlock, [](MowerModel &m, const QByteArray &p) {
        MowerState &s = m.state();
        // Blocks are taken only between the start and the activation, never past the
        // mower's flash, and on the R model not past the header until its display said Yes.
        if (s.updateStatus != updateCodes(m.type()).ready || s.updateActivated || s.updateAwaitingConfirmation)
            return false;
        if ((s.firmwareBlocks + 1) * kFirmwareBlock > MowerState::kMaxFirmwareImage)
            return false;
        if (s.refusedBlock == s.firmwareBlocks + 1) {
            s.refusedBlock = 0; // one flash write fails; a new transfer goes through
            return false;
        }
        s.firmwareImage.append(p);
        ++s.firmwareBlocks;
        if (m.type() == 2 && s.firmwareBlocks == 1) {
            s.updateAwaitingConfirmation = true;
            s.updateConfirmationKey = 0;
        }
        return true;
    });
}

} // namespace mowersim

#include "comms/ALM_Commands.h"

#include "comms/FrameCodec.h"
#include "comms/I_Comms.h"
#include "comms/LinkLock.h"
#include "comms/frame_exchange.h"
#include "comms/reply_bytes.h"

#include <QDebug>
#include <QThread>

#include <cstring>

using namespace reply_bytes;

namespace {
constexpr quint8 kGroupSelfTest = 0x06;
constexpr quint8 kGroupRead = 0x07;
constexpr quint8 kBatteryStatus = 0x04;
constexpr quint8 kGroupSet = 0x09;
constexpr quint8 kGroupSession = 0x05;
constexpr quint8 kGroupIdentity = 0x0D;
constexpr quint8 kGroupUpdate = 0x0F;

constexpr int kSerialDigits = 10;
// Both identity layouts: a shorter reply still leaves the fields it lacks at 0.
constexpr int kMinIdentityReply = 50;
constexpr int kFirmwareBlockSize = 1024;
constexpr int kMinUpdateStatusReply = 6;
}

ALM_Commands::ALM_Commands(I_Comms **link)
    : m_link(link)
{
}

void ALM_Commands::SetSessionWatch(std::function<bool()> open, std::function<void()> lost, QThread *owner)
{
    m_sessionOpen = std::move(open);
    m_sessionLost = std::move(lost);
    m_sessionOwner = owner;
}

void ALM_Commands::SetTimings(const CommandTimings &timings)
{
    QMutexLocker lock(&m_timingsMutex);
    m_timings = timings;
}

CommandTimings ALM_Commands::Timings() const
{
    QMutexLocker lock(&m_timingsMutex);
    return m_timings;
}

I_Comms *ALM_Commands::link() const
{
    return m_link ? *m_link : nullptr;
}

bool ALM_Commands::Pause(int ms) const
{
    constexpr int kSliceMs = 10;
    for (int left = ms; left > 0; left -= kSliceMs) {
        if (m_cancelled.load(std::memory_order_acquire))
            return false;
        QThread::msleep(static_cast<unsigned long>(std::min(left, kSliceMs)));
    }
    return !m_cancelled.load(std::memory_order_acquire);
}

namespace {
// The requests a mower answers only inside a session. The handshake and the end of the
// session are refused for reasons of their own, and the firmware update reads the
// refusals of its restart itself.
bool askedOfTheSession(quint8 group)
{
    return group == kGroupSelfTest || group == kGroupRead || group == kGroupSet || group == kGroupIdentity;
}

int checkedReply(quint8 *reply, int size)
{
    if (size <= 0)
        return 0;
    const int received = std::min(size, kReplyBufferSize);
    const int frame = FrameCodec::ValidFrameSize(reinterpret_cast<const char *>(reply), received);
    if (frame == 0) {
        qDebug() << "(ALM_Commands) Reply refused: cut short or checksum wrong, size" << size;
        std::memset(reply, 0, kReplyBufferSize);
        return 0;
    }
    // The checksum bytes and whatever came behind the frame are no data.
    const int payloadEnd = frame - FrameCodec::kChecksumSize;
    std::memset(reply + payloadEnd, 0, static_cast<size_t>(kReplyBufferSize - payloadEnd));
    return frame;
}
}

int ALM_Commands::Exchange(Path path, quint8 group, quint8 command, const QByteArray &payload, quint8 *reply)
{
    std::memset(reply, 0, kReplyBufferSize);
    // While a session is being opened (the handshake, the wait for the mower's buttons,
    // the first reads) only its own thread talks to the mower: a request slipped in
    // between would take the mower's confirmation for its reply.
    if (m_sessionOwner && m_sessionOpen && QThread::currentThread() != m_sessionOwner && !m_sessionOpen())
        return 0;
    const QByteArray request = FrameCodec::Request(group, command, payload);
    const auto *data = reinterpret_cast<const quint8 *>(request.constData());
    const int timeoutMs = Timings().replyTimeoutMs;
    int size = 0;
    switch (path) {
    case Path::Transact:
        size = TransactFrame(link(), data, request.size(), reply, timeoutMs);
        break;
    case Path::SendReceive: {
        LinkLock lock(LinkWaitMs(timeoutMs));
        if (!lock)
            return 0;
        SendFrame(link(), data, request.size());
        size = ReceiveFrame(link(), reply, timeoutMs);
        break;
    }
    case Path::Held:
        size = ExchangeFrameHeld(link(), data, request.size(), reply, timeoutMs);
        break;
    }
    const int frame = checkedReply(reply, size);
    if (frame > 0 && reply[0] == kRefusal && askedOfTheSession(group))
        CheckSessionAfterRefusal();
    return frame;
}

void ALM_Commands::CheckSessionAfterRefusal()
{
    // The check's own request is not checked again.
    static thread_local bool checking = false;
    if (checking || !m_sessionLost || (m_sessionOpen && !m_sessionOpen()))
        return;
    checking = true;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::SendReceive, kGroupRead, kBatteryStatus, {}, r);
    checking = false;
    if (frame > 0 && r[0] == kRefusal) {
        qDebug() << "(ALM_Commands) The mower refuses the session's requests: its session has ended.";
        m_sessionLost();
    }
}

int ALM_Commands::Receive(quint8 *reply, int timeoutMs)
{
    std::memset(reply, 0, kReplyBufferSize);
    return checkedReply(reply, ReceiveFrame(link(), reply, timeoutMs));
}

int ALM_Commands::EndSession()
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSession, 0x01, {}, r);
}

// ---- Actuation and settings --------------------------------------------------------

namespace {
int onFlag(bool on)
{
    return on ? 1 : 0;
}
}

int ALM_Commands::SetCharging(int enable)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x01, bytes({onFlag(enable == 1)}), r);
}

int ALM_Commands::DriveLeftWheel(quint16 speed, bool forward)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x02,
                    bytes({onFlag(speed != 0), 0, speed >> 8, speed, 0, 0, onFlag(!forward)}), r);
}

int ALM_Commands::DriveRightWheel(quint16 speed, bool forward)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x02,
                    bytes({0, onFlag(speed != 0), 0, 0, speed >> 8, speed, onFlag(!forward)}), r);
}

bool ALM_Commands::SetCutterSpeed(quint16 speed)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x03,
                             bytes({onFlag(speed != 0), 0, 0, speed >> 8, speed}), r));
}

namespace {
enum LcdPattern : quint8 {
    kLcdClear, kLcdBlackBox, kLcdWhiteBox, kLcdChess, kLcdChessInverted, kLcdLines, kLcdLinesInverted
};
}

int ALM_Commands::ShowLcdPattern(quint8 pattern)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x04, bytes({pattern}), r);
}

int ALM_Commands::ShowLcdClear() { return ShowLcdPattern(kLcdClear); }
int ALM_Commands::ShowLcdBlackBox() { return ShowLcdPattern(kLcdBlackBox); }
int ALM_Commands::ShowLcdWhiteBox() { return ShowLcdPattern(kLcdWhiteBox); }
int ALM_Commands::ShowLcdChessboard() { return ShowLcdPattern(kLcdChess); }
int ALM_Commands::ShowLcdChessboardInverted() { return ShowLcdPattern(kLcdChessInverted); }
int ALM_Commands::ShowLcdLines() { return ShowLcdPattern(kLcdLines); }
int ALM_Commands::ShowLcdLinesInverted() { return ShowLcdPattern(kLcdLinesInverted); }

int ALM_Commands::SetPerimeterSignal(quint8 on)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x06, bytes({on}), r);
}

int ALM_Commands::SetBuzzer(quint8 on)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::Transact, kGroupSet, 0x0B, bytes({0, on}), r);
}

bool ALM_Commands::ResetFlash()
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x0C, bytes({1, 1, 1, 1, 1}), r));
}

bool ALM_Commands::ResetPin()
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x0C, bytes({0, 0, 1, 0, 0}), r));
}

bool ALM_Commands::SetDevelopmentMode(int mode)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x0E, bytes({onFlag(mode == 1)}), r));
}

bool ALM_Commands::RebootMower(quint8 reboot)
{
    if (reboot == 0)
        return false;
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::Transact, kGroupSet, 0x10, bytes({1}), r));
}

bool ALM_Commands::SetConnectivityMode(int nonConnect)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x13, bytes({nonConnect != 0 ? 2 : 1}), r));
}

int ALM_Commands::StoreLdcCalibration(quint8 point)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x15, bytes({point}), r);
}

int ALM_Commands::SetLeds(quint8 red, quint8 green)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::SendReceive, kGroupSet, 0x16, bytes({red, green}), r);
}

bool ALM_Commands::SetRegion(quint8 region)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupSet, 0x18, bytes({region}), r));
}

// ---- Identity ----------------------------------------------------------------------

bool ALM_Commands::GetIdentity(IdentityInfo &identity)
{
    return GetIdentityLayout(identity, false);
}

bool ALM_Commands::GetIdentityR(IdentityInfo &identity)
{
    return GetIdentityLayout(identity, true);
}

bool ALM_Commands::GetIdentityLayout(IdentityInfo &identity, bool layoutR)
{
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::Transact, kGroupIdentity, 0x02, {}, r);
    if (!accepted(r, frame, kGroupIdentity, kMinIdentityReply))
        return false;
    const bool binaryDigits = MowerType() == ALM_OSTREL_R;
    for (int i = 0; i < kSerialDigits; ++i)
        identity.serialNumber[i] = static_cast<char>(binaryDigits ? r[8 + i] + 0x30 : r[8 + i]);
    identity.serialNumber[kSerialDigits] = '\0';
    identity.value1 = be32(r + 4);
    identity.value2 = be32(r + 44);
    identity.value3 = be32(r + 40);
    if (layoutR) {
        identity.connected = r[72] != 0;
        identity.developmentMode = r[58] != 0;
    } else {
        identity.connected = r[50] != 2;
        identity.developmentMode = r[49] != 0;
        identity.region = r[52];
    }
    return true;
}

bool ALM_Commands::WriteSerialNumber(const char *serial)
{
    if (!serial)
        return false;
    QByteArray payload(kSerialDigits, '\0');
    const size_t length = strnlen(serial, kSerialDigits + 1);
    if (MowerType() == ALM_OSTREL_R) {
        // The R model takes binary digit values; anything but ten digits would turn
        // into bytes it cannot store.
        if (length != kSerialDigits) {
            qDebug() << "(ALM_Commands) Serial number refused: ten digits expected.";
            return false;
        }
        for (int i = 0; i < kSerialDigits; ++i) {
            if (serial[i] < '0' || serial[i] > '9') {
                qDebug() << "(ALM_Commands) Serial number refused: ten digits expected.";
                return false;
            }
            payload[i] = static_cast<char>(serial[i] - 0x30);
        }
    } else {
        std::memcpy(payload.data(), serial, std::min<size_t>(length, kSerialDigits));
    }
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::SendReceive, kGroupIdentity, 0x03, payload, r));
}

bool ALM_Commands::WriteGoHomeSettings(quint16 voltage, quint8 stateOfCharge, quint8 time)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::Transact, kGroupIdentity, 0x07,
                             bytes({voltage >> 8, voltage, stateOfCharge, time}), r));
}

namespace {
// The UTF-8 form of text, cut to at most width bytes after a whole character: the mower
// shows what fits its field, and half a character would show as garbage.
QByteArray utf8CutToWidth(const QString &text, int width)
{
    QByteArray out;
    for (uint codePoint : text.toUcs4()) {
        const QByteArray character = QString::fromUcs4(&codePoint, 1).toUtf8();
        if (out.size() + character.size() > width)
            break;
        out.append(character);
    }
    return out;
}
}

bool ALM_Commands::WriteIdentityStrings(const QString &defaultMowerName, const QString &mowerBranding,
                                        const QString &autoCalShort, const QString &autoCalLong,
                                        const QString &manufacturer, const QString &smartMowName,
                                        const QString &multiAreaName, const QString &spotMowName,
                                        const QString &pinRecovery)
{
    struct Field {
        const QString &text;
        int offset;
        int width;
        const char *name;
    };
    const Field fields[] = {
        {defaultMowerName, 0, 8, "default mower name"}, {mowerBranding, 8, 8, "mower branding"},
        {autoCalShort, 16, 32, "calendar name, short"}, {autoCalLong, 48, 64, "calendar name, long"},
        {manufacturer, 112, 8, "manufacturer"},         {smartMowName, 120, 16, "smart mowing name"},
        {multiAreaName, 136, 16, "multi-area name"},   {spotMowName, 152, 16, "spot mowing name"},
        {pinRecovery, 168, 64, "PIN recovery text"},
    };
    constexpr int kBlockSize = 232;
    QByteArray block(kBlockSize, '\0');
    for (const Field &f : fields) {
        const QByteArray utf8 = utf8CutToWidth(f.text, f.width);
        if (utf8.size() < f.text.toUtf8().size())
            qDebug() << "(ALM_Commands) Identity string cut to its field:" << f.name;
        std::memcpy(block.data() + f.offset, utf8.constData(), static_cast<size_t>(utf8.size()));
    }
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::Transact, kGroupIdentity, 0x09, block, r));
}

bool ALM_Commands::WriteMembraneType(quint8 type)
{
    quint8 r[kReplyBufferSize];
    // A refusal is a whole frame too: only the acknowledgement says the mower took it.
    return acked(r, Exchange(Path::Transact, kGroupIdentity, 0x0C, bytes({type}), r));
}

bool ALM_Commands::WriteFeatureMask(quint32 mask)
{
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::Transact, kGroupIdentity, 0x0E,
                             bytes({int(mask >> 24), int(mask >> 16), int(mask >> 8), int(mask)}), r));
}

// ---- Firmware update ---------------------------------------------------------------

int ALM_Commands::ControlFirmwareUpdate(quint8 step)
{
    quint8 r[kReplyBufferSize];
    return Exchange(Path::Transact, kGroupUpdate, 0x01, bytes({step}), r);
}

bool ALM_Commands::GetUpdateStatus(quint8 &status, quint8 &progress)
{
    status = 0;
    progress = 0;
    quint8 r[kReplyBufferSize];
    const int frame = Exchange(Path::Transact, kGroupUpdate, 0x02, {}, r);
    if (frame < kMinUpdateStatusReply || r[0] == kRefusal)
        return false;
    status = r[4];
    progress = r[5];
    return true;
}

bool ALM_Commands::WriteFirmwareBlock(const QByteArray &block)
{
    if (block.isEmpty() || block.size() > kFirmwareBlockSize) {
        qDebug() << "(ALM_Commands) Firmware block refused: size" << block.size();
        return false;
    }
    QByteArray payload = block;
    payload.append(QByteArray(kFirmwareBlockSize - block.size(), '\0'));
    quint8 r[kReplyBufferSize];
    return acked(r, Exchange(Path::Transact, kGroupUpdate, 0x03, payload, r));
}

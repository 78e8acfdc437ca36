// The handshake and the button wait of ALM_Commands, kept apart from the plain
// requests because they run as a sequence that holds the link throughout.
#include "comms/ALM_Commands.h"

#include "comms/EncipherSeed.h"
#include "comms/FrameCodec.h"
#include "comms/LinkLock.h"
#include "comms/frame_exchange.h"
#include "comms/reply_bytes.h"
#include "config/log_text.h"

#include "yavo_deployment.h"

#include <QDebug>

#include <cstring>

namespace {
constexpr quint8 kGroupSession = 0x01;
constexpr quint8 kGroupAck = 0x03;
constexpr quint8 kGroupAuth = 0x0E;

constexpr int kRevisionMaxR = 5;
constexpr int kRevisionMax = 9;
// The smallest replies the handshake takes, header and checksum counted; a revision
// shorter than its field ends where the reply's payload ends.
constexpr int kMinRevisionReply = 9;
constexpr int kMinSeedReply = 10;
constexpr int kMinButtonReply = 3;
}

using namespace reply_bytes;

// Runs four exchanges in a fixed order (session request, revision, seed, enciphered key) and then
// sends a closing frame. The first reply that is not accepted, or a pause that reports false, ends
// it with false, and the lock is released on return. True means the mower took the key; the
// buttons still have to be confirmed through WaitForButtonPress.
bool ALM_Commands::Authenticate(E_ALM_Type type)
{
    m_mowerType.store(type);
    const CommandTimings timings = Timings();
    // Nothing else may reach the mower between the steps.
    LinkLock lock(LinkWaitMs(timings.replyTimeoutMs));
    // The cancel flag is read after the lock attempt, so a cancel that came during that wait is
    // noticed before the first frame goes out.
    if (!lock || m_cancelled.load(std::memory_order_acquire))
        return false;
    quint8 r[kReplyBufferSize];

    int frame = Exchange(Path::Held, kGroupSession, 0x01,
                         bigEndian(deployment::MOWER_SESSION_REQUEST_VALUE_NUM, 4), r);
    // The session request goes out in group 01 but is answered in group 03. The key in step 4 is
    // acknowledged the same way, while the revision and seed replies keep the group of their
    // request.
    if (!accepted(r, frame, kGroupAck, 0)) {
        qDebug() << "Authentication request fail.";
        return false;
    }
    qDebug() << "Authentication step 1: OK.";
    if (!Pause(timings.stepPauseMs))
        return false;

    frame = Exchange(Path::Held, kGroupAuth, 0x03, {}, r);
    // Cleared before the reply is judged, so a failed or shorter answer leaves no characters of an
    // earlier revision behind.
    std::memset(m_revision, 0, sizeof m_revision);
    const int maxChars = type == ALM_OSTREL_R ? kRevisionMaxR : kRevisionMax;
    const int payloadEnd = frame > 0 ? frame - FrameCodec::kChecksumSize : 0;
    // Copying stops at the character limit, the end of the payload or a zero byte, whichever comes
    // first. With payloadEnd 7 and no zero byte it copies r[4] to r[6]; with no frame payloadEnd
    // is 0 and the revision stays empty.
    for (int i = 0; i < maxChars && 4 + i < payloadEnd && r[4 + i] != 0; ++i)
        m_revision[i] = static_cast<char>(r[4 + i]);
    qDebug().noquote() << QStringLiteral("Mower revision: ") + escapeForLog(QByteArray(m_revision));
    if (!accepted(r, frame, kGroupAuth, kMinRevisionReply)) {
        qDebug() << "Failed to request authentication.";
        return false;
    }
    qDebug() << "Authentication step 2: OK.";
    if (!Pause(timings.stepPauseMs))
        return false;

    frame = Exchange(Path::Held, kGroupAuth, 0x01, {}, r);
    if (!accepted(r, frame, kGroupAuth, kMinSeedReply)) {
        qDebug() << "Failed to get authentication key seed.";
        return false;
    }
    qDebug() << "Authentication step 3: OK.";
    // The seed is big-endian: 12 34 56 78 becomes 0x12345678. The casts come before the shifts
    // because a quint8 is promoted to signed int, which cannot hold a top byte of 0x80 or more
    // shifted by 24.
    const quint32 seed = static_cast<quint32>(r[4]) << 24 | static_cast<quint32>(r[5]) << 16
        | static_cast<quint32>(r[6]) << 8 | r[7];
    // Both words start as the same seed; after enciphering they go out as eight bytes, y before z.
    quint32 y = seed;
    quint32 z = seed;
    EncipherSeed(y, z, type);
    if (!Pause(timings.stepPauseMs))
        return false;

    frame = Exchange(Path::Held, kGroupAuth, 0x02, bigEndian(y, 4) + bigEndian(z, 4), r);
    if (!accepted(r, frame, kGroupAck, 0)) {
        qDebug() << "Failed to write public key.";
        return false;
    }
    qDebug() << "Authentication step 4: OK.";
    if (!Pause(timings.closePauseMs))
        return false;

    const QByteArray closing =
        FrameCodec::Request(kGroupAck, 0x01, bigEndian(deployment::MOWER_CLOSING_VALUE_NUM, 2));
    // No reply is awaited for the closing frame, so the result rests on step 4 alone.
    SendFrame(link(), reinterpret_cast<const quint8 *>(closing.constData()), closing.size());
    return true;
}

// Must follow Authenticate with no write in between: Comms discards waiting input before it writes
// a frame, and that would drop a confirmation which had already arrived.
bool ALM_Commands::WaitForButtonPress()
{
    const int timeoutMs = Timings().buttonTimeoutMs;
    LinkLock lock(LinkWaitMs(timeoutMs));
    quint8 r[kReplyBufferSize];
    // The mower sends the confirmation on its own once the buttons are pressed.
    const int frame = lock && !m_cancelled.load(std::memory_order_acquire)
        ? Receive(r, timeoutMs)
        : 0;
    if (frame >= kMinButtonReply && r[0] == kGroupAck) {
        qDebug() << "Authenication success.";
        return true;
    }
    qDebug() << "Authentication failure.";
    return false;
}

/*
 * Carries one request over the link and copies the reply into the caller's fixed buffer.
 * TransactFrame takes the lock and then runs ExchangeFrameHeld, which takes none itself and relies
 * on its caller holding it.
 */
#include "comms/frame_exchange.h"

#include "comms/FrameCodec.h"
#include "comms/I_Comms.h"
#include "comms/LinkLock.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

namespace {
constexpr int kLinkWaitMarginMs = 200;
}

void SendFrame(I_Comms *link, const quint8 *request, int size)
{
    if (!link || !request || size <= 0)
        return;
    link->Write(FrameCodec::Frame(QByteArray(reinterpret_cast<const char *>(request), size)));
}

int ReceiveFrame(I_Comms *link, quint8 *reply, int timeoutMs)
{
    if (!link || !reply)
        return 0;
    QByteArray bytes;
    if (!link->Read(&bytes, timeoutMs))
        return 0;
    // This is the uncut length: a 1100-byte reply copies 1024 bytes and still returns 1100.
    const int size = bytes.size();
    std::memcpy(reply, bytes.constData(), static_cast<size_t>(std::min(size, kReplyBufferSize)));
    return size;
}

int ExchangeFrameHeld(I_Comms *link, const quint8 *request, int size, quint8 *reply, int timeoutMs)
{
    SendFrame(link, request, size);
    return ReceiveFrame(link, reply, timeoutMs);
}

int TransactFrame(I_Comms *link, const quint8 *request, int size, quint8 *reply, int timeoutMs)
{
    LinkLock lock(LinkWaitMs(timeoutMs));
    if (!lock)
        return 0;
    return ExchangeFrameHeld(link, request, size, reply, timeoutMs);
}

int LinkWaitMs(int replyTimeoutMs)
{
    // The default time-out of 5000 ms gives 2 * 5000 + 200 = 10200 ms.
    return 2 * replyTimeoutMs + kLinkWaitMarginMs;
}

#pragma once

#include <QtGlobal>

class I_Comms;

// The only way a frame reaches the mower link. The functions know nothing of
// commands: they add the checksum, write, wait and copy.

inline constexpr int kReplyBufferSize = 1024;
inline constexpr int kReplyTimeoutMs = 5000;

// Adds the checksum to header and payload and hands the frame to the link. The
// result of the write is not used: a lost frame shows as a missing reply.
void SendFrame(I_Comms *link, const quint8 *request, int size);

// Reads the next reply into reply (at most kReplyBufferSize bytes; a longer reply is
// cut). Returns the size the link delivered, 0 when nothing came; the buffer is left
// alone then.
int ReceiveFrame(I_Comms *link, quint8 *reply, int timeoutMs);

// One request and its reply while holding the link (LinkLock). Returns 0 without
// writing when the link could not be had.
int TransactFrame(I_Comms *link, const quint8 *request, int size, quint8 *reply,
                  int timeoutMs = kReplyTimeoutMs);

// The same exchange for a caller that already holds the link.
int ExchangeFrameHeld(I_Comms *link, const quint8 *request, int size, quint8 *reply,
                      int timeoutMs = kReplyTimeoutMs);

// How long a caller waits for a link that another request holds: that request's
// worst case (the transport gives up after twice the reply time-out) and a margin.
int LinkWaitMs(int replyTimeoutMs);

#pragma once

#include "comms/ALM_Commands.h"
#include "support/FakeComms.h"

#include <QByteArray>

// The command set over a scripted link whose replies the test queues.
class Decode
{
public:
    Decode()
        : link(&fake)
        , commands(&link)
    {
    }
    void reply(const QByteArray &bytes) { fake.QueueReply(bytes); }

    FakeComms fake;
    I_Comms *link;
    ALM_Commands commands;
};

inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

// A payload that carries its own reply index in every byte (r[n] = n), so an output
// taken from a neighbouring byte, or with its bytes swapped, shows at once.
inline QByteArray indexedPayload(int size)
{
    QByteArray payload;
    for (int n = 4; n < 4 + size; ++n)
        payload.append(static_cast<char>(n));
    return payload;
}

#pragma once

#include <QByteArray>
#include <QString>

// The mower link as the frame functions see it. Comms implements it over the serial
// port; tests put a scripted link in its place.
class I_Comms
{
public:
    virtual ~I_Comms() = default;

    virtual bool Open(QString port) = 0;
    virtual bool Write(QByteArray frame) = 0;
    virtual bool Read(QByteArray *reply, int timeoutMs) = 0;
    virtual void Close() = 0;
};

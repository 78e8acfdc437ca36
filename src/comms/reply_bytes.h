#pragma once

#include "comms/FrameCodec.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>
#include <initializer_list>

// Reading and building the bytes of mower requests and replies, shared by the parts of
// ALM_Commands. r is a reply buffer whose bytes beyond the payload of the checked frame
// are zero: its checksum bytes too, so that no decoder takes them for data.
namespace reply_bytes {

inline constexpr quint8 kAck = 0x03;
inline constexpr quint8 kRefusal = 0x04;

// A reply is accepted when it is a checked frame of the expected kind with at least
// minSize bytes in all, header and checksum counted. The mower may answer with fewer
// bytes than a decoder reads: those it left out read as 0.
inline bool accepted(const quint8 *r, int frame, quint8 kind, int minSize = 0)
{
    return frame > 0 && r[0] == kind && frame >= minSize;
}

inline bool acked(const quint8 *r, int frame)
{
    return accepted(r, frame, kAck);
}

inline quint16 be16(const quint8 *p)
{
    return static_cast<quint16>(p[0] << 8 | p[1]);
}

inline quint32 be32(const quint8 *p)
{
    return static_cast<quint32>(p[0]) << 24 | static_cast<quint32>(p[1]) << 16
        | static_cast<quint32>(p[2]) << 8 | p[3];
}

inline quint32 le32(const quint8 *p)
{
    return static_cast<quint32>(p[3]) << 24 | static_cast<quint32>(p[2]) << 16
        | static_cast<quint32>(p[1]) << 8 | p[0];
}

inline float floatFromBits(quint32 bits)
{
    float value;
    static_assert(sizeof value == sizeof bits, "32-bit float expected");
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    out.reserve(static_cast<int>(values.size()));
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

// value as width bytes, high byte first.
inline QByteArray bigEndian(unsigned long long value, int width)
{
    QByteArray out(width, '\0');
    for (int i = 0; i < width; ++i)
        out[width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace reply_bytes

#pragma once

#include <QByteArray>

#include <cstdint>

// The mower's frame format as the simulated mower's firmware sees it:
//   group, command, length (big-endian, payload + 2), payload, checksum (big-endian)
// The checksum is the two's complement of the 16-bit byte sum of everything before it.
namespace mowersim {

inline constexpr int kHeaderSize = 4;
inline constexpr int kChecksumSize = 2;
// The largest frame either side sends: a firmware block of 1024 bytes.
inline constexpr int kMaxLengthField = 1024 + kChecksumSize;
inline constexpr int kMaxFrameSize = kMaxLengthField + kHeaderSize;

// Key of a request in the command table: group in the high byte, command in the low.
constexpr uint16_t commandKey(uint8_t group, uint8_t command)
{
    return static_cast<uint16_t>((group << 8) | command);
}

uint16_t frameChecksum(const char *data, int size);

// Group, command, length field, payload and checksum.
QByteArray buildFrame(uint8_t group, uint8_t command, const QByteArray &payload = QByteArray());

// A frame whose length field matches its size and whose checksum adds up.
bool frameChecksumValid(const QByteArray &frame);

} // namespace mowersim

namespace mowersim {

// Byte helpers for building reply payloads; the mower sends big-endian unless a reply
// says otherwise.
inline void appendU8(QByteArray &out, unsigned value) { out.append(static_cast<char>(value & 0xFF)); }
inline void appendU16(QByteArray &out, unsigned value)
{
    appendU8(out, value >> 8);
    appendU8(out, value);
}
inline void appendU32(QByteArray &out, uint32_t value)
{
    appendU16(out, value >> 16);
    appendU16(out, value & 0xFFFF);
}
inline void appendU32LittleEndian(QByteArray &out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        appendU8(out, value >> (8 * i));
}
inline uint8_t byteAt(const QByteArray &data, int index) { return static_cast<uint8_t>(data.at(index)); }
inline uint16_t u16At(const QByteArray &data, int index)
{
    return static_cast<uint16_t>((byteAt(data, index) << 8) | byteAt(data, index + 1));
}
inline uint32_t u32At(const QByteArray &data, int index)
{
    return (static_cast<uint32_t>(u16At(data, index)) << 16) | u16At(data, index + 2);
}

} // namespace mowersim

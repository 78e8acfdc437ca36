/*
 * Builds and checks frames with one shared checksum routine, so a frame from buildFrame passes
 * frameChecksumValid as long as its length fits the 16-bit field.
 */
#include "SimFrame.h"

namespace mowersim {

uint16_t frameChecksum(const char *data, int size)
{
    uint16_t sum = 0;
    for (int i = 0; i < size; ++i)
        sum = static_cast<uint16_t>(sum + static_cast<uint8_t>(data[i]));
    // The cast keeps 16 bits, so a sum of 0 gives 0 and not 0x10000. The bytes 07 07 00 02 add up
    // to 0x10 and give 0xFFF0.
    return static_cast<uint16_t>(0x10000u - sum);
}

QByteArray buildFrame(uint8_t group, uint8_t command, const QByteArray &payload)
{
    const int length = payload.size() + kChecksumSize;
    QByteArray frame;
    frame.reserve(kHeaderSize + length);
    frame.append(static_cast<char>(group));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>((length >> 8) & 0xFF));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(payload);
    const uint16_t sum = frameChecksum(frame.constData(), frame.size());
    frame.append(static_cast<char>(sum >> 8));
    frame.append(static_cast<char>(sum & 0xFF));
    return frame;
}

bool frameChecksumValid(const QByteArray &frame)
{
    // Must come first, since the length and checksum bytes are read by index below.
    if (frame.size() < kHeaderSize + kChecksumSize)
        return false;
    const int length = (static_cast<uint8_t>(frame[2]) << 8) | static_cast<uint8_t>(frame[3]);
    if (length + kHeaderSize != frame.size())
        return false;
    const int body = frame.size() - kChecksumSize;
    const uint16_t sent = static_cast<uint16_t>((static_cast<uint8_t>(frame[body]) << 8)
                                                | static_cast<uint8_t>(frame[body + 1]));
    return sent == frameChecksum(frame.constData(), body);
}

} // namespace mowersim

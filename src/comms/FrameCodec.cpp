/*
 * Builds frames and recognises them again, with one byte-sum rule for both directions. The static
 * functions work on the caller's bytes and keep no state. The stream side collects bytes in one
 * buffer and moves a start offset past each frame taken, so leftover bytes shift only when Append
 * compacts.
 */
#include "comms/FrameCodec.h"

namespace {
// A length below 2 would put the checksum inside the header.
constexpr int kMinLengthField = 2;
}

quint16 FrameCodec::Checksum(const char *data, int size)
{
    quint32 sum = 0;
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    for (int i = 0; i < size; ++i)
        sum += bytes[i];
    // The bytes 0D 02 00 02 add up to 0x11, which gives 0xFFEF. When the low 16 bits of the sum
    // are 0, the cast turns 0x10000 into 0.
    return static_cast<quint16>(0x10000u - (sum & 0xFFFFu));
}

QByteArray FrameCodec::Frame(const QByteArray &headerAndPayload)
{
    QByteArray frame = headerAndPayload;
    const quint16 sum = Checksum(frame.constData(), frame.size());
    frame.append(static_cast<char>(sum >> 8));
    frame.append(static_cast<char>(sum & 0xFF));
    return frame;
}

QByteArray FrameCodec::Request(quint8 group, quint8 command, const QByteArray &payload)
{
    const int length = payload.size() + kChecksumSize;
    QByteArray bytes;
    bytes.reserve(kHeaderSize + payload.size() + kChecksumSize);
    bytes.append(static_cast<char>(group));
    bytes.append(static_cast<char>(command));
    bytes.append(static_cast<char>((length >> 8) & 0xFF));
    bytes.append(static_cast<char>(length & 0xFF));
    bytes.append(payload);
    return bytes;
}

int FrameCodec::ExpectedFrameSize(const char *data, int size)
{
    if (size < kHeaderSize)
        return -1;
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    // The length counts payload and checksum but not the header: 00 05 means 5 + 4 = 9 bytes in
    // all.
    return bytes[2] * 256 + bytes[3] + kHeaderSize;
}

int FrameCodec::ValidFrameSize(const char *data, int size)
{
    const int expected = ExpectedFrameSize(data, size);
    // An unfinished header arrives here as -1 and fails the first test, so the checksum bytes
    // below are read only when they lie inside data.
    if (expected < kHeaderSize + kMinLengthField || size < expected)
        return 0;
    const auto *bytes = reinterpret_cast<const quint8 *>(data);
    const quint16 sent = static_cast<quint16>(bytes[expected - 2] << 8 | bytes[expected - 1]);
    return Checksum(data, expected - kChecksumSize) == sent ? expected : 0;
}

void FrameCodec::Append(const QByteArray &bytes)
{
    // Drop what was taken before growing, so a long stream does not pile up.
    if (m_start > 0 && m_start >= m_buffer.size() / 2) {
        // With 60 of 100 bytes taken, the 40 left move to the front; with 40 taken nothing moves
        // yet. A removal therefore never shifts more bytes than it frees.
        m_buffer.remove(0, m_start);
        m_start = 0;
    }
    m_buffer.append(bytes);
}

bool FrameCodec::TakeFrame(QByteArray *frame, bool *checksumOk)
{
    const char *data = m_buffer.constData() + m_start;
    const int available = m_buffer.size() - m_start;
    int expected = ExpectedFrameSize(data, available);
    if (expected < 0)
        return false;
    // A length field below 2 cannot hold the checksum; take the header alone so the
    // stream moves on instead of sticking on it.
    const bool sane = expected >= kHeaderSize + kMinLengthField;
    if (!sane)
        expected = kHeaderSize;
    if (available < expected)
        return false;
    if (frame)
        *frame = QByteArray(data, expected);
    if (checksumOk)
        *checksumOk = sane && ValidFrameSize(data, expected) == expected;
    // The offset moves on for a bad checksum too, so a damaged frame is dropped whole and the next
    // call starts right behind it.
    m_start += expected;
    if (m_start == m_buffer.size()) {
        m_buffer.clear();
        m_start = 0;
    }
    return true;
}

void FrameCodec::Clear()
{
    m_buffer.clear();
    m_start = 0;
}

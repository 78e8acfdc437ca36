#pragma once

#include <QByteArray>
#include <QtGlobal>

// The mower's frame layout, both directions: group, command, a big-endian length
// (payload + 2), the payload and a big-endian 16-bit checksum. Frames carry no start
// byte, so the length field alone delimits them.
//
// The static part builds and checks single frames; an instance splits a byte stream
// into frames (bytes in, frames out) for readers that receive more than one frame.
class FrameCodec
{
public:
    static constexpr int kHeaderSize = 4;
    static constexpr int kChecksumSize = 2;
    static constexpr int kMinFrameSize = kHeaderSize + kChecksumSize;

    // Two's complement of the byte sum, modulo 65536.
    static quint16 Checksum(const char *data, int size);

    // Appends the checksum (high byte first) to header and payload.
    static QByteArray Frame(const QByteArray &headerAndPayload);

    // Header (length = payload + 2) and payload, without the checksum: what SendFrame expects.
    static QByteArray Request(quint8 group, quint8 command, const QByteArray &payload = QByteArray());

    // Total size announced by the length field, or -1 while fewer than 4 bytes are known.
    static int ExpectedFrameSize(const char *data, int size);

    // Size of the frame at the start of data when it is complete, its length field is
    // sane and its checksum matches; 0 otherwise. Bytes beyond the frame are ignored.
    static int ValidFrameSize(const char *data, int size);

    // Stream side.
    void Append(const QByteArray &bytes);
    // Takes the next complete frame off the stream, whatever its checksum; false while
    // the next frame is still incomplete. checksumOk (optional) tells whether it matched.
    bool TakeFrame(QByteArray *frame, bool *checksumOk = nullptr);
    int PendingBytes() const { return m_buffer.size() - m_start; }
    void Clear();

private:
    QByteArray m_buffer;
    int m_start = 0;
};

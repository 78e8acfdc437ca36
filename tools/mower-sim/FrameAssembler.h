#pragma once

#include <QByteArray>

#include <optional>

namespace mowersim {

// Cuts the byte stream from the PC into frames by their length field; the link has
// no start byte, so a length field that no request can carry means the stream is out
// of step, and everything buffered is thrown away to find the next frame boundary.
class FrameAssembler
{
public:
    enum class Result { Frame, NeedMore, Garbage };

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }

    // Takes the next complete frame out of the buffer. Garbage hands the discarded
    // bytes back in frame.
    Result take(QByteArray &frame);

    // Throws away a frame that was started but never finished.
    QByteArray discardPartial();

    bool hasPartial() const { return !m_buffer.isEmpty(); }

private:
    QByteArray m_buffer;
};

} // namespace mowersim

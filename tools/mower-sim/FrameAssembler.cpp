/*
 * Collects bytes that arrive in arbitrary pieces and cuts whole frames off the front. One append
 * can complete several frames, so take is to be repeated while it returns Frame.
 */
#include "FrameAssembler.h"

#include "SimFrame.h"

namespace mowersim {

FrameAssembler::Result FrameAssembler::take(QByteArray &frame)
{
    if (m_buffer.size() < kHeaderSize)
        return Result::NeedMore;
    const int length = (static_cast<uint8_t>(m_buffer[2]) << 8) | static_cast<uint8_t>(m_buffer[3]);
    if (length < kChecksumSize || length > kMaxLengthField) {
        frame = m_buffer;
        m_buffer.clear();
        return Result::Garbage;
    }
    // The length field leaves out the header: 00 06 means six more bytes.
    const int total = length + kHeaderSize;
    if (m_buffer.size() < total)
        return Result::NeedMore;
    frame = m_buffer.left(total);
    m_buffer.remove(0, total);
    return Result::Frame;
}

QByteArray FrameAssembler::discardPartial()
{
    QByteArray partial = m_buffer;
    m_buffer.clear();
    return partial;
}

} // namespace mowersim

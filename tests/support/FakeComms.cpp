/*
 * Plays the link in memory: writes are logged, and a read is answered from the queue first, then
 * by the responder. One mutex guards the script, the log and the counters, so a test can inspect
 * them while another thread uses the link. The frame builders are static and need none of that
 * state.
 */
#include "support/FakeComms.h"

#include <QMutexLocker>

bool FakeComms::Open(QString port)
{
    QMutexLocker lock(&m_mutex);
    ++m_opens;
    m_port = port;
    return m_openResult;
}

bool FakeComms::Write(QByteArray frame)
{
    QMutexLocker lock(&m_mutex);
    m_written.append(frame);
    return true;
}

bool FakeComms::Read(QByteArray *reply, int)
{
    QByteArray next;
    {
        QMutexLocker lock(&m_mutex);
        ++m_reads;
        if (!m_replies.isEmpty()) {
            // An empty entry is used up here too and does not fall through to the responder.
            next = m_replies.takeFirst();
        } else if (m_responder) {
            const QByteArray last = m_written.isEmpty() ? QByteArray() : m_written.last();
            Responder responder = m_responder;
            // The responder runs as a copy and without the lock: the mutex is not recursive, so a
            // responder that called LastWritten() or QueueReply() would otherwise deadlock.
            lock.unlock();
            next = responder(last);
        }
    }
    *reply = next;
    // The timeout is ignored: an empty reply fails at once, as does a read with neither queue nor
    // responder.
    return !next.isEmpty();
}

void FakeComms::Close()
{
    QMutexLocker lock(&m_mutex);
    ++m_closes;
}

void FakeComms::QueueReply(const QByteArray &reply)
{
    QMutexLocker lock(&m_mutex);
    m_replies.append(reply);
}

void FakeComms::SetResponder(Responder responder)
{
    QMutexLocker lock(&m_mutex);
    m_responder = std::move(responder);
}

void FakeComms::SetOpenResult(bool ok)
{
    QMutexLocker lock(&m_mutex);
    m_openResult = ok;
}

QList<QByteArray> FakeComms::Written() const
{
    QMutexLocker lock(&m_mutex);
    return m_written;
}

QByteArray FakeComms::LastWritten() const
{
    QMutexLocker lock(&m_mutex);
    return m_written.isEmpty() ? QByteArray() : m_written.last();
}

void FakeComms::ClearWritten()
{
    QMutexLocker lock(&m_mutex);
    m_written.clear();
}

int FakeComms::ReadCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_reads;
}

int FakeComms::OpenCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_opens;
}

int FakeComms::CloseCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_closes;
}

QString FakeComms::LastPort() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QByteArray FakeComms::MowerFrame(int group, int command, const QByteArray &payload)
{
    QByteArray frame;
    const int length = payload.size() + 2;
    frame.append(static_cast<char>(group));
    frame.append(static_cast<char>(command));
    frame.append(static_cast<char>(length >> 8));
    frame.append(static_cast<char>(length & 0xFF));
    frame.append(payload);
    unsigned sum = 0;
    for (char c : frame)
        sum += static_cast<unsigned char>(c);
    // Two's complement of the 16-bit byte sum: 07 01 00 02 adds up to 0x000A, so the check is
    // 0xFFF6. The outer mask turns 0x10000 into 0 when the sum is 0.
    const unsigned check = (0x10000u - (sum & 0xFFFFu)) & 0xFFFFu;
    frame.append(static_cast<char>(check >> 8));
    frame.append(static_cast<char>(check & 0xFF));
    return frame;
}

QByteArray FakeComms::Bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v & 0xFF));
    return out;
}

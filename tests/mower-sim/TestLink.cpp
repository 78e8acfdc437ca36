/*
 * Speaks the mower's wire format over a terminal file descriptor: it builds and checks frames,
 * sends them, cuts replies out of the byte stream and performs the authentication handshake. Bytes
 * read but not yet handed out wait in m_pending, which receive() and drain() share. transact()
 * joins send() and receive(), and handshake() chains transact() calls with the cipher answer from
 * answerFor(). With no open descriptor, sending does nothing and receiving gives at most the
 * pending bytes.
 */
#include "TestLink.h"

#include "yavo_deployment.h"

#include <QElapsedTimer>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

TestLink::~TestLink()
{
    close();
}

bool TestLink::open(const QString &path)
{
    close();
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal, and O_CLOEXEC
    // keeps it out of started programs. O_NONBLOCK is why the loops below must expect EAGAIN.
    m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    termios tio{};
    tcgetattr(m_fd, &tio);
    // Without raw mode the line discipline could echo, translate or hold back binary bytes.
    cfmakeraw(&tio);
    tcsetattr(m_fd, TCSANOW, &tio);
    m_pending.clear();
    return true;
}

void TestLink::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

QByteArray TestLink::be16(uint16_t value)
{
    QByteArray out;
    out.append(static_cast<char>(value >> 8));
    out.append(static_cast<char>(value & 0xFF));
    return out;
}

QByteArray TestLink::be32(uint32_t value)
{
    return be16(static_cast<uint16_t>(value >> 16)) + be16(static_cast<uint16_t>(value));
}

// The length field counts the payload and the two checksum bytes, not the four header bytes. The
// checksum brings the 16-bit sum to zero: frame(0x07, 0x04) starts 07 04 00 02, sums to 0x0D and
// ends in FF F3.
QByteArray TestLink::frame(uint8_t group, uint8_t command, const QByteArray &payload)
{
    QByteArray out;
    out.append(static_cast<char>(group));
    out.append(static_cast<char>(command));
    out.append(be16(static_cast<uint16_t>(payload.size() + 2)));
    out.append(payload);
    unsigned sum = 0;
    for (char c : out)
        sum += static_cast<unsigned char>(c);
    // The outer mask turns 0x10000, the result for a sum of zero, into 0.
    out.append(be16(static_cast<uint16_t>((0x10000 - (sum & 0xFFFF)) & 0xFFFF)));
    return out;
}

bool TestLink::checksumOk(const QByteArray &frame)
{
    // Six bytes is a frame without payload. The length field is not compared with the actual size.
    if (frame.size() < 6)
        return false;
    unsigned body = 0;
    for (int i = 0; i < frame.size() - 2; ++i)
        body += static_cast<unsigned char>(frame[i]);
    const unsigned sent = (static_cast<unsigned char>(frame[frame.size() - 2]) << 8)
                          | static_cast<unsigned char>(frame[frame.size() - 1]);
    return ((body + sent) & 0xFFFF) == 0;
}

void TestLink::sendRaw(const QByteArray &bytes)
{
    int done = 0;
    while (m_fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        // A full terminal buffer (EAGAIN) is tried again; another error drops the rest silently,
        // and the caller notices only by the absent reply.
        if (n < 0 && errno != EAGAIN)
            return;
        if (n > 0)
            done += static_cast<int>(n);
    }
}

void TestLink::send(uint8_t group, uint8_t command, const QByteArray &payload)
{
    sendRaw(frame(group, command, payload));
}

QByteArray TestLink::receive(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        if (m_pending.size() >= 4) {
            // A length field of 00 02 gives 2 + 4 = 6 bytes in total. Bytes beyond that stay
            // pending for the next call.
            const int total = ((static_cast<unsigned char>(m_pending[2]) << 8) | static_cast<unsigned char>(m_pending[3])) + 4;
            if (m_pending.size() >= total) {
                const QByteArray out = m_pending.left(total);
                m_pending.remove(0, total);
                return out;
            }
        }
        // The limit covers the whole frame, not each read.
        const int left = timeoutMs - static_cast<int>(timer.elapsed());
        if (left <= 0 || m_fd < 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            continue;
        char buffer[2048];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n > 0)
            m_pending.append(buffer, static_cast<int>(n));
        else if (n == 0 || errno != EAGAIN)
            break;
    }
    const QByteArray out = m_pending;
    m_pending.clear();
    return out;
}

QByteArray TestLink::transact(uint8_t group, uint8_t command, const QByteArray &payload, int timeoutMs)
{
    // Drops only bytes already read; those still in the terminal's buffer would count as the
    // reply.
    m_pending.clear();
    send(group, command, payload);
    return receive(timeoutMs);
}

QByteArray TestLink::drain(int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    // Listens for the full time even after data came, and returns frames unseparated, pending
    // bytes first.
    while (m_fd >= 0) {
        const int left = waitMs - static_cast<int>(timer.elapsed());
        if (left <= 0)
            break;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, left) <= 0)
            continue;
        char buffer[2048];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_pending.append(buffer, static_cast<int>(n));
    }
    const QByteArray out = m_pending;
    m_pending.clear();
    return out;
}

bool TestLink::hungUp(int waitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (m_fd >= 0 && timer.elapsed() < waitMs) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, 20) > 0) {
            if (p.revents & (POLLHUP | POLLERR))
                return true;
            // Waiting data is read and thrown away, so call this only when no reply is still
            // needed.
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n < 0 && errno != EAGAIN)
                return true;
        }
    }
    return false;
}

// XTEA in 32 cycles, changing y and z in place. The first half uses the sum before delta is added
// and the second half the sum after it; swapping these steps gives a different answer.
void TestLink::encipher(uint32_t &y, uint32_t &z, const uint32_t key[4], uint32_t delta)
{
    uint32_t sum = 0;
    for (int i = 0; i < 32; ++i) {
        y += ((z << 4 ^ z >> 5) + z) ^ (sum + key[sum & 3]);
        sum += delta;
        z += ((y << 4 ^ y >> 5) + y) ^ (sum + key[sum >> 11 & 3]);
    }
}

void TestLink::answerFor(uint32_t seed, int type, uint32_t &first, uint32_t &second)
{
    const uint32_t a[4] = {uint32_t(deployment::MOWER_KEY_A_0_NUM), uint32_t(deployment::MOWER_KEY_A_1_NUM),
                           uint32_t(deployment::MOWER_KEY_A_2_NUM), uint32_t(deployment::MOWER_KEY_A_3_NUM)};
    const uint32_t b[4] = {uint32_t(deployment::MOWER_KEY_B_0_NUM), uint32_t(deployment::MOWER_KEY_B_1_NUM),
                           uint32_t(deployment::MOWER_KEY_B_2_NUM), uint32_t(deployment::MOWER_KEY_B_3_NUM)};
    // The seed fills both halves of the block; type 2 takes key set a, every other type set b.
    first = second = seed;
    encipher(first, second, type == 2 ? a : b, uint32_t(deployment::MOWER_ROUND_CONSTANT_NUM));
}

bool TestLink::handshake(int type, QString *failure)
{
    auto fail = [failure](const char *step, const QByteArray &reply) {
        if (failure)
            *failure = QStringLiteral("%1: %2").arg(QLatin1String(step), QString::fromLatin1(reply.toHex(' ')));
        return false;
    };
    QByteArray r = transact(0x01, 0x01, be32(uint32_t(deployment::MOWER_SESSION_REQUEST_VALUE_NUM)));
    if (groupOf(r) != 0x03)
        return fail("session", r);
    r = transact(0x0E, 0x03);
    // Nine bytes are four of header, three of payload and two of checksum; only size and group are
    // checked here.
    if (r.size() < 9 || groupOf(r) != 0x0E)
        return fail("revision", r);
    r = transact(0x0E, 0x01);
    if (r.size() < 10 || groupOf(r) != 0x0E)
        return fail("seed", r);
    // The seed is the four payload bytes after the header, high byte first, hence the minimum of
    // ten bytes above.
    const uint32_t seed = (uint32_t(uint8_t(r[4])) << 24) | (uint32_t(uint8_t(r[5])) << 16)
                          | (uint32_t(uint8_t(r[6])) << 8) | uint8_t(r[7]);
    uint32_t first = 0, second = 0;
    answerFor(seed, type, first, second);
    r = transact(0x0E, 0x02, be32(first) + be32(second));
    if (groupOf(r) != 0x03)
        return fail("answer", r);
    // No reply is awaited, so true means that the answer was accepted and the closing frame was
    // sent.
    send(0x03, 0x01, be16(uint16_t(deployment::MOWER_CLOSING_VALUE_NUM)));
    return true;
}

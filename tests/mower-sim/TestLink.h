#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The PC end of the pseudo-terminal, with a frame codec and cipher of its own (neither
// the tool's nor the simulator's), so these tests check the simulator against the wire
// format itself.
class TestLink
{
public:
    static constexpr int kReplyTimeoutMs = 1500;
    // How long a test listens to be sure that nothing comes.
    static constexpr int kQuietMs = 250;

    TestLink() = default;
    ~TestLink();
    TestLink(const TestLink &) = delete;
    TestLink &operator=(const TestLink &) = delete;

    bool open(const QString &path);
    void close();
    bool isOpen() const { return m_fd >= 0; }

    static QByteArray frame(uint8_t group, uint8_t command, const QByteArray &payload = QByteArray());
    static bool checksumOk(const QByteArray &frame);
    // Byte 0 of a reply, -1 when none came.
    static int groupOf(const QByteArray &reply) { return reply.isEmpty() ? -1 : static_cast<unsigned char>(reply[0]); }

    void sendRaw(const QByteArray &bytes);
    void send(uint8_t group, uint8_t command, const QByteArray &payload = QByteArray());
    // One frame by its length field, or what came before the time-out.
    QByteArray receive(int timeoutMs = kReplyTimeoutMs);
    QByteArray transact(uint8_t group, uint8_t command, const QByteArray &payload = QByteArray(),
                        int timeoutMs = kReplyTimeoutMs);
    // Everything that arrives within waitMs.
    QByteArray drain(int waitMs);
    // True when the far end is gone (read gives an error or a hang-up).
    bool hungUp(int waitMs);

    // The four handshake steps and the closing frame; false with the failing step.
    bool handshake(int type, QString *failure = nullptr);
    static void encipher(uint32_t &y, uint32_t &z, const uint32_t key[4], uint32_t delta);
    static void answerFor(uint32_t seed, int type, uint32_t &first, uint32_t &second);
    static QByteArray be32(uint32_t value);
    static QByteArray be16(uint16_t value);

private:
    int m_fd = -1;
    QByteArray m_pending;
};

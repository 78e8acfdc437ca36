#pragma once

#include <QByteArray>
#include <QString>

// The far end of a pseudo-terminal for transport tests that need exact bytes on the
// wire: what the test writes reaches the tool's port as it is, in the chunks the test
// chooses. Closing the far end is the unplug.
class PtyPeer
{
public:
    PtyPeer();
    ~PtyPeer();
    PtyPeer(const PtyPeer &) = delete;
    PtyPeer &operator=(const PtyPeer &) = delete;

    bool IsOpen() const { return m_master >= 0; }
    QString DevicePath() const { return m_path; }

    void Send(const QByteArray &bytes);
    // Everything that arrives within waitMs, or as soon as atLeast bytes are in.
    QByteArray Receive(int waitMs, int atLeast = 1 << 30);
    void Unplug();

private:
    int m_master = -1;
    int m_slave = -1;
    QString m_path;
};

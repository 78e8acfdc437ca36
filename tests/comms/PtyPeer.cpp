/*
 * Makes a pseudo-terminal pair and works its master end, while the slave's path is what a port
 * under test can open. If the pair can't be made, both descriptors stay -1 and Send and Receive
 * fall straight through, so a test should ask IsOpen first.
 */
#include "PtyPeer.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyPeer::PtyPeer()
{
    char name[128] = {};
    if (openpty(&m_master, &m_slave, name, nullptr, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Raw mode stops the terminal from echoing, translating line ends or holding bytes back until
    // a newline.
    termios raw{};
    tcgetattr(m_slave, &raw);
    cfmakeraw(&raw);
    tcsetattr(m_slave, TCSANOW, &raw);
    m_path = QString::fromLocal8Bit(name);
}

PtyPeer::~PtyPeer()
{
    Unplug();
}

void PtyPeer::Send(const QByteArray &bytes)
{
    int done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n <= 0)
            break;
        done += static_cast<int>(n);
    }
}

QByteArray PtyPeer::Receive(int waitMs, int atLeast)
{
    QByteArray in;
    QElapsedTimer timer;
    timer.start();
    while (m_master >= 0 && in.size() < atLeast) {
        // Each poll gets just the time left, so a trickle of chunks can't stretch waitMs.
        const int left = waitMs - static_cast<int>(timer.elapsed());
        if (left <= 0)
            break;
        pollfd fd{m_master, POLLIN, 0};
        if (poll(&fd, 1, left) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        in.append(buffer, static_cast<int>(n));
    }
    return in;
}

void PtyPeer::Unplug()
{
    if (m_master >= 0)
        ::close(m_master);
    if (m_slave >= 0)
        ::close(m_slave);
    m_master = m_slave = -1;
}

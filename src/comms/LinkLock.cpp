#include "comms/LinkLock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>

#include <algorithm>
#include <atomic>

namespace {
constexpr int kWaitSliceMs = 10;

QMutex &linkMutex()
{
    static QMutex mutex;
    return mutex;
}

std::atomic<Qt::HANDLE> g_owner{nullptr};
}

LinkLock::LinkLock(int timeoutMs)
{
    const Qt::HANDLE self = QThread::currentThreadId();
    if (g_owner.load(std::memory_order_acquire) == self) {
        qDebug() << "(LinkLock) Link busy: request refused.";
        return;
    }
    QElapsedTimer timer;
    timer.start();
    while (true) {
        const int left = timeoutMs - static_cast<int>(timer.elapsed());
        if (linkMutex().tryLock(std::clamp(left, 0, kWaitSliceMs))) {
            g_owner.store(self, std::memory_order_release);
            m_acquired = true;
            return;
        }
        if (left <= 0) {
            qDebug() << "(LinkLock) Link busy: request refused.";
            return;
        }
        QCoreApplication::processEvents();
    }
}

LinkLock::~LinkLock()
{
    if (!m_acquired)
        return;
    g_owner.store(nullptr, std::memory_order_release);
    linkMutex().unlock();
}

bool LinkLock::IsBusy()
{
    return g_owner.load(std::memory_order_acquire) != nullptr;
}

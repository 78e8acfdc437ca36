#include "comms/LinkLock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace {
constexpr int kWaitSliceMs = 10;

// The callers waiting for the link, in the order they asked. A plain mutex lets the
// thread that just released it take it again at once, so a test's requests sent back
// to back could keep the battery poll out until it gave up.
struct LinkQueue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<quint64> waiting;
    quint64 lastTicket = 0;
    bool held = false;
};

LinkQueue &linkQueue()
{
    static LinkQueue queue;
    return queue;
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
    LinkQueue &queue = linkQueue();
    QElapsedTimer timer;
    timer.start();
    std::unique_lock<std::mutex> lock(queue.mutex);
    const quint64 ticket = ++queue.lastTicket;
    queue.waiting.push_back(ticket);
    while (true) {
        if (!queue.held && queue.waiting.front() == ticket) {
            queue.waiting.pop_front();
            queue.held = true;
            g_owner.store(self, std::memory_order_release);
            m_acquired = true;
            return;
        }
        const int left = timeoutMs - static_cast<int>(timer.elapsed());
        if (left <= 0) {
            queue.waiting.erase(std::find(queue.waiting.begin(), queue.waiting.end(), ticket));
            // The next in line may be free to go now.
            queue.changed.notify_all();
            qDebug() << "(LinkLock) Link busy: request refused.";
            return;
        }
        queue.changed.wait_for(lock, std::chrono::milliseconds(std::min(left, kWaitSliceMs)));
        lock.unlock();
        QCoreApplication::processEvents();
        lock.lock();
    }
}

LinkLock::~LinkLock()
{
    if (!m_acquired)
        return;
    LinkQueue &queue = linkQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    g_owner.store(nullptr, std::memory_order_release);
    queue.held = false;
    queue.changed.notify_all();
}

bool LinkLock::IsBusy()
{
    return g_owner.load(std::memory_order_acquire) != nullptr;
}

int LinkLock::WaitingCount()
{
    LinkQueue &queue = linkQueue();
    std::lock_guard<std::mutex> lock(queue.mutex);
    return static_cast<int>(queue.waiting.size());
}

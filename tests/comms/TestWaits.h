#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

// Waits for a condition while the test thread's events run (queued signals reach the
// test's receivers only then). True when the condition held within timeoutMs.
template <typename Condition>
bool waitUntil(Condition condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return true;
}

// Lets the test thread's events run for a while, to see that nothing more happens.
inline void settle(int ms)
{
    waitUntil([] { return false; }, ms);
}
